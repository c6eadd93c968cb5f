// Direct access to the entries the account storage keeps in the secret service, as another client
// of the service sees them.
#pragma once

#include "secretstoreschema.h"

#include <QByteArray>
#include <QString>

namespace VantrelTest {

/// The accounts entry of @p apiKey exactly as the secret service holds it; empty when none.
inline QByteArray rawAccountsEntry(const QString &apiKey)
{
    GError *error = nullptr;
    gchar *text = secret_password_lookup_sync(secretStoreSchema(), nullptr, &error, "folder", "LibVantrel", "key",
                                              apiKey.toUtf8().constData(), "type", "map", nullptr);
    g_clear_error(&error);
    const QByteArray result(text);
    secret_password_free(text);
    return result;
}

/// Stores @p bytes as the accounts entry of @p apiKey, behind the storage's back.
inline bool plantAccountsEntry(const QString &apiKey, const QByteArray &bytes)
{
    GError *error = nullptr;
    const bool ok = secret_password_store_sync(secretStoreSchema(), SECRET_COLLECTION_DEFAULT, "planted",
                                               bytes.constData(), nullptr, &error, "folder", "LibVantrel", "key",
                                               apiKey.toUtf8().constData(), "type", "map", nullptr);
    g_clear_error(&error);
    return ok;
}

} // namespace VantrelTest
