// Free helpers shared by the services.
#pragma once

#include <vantrel/core/types.h>
#include <vantrel/vantrelcore_export.h>

#include <QDateTime>
#include <QString>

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
/// "/", "?", "#" and "%" stay inside the segment and cannot change the path. "." and ".." cannot be
/// written as a segment at all (URL normalisation takes them as steps of the path, encoded or
/// not): they give a null string, which callers refuse. Any other text, the empty one included,
/// gives a non-null string.
VANTRELCORE_EXPORT QString pathSegment(const QString &identifier);

} // namespace Utils
