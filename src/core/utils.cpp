/*
 * Converts between Qt values and the text forms that the services' requests and replies use:
 * content types, flags, epoch seconds, RFC 3339 date-times and identifiers placed in URL paths.
 */
#include <vantrel/core/utils.h>

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

Vantrel2::BodyFormat Utils::stringToContentType(const QString &contentType)
{
    // Json is tested first, so a header that names both kinds, such as "text/xml, text/plain",
    // gives Json.
    if (contentType.contains("application/json"_L1) || contentType.contains("text/plain"_L1)
        || contentType.contains("text/javascript"_L1)) {
        return Vantrel2::BodyFormat::Json;
    }
    if (contentType.contains("application/atom+xml"_L1) || contentType.contains("text/xml"_L1)) {
        return Vantrel2::BodyFormat::Xml;
    }
    return Vantrel2::BodyFormat::Unrecognized;
}

QString Utils::bool2Str(bool flag)
{
    return flag ? u"true"_s : u"false"_s;
}

QString Utils::ts2Str(quint64 seconds)
{
    // Qt::UTC rather than a UTC time zone: only the former is written with the suffix "Z".
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC).toString(Qt::ISODate);
}

QDateTime Utils::rfc3339DateFromString(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

QString Utils::rfc3339DateToString(const QDateTime &dateTime)
{
    return dateTime.toUTC().toString(Qt::ISODate);
}

QString Utils::pathSegment(const QString &identifier)
{
    if (identifier.isEmpty() || identifier == "."_L1 || identifier == ".."_L1) {
        return {};
    }
    // For example "a/b c" becomes "a%2Fb%20c". The encoded bytes are all ASCII, so Latin-1 reads
    // them unchanged, and a non-empty identifier always yields a non-null result.
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}
