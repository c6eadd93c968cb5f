/*
 * Builds the Latitude request URLs on https at VANTREL_API_HOST and converts locations to and from
 * the service's JSON. The conversion goes through LocationRecord's field table, which readRecord
 * and writeRecord walk, with one read/write policy per key. Every numeric member reads through
 * numberFromText, so JSON numbers and numeric texts behave alike. replyData sorts a reply body
 * into not JSON, another kind, or readable, and the jobs turn that into errors or items.
 */
#include <vantrel/latitude/latitudeservice.h>

#include <jsonfields_p.h>
#include "locationjobs_p.h"
#include "vantrel_hosts_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

using namespace Vantrel2;
using namespace Vantrel2::JsonFields;
using namespace Qt::Literals::StringLiterals;

namespace {

// History and stored locations live under this path; a stored location's id is appended as one
// more segment.
constexpr auto HistoryPath = "/latitude/v1/location"_L1;
constexpr auto CurrentLocationPath = "/latitude/v1/currentLocation"_L1;

// DecodedMode makes setPath take the path as it stands, without reading % sequences as escapes.
QUrl serviceUrl(const QString &path)
{
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(QLatin1StringView(VANTREL_API_HOST));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

// A granularity outside the enumeration matches neither case and adds no item at all.
void addGranularity(QUrlQuery &query, Latitude::Granularity granularity)
{
    switch (granularity) {
    case Latitude::City:
        query.addQueryItem(u"granularity"_s, u"city"_s);
        break;
    case Latitude::Best:
        query.addQueryItem(u"granularity"_s, u"best"_s);
        break;
    }
}

// Replaces any query the URL had with one that holds only the granularity item.
QUrl withGranularity(QUrl url, Latitude::Granularity granularity)
{
    QUrlQuery query;
    addGranularity(query, granularity);
    url.setQuery(query);
    return url;
}

// The number in a numeric text; 0 when the text holds none or one outside the range of T.
template<typename T>
T numberFromText(const QString &text)
{
    bool ok = false;
    if constexpr (std::is_floating_point_v<T>) {
        // Read through toFloat, so "151.2093" gives the nearest float and "abc" gives 0.
        const T value = text.toFloat(&ok);
        return ok ? value : T(0);
    } else {
        if constexpr (std::is_signed_v<T>) {
            // For int, "3000000000" parses as a qlonglong but lies above the int maximum, so the
            // result is 0, not a wrapped value.
            const qlonglong whole = text.toLongLong(&ok);
            if (ok) {
                return whole >= std::numeric_limits<T>::min() && whole <= std::numeric_limits<T>::max() ? T(whole) : T(0);
            }
        } else {
            // For an unsigned T, "-5" fails toULongLong and falls through below, where -5 is under
            // the minimum 0 and also gives 0.
            const qulonglong whole = text.toULongLong(&ok);
            if (ok) {
                return whole <= std::numeric_limits<T>::max() ? T(whole) : T(0);
            }
        }
        // A number with a fraction or an exponent.
        const double value = std::trunc(text.toDouble(&ok));
        // The negated comparisons also reject NaN, since every comparison with it is false. The
        // upper bound 2^digits is one past the largest T: for int it is 2^31, so "2147483648.5"
        // gives 0.
        if (!ok || !(value >= double(std::numeric_limits<T>::min())) || !(value < std::ldexp(1.0, std::numeric_limits<T>::digits))) {
            return T(0);
        }
        return T(value);
    }
}

// A number read from a JSON number or a numeric text; anything else reads as 0, and an absent
// member leaves the field as it is.
template<typename T>
struct Number {
    template<typename V>
    static void read(const V &value, T &field)
    {
        using S = JsonSource<V>;
        // An absent member returns before touching the field, so defaults such as -1 for accuracy
        // survive a reply that leaves the member out.
        if (S::isUndefined(value)) {
            return;
        }
        // JSON numbers also go through their text, so 42 and "42" take the same path and the same
        // range checks; a bool, object or array writes 0.
        field = S::isNumber(value) || S::isString(value) ? numberFromText<T>(S::scalarText(value)) : T(0);
    }
};

// A number written always.
struct Always : Number<int> {
    static void write(QJsonObject &object, QLatin1StringView key, int field) { object.insert(key, field); }
};

// A number written unless it is -1, the value of "unset".
struct UnlessUnset : Number<int> {
    static void write(QJsonObject &object, QLatin1StringView key, int field)
    {
        // -1 is the Location default for accuracy, speed, heading and altitude accuracy, so an
        // unset one is left out of the body.
        if (field != -1) {
            object.insert(key, field);
        }
    }
};

// Milliseconds since the epoch, written unless 0.
struct Milliseconds : Number<quint64> {
    static void write(QJsonObject &object, QLatin1StringView key, quint64 field)
    {
        if (field != 0) {
            // Converted to qint64 because QJsonValue holds 64-bit integers as qint64.
            object.insert(key, qint64(field));
        }
    }
};

// A coordinate written as a text with the fewest digits that read back as the same float: six
// significant digits would move a longitude of 151.2093 to 151.209, some 30 metres off.
struct CoordinateText : Number<float> {
    static void write(QJsonObject &object, QLatin1StringView key, float field)
    {
        char text[64];
        // to_chars with a format and no precision gives the shortest text that reads back as the
        // same float. Fixed notation keeps exponents out, so 0.0001f becomes "0.0001".
        const auto result = std::to_chars(std::begin(text), std::end(text), field, std::chars_format::fixed);
        // The buffer has no terminator; result.ptr marks the end of the written characters, so the
        // length is passed explicitly.
        object.insert(key, QString::fromLatin1(text, result.ptr - text));
    }
};

// The field table of a location: its own fields and the position of its Cardel::Geo base.
struct LocationRecord {
    // Refers to the location without owning it, so a record must not outlive the Location it was
    // built on.
    Location &location;

    static constexpr auto fields();
};

// Adapts a getter/setter pair to field() by calling them on record.location; std::invoke lets the
// Cardel::Geo members act on a Location through its base.
template<typename C, auto Getter, auto Setter>
constexpr auto locationField(const char *key)
{
    return field<C>(
        key, [](const LocationRecord &record) { return std::invoke(Getter, record.location); },
        [](LocationRecord &record, auto value) { std::invoke(Setter, record.location, value); });
}

constexpr auto LocationRecord::fields()
{
    using L = Location;
    using G = Cardel::Geo;
    // "kind" is only written, never read into the location; the kind of a reply is checked
    // separately in replyData.
    return std::tuple{
        writeOnly<TextAlways>("kind", [](const LocationRecord &) { return u"latitude#location"_s; }),
        locationField<Milliseconds, &L::timestamp, &L::setTimestamp>("timestampMs"),
        locationField<CoordinateText, &G::latitude, &G::setLatitude>("latitude"),
        locationField<CoordinateText, &G::longitude, &G::setLongitude>("longitude"),
        locationField<UnlessUnset, &L::accuracy, &L::setAccuracy>("accuracy"),
        locationField<UnlessUnset, &L::speed, &L::setSpeed>("speed"),
        locationField<UnlessUnset, &L::heading, &L::setHeading>("heading"),
        locationField<Always, &L::altitude, &L::setAltitude>("altitude"),
        // Unset like its siblings: an altitude accuracy of -1 is no accuracy to report.
        locationField<UnlessUnset, &L::altitudeAccuracy, &L::setAltitudeAccuracy>("altitudeAccuracy"),
    };
}

LocationPtr locationOf(const QJsonObject &object)
{
    // A new location starts at Location's defaults, and readRecord changes only the members the
    // object holds.
    auto location = LocationPtr::create();
    LocationRecord record{*location};
    readRecord(record, object);
    return location;
}

constexpr auto LocationKind = "latitude#location"_L1;
constexpr auto LocationFeedKind = "latitude#locationFeed"_L1;

// The "data" object of a reply body when it is of kind @p kind or names none; a list ("items")
// without a kind is taken for a history, never for one location.
LatitudeJobs::Reply replyData(const QByteArray &jsonData, QLatin1StringView kind, QJsonObject &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonData, &error);
    if (error.error != QJsonParseError::NoError) {
        return LatitudeJobs::Reply::NotJson;
    }
    // A body whose top level is not an object gives an empty object here and so OtherKind, not
    // NotJson.
    const QJsonValue value = document.object().value("data"_L1);
    if (!value.isObject()) {
        return LatitudeJobs::Reply::OtherKind;
    }
    data = value.toObject();
    const QJsonValue named = data.value("kind"_L1);
    const QJsonValue items = data.value("items"_L1);
    // Without a "kind", a history accepts a missing "items" or an array of them, so {} is an empty
    // history. A single location then accepts anything but an "items" array: {"items": []} is Read
    // for a history and OtherKind for one location. With a kind, only an exact match counts.
    const bool ofKind = named.isUndefined() ? (kind == LocationFeedKind ? items.isUndefined() || items.isArray() : !items.isArray())
                                            : named.toString() == kind;
    return ofKind ? LatitudeJobs::Reply::Read : LatitudeJobs::Reply::OtherKind;
}

} // namespace

LatitudeJobs::Reply LatitudeJobs::readLocationReply(const QByteArray &jsonData, LocationPtr &location)
{
    QJsonObject data;
    const Reply reply = replyData(jsonData, LocationKind, data);
    if (reply == Reply::Read) {
        location = locationOf(data);
    }
    return reply;
}

LatitudeJobs::Reply LatitudeJobs::readHistoryReply(const QByteArray &jsonData, ObjectsList &locations)
{
    QJsonObject data;
    const Reply reply = replyData(jsonData, LocationFeedKind, data);
    if (reply == Reply::Read) {
        // A missing "items" reads as an empty array, so a Read reply can give no locations; an
        // item that is not an object becomes a location with every default.
        const QJsonArray items = data.value("items"_L1).toArray();
        locations.reserve(items.size());
        for (const QJsonValue &item : items) {
            locations.append(locationOf(item.toObject()));
        }
    }
    return reply;
}

QString LatitudeService::APIVersion()
{
    return u"1"_s;
}

QUrl LatitudeService::retrieveCurrentLocationUrl(Latitude::Granularity granularity)
{
    return withGranularity(serviceUrl(CurrentLocationPath), granularity);
}

QUrl LatitudeService::deleteCurrentLocationUrl()
{
    return serviceUrl(CurrentLocationPath);
}

QUrl LatitudeService::insertCurrentLocationUrl()
{
    return serviceUrl(CurrentLocationPath);
}

QUrl LatitudeService::locationHistoryUrl(Latitude::Granularity granularity, int maxResults, qint64 maxTimestamp,
                                         qint64 minTimestamp)
{
    QUrl url = serviceUrl(HistoryPath);
    QUrlQuery query;
    addGranularity(query, granularity);
    // A maxResults of 0 or below leaves the count to the service.
    if (maxResults > 0) {
        query.addQueryItem(u"max-results"_s, QString::number(maxResults));
    }
    // Traces for max and min: 2000 and 1000 send both; 0 and 1000 send neither; 2000 and 0 send
    // only max-time; 1000 and 2000 send neither.
    if (maxTimestamp > 0 && maxTimestamp >= minTimestamp) {
        query.addQueryItem(u"max-time"_s, QString::number(maxTimestamp));
    }
    if (minTimestamp > 0 && maxTimestamp >= minTimestamp) {
        query.addQueryItem(u"min-time"_s, QString::number(minTimestamp));
    }
    url.setQuery(query);
    return url;
}

QUrl LatitudeService::retrieveLocationUrl(qint64 id, Latitude::Granularity granularity)
{
    // The id becomes a path segment: id 1234 gives /latitude/v1/location/1234 plus the granularity
    // query.
    return withGranularity(serviceUrl(HistoryPath + u'/' + QString::number(id)), granularity);
}

QUrl LatitudeService::insertLocationUrl()
{
    return serviceUrl(HistoryPath);
}

QUrl LatitudeService::deleteLocationUrl(qint64 id)
{
    return serviceUrl(HistoryPath + u'/' + QString::number(id));
}

LocationPtr LatitudeService::JSONToLocation(const QByteArray &jsonData)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonData, &error);
    if (error.error != QJsonParseError::NoError) {
        return {};
    }
    // Unlike readLocationReply, no kind is checked: a missing or non-object "data" gives a
    // location with every default, not a null pointer.
    return locationOf(document.object().value("data"_L1).toObject());
}

QByteArray LatitudeService::locationToJSON(const LocationPtr &location)
{
    // writeRecord walks LocationRecord::fields(), and each field's write policy decides whether
    // its key appears.
    return compactJson(location, [](Location &l) { return QJsonObject{{"data"_L1, writeRecord(LocationRecord{l})}}; });
}

ObjectsList LatitudeService::parseLocationJSONFeed(const QByteArray &jsonFeed, FeedData &feedData)
{
    Q_UNUSED(feedData) // the history has no pages
    const QJsonDocument document = QJsonDocument::fromJson(jsonFeed);
    const QJsonArray items = document.object().value("data"_L1).toObject().value("items"_L1).toArray();
    ObjectsList locations;
    locations.reserve(items.size());
    for (const QJsonValue &item : items) {
        locations.append(locationOf(item.toObject()));
    }
    return locations;
}
