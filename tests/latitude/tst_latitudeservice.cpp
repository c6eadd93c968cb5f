// The Latitude service's URLs and its location JSON, both ways.
#include <vantrel/latitude/latitudeservice.h>
#include <vantrel/latitude/location.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every URL in urls_data() must start with this scheme and host, which urls() prefixes to each
// expected path.
const QString Base = u"https://www.googleapis.com"_s;

// Returns the data member of the reply envelope; an unparsable body or a missing data member gives
// an empty object.
QJsonObject dataOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object().value("data"_L1).toObject();
}

} // namespace

class LatitudeServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a built URL with its expected path and query, compared in encoded form.
    void urls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("expected");

        using namespace LatitudeService;
        QTest::newRow("current, city") << retrieveCurrentLocationUrl(Latitude::City)
                                       << u"/latitude/v1/currentLocation?granularity=city"_s;
        QTest::newRow("current, best") << retrieveCurrentLocationUrl(Latitude::Best)
                                       << u"/latitude/v1/currentLocation?granularity=best"_s;
        // With a granularity other than City and Best, as this row names it, no granularity
        // parameter is sent.
        QTest::newRow("current, other granularity")
            << retrieveCurrentLocationUrl(Latitude::Granularity(2)) << u"/latitude/v1/currentLocation"_s;
        QTest::newRow("delete current") << deleteCurrentLocationUrl() << u"/latitude/v1/currentLocation"_s;
        QTest::newRow("insert current") << insertCurrentLocationUrl() << u"/latitude/v1/currentLocation"_s;
        QTest::newRow("one location") << retrieveLocationUrl(42, Latitude::City)
                                      << u"/latitude/v1/location/42?granularity=city"_s;
        // Location IDs go into the path as decimal numbers, 0 included; here 0 does not fall back
        // to the current location.
        QTest::newRow("location 0 is a stored one") << retrieveLocationUrl(0, Latitude::Best)
                                                    << u"/latitude/v1/location/0?granularity=best"_s;
        QTest::newRow("large id") << deleteLocationUrl(1700000000123) << u"/latitude/v1/location/1700000000123"_s;
        QTest::newRow("delete location") << deleteLocationUrl(5) << u"/latitude/v1/location/5"_s;
        QTest::newRow("insert location") << insertLocationUrl() << u"/latitude/v1/location"_s;

        // History bounds: sent only as an ordered pair.
        QTest::newRow("history, nothing") << locationHistoryUrl(Latitude::Best, 0, 0, 0)
                                          << u"/latitude/v1/location?granularity=best"_s;
        // The arguments are granularity, result count, upper bound and lower bound. So 25, 200 and
        // 100 give max-results=25, max-time=200 and min-time=100, and the query lists the
        // parameters in that fixed order.
        QTest::newRow("history, both bounds")
            << locationHistoryUrl(Latitude::City, 25, 200, 100)
            << u"/latitude/v1/location?granularity=city&max-results=25&max-time=200&min-time=100"_s;
        QTest::newRow("history, equal bounds") << locationHistoryUrl(Latitude::City, 0, 100, 100)
                                               << u"/latitude/v1/location?granularity=city&max-time=100&min-time=100"_s;
        // Here the upper bound 100 is below the lower bound 200, so neither bound is sent; with
        // both bounds equal at 100, both are sent.
        QTest::newRow("history, bounds reversed") << locationHistoryUrl(Latitude::City, 0, 100, 200)
                                                  << u"/latitude/v1/location?granularity=city"_s;
        // A lower bound without an upper one is dropped, yet an upper bound alone is sent, as the
        // next row shows.
        QTest::newRow("history, lower bound alone") << locationHistoryUrl(Latitude::City, 0, 0, 100)
                                                    << u"/latitude/v1/location?granularity=city"_s;
        QTest::newRow("history, upper bound alone") << locationHistoryUrl(Latitude::City, 0, 300, 0)
                                                    << u"/latitude/v1/location?granularity=city&max-time=300"_s;
        // A negative count adds no max-results, just as 0 does, and this granularity adds no
        // granularity parameter either.
        QTest::newRow("history, negative count") << locationHistoryUrl(Latitude::Granularity(7), -3, 0, 0)
                                                 << u"/latitude/v1/location"_s;
    }
    void urls()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, expected);
        // The expectation is the encoded URL as text, so any escaping in the query is part of the
        // comparison. APIVersion() must give 1 in every row.
        QCOMPARE(QString::fromLatin1(url.toEncoded()), Base + expected);
        QCOMPARE(LatitudeService::APIVersion(), u"1"_s);
    }

    void writeDefaultLocation()
    {
        // A default-constructed location has no timestamp, accuracy, speed or heading set.
        const QByteArray body = LatitudeService::locationToJSON(LocationPtr::create());
        const QJsonObject data = dataOf(body);
        // Unset members stay out; the altitude (0) and the position are always written.
        QCOMPARE(data.keys(), (QStringList{u"altitude"_s, u"kind"_s, u"latitude"_s, u"longitude"_s}));
        // kind is written as latitude#location even though nothing set it.
        QCOMPARE(data.value("kind"_L1).toString(), u"latitude#location"_s);
        QCOMPARE(data.value("altitude"_L1).toInt(-1), 0);
        // The body must be compact JSON on a single line.
        QVERIFY(!body.contains('\n'));
    }

    void nullLocationWritesNothing()
    {
        // A null LocationPtr gives an empty byte array rather than any JSON text.
        QCOMPARE(LatitudeService::locationToJSON(LocationPtr()), QByteArray());
    }

    void writeFullLocation()
    {
        auto location = LocationPtr::create(52.5f, 13.4f);
        location->setTimestamp(1700000000123);
        // Accuracy 0 counts as set and is written, unlike the default of -1 that
        // writeDefaultLocation() sees left out.
        location->setAccuracy(0);
        location->setSpeed(3);
        location->setHeading(270);
        location->setAltitude(-12);
        location->setAltitudeAccuracy(4);
        // The comparison is byte-exact. Keys come in alphabetical order, the coordinates are JSON
        // strings, and the timestamp, accuracy, speed, heading and altitudes are JSON numbers,
        // negative altitude included.
        QCOMPARE(LatitudeService::locationToJSON(location),
                 R"({"data":{"accuracy":0,"altitude":-12,"altitudeAccuracy":4,"heading":270,"kind":"latitude#location",)"
                 R"("latitude":"52.5","longitude":"13.4","speed":3,"timestampMs":1700000000123}})");
    }

    // Coordinates go out with the digits they need to come back as the same float: six
    // significant digits would put Sydney's 151.2093 at 151.209.
    void coordinatesRoundTrip_data()
    {
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<QString>("latitudeText");
        QTest::addColumn<QString>("longitudeText");
        QTest::newRow("Berlin") << 52.5f << 13.4f << u"52.5"_s << u"13.4"_s;
        QTest::newRow("Sydney") << -33.8688f << 151.2093f << u"-33.8688"_s << u"151.2093"_s;
        // Near the antimeridian the float needs eight significant digits. 0.00001 must be written
        // without an exponent, and whole degrees carry no decimal point.
        QTest::newRow("near the antimeridian") << -16.5f << -179.99998f << u"-16.5"_s << u"-179.99998"_s;
        QTest::newRow("small values in fixed form") << 0.00001f << -0.5f << u"0.00001"_s << u"-0.5"_s;
        QTest::newRow("whole degrees") << 0.0f << 90.0f << u"0"_s << u"90"_s;
    }
    void coordinatesRoundTrip()
    {
        QFETCH(float, latitude);
        QFETCH(float, longitude);
        QFETCH(QString, latitudeText);
        QFETCH(QString, longitudeText);
        const QByteArray body = LatitudeService::locationToJSON(LocationPtr::create(latitude, longitude));
        const QJsonObject data = dataOf(body);
        // The coordinates go out as strings, not JSON numbers.
        QVERIFY(data.value("latitude"_L1).isString());
        QCOMPARE(data.value("latitude"_L1).toString(), latitudeText);
        QCOMPARE(data.value("longitude"_L1).toString(), longitudeText);

        // Reading the text back must yield the identical float, since the comparisons below are
        // exact.
        const LocationPtr back = LatitudeService::JSONToLocation(body);
        QVERIFY(back);
        QCOMPARE(back->latitude(), latitude);
        QCOMPARE(back->longitude(), longitude);
    }

    void readLocation_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<quint64>("timestamp");
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("altitude");
        QTest::addColumn<int>("altitudeAccuracy");

        QTest::newRow("numbers") << R"({"data":{"kind":"latitude#location","timestampMs":1700000000123,"latitude":37.42,)"
                                    R"("longitude":-122.08,"accuracy":10,"speed":2,"heading":90,"altitude":30,"altitudeAccuracy":5}})"_ba
                                 << quint64(1700000000123) << 37.42f << -122.08f << 10 << 2 << 90 << 30 << 5;
        // Numeric strings are read like numbers, and the string -7 gives a negative altitude.
        // Speed, heading and altitudeAccuracy are absent and keep -1.
        QTest::newRow("numeric texts") << R"({"data":{"timestampMs":"1700000000123","latitude":"37.42","longitude":"-122.08",)"
                                          R"("accuracy":"10","altitude":"-7"}})"_ba
                                       << quint64(1700000000123) << 37.42f << -122.08f << 10 << -1 << -1 << -7 << -1;
        // The defaults are timestamp 0, longitude 0 and altitude 0, with -1 for accuracy, speed,
        // heading and altitudeAccuracy.
        QTest::newRow("absent members keep their defaults")
            << R"({"data":{"latitude":1.5}})"_ba << quint64(0) << 1.5f << 0.0f << -1 << -1 << -1 << 0 << -1;
        // A present member of the wrong type, including null and non-numeric strings, reads as 0
        // rather than the -1 default. Only altitudeAccuracy, being absent, keeps -1.
        QTest::newRow("members of another type read as 0")
            << R"({"data":{"timestampMs":true,"latitude":"north","longitude":[1],"accuracy":null,"speed":{},"heading":"x"}})"_ba
            << quint64(0) << 0.0f << 0.0f << 0 << 0 << 0 << 0 << -1;
        // A negative timestamp can't fit the unsigned value and 3000000000 is past the int range,
        // so both become 0. 2.9 is cut to 2, not rounded.
        QTest::newRow("out of range reads as 0") << R"({"data":{"timestampMs":-5,"accuracy":3000000000,"speed":2.9}})"_ba
                                                 << quint64(0) << 0.0f << 0.0f << 0 << 2 << -1 << 0 << -1;
        // Members outside data are ignored, yet a location with all defaults is still returned
        // rather than null.
        QTest::newRow("no data") << R"({"kind":"latitude#location","latitude":5})"_ba << quint64(0) << 0.0f << 0.0f << -1
                                 << -1 << -1 << 0 << -1;
    }
    void readLocation()
    {
        QFETCH(QByteArray, json);
        // QTEST compares each getter with the column of the same name in the current row.
        const LocationPtr location = LatitudeService::JSONToLocation(json);
        QVERIFY(location);
        QTEST(location->timestamp(), "timestamp");
        QTEST(location->latitude(), "latitude");
        QTEST(location->longitude(), "longitude");
        QTEST(location->accuracy(), "accuracy");
        QTEST(location->speed(), "speed");
        QTEST(location->heading(), "heading");
        QTEST(location->altitude(), "altitude");
        QTEST(location->altitudeAccuracy(), "altitudeAccuracy");
    }

    void notJson()
    {
        // Text that isn't JSON, and an empty body, both give a null location.
        QVERIFY(!LatitudeService::JSONToLocation("<html>oops</html>"));
        QVERIFY(!LatitudeService::JSONToLocation(QByteArray()));
        FeedData feed;
        // A feed is read only from an items list inside data. Non-JSON, data without items, and
        // items outside data all give an empty list, with the same FeedData reused for each.
        QVERIFY(LatitudeService::parseLocationJSONFeed("<html>oops</html>", feed).isEmpty());
        QVERIFY(LatitudeService::parseLocationJSONFeed(R"({"data":{}})", feed).isEmpty());
        QVERIFY(LatitudeService::parseLocationJSONFeed(R"({"items":[{}]})", feed).isEmpty());
    }

    void readFeed()
    {
        FeedData feed;
        feed.sourceUrl = QUrl(u"https://www.googleapis.com/latitude/v1/location"_s);
        // Timestamps and coordinates are accepted as either strings or numbers within the same
        // feed.
        const ObjectsList items = LatitudeService::parseLocationJSONFeed(
            R"({"data":{"kind":"latitude#locationFeed","items":[)"
            R"({"kind":"latitude#location","timestampMs":"300","latitude":1.25,"longitude":2.5},)"
            R"({"timestampMs":"200","latitude":"-3.75","longitude":"4"}]}})",
            feed);
        // Items keep the reply's order, here timestamp 300 before 200, with no sorting.
        QCOMPARE(items.size(), 2);
        const auto first = items.at(0).dynamicCast<Location>();
        const auto second = items.at(1).dynamicCast<Location>();
        QVERIFY(first && second);
        QCOMPARE(first->timestamp(), quint64(300));
        QCOMPARE(first->latitude(), 1.25f);
        QCOMPARE(second->timestamp(), quint64(200));
        QCOMPARE(second->latitude(), -3.75f);
        QCOMPARE(second->longitude(), 4.0f);
        // The history has no pages: the paging record stays as it was.
        QVERIFY(!feed.continuationUrl.isValid());
        QCOMPARE(feed.sourceUrl, QUrl(u"https://www.googleapis.com/latitude/v1/location"_s));
    }

    void locationValue()
    {
        // A location built from coordinates starts with timestamp 0, accuracy -1 and altitude 0.
        Location location(1.0f, 2.0f);
        QCOMPARE(location.timestamp(), quint64(0));
        QCOMPARE(location.accuracy(), -1);
        QCOMPARE(location.altitude(), 0);
        location.setTimestamp(7);
        location.setEtag(u"tag"_s);
        // Copies are independent values: changing the copy leaves the original's timestamp and
        // latitude alone, while the etag and the untouched longitude carry over.
        Location copy(location);
        copy.setTimestamp(8);
        copy.setLatitude(3.0f);
        QCOMPARE(location.timestamp(), quint64(7));
        QCOMPARE(location.latitude(), 1.0f);
        QCOMPARE(copy.etag(), u"tag"_s);
        QCOMPARE(copy.longitude(), 2.0f);
    }
};

QTEST_GUILESS_MAIN(LatitudeServiceTest)
#include "tst_latitudeservice.moc"
