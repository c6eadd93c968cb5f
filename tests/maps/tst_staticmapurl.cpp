// Static map URLs: the exact query text of centres, markers, paths and the other options, and
// when a map can be drawn.
#include <vantrel/maps/staticmapmarker.h>
#include <vantrel/maps/staticmappath.h>
#include <vantrel/maps/staticmapurl.h>

#include <QTest>

// Registers the three value types so QTest data columns can hold them.
Q_DECLARE_METATYPE(Vantrel2::StaticMapUrl)
Q_DECLARE_METATYPE(Vantrel2::StaticMapMarker)
Q_DECLARE_METATYPE(Vantrel2::StaticMapPath)

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// Each encoded URL starts with this text, followed by the expected query.
const QString Endpoint = u"https://maps.googleapis.com/maps/api/staticmap?"_s;

// Street, postal code and locality. The expected queries write it as the street, a comma, then
// postal code and locality joined by a '+', as in 1+Main+St,12345+Springfield.
Cardel::Address twoLineAddress()
{
    Cardel::Address address;
    address.setStreet(u"1 Main St"_s);
    address.setPostalCode(u"12345"_s);
    address.setLocality(u"Springfield"_s);
    return address;
}

// Compares the fully encoded bytes, so every row fixes the exact escaping and not just the decoded
// meaning.
QString encoded(const StaticMapUrl &map)
{
    return QString::fromLatin1(map.url().toEncoded());
}

} // namespace

class StaticMapUrlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void urlText_data()
    {
        QTest::addColumn<StaticMapUrl>("map");
        QTest::addColumn<QString>("query");

        // A map with nothing set still writes the sensor flag, and every row below ends with it.
        QTest::newRow("default") << StaticMapUrl() << u"sensor=false"_s;
        // "North Road 5, Sometown" becomes North+Road+5,Sometown: the space after the comma is
        // dropped and the remaining spaces become '+'.
        QTest::newRow("text centre") << StaticMapUrl(u"North Road 5, Sometown"_s, QSize(400, 300), 12, false)
                                     << u"center=North+Road+5,Sometown&zoom=12&size=400x300&sensor=false"_s;
        // In "St. Mary Rd., Town", each ". " and ", " is closed up first, giving St.Mary Rd.,Town,
        // and only then does the last space become '+'. An empty QSize writes no size.
        QTest::newRow("replacements in order") << StaticMapUrl(u"St. Mary Rd., Town"_s, QSize(), 3, true)
                                               << u"center=St.Mary+Rd.,Town&zoom=3&sensor=true"_s;
        // Zoom 0 is still written, so only a negative zoom counts as unset.
        QTest::newRow("position centre") << StaticMapUrl(Cardel::Geo(50.08f, 14.42f), QSize(1, 1), 0, false)
                                         << u"center=50.08,14.42&zoom=0&size=1x1&sensor=false"_s;
        // The floats are written with the digits given, not padded or rounded, so -33.8688 stays
        // -33.8688.
        QTest::newRow("position keeps its digits") << StaticMapUrl(Cardel::Geo(-33.8688f, 151.2093f), QSize(), 12, false)
                                                   << u"center=-33.8688,151.2093&zoom=12&sensor=false"_s;
        QTest::newRow("address centre") << StaticMapUrl(twoLineAddress(), QSize(200, 100), 15, false)
                                        << u"center=1+Main+St,12345+Springfield&zoom=15&size=200x100&sensor=false"_s;

        // A '+' typed in a place is a plus, not a space; '%', '&' and '#' stay inside the value.
        QTest::newRow("plus in a text") << StaticMapUrl(u"A+B Street"_s, QSize(), 1, false)
                                        << u"center=A%2BB+Street&zoom=1&sensor=false"_s;
        // '%' becomes %25, '&' becomes %26 and '#' becomes %23, so none of them ends the value.
        // Spaces still become '+'.
        QTest::newRow("query characters in a text") << StaticMapUrl(u"100% Q&A #2"_s, QSize(), 1, false)
                                                    << u"center=100%25+Q%26A+%232&zoom=1&sensor=false"_s;
        // The same '+' escape applies to text taken from an address, giving Rue+5%2B6.
        Cardel::Address plusAddress;
        plusAddress.setStreet(u"Rue 5+6"_s);
        QTest::newRow("plus in an address") << StaticMapUrl(plusAddress, QSize(), 1, false)
                                            << u"center=Rue+5%2B6&zoom=1&sensor=false"_s;
        // Non-ASCII letters are sent as UTF-8 escapes: ü is the two bytes %C3%BC.
        QTest::newRow("non-ASCII text") << StaticMapUrl(u"Zürich"_s, QSize(), 1, false)
                                        << u"center=Z%C3%BCrich&zoom=1&sensor=false"_s;

        // Fixes the parameter order: center, zoom, size, scale, format, maptype, sensor. Double
        // scale is written as 2.
        StaticMapUrl options(u"Prague"_s, QSize(640, 480), 10, false);
        options.setScale(StaticMapUrl::Double);
        options.setFormat(StaticMapUrl::JPGBaseline);
        options.setMapType(StaticMapUrl::Hybrid);
        QTest::newRow("scale, format, map type")
            << options << u"center=Prague&zoom=10&size=640x480&scale=2&format=jpg-baseline&maptype=hybrid&sensor=false"_s;

        // The last entry casts 9 to the enum. The expected text is empty, so the format key is
        // still written, with an empty value.
        const std::pair<StaticMapUrl::ImageFormat, QString> formats[] = {
            {StaticMapUrl::PNG32, u"png32"_s},
            {StaticMapUrl::GIF, u"gif"_s},
            {StaticMapUrl::JPG, u"jpg"_s},
            {StaticMapUrl::ImageFormat(9), QString()},
        };
        for (const auto &[format, text] : formats) {
            StaticMapUrl map;
            map.setFormat(format);
            QTest::addRow("format %s", qPrintable(text)) << map << u"format="_s + text + u"&sensor=false"_s;
        }
        const std::pair<StaticMapUrl::MapType, QString> types[] = {
            {StaticMapUrl::Satellite, u"satellite"_s},
            {StaticMapUrl::Terrain, u"terrain"_s},
            {StaticMapUrl::MapType(9), QString()},
        };
        for (const auto &[type, text] : types) {
            StaticMapUrl map;
            map.setMapType(type);
            QTest::addRow("map type %s", qPrintable(text)) << map << u"maptype="_s + text + u"&sensor=false"_s;
        }

        // A zero width drops the whole size parameter, while centre and zoom remain.
        StaticMapUrl noWidth(u"Prague"_s, QSize(0, 300), 10, false);
        QTest::newRow("width 0 drops the size") << noWidth << u"center=Prague&zoom=10&sensor=false"_s;

        // Markers and paths repeat their keys; those without places are left out.
        StaticMapUrl overlays;
        // No centre or zoom is set, so the query starts at size.
        overlays.setSize(QSize(300, 200));
        // The middle marker has no places and is left out. Label 'a' is written as A, the default
        // red is not written, and green appears as 0x00ff00. Inside the value, each '|' is escaped
        // as %7C.
        overlays.setMarkers({
            StaticMapMarker(u"Berlin"_s, u'a', StaticMapMarker::Mid, Qt::red),
            StaticMapMarker(),
            StaticMapMarker(QList<Cardel::Geo>{{50.1f, 14.4f}, {48.2f, 16.37f}}, QChar(), StaticMapMarker::Normal, Qt::green),
        });
        // Blue is the path default and is not written, while weight 3 and the fill colour are. The
        // empty second path is left out.
        overlays.setPaths({
            StaticMapPath(QList<QString>{u"A St"_s, u"B St"_s}, 3, Qt::blue, Qt::red),
            StaticMapPath(),
        });
        // The visible text is closed up like a centre: "Vienna, Austria" becomes Vienna,Austria.
        overlays.setVisibleLocation(u"Vienna, Austria"_s);
        QTest::newRow("markers, paths, visible")
            << overlays
            << u"size=300x200&markers=size:mid%7Clabel:A%7CBerlin&markers=color:0x00ff00%7C50.1,14.4%7C48.2,16.37"
               "&path=weight:3%7Cfillcolor:0xff0000%7CA+St%7CB+St&visible=Vienna,Austria&sensor=false"_s;

        // Only a visible address and the sensor flag are set, so those are the only two
        // parameters.
        StaticMapUrl visibleAddress;
        visibleAddress.setVisibleLocation(twoLineAddress());
        visibleAddress.setSensorUsed(true);
        QTest::newRow("visible address") << visibleAddress << u"visible=1+Main+St,12345+Springfield&sensor=true"_s;
    }
    void urlText()
    {
        QFETCH(StaticMapUrl, map);
        QFETCH(QString, query);
        QCOMPARE(encoded(map), Endpoint + query);
    }

    // The service splits a value at every '|', escaped or not: a '|' inside a place is sent as a
    // space, so that one place stays one place and the separators stay the only ones.
    void barInsideAPlace_data()
    {
        QTest::addColumn<StaticMapUrl>("map");
        QTest::addColumn<QString>("query");

        // The bar becomes a space, which is then written as '+'.
        QTest::newRow("centre") << StaticMapUrl(u"Paris|Berlin"_s, QSize(), 4, false)
                                << u"center=Paris+Berlin&zoom=4&sensor=false"_s;
        StaticMapUrl visible;
        visible.setVisibleLocation(u"Gate |3, Airport"_s);
        // "Gate |3" already has a space before the bar, so that space and the replaced bar give
        // two '+' in a row. The ", " is still closed up.
        QTest::newRow("visible location") << visible << u"visible=Gate++3,Airport&sensor=false"_s;

        Cardel::Address barred;
        barred.setStreet(u"Hall 2|Stand 7"_s);
        barred.setLocality(u"Messe"_s);
        StaticMapUrl address(barred, QSize(), 4, false);
        // A bar in an address field is replaced the same way before the address is joined.
        QTest::newRow("address") << address << u"center=Hall+2+Stand+7,Messe&zoom=4&sensor=false"_s;

        StaticMapUrl markers;
        // Inside the first place the bar turns into '+', while the separator between the two
        // places stays %7C. The service therefore still sees exactly two places.
        markers.setMarker(StaticMapMarker(QList<QString>{u"Paris|Berlin"_s, u"Rome"_s}, u'a', StaticMapMarker::Mid, Qt::red));
        // A path with default weight and colour and no fill writes only its place, with the bar
        // from the street replaced.
        markers.setPath(StaticMapPath(QList<Cardel::Address>{barred}, 5, Qt::blue, QColor()));
        QTest::newRow("marker and path places")
            << markers << u"markers=size:mid%7Clabel:A%7CParis+Berlin%7CRome&path=Hall+2+Stand+7,Messe&sensor=false"_s;
    }
    void barInsideAPlace()
    {
        QFETCH(StaticMapUrl, map);
        QFETCH(QString, query);
        QCOMPARE(encoded(map), Endpoint + query);
    }

    // A map is drawn around a centre with a zoom, or fitted to its markers, paths or visible
    // location; it needs a size either way.
    void validity_data()
    {
        QTest::addColumn<StaticMapUrl>("map");
        QTest::addColumn<bool>("valid");

        // The default map has no centre, zoom or size, so it cannot be drawn.
        QTest::newRow("default") << StaticMapUrl() << false;
        QTest::newRow("centre, zoom, size") << StaticMapUrl(u"Prague"_s, QSize(200, 200), 10, false) << true;
        // A zero width or height makes the map invalid even with centre and zoom.
        QTest::newRow("centre and zoom, width 0") << StaticMapUrl(u"Prague"_s, QSize(0, 200), 10, false) << false;
        QTest::newRow("centre and zoom, height 0") << StaticMapUrl(u"Prague"_s, QSize(200, 0), 10, false) << false;
        // QSize() is (-1, -1), so an unset size counts as no size.
        QTest::newRow("centre and zoom, no size") << StaticMapUrl(u"Prague"_s, QSize(), 10, false) << false;

        StaticMapUrl centreOnly;
        centreOnly.setLocation(u"Prague"_s);
        centreOnly.setSize(QSize(200, 200));
        // The zoom stays at its default of -1, as placeForms shows, so a centre alone is not
        // enough.
        QTest::newRow("centre without zoom") << centreOnly << false;

        StaticMapUrl sizeOnly;
        sizeOnly.setSize(QSize(200, 200));
        QTest::newRow("size only") << sizeOnly << false;

        StaticMapUrl markers = sizeOnly;
        markers.setMarker(StaticMapMarker(u"Berlin"_s, QChar(), StaticMapMarker::Normal, Qt::red));
        // A marker with a place lets the map fit itself without centre or zoom.
        QTest::newRow("markers, no centre") << markers << true;

        StaticMapUrl emptyMarker = sizeOnly;
        emptyMarker.setMarker(StaticMapMarker());
        // A marker with no places does not count toward fitting.
        QTest::newRow("marker without places, no centre") << emptyMarker << false;

        StaticMapUrl mixedMarkers = sizeOnly;
        mixedMarkers.setMarkers({StaticMapMarker(), StaticMapMarker(Cardel::Geo(1, 2), QChar(), StaticMapMarker::Tiny, Qt::red)});
        // One marker with places among empty ones is enough.
        QTest::newRow("one marker with places among others") << mixedMarkers << true;

        StaticMapUrl path = sizeOnly;
        path.setPath(StaticMapPath(QList<Cardel::Geo>{{1, 2}, {3, 4}}, 5, Qt::blue, QColor()));
        QTest::newRow("path, no centre") << path << true;

        StaticMapUrl emptyPath = sizeOnly;
        emptyPath.setPath(StaticMapPath());
        // As with markers, an empty path does not count.
        QTest::newRow("path without places, no centre") << emptyPath << false;

        StaticMapUrl visible = sizeOnly;
        visible.setVisibleLocation(Cardel::Geo(1, 2));
        QTest::newRow("visible location, no centre") << visible << true;

        StaticMapUrl markersNoSize = markers;
        // A height of -1 makes the map invalid even though a marker gives it something to fit.
        markersNoSize.setSize(QSize(200, -1));
        QTest::newRow("markers without size") << markersNoSize << false;
    }
    void validity()
    {
        QFETCH(StaticMapUrl, map);
        QTEST(map.isValid(), "valid");
    }

    void placeForms()
    {
        // The position the getters return when the stored location is not a position.
        const Cardel::Geo unset(91.0f, 181.0f);
        StaticMapUrl map;
        QCOMPARE(map.locationType(), StaticMapUrl::NoLocation);
        // A fresh map has zoom -1 and size (-1, -1), the unset values the validity rows depend on.
        QCOMPARE(map.zoomLevel(), qint8(-1));
        QCOMPARE(map.size(), QSize(-1, -1));
        map.setLocation(u"Prague"_s);
        QCOMPARE(map.locationType(), StaticMapUrl::StringLocation);
        QCOMPARE(map.locationGeo(), unset);
        // Each location form replaces the others. Setting a position clears the text and the
        // address, and setting text or an address resets the position to the unset value.
        map.setLocation(Cardel::Geo(50.08f, 14.42f));
        QCOMPARE(map.locationType(), StaticMapUrl::GeoLocation);
        QCOMPARE(map.locationString(), QString());
        QVERIFY(map.locationAddress().isEmpty());
        QCOMPARE(map.locationGeo(), Cardel::Geo(50.08f, 14.42f));
        map.setLocation(twoLineAddress());
        QCOMPARE(map.locationType(), StaticMapUrl::AddressLocation);
        QCOMPARE(map.locationGeo(), unset);

        Cardel::Address other;
        other.setLocality(u"Brno"_s);
        // The visible location is stored apart from the centre, so setting it leaves the centre
        // address as it was.
        map.setVisibleLocation(other);
        QCOMPARE(map.locationAddress(), twoLineAddress());
        QCOMPARE(map.visibleLocationAddress(), other);
        QCOMPARE(map.visibleLocationType(), StaticMapUrl::AddressLocation);
        map.setVisibleLocation(Cardel::Geo(1, 2));
        QVERIFY(map.visibleLocationAddress().isEmpty());
        QCOMPARE(map.visibleLocationGeo(), Cardel::Geo(1, 2));
        map.setVisibleLocation(u"Linz"_s);
        QCOMPARE(map.visibleLocationString(), u"Linz"_s);
        QCOMPARE(map.visibleLocationGeo(), unset);

        map.setZoomLevel(12);
        QCOMPARE(map.zoomLevel(), qint8(12));
        // Copies are independent: changing the copy's zoom and centre leaves the original at 12
        // and at its address.
        StaticMapUrl copy = map;
        copy.setZoomLevel(3);
        copy.setLocation(u"Graz"_s);
        QCOMPARE(map.zoomLevel(), qint8(12));
        QCOMPARE(map.locationType(), StaticMapUrl::AddressLocation);

        map.setMarkers({StaticMapMarker(), StaticMapMarker()});
        // setMarker replaces the whole list, so the two earlier markers are gone.
        map.setMarker(StaticMapMarker(u"X"_s, QChar(), StaticMapMarker::Normal, Qt::red));
        QCOMPARE(map.markers().size(), 1);
        map.setPaths({StaticMapPath(), StaticMapPath()});
        QCOMPARE(map.paths().size(), 2);
        // setPath likewise replaces both earlier paths with one.
        map.setPath(StaticMapPath());
        QCOMPARE(map.paths().size(), 1);
    }

    void markerText_data()
    {
        QTest::addColumn<StaticMapMarker>("marker");
        QTest::addColumn<QString>("text");

        // A marker without places writes nothing at all.
        QTest::newRow("default") << StaticMapMarker() << QString();
        // The order is size, colour, label, then places. Here the default red is skipped and the
        // label is upper-cased.
        QTest::newRow("mid with label") << StaticMapMarker(u"Berlin"_s, u'a', StaticMapMarker::Mid, Qt::red)
                                        << u"size:mid|label:A|Berlin"_s;
        // A small marker writes no label even though one is set.
        QTest::newRow("small drops the label") << StaticMapMarker(u"Berlin"_s, u'a', StaticMapMarker::Small, Qt::red)
                                               << u"size:small|Berlin"_s;
        // Normal is the default size and is not written, and a digit is accepted as a label.
        QTest::newRow("normal with digit label") << StaticMapMarker(u"Berlin"_s, u'7', StaticMapMarker::Normal, Qt::red)
                                                 << u"label:7|Berlin"_s;
        // A label that is neither letter nor digit is dropped.
        QTest::newRow("label not a letter") << StaticMapMarker(u"Berlin"_s, u'*', StaticMapMarker::Mid, Qt::red)
                                            << u"size:mid|Berlin"_s;
        // Any colour other than red is written as lower-case hex with a 0x prefix, after the size.
        QTest::newRow("tiny with colour") << StaticMapMarker(u"Berlin"_s, QChar(), StaticMapMarker::Tiny, QColor(u"#1A2b3C"_s))
                                          << u"size:tiny|color:0x1a2b3c|Berlin"_s;
        QTest::newRow("two positions")
            << StaticMapMarker(QList<Cardel::Geo>{{50.1f, 14.4f}, {48.2f, 16.37f}}, QChar(), StaticMapMarker::Normal,
                               QColor(u"#00ff00"_s))
            << u"color:0x00ff00|50.1,14.4|48.2,16.37"_s;
        // The first text is closed up around ". " and ", ", and the '+' in the second text is
        // escaped as %2B. toString keeps raw '|' separators, which become %7C only in the URL.
        QTest::newRow("texts") << StaticMapMarker(QList<QString>{u"Main St. 1, Town"_s, u"5+6 Rd"_s}, QChar(),
                                                  StaticMapMarker::Normal, Qt::red)
                               << u"Main+St.1,Town|5%2B6+Rd"_s;
        QTest::newRow("addresses")
            << StaticMapMarker(QList<Cardel::Address>{twoLineAddress()}, QChar(), StaticMapMarker::Normal, Qt::red)
            << u"1+Main+St,12345+Springfield"_s;
    }
    void markerText()
    {
        QFETCH(StaticMapMarker, marker);
        QTEST(marker.toString(), "text");
    }

    void markerForms()
    {
        // Defaults: Normal size, red colour, no label. With no places the marker is invalid.
        StaticMapMarker marker;
        QVERIFY(!marker.isValid());
        QCOMPARE(marker.size(), StaticMapMarker::Normal);
        QCOMPARE(marker.color(), QColor(Qt::red));
        QVERIFY(marker.label().isNull());
        // Switching a marker to text clears its addresses, just as switching to a position clears
        // its texts.
        marker.setLocations(QList<Cardel::Address>{twoLineAddress(), twoLineAddress()});
        QCOMPARE(marker.locationType(), StaticMapUrl::AddressLocation);
        QCOMPARE(marker.locationsAddress().size(), 2);
        marker.setLocations(QList<QString>{u"A"_s});
        QCOMPARE(marker.locationType(), StaticMapUrl::StringLocation);
        QVERIFY(marker.locationsAddress().isEmpty());
        marker.setLocation(Cardel::Geo(1, 2));
        QCOMPARE(marker.locationType(), StaticMapUrl::GeoLocation);
        QVERIFY(marker.locationsString().isEmpty());
        QCOMPARE(marker.locationsGeo(), QList<Cardel::Geo>{Cardel::Geo(1, 2)});
        QVERIFY(marker.isValid());

        // Changing a copy's location and label leaves the original marker as it was.
        StaticMapMarker copy = marker;
        copy.setLocation(u"B"_s);
        copy.setLabel(u'z');
        QCOMPARE(marker.locationType(), StaticMapUrl::GeoLocation);
        QVERIFY(marker.label().isNull());
    }

    void pathText_data()
    {
        QTest::addColumn<StaticMapPath>("path");
        QTest::addColumn<QString>("text");

        // A path without places writes nothing.
        QTest::newRow("default") << StaticMapPath() << QString();
        QTest::newRow("weight and fill") << StaticMapPath(QList<QString>{u"A St"_s, u"B St"_s}, 3, Qt::blue, QColor(u"#ff0000"_s))
                                         << u"weight:3|fillcolor:0xff0000|A+St|B+St"_s;
        // Weight 5, blue and an invalid fill colour are the defaults, so only the places are
        // written.
        QTest::newRow("defaults give the places only")
            << StaticMapPath(QList<QString>{u"A St"_s, u"B St"_s}, 5, Qt::blue, QColor()) << u"A+St|B+St"_s;
        // A non-default colour comes first, and the position (0, 0) is written as 0,0.
        QTest::newRow("colour") << StaticMapPath(QList<Cardel::Geo>{{-33.8688f, 151.2093f}, {0, 0}}, 5, Qt::black, QColor())
                                << u"color:0x000000|-33.8688,151.2093|0,0"_s;
        // Weight 0 differs from the default 5 and is written.
        QTest::newRow("addresses") << StaticMapPath(QList<Cardel::Address>{twoLineAddress()}, 0, Qt::blue, QColor())
                                   << u"weight:0|1+Main+St,12345+Springfield"_s;
    }
    void pathText()
    {
        QFETCH(StaticMapPath, path);
        QTEST(path.toString(), "text");
    }

    void pathForms()
    {
        // Defaults: no location, weight 5, blue, and no fill colour. The path is invalid until it
        // has places.
        StaticMapPath path;
        QVERIFY(!path.isValid());
        QCOMPARE(path.locationType(), StaticMapUrl::NoLocation);
        QCOMPARE(path.weight(), quint8(5));
        QCOMPARE(path.color(), QColor(Qt::blue));
        QVERIFY(!path.fillColor().isValid());
        path.setLocations(QList<Cardel::Geo>{{1, 2}});
        QVERIFY(path.isValid());
        path.setLocations(QList<QString>{u"A"_s});
        QCOMPARE(path.locationType(), StaticMapUrl::StringLocation);
        QVERIFY(path.locationsGeo().isEmpty());
        path.setLocations(QList<Cardel::Address>{twoLineAddress()});
        QCOMPARE(path.locationType(), StaticMapUrl::AddressLocation);
        QVERIFY(path.locationsString().isEmpty());
        path.setWeight(9);
        path.setColor(Qt::white);
        path.setFillColor(Qt::black);
        // With every option set, the order is colour, weight, fill colour, then places.
        QCOMPARE(path.toString(), u"color:0xffffff|weight:9|fillcolor:0x000000|1+Main+St,12345+Springfield"_s);
    }
};

// Runs with a plain core application, since only QColor values are used here and nothing is drawn.
QTEST_GUILESS_MAIN(StaticMapUrlTest)
#include "tst_staticmapurl.moc"
