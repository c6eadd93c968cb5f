// The map image job against the loopback fake service (QGuiApplication on the offscreen platform).
#include "logcapture.h"
#include "loopbackfixture.h"
#include <vantrel/maps/staticmapmarker.h>
#include <vantrel/maps/staticmaptilefetchjob.h>
#include <vantrel/maps/staticmapurl.h>
#include "jobtesting.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// The fake routes and the request checks all use this path.
const QString MapPath = u"/maps/api/staticmap"_s;

// Encodes a solid RGB32 image as PNG bytes in memory, so the fake can serve a real image whose
// decoded size is known. The truncated-PNG row keeps only the first 40 bytes of this output.
QByteArray pngImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A map centred on a position, 64x48 in size, at zoom 12 with sensor off, plus one mid marker
// labelled 's'. The expected query in imageGivesPixmap shows that label written as upper-case S.
StaticMapUrl sydney()
{
    StaticMapUrl map(Cardel::Geo(-33.8688f, 151.2093f), QSize(64, 48), 12, false);
    map.setMarker(StaticMapMarker(u"Opera House"_s, u's', StaticMapMarker::Mid, Qt::red));
    return map;
}

// Whether the job emitted `finished` exactly once.
using VantrelTest::runToEnd;

} // namespace

// The fixture is optional so each test gets a new one: init emplaces it and cleanup resets it, so
// routes, delays and recorded requests never carry over.
class StaticMapTileFetchJobTest : public QObject
{
    Q_OBJECT
    std::optional<LoopbackFixture> m_loopback;

private Q_SLOTS:
    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
    }
    void cleanup()
    {
        m_loopback.reset();
    }

    void imageGivesPixmap()
    {
        (*m_loopback)->addRoute("GET", MapPath, FakeResponse::text(pngImage(QSize(64, 48)), 200, "image/png"));
        StaticMapTileFetchJob job(sydney());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.tilePixmap().size(), QSize(64, 48));

        const QList<FakeRequest> requests = (*m_loopback)->requests();
        QCOMPARE(requests.size(), 1);
        const FakeRequest &request = requests.first();
        QCOMPARE(request.method, "GET"_ba);
        QCOMPARE(request.url.path(), MapPath);
        // The map's own query, then the job's "prettyPrint".
        QCOMPARE(request.url.query(QUrl::FullyEncoded),
                 u"center=-33.8688,151.2093&zoom=12&size=64x48&markers=size:mid%7Clabel:S%7COpera+House"
                 "&sensor=false&prettyPrint=false"_s);
        // The map request is sent without an Authorization header, as the job is built from a map
        // and no account.
        QVERIFY(!request.hasHeader("Authorization"));
        // The factory keeps the URLs the job asked for before they reached the fake, so the host
        // check shows which service the job addressed.
        QCOMPARE(m_loopback->factory()->originalUrls().first().host(), u"maps.googleapis.com"_s);
    }

    // Each body comes with status 200, so any failure can only come from decoding.
    void notAnImage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("HTML page") << "<html><body>Sorry</body></html>"_ba
                                   << "text/html"_ba;
        QTest::newRow("truncated PNG") << pngImage(QSize(8, 8)).left(40) << "image/png"_ba;
        QTest::newRow("empty") << QByteArray() << "image/png"_ba;
    }
    // A body that does not decode leaves the job without an error code, and the pixmap comes back
    // null.
    void notAnImage()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        (*m_loopback)->setOffApi(u"replies the image service does not send"_s);
        (*m_loopback)->addRoute("GET", MapPath, FakeResponse::text(body, 200, contentType));
        StaticMapTileFetchJob job(QUrl(u"https://maps.googleapis.com/maps/api/staticmap?center=Brno&zoom=3&size=8x8"_s));
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QVERIFY(job.tilePixmap().isNull());
        QCOMPARE((*m_loopback)->requests().first().url.query(),
                 u"center=Brno&zoom=3&size=8x8&prettyPrint=false"_s);
    }

    // A 403 status becomes HttpForbidden and no pixmap is set.
    void errorStatus()
    {
        (*m_loopback)->setOffApi(u"an error status of the image service"_s);
        (*m_loopback)->addRoute("GET", MapPath, FakeResponse::text("forbidden", 403));
        StaticMapTileFetchJob job(sydney());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpForbidden);
        QVERIFY(job.tilePixmap().isNull());
    }

    // The 200 ms delay keeps the reply pending. QTRY_VERIFY waits until the job runs and
    // waitForRequests until the request has arrived, so tilePixmap is called mid-run.
    void pixmapWhileRunning()
    {
        (*m_loopback)->addRoute("GET", MapPath, FakeResponse::text(pngImage(QSize(4, 4)), 200, "image/png").delayed(200));
        StaticMapTileFetchJob job(sydney());
        QTRY_VERIFY(job.isRunning());
        QVERIFY((*m_loopback)->waitForRequests(1));
        {
            LogCapture log(LogCapture::DefaultLevels);
            // Both calls return a null pixmap, and the log holds two warnings, so the warning is
            // repeated on each call rather than given once.
            QVERIFY(job.tilePixmap().isNull());
            QVERIFY(job.tilePixmap().isNull());
            QCOMPARE(log.warnings(),
                     (QStringList{u"Called tilePixmap on a running job!"_s, u"Called tilePixmap on a running job!"_s}));
        }
        // The same job still delivers the pixmap after it finishes, so the early calls left it
        // untouched.
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.tilePixmap().size(), QSize(4, 4));
    }
};

// A full GUI application is used because the job hands back a QPixmap, which needs one.
QTEST_MAIN(StaticMapTileFetchJobTest)
#include "tst_staticmaptilefetchjob.moc"
