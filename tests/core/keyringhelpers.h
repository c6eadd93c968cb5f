// Direct access to the entries the account storage keeps in the secret service, as another client
// of the service sees them.
#pragma once

#include <QByteArray>
#include <QString>

#include <libsecret/secret.h>

namespace VantrelTest {

inline const SecretSchema *vaultrixSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.vantrel.Vaultrix.Entry";
        s.attributes[0] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {"type", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[3] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

/// The accounts entry of @p apiKey exactly as the secret service holds it; empty when none.
inline QByteArray rawAccountsEntry(const QString &apiKey)
{
    GError *error = nullptr;
    gchar *text = secret_password_lookup_sync(vaultrixSchema(), nullptr, &error, "folder", "LibVantrel", "key",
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
    const bool ok = secret_password_store_sync(vaultrixSchema(), SECRET_COLLECTION_DEFAULT, "planted",
                                               bytes.constData(), nullptr, &error, "folder", "LibVantrel", "key",
                                               apiKey.toUtf8().constData(), "type", "map", nullptr);
    g_clear_error(&error);
    return ok;
}

} // namespace VantrelTest
