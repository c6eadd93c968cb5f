// Free helpers shared by the services.
#pragma once

#include <vantrel/core/types.h>
#include <vantrel/vantrelcore_export.h>

#include <QDateTime>
#include <QString>

/// The names the libraries keep in the global namespace live in this inline namespace: callers
/// spell them as ever (Utils::bool2Str), but their symbols are the libraries' own, so that a
/// function of the same name in an application can neither clash with nor replace them.
inline namespace VantrelCore {

/// Helpers shared by the service libraries: content-type classification, flag text, RFC 3339
/// time stamps and identifiers in URL paths.
namespace Utils {

/// Classifies the text of a reply's Content-Type header by case-sensitive substring search:
/// "application/json", "text/plain" or "text/javascript" give Json; else "application/atom+xml" or
/// "text/xml" give Xml; anything else (the empty text too) gives Unrecognized.
VANTRELCORE_EXPORT Vantrel2::BodyFormat stringToContentType(const QString &contentType);

/// "true" or "false".
VANTRELCORE_EXPORT QString bool2Str(bool flag);

/// The UTC date-time @p seconds after the epoch in ISO form, ending in "Z".
VANTRELCORE_EXPORT QString ts2Str(quint64 seconds);

/// Parses an RFC 3339 (ISO 8601) text; an unparsable text gives an invalid date-time.
VANTRELCORE_EXPORT QDateTime rfc3339DateFromString(const QString &text);

/// The date-time converted to UTC, in ISO form.
VANTRELCORE_EXPORT QString rfc3339DateToString(const QDateTime &dateTime);

/// @p identifier as one percent-encoded path segment, to be joined into a path that is set with
/// QUrl::setPath(path, QUrl::TolerantMode): every character but the unreserved ones is encoded, so
/// "/", "?", "#", "%" and ":" stay inside the segment and can change neither the path nor the
/// method it names. An identifier that names nothing gives a null string, which callers refuse:
/// the empty one (the path would name the collection) and "." and ".." (URL normalisation takes
/// them as steps of the path, encoded or not). Any other text gives a non-null string.
VANTRELCORE_EXPORT QString pathSegment(const QString &identifier);

} // namespace Utils

} // namespace VantrelCore
