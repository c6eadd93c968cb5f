// The one way a value from the caller or the service goes into a request's query.
//
// QUrlQuery takes a value in its decoded form, yet leaves '+' as it is (the services read it as a
// space) and reads "%xx" as an escape. A value put in through these helpers is encoded in full
// first (UTF-8, every byte but the unreserved ones as "%xx"), so '+', '&', '=', '%', '#' and
// text beyond ASCII arrive exactly as given.
//
// In-tree only: the project's libraries reach it through the build-only target Vantrel::CorePrivate.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QByteArray>
#include <QString>

class QUrl;
class QUrlQuery;

namespace Vantrel2::QueryValue {

/// @p value percent-encoded in full, as one query value; the ASCII characters in @p kept stay as
/// they are (for a service that reads them as separators of its own, such as '|' in a map path).
VANTRELCORE_EXPORT QString encoded(const QString &value, const QByteArray &kept = {});

/// Appends the item @p key = @p value (encoded()) to @p query.
VANTRELCORE_EXPORT void add(QUrlQuery &query, const QString &key, const QString &value);
/// Appends the item @p key = @p value (encoded()) to the query of @p url.
VANTRELCORE_EXPORT void add(QUrl &url, const QString &key, const QString &value);

/// @p url with its item @p key set to @p value (encoded()): every item @p key goes, and the new
/// one comes last.
VANTRELCORE_EXPORT QUrl withItem(const QUrl &url, const QString &key, const QString &value);

} // namespace Vantrel2::QueryValue
