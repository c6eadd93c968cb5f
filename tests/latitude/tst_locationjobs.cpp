// The location jobs against the loopback fake service: what they send and what they make of the replies.
#include <vantrel/latitude/locationcreatejob.h>
#include <vantrel/latitude/locationdeletejob.h>
#include <vantrel/latitude/locationfetchhistoryjob.h>
#include <vantrel/latitude/locationfetchjob.h>
#include "logcapture.h"
#include "loopbackfixture.h"
#include "jobtesting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;

// Whether the job emitted `finished` exactly once.
using VantrelTest::runToEnd;

// Serves as the reply to every location fetch and create route. The timestamp arrives as a string
// and accuracy as a number, and the jobs' items must carry these values rather than the ones sent.
const QByteArray LocationReply =
    R"({"data":{"kind":"latitude#location","timestampMs":"1700000000123","latitude":52.5,"longitude":13.4,"accuracy":20}})";

} // namespace

// Each test registers routes on the fake service and runs one job to its end. It then inspects the
// request the service recorded and the job's parsed items or error.
class LocationJobsTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // A reference bound during construction, which relies on m_loopback being declared, and so
    // constructed, before it.
    FakeService &m_service = *m_loopback.service();

    // Returns the one request the service recorded, or a default FakeRequest with a warning when
    // there are none or several. The comparisons that follow then fail with that warning as
    // context instead of reading the wrong request.
    FakeRequest onlyRequest()
    {
        const QList<FakeRequest> requests = m_service.requests();
        if (requests.size() != 1) {
            qWarning() << "expected one request, got" << requests.size();
            return {};
        }
        return requests.first();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase makes QTest skip all remaining test functions.
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        // QTest calls init() before each test function and each data row, so beginTest() runs once
        // for every one of them.
        m_loopback.beginTest();
    }

    void fetchRequests_data()
    {
        QTest::addColumn<qint64>("id"); // -2: the constructor for the current location
        QTest::addColumn<int>("granularity");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // granularity -1 leaves the job's default, which fetchRequests() checks to be City.
        QTest::newRow("current") << qint64(-2) << -1 << u"/latitude/v1/currentLocation"_s << u"granularity=city"_s;
        QTest::newRow("current, best") << qint64(-2) << int(Latitude::Best) << u"/latitude/v1/currentLocation"_s
                                       << u"granularity=best"_s;
        // The explicit id -1 asks for the current location by the same path as the constructor
        // without an id, whereas 0 names a stored location.
        QTest::newRow("id -1 is the current one") << qint64(-1) << -1 << u"/latitude/v1/currentLocation"_s
                                                  << u"granularity=city"_s;
        QTest::newRow("id 0 is a stored one") << qint64(0) << -1 << u"/latitude/v1/location/0"_s << u"granularity=city"_s;
        QTest::newRow("stored") << qint64(1700000000123) << int(Latitude::Best)
                                << u"/latitude/v1/location/1700000000123"_s << u"granularity=best"_s;
    }
    void fetchRequests()
    {
        QFETCH(qint64, id);
        QFETCH(int, granularity);
        QFETCH(QString, path);
        QFETCH(QString, query);
        m_service.addRoute("GET", path, FakeResponse::json(LocationReply));
        // Both constructor forms are covered: one without an id and one taking the row's id.
        const auto job = id == -2 ? std::make_unique<LocationFetchJob>(account())
                                  : std::make_unique<LocationFetchJob>(id, account());
        // City is the default before any setter is called.
        QCOMPARE(job->granularity(), Latitude::City);
        if (granularity >= 0) {
            job->setGranularity(Latitude::Granularity(granularity));
        }
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);

        const FakeRequest request = onlyRequest();
        QCOMPARE(request.method, "GET"_ba);
        QCOMPARE(request.url.path(), path);
        // prettyPrint=false follows the granularity in each fetch query.
        QCOMPARE(request.url.query(QUrl::FullyEncoded), query + u"&prettyPrint=false"_s);
        QCOMPARE(request.header("GData-Version"), "1"_ba);
        QCOMPARE(request.header("Authorization"), "Bearer token-1"_ba);
        QCOMPARE(request.body, QByteArray());

        const ObjectsList items = job->items();
        // A single-location reply becomes exactly one Location item parsed from LocationReply.
        QCOMPARE(items.size(), 1);
        const auto location = items.first().dynamicCast<Location>();
        QVERIFY(location);
        QCOMPARE(location->timestamp(), quint64(1700000000123));
        QCOMPARE(location->latitude(), 52.5f);
        QCOMPARE(location->accuracy(), 20);
    }

    void historyRequests_data()
    {
        QTest::addColumn<int>("maxResults");
        QTest::addColumn<qint64>("minTimestamp");
        QTest::addColumn<qint64>("maxTimestamp");
        QTest::addColumn<QString>("query");
        QTest::newRow("defaults") << 0 << qint64(0) << qint64(0) << u"granularity=city"_s;
        QTest::newRow("bounds, maximum first") << 10 << qint64(100) << qint64(200)
                                               << u"granularity=city&max-results=10&max-time=200&min-time=100"_s;
        // A lower bound alone and reversed bounds are dropped, following the same rules as the URL
        // tests.
        QTest::newRow("lower bound alone is not sent") << 0 << qint64(100) << qint64(0) << u"granularity=city"_s;
        QTest::newRow("reversed bounds are not sent") << 0 << qint64(300) << qint64(200) << u"granularity=city"_s;
    }
    void historyRequests()
    {
        QFETCH(int, maxResults);
        QFETCH(qint64, minTimestamp);
        QFETCH(qint64, maxTimestamp);
        QFETCH(QString, query);
        // The reply lists two locations, the newer first, and the job must keep that order in its
        // items.
        m_service.addRoute("GET", u"/latitude/v1/location"_s,
                           FakeResponse::json(R"({"data":{"kind":"latitude#locationFeed","items":[)"
                                              R"({"timestampMs":"200","latitude":1,"longitude":2},)"
                                              R"({"timestampMs":"100","latitude":3,"longitude":4}]}})"));
        LocationFetchHistoryJob job(account());
        // The setters run before the job is running, and each row checks which of the values reach
        // the query.
        job.setMaxResults(maxResults);
        job.setMinTimestamp(minTimestamp);
        job.setMaxTimestamp(maxTimestamp);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);

        const FakeRequest request = onlyRequest();
        QCOMPARE(request.method, "GET"_ba);
        QCOMPARE(request.url.path(), u"/latitude/v1/location"_s);
        QCOMPARE(request.url.query(QUrl::FullyEncoded), query + u"&prettyPrint=false"_s);
        QCOMPARE(request.header("GData-Version"), "1"_ba);

        const ObjectsList items = job.items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).dynamicCast<Location>()->timestamp(), quint64(200));
        QCOMPARE(items.at(1).dynamicCast<Location>()->latitude(), 3.0f);
    }

    void settersWhileRunning()
    {
        // The delays keep both replies pending, so the jobs are still running when the setters are
        // called.
        m_service.addRoute("GET", u"/latitude/v1/location"_s, FakeResponse::json(R"({"data":{"items":[]}})").delayed(200));
        m_service.addRoute("GET", u"/latitude/v1/currentLocation"_s, FakeResponse::json(LocationReply).delayed(200));
        LocationFetchHistoryJob history(account());
        history.setMaxResults(5);
        LocationFetchJob current(account());
        // The jobs start on their own after construction; QTRY_VERIFY waits until both are
        // running.
        QTRY_VERIFY(history.isRunning() && current.isRunning());
        {
            // LogCapture collects the warnings logged inside this block, in the order they are
            // emitted.
            LogCapture log(LogCapture::DefaultLevels);
            history.setMaxResults(10);
            history.setMinTimestamp(1);
            history.setMaxTimestamp(2);
            history.setGranularity(Latitude::Best);
            current.setGranularity(Latitude::Best);
            // There is one warning per rejected setter, and the fetch job's granularity message is
            // worded differently from the history job's.
            QCOMPARE(log.warnings(), (QStringList{
                                         u"Can't modify maxResults property while job is running"_s,
                                         u"Can't modify minTimestamp property while job is running"_s,
                                         u"Can't modify maxTimestamp property while job is running"_s,
                                         u"Can't modify granularity property while job is running"_s,
                                         u"Can't modify granularity property when the job is running"_s,
                                     }));
        }
        // The rejected calls changed nothing: maxResults stays at the 5 set before the start, and
        // the rest keep their defaults.
        QCOMPARE(history.maxResults(), 5);
        QCOMPARE(history.minTimestamp(), qint64(0));
        QCOMPARE(history.maxTimestamp(), qint64(0));
        QCOMPARE(history.granularity(), Latitude::City);
        QCOMPARE(current.granularity(), Latitude::City);
        QVERIFY(runToEnd(&history));
        QTRY_VERIFY(!current.isRunning());
        // The properties are reachable through the meta-object.
        QCOMPARE(history.property("maxResults").toInt(), 5);
        // Once the job has ended, the granularity can be written again through setProperty(),
        // which returns true only for a property the meta-object declares.
        QVERIFY(current.setProperty("granularity", QVariant::fromValue(Latitude::Best)));
        QCOMPARE(current.granularity(), Latitude::Best);
    }

    void createPostsTheLocation_data()
    {
        QTest::addColumn<bool>("isCurrent");
        QTest::addColumn<QString>("path");
        QTest::newRow("current") << true << u"/latitude/v1/currentLocation"_s;
        QTest::newRow("into the history") << false << u"/latitude/v1/location"_s;
    }
    void createPostsTheLocation()
    {
        QFETCH(bool, isCurrent);
        QFETCH(QString, path);
        // isCurrent picks the route: true posts to currentLocation, false adds to the history at
        // location.
        m_service.addRoute("POST", path, FakeResponse::json(LocationReply));
        auto location = LocationPtr::create(-33.8688f, 151.2093f);
        location->setTimestamp(1700000000123);
        location->setAccuracy(20);
        LocationCreateJob job(location, isCurrent, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);

        const FakeRequest request = onlyRequest();
        QCOMPARE(request.method, "POST"_ba);
        QCOMPARE(request.url.path(), path);
        QCOMPARE(request.url.query(QUrl::FullyEncoded), u"prettyPrint=false"_s);
        QCOMPARE(request.header("GData-Version"), "1"_ba);
        QCOMPARE(request.header("Content-Type"), "application/json"_ba);
        // The body is the serialized location sent as JSON, and the query holds only
        // prettyPrint=false.
        QCOMPARE(request.body, R"({"data":{"accuracy":20,"altitude":0,"kind":"latitude#location","latitude":"-33.8688",)"
                               R"("longitude":"151.2093","timestampMs":1700000000123}})"_ba);

        QCOMPARE(job.items().size(), 1);
        const auto stored = job.items().first().dynamicCast<Location>();
        QVERIFY(stored);
        // The items come from the parsed reply, whose longitude is 13.4, not from the location
        // that was sent.
        QCOMPARE(stored->longitude(), 13.4f);
    }

    void createWithoutLocation()
    {
        // A null location ends the job with Unclassified and an error text, and no request reaches
        // the service.
        LocationCreateJob job(LocationPtr(), true, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), Unclassified);
        QVERIFY(!job.errorString().isEmpty());
        QVERIFY(m_service.requests().isEmpty());
    }

    // One DELETE; the delete base's second start() then finishes the job without another request.
    void deleteRequests_data()
    {
        QTest::addColumn<int>("form"); // 0: current, 1: location, 2: identifier
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("current location") << 0 << quint64(0) << u"/latitude/v1/currentLocation"_s;
        QTest::newRow("from a location") << 1 << quint64(42) << u"/latitude/v1/location/42"_s;
        QTest::newRow("by identifier") << 2 << quint64(1700000000123) << u"/latitude/v1/location/1700000000123"_s;
        // Deleting by identifier 0 targets the current location, unlike fetching, where id 0 is a
        // stored location.
        QTest::newRow("identifier 0 is the current one") << 2 << quint64(0) << u"/latitude/v1/currentLocation"_s;
    }
    void deleteRequests()
    {
        QFETCH(int, form);
        QFETCH(quint64, id);
        QFETCH(QString, path);
        // A 204 reply with no body counts as a successful delete.
        m_service.addRoute("DELETE", path, FakeResponse::text({}, 204));
        auto location = LocationPtr::create();
        // The timestamp is the identifier that the form taking a location puts into the path.
        location->setTimestamp(id);
        std::unique_ptr<LocationDeleteJob> job;
        if (form == 0) {
            job = std::make_unique<LocationDeleteJob>(account());
        } else if (form == 1) {
            job = std::make_unique<LocationDeleteJob>(location, account());
            location->setTimestamp(99); // read once, at construction
        } else {
            job = std::make_unique<LocationDeleteJob>(id, account());
        }
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        const FakeRequest request = onlyRequest();
        QCOMPARE(request.method, "DELETE"_ba);
        QCOMPARE(request.url.path(), path);
        // A delete sends no query, not even prettyPrint=false, and carries If-Match with the value
        // *.
        QCOMPARE(request.url.query(), QString());
        QCOMPARE(request.header("GData-Version"), "1"_ba);
        QCOMPARE(request.header("If-Match"), "*"_ba);
    }

    // A location without timestamp names no stored location; it must not turn into deleting the
    // current one.
    void deleteRefusesLocationWithoutTimestamp_data()
    {
        QTest::addColumn<bool>("null");
        QTest::newRow("timestamp 0") << false;
        QTest::newRow("null location") << true;
    }
    void deleteRefusesLocationWithoutTimestamp()
    {
        QFETCH(bool, null);
        // The currentLocation route is registered so that a wrongly sent delete of the current
        // location would succeed and be recorded.
        m_service.addRoute("DELETE", u"/latitude/v1/currentLocation"_s, FakeResponse::text({}, 204));
        LocationDeleteJob job(null ? LocationPtr() : LocationPtr::create(52.5f, 13.4f), account());
        // The capture is opened before the run so that it catches the single warning from the
        // refused location.
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), Unclassified);
        QVERIFY(!job.errorString().isEmpty());
        QCOMPARE(log.warnings().size(), 1);
        // The wait gives any stray request time to reach the service before the empty request list
        // is checked.
        QTest::qWait(100);
        QVERIFY(m_service.requests().isEmpty());
    }

    void errorStatusEndsDelete()
    {
        // setOffApi() gets a description for this run and is reset with an empty one right after
        // the job ends. The reset comes before the assertions, which return early on failure.
        m_service.setOffApi(u"an error status of the service"_s);
        m_service.addRoute("DELETE", u"/latitude/v1/location/42"_s,
                           FakeResponse::json(R"({"error":{"code":404,"message":"Not Found"}})", 404));
        LocationDeleteJob job(quint64(42), account());
        QVERIFY(runToEnd(&job));
        m_service.setOffApi({});
        // A 404 reply maps to HttpNotFound, and the service sees only one request, so the error
        // ends the delete without a second step.
        QCOMPARE(job.error(), HttpNotFound);
        QCOMPARE(m_service.requests().size(), 1);
    }

    void badReplies_data()
    {
        QTest::addColumn<int>("job"); // 0: fetch, 1: history, 2: create
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("items");
        // An html content type gives BadResponse with the content-type message, and a JSON type
        // with unparsable text gives ParseFailure. Valid JSON of the wrong kind gives BadResponse
        // with the kind message.
        QTest::newRow("fetch, html") << 0 << "text/html"_ba
                                     << "<html></html>"_ba << int(BadResponse) << 0;
        QTest::newRow("history, html") << 1 << "text/html"_ba
                                       << "<html></html>"_ba << int(BadResponse) << 0;
        QTest::newRow("create, html") << 2 << "text/html"_ba
                                      << "<html></html>"_ba << int(BadResponse) << 0;
        QTest::newRow("fetch, JSON type but no JSON") << 0 << "application/json"_ba
                                                      << "not json"_ba << int(ParseFailure) << 0;
        QTest::newRow("create, JSON type but no JSON") << 2 << "application/json"_ba
                                                       << "not json"_ba << int(ParseFailure) << 0;
        QTest::newRow("history, JSON type but no JSON") << 1 << "application/json"_ba
                                                        << "not json"_ba << int(ParseFailure) << 0;
        // A reply of another kind is no location and no history.
        const QByteArray history = R"({"data":{"kind":"latitude#locationFeed","items":[{"timestampMs":"1"}]}})"_ba;
        const QByteArray location = R"({"data":{"kind":"latitude#location","timestampMs":"1"}})"_ba;
        const QByteArray noData = R"({"error":{"code":200,"message":"none"}})"_ba;
        QTest::newRow("fetch, a history") << 0 << "application/json"_ba << history << int(BadResponse) << 0;
        // A data object holding an items list is not accepted as a single location, even without a
        // kind.
        QTest::newRow("fetch, a list without kind")
            << 0 << "application/json"_ba
            << R"({"data":{"items":[]}})"_ba << int(BadResponse) << 0;
        // An error envelope without data is a BadResponse for both a create and a history fetch,
        // even with status 200.
        QTest::newRow("create, no data") << 2 << "application/json"_ba << noData << int(BadResponse) << 0;
        QTest::newRow("history, a location") << 1 << "application/json"_ba << location << int(BadResponse) << 0;
        QTest::newRow("history, no data") << 1 << "application/json"_ba << noData << int(BadResponse) << 0;
        // items must be a JSON array; an object in its place is a BadResponse.
        QTest::newRow("history, items not a list")
            << 1 << "application/json"_ba
            << R"({"data":{"items":{}}})"_ba << int(BadResponse) << 0;
        // A resource without a kind is taken for what was asked.
        QTest::newRow("fetch, no kind") << 0 << "application/json"_ba
                                        << R"({"data":{"timestampMs":"1"}})"_ba
                                        << int(NoFailure) << 1;
        // Each element of items without a kind becomes a Location, here two from two empty
        // objects.
        QTest::newRow("history, no kind") << 1 << "application/json"_ba
                                          << R"({"data":{"items":[{}, {}]}})"_ba
                                          << int(NoFailure) << 2;
        // A history reply without items succeeds with no locations.
        QTest::newRow("history, empty") << 1 << "application/json"_ba
                                        << R"({"data":{"kind":"latitude#locationFeed"}})"_ba
                                        << int(NoFailure) << 0;
    }
    void badReplies()
    {
        QFETCH(int, job);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, error);
        QFETCH(int, items);
        m_service.setOffApi(u"replies the service does not send"_s);
        // The same reply is served on all three routes, so whichever job the row picks receives
        // it.
        const FakeResponse response = FakeResponse::text(body, 200, contentType);
        m_service.addRoute("GET", u"/latitude/v1/currentLocation"_s, response);
        m_service.addRoute("GET", u"/latitude/v1/location"_s, response);
        m_service.addRoute("POST", u"/latitude/v1/location"_s, response);
        // The job is held through its Job base, so one pointer covers all three kinds.
        std::unique_ptr<Job> running;
        if (job == 0) {
            running = std::make_unique<LocationFetchJob>(account());
        } else if (job == 1) {
            running = std::make_unique<LocationFetchHistoryJob>(account());
        } else {
            // The create job posts a default location with isCurrent false, which is why the POST
            // route is location rather than currentLocation.
            running = std::make_unique<LocationCreateJob>(LocationPtr::create(), false, account());
        }
        QVERIFY(runToEnd(running.get()));
        m_service.setOffApi({});
        QCOMPARE(int(running->error()), error);
        // The two messages tell a wrong content type apart from a wrong kind of JSON.
        if (error == BadResponse) {
            QCOMPARE(running->errorString(), contentType == "text/html"_ba ? u"Invalid response content type"_s : u"The reply is not of the expected kind."_s);
        }
        // Row value 2 is the only create job, so its items are read through CreateJob, and the two
        // fetch jobs' items through FetchJob.
        const ObjectsList collected = job == 2 ? static_cast<CreateJob *>(running.get())->items()
                                               : static_cast<FetchJob *>(running.get())->items();
        QCOMPARE(collected.size(), items);
    }
};

QTEST_GUILESS_MAIN(LocationJobsTest)
#include "tst_locationjobs.moc"
