// The verb bases on the wire (GET, POST, PUT, DELETE) and their item lists, against the loopback
// fake service.
#include <vantrel/core/createjob.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/core/fetchjob.h>
#include <fetchjob_p.h>
#include <vantrel/core/modifyjob.h>
#include "jobtesthelpers.h"
#include "logcapture.h"

#include <QUrlQuery>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace JobTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the service root with the given path and query and sets each header pair as a raw header.
QNetworkRequest apiRequest(const QString &pathAndQuery, const QList<std::pair<QByteArray, QByteArray>> &headers = {})
{
    QNetworkRequest request(QUrl(u"https://www.googleapis.com"_s + pathAndQuery));
    for (const auto &header : headers) {
        request.setRawHeader(header.first, header.second);
    }
    return request;
}

// One object per reply, its entity tag the reply body.
ObjectsList objectFor(const QByteArray &rawData)
{
    // The "other kind" body stands for a reply the service's parser rejects.
    if (rawData == "other kind") {
        return {ObjectPtr()}; // what a service's parser gives for a reply of another kind
    }
    auto object = ObjectPtr::create();
    object->setEtag(QString::fromUtf8(rawData));
    return {object};
}

// One request a Probe enqueues at start, with the body and content type passed to enqueueRequest.
struct Queued {
    QNetworkRequest request;
    QByteArray body;
    QString contentType;
};

// Wraps a verb base: each start enqueues all queued entries at once and counts the call, and each
// reply becomes one object whose entity tag is the reply body.
template<typename Base>
class Probe : public Base
{
public:
    using Base::Base;
    QList<Queued> queued;
    int starts = 0;

protected:
    void start() override
    {
        ++starts;
        for (const Queued &entry : std::as_const(queued)) {
            this->enqueueRequest(entry.request, entry.body, entry.contentType);
        }
    }
    ObjectsList handleReplyWithItems(const QNetworkReply *, const QByteArray &rawData) override
    {
        return objectFor(rawData);
    }
};

// A service job the way the service libraries write them: its private data extends the verb
// base's, through the protected constructor.
class ServiceFetchJobPrivate : public FetchJobPrivate
{
public:
    // Stores the caller's flag so the test can see when this private is destroyed.
    explicit ServiceFetchJobPrivate(bool *flag)
        : destroyed(flag)
    {
    }
    // Reached only if the base deletes its private through a virtual destructor, which
    // serviceJobExtendsThePrivateData checks.
    ~ServiceFetchJobPrivate() override { *destroyed = true; }

    QString path;
    int replies = 0;
    bool *destroyed;
};

class ServiceFetchJob : public FetchJob
{
public:
    // Passes its own private to the protected constructor, so the base's fields such as account
    // live in the derived object.
    ServiceFetchJob(const AccountPtr &account, const QString &path, bool *destroyed)
        : FetchJob(*new ServiceFetchJobPrivate(destroyed), nullptr)
    {
        Q_D(ServiceFetchJob);
        d->account = account;
        d->path = path;
    }
    int replies() const
    {
        Q_D(const ServiceFetchJob);
        return d->replies;
    }

protected:
    void start() override
    {
        Q_D(ServiceFetchJob);
        // Sends the same request twice; the route answers the two in turn.
        enqueueRequest(QNetworkRequest(QUrl(u"https://www.googleapis.com"_s + d->path)));
        enqueueRequest(QNetworkRequest(QUrl(u"https://www.googleapis.com"_s + d->path)));
    }
    ObjectsList handleReplyWithItems(const QNetworkReply *, const QByteArray &rawData) override
    {
        Q_D(ServiceFetchJob);
        // Counted in the private, so the count shows the extended data is reached through Q_D on
        // each reply.
        ++d->replies;
        return objectFor(rawData);
    }

private:
    Q_DECLARE_PRIVATE(ServiceFetchJob)
};

using FetchProbe = Probe<FetchJob>;
using CreateProbe = Probe<CreateJob>;
using ModifyProbe = Probe<ModifyJob>;

// Deletes its identifiers one request at a time.
class DeleteProbe : public DeleteJob
{
public:
    using DeleteJob::DeleteJob;
    // Consumed from the front, one per start, which makes the requests go out in list order.
    QStringList ids;
    QList<std::pair<QByteArray, QByteArray>> headers;
    int starts = 0;

protected:
    // The framework calls start again after each reply, so this runs once per identifier plus a
    // final time that ends the job.
    void start() override
    {
        ++starts;
        if (ids.isEmpty()) {
            emitFinished();
            return;
        }
        // The request's own query is kept; deleteOnTheWire checks that job settings such as fields
        // are appended behind it.
        enqueueRequest(apiRequest(u"/items/"_s + ids.takeFirst() + u"?keep=1"_s, headers));
    }
};

// Entity tags in item order, so a test can compare reply bodies in one step.
QStringList etags(const ObjectsList &items)
{
    QStringList result;
    for (const ObjectPtr &item : items) {
        result << item->etag();
    }
    return result;
}

} // namespace

class VerbJobsTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // Bound from m_loopback during construction, which works only because m_loopback is declared
    // first.
    FakeService &m_service = *m_loopback.service();

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_loopback.isListening());
        m_loopback->setMadeUpPaths(u"tests of the job framework address made-up resources"_s);
    }
    void init()
    {
        // Called before each test function, so routes and recorded requests from earlier tests do
        // not carry over.
        m_loopback.beginTest();
    }

    void fetchSendsGetAndCollects()
    {
        m_service.addRoute("GET", u"/a"_s, FakeResponse::json("first"));
        m_service.addRoute("GET", u"/b"_s, FakeResponse::json("second"));
        FetchProbe job(account());
        // A GET must drop the body and content type given to it, which the checks below confirm on
        // the wire.
        job.queued = {{apiRequest(u"/a"_s), "ignored body", u"text/ignored"_s}, {apiRequest(u"/b"_s), {}, {}}};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QStringList collected = etags(job.items()); // in the order the replies came
        // Sorted because the two requests run together and their replies may arrive in either
        // order.
        collected.sort();
        QCOMPARE(collected, (QStringList{u"first"_s, u"second"_s}));
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().body, QByteArray());
        QVERIFY(!requests.first().hasHeader("Content-Type"));
    }

    void otherKindEndsTheJob_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("fetch") << QByteArray("GET");
        QTest::newRow("create") << QByteArray("POST");
        QTest::newRow("modify") << QByteArray("PUT");
    }
    void otherKindEndsTheJob()
    {
        QFETCH(QByteArray, verb);
        m_service.addRoute(verb, u"/a"_s, FakeResponse::json("first"));
        // Its reply parses to a null item, which must end the job with BadResponse.
        m_service.addRoute(verb, u"/b"_s, FakeResponse::json("other kind"));
        m_service.addRoute(verb, u"/c"_s, FakeResponse::json("third"));
        const QList<Queued> queued{{apiRequest(u"/a"_s), "{}", u"application/json"_s},
                                   {apiRequest(u"/b"_s), "{}", u"application/json"_s},
                                   {apiRequest(u"/c"_s), "{}", u"application/json"_s}};
        // Generic over the three probe types, because they share no base that has the queued
        // field.
        const auto check = [&](auto &job) {
            job.queued = queued;
            QVERIFY(runToEnd(&job));
            QCOMPARE(job.error(), BadResponse);
            QCOMPARE(job.errorString(), u"The reply is not of the expected kind."_s);
            // No null item is handed out.
            for (const ObjectPtr &item : job.items()) {
                QVERIFY(item);
            }
        };
        if (verb == "GET") {
            FetchProbe job(account());
            check(job);
        } else if (verb == "POST") {
            CreateProbe job(account());
            check(job);
        } else {
            ModifyProbe job(account());
            check(job);
        }
    }

    void serviceJobExtendsThePrivateData()
    {
        // The route serves these two responses in turn, one per request of the job.
        m_service.addRoute("GET", u"/service"_s, {FakeResponse::json("one"), FakeResponse::json("two")});
        bool destroyed = false;
        {
            ServiceFetchJob job(account(), u"/service"_s, &destroyed);
            QVERIFY(runToEnd(&job));
            QCOMPARE(job.error(), NoFailure);
            // token-1 is the token the fixture's account holds.
            QCOMPARE(job.account()->accessToken(), u"token-1"_s);
            QCOMPARE(job.replies(), 2);
            // The two requests are in flight together: their replies may come in either order.
            QStringList etags;
            for (const ObjectPtr &item : job.items()) {
                etags << item->etag();
            }
            etags.sort();
            QCOMPARE(etags, (QStringList{u"one"_s, u"two"_s}));
            QCOMPARE(m_service.requests().first().header("Authorization"), QByteArray("Bearer token-1"));
            // Still alive inside the scope; the check after the scope shows destruction happened
            // at the job's end.
            QVERIFY(!destroyed);
        }
        QVERIFY(destroyed); // the job deletes the derived private through the base
    }

    void fetchItemsWhileRunning()
    {
        // The delay keeps the job running long enough to observe that state.
        m_service.addRoute("GET", u"/a"_s, FakeResponse::json("one").delayed(100));
        FetchProbe job(account());
        job.queued = {{apiRequest(u"/a"_s), {}, {}}};
        QVERIFY(runToEnd(&job));
        QCOMPARE(etags(job.items()), QStringList{u"one"_s});

        // The job does not run at once after this call, which is why the next check still sees the
        // old items.
        job.restart();
        {
            LogCapture log(LogCapture::DefaultLevels);
            QCOMPARE(etags(job.items()), QStringList{u"one"_s}); // not running yet: the old items
            QCOMPARE(log.warnings(), QStringList());
        }
        // QTRY_VERIFY polls while the event loop runs, until the restart takes effect.
        QTRY_VERIFY(job.isRunning());
        {
            LogCapture log(LogCapture::DefaultLevels);
            QCOMPARE(job.items(), ObjectsList());
            QCOMPARE(log.warnings(), QStringList{u"Called items() on a running job, returning empty list."_s});
        }
        QVERIFY(runToEnd(&job));
        // The old items are cleared on restart, so only the new reply's item is left.
        QCOMPARE(etags(job.items()), QStringList{u"one"_s}); // one run's items, not two
    }

    void createContentType_data()
    {
        QTest::addColumn<QByteArray>("rawContentType");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("queued type") << QByteArray() << QByteArray("application/json");
        // A Content-Type header already on the request wins over the queued type.
        QTest::newRow("service's own header") << QByteArray("text/csv") << QByteArray("text/csv");
    }
    void createContentType()
    {
        QFETCH(QByteArray, rawContentType);
        QFETCH(QByteArray, expected);
        m_service.addRoute("POST", u"/items"_s, FakeResponse::json("created", 201));
        CreateProbe job(account());
        QList<std::pair<QByteArray, QByteArray>> headers;
        if (!rawContentType.isEmpty()) {
            headers.append({"Content-Type", rawContentType});
        }
        job.queued = {{apiRequest(u"/items"_s, headers), R"({"title":"x"})", u"application/json"_s}};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(etags(job.items()), QStringList{u"created"_s});
        const FakeRequest request = m_service.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray(R"({"title":"x"})"));
        QCOMPARE(request.header("Content-Type"), expected);
    }

    void modifyOnTheWire_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("ifMatch");
        QTest::addColumn<QByteArray>("rawContentType");
        QTest::addColumn<QByteArray>("expectedIfMatch");
        QTest::addColumn<QByteArray>("expectedContentType");
        const QByteArray body120(120, 'b');
        // Without If-Match the job sends "*"; the 120-byte body must arrive with Content-Length
        // 120.
        QTest::newRow("defaults") << body120 << QByteArray() << QByteArray() << QByteArray("*")
                                  << QByteArray("application/json");
        QTest::newRow("entity tag kept") << body120 << QByteArray("\"etag-7\"") << QByteArray() << QByteArray("\"etag-7\"")
                                         << QByteArray("application/json");
        QTest::newRow("own content type") << body120 << QByteArray() << QByteArray("text/x") << QByteArray("*")
                                          << QByteArray("text/x");
        QTest::newRow("empty body") << QByteArray() << QByteArray() << QByteArray() << QByteArray("*")
                                    << QByteArray("application/json");
    }
    void modifyOnTheWire()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, ifMatch);
        QFETCH(QByteArray, rawContentType);
        QFETCH(QByteArray, expectedIfMatch);
        QFETCH(QByteArray, expectedContentType);
        m_service.addRoute("PUT", u"/items/1"_s, FakeResponse::json("modified"));
        ModifyProbe job(account());
        QList<std::pair<QByteArray, QByteArray>> headers;
        if (!ifMatch.isEmpty()) {
            headers.append({"If-Match", ifMatch});
        }
        if (!rawContentType.isEmpty()) {
            headers.append({"Content-Type", rawContentType});
        }
        job.queued = {{apiRequest(u"/items/1"_s, headers), body, u"application/json"_s}};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(etags(job.items()), QStringList{u"modified"_s});
        const FakeRequest request = m_service.requests().first();
        QCOMPARE(request.method, QByteArray("PUT"));
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("If-Match"), expectedIfMatch);
        QCOMPARE(request.header("Content-Type"), expectedContentType);
        if (body.isEmpty()) {
            // An empty body may go out with no Content-Length or with 0.
            QVERIFY(!request.hasHeader("Content-Length") || request.header("Content-Length") == "0");
        } else {
            QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
        }
    }

    // Several PUTs on the wire at once each keep their own body.
    void modifyBodiesDoNotMix()
    {
        // Delaying the first reply keeps both 64 KiB PUTs in flight at once.
        m_service.addRoute("PUT", u"/items/1"_s, FakeResponse::json("1").delayed(100));
        m_service.addRoute("PUT", u"/items/2"_s, FakeResponse::json("2"));
        ModifyProbe job(account());
        const QByteArray first(64 * 1024, 'x');
        const QByteArray second(64 * 1024, 'y');
        job.queued = {{apiRequest(u"/items/1"_s), first, u"text/plain"_s}, {apiRequest(u"/items/2"_s), second, u"text/plain"_s}};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.items().size(), 2);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        for (const FakeRequest &request : requests) {
            // Requests are matched by path, because they may arrive in either order.
            QCOMPARE(request.body, request.url.path() == "/items/1"_L1 ? first : second);
        }
    }

    void deleteOnTheWire_data()
    {
        QTest::addColumn<QByteArray>("ifMatch");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("any version") << QByteArray() << QByteArray("*");
        QTest::newRow("entity tag kept") << QByteArray("\"v3\"") << QByteArray("\"v3\"");
    }
    void deleteOnTheWire()
    {
        QFETCH(QByteArray, ifMatch);
        QFETCH(QByteArray, expected);
        m_service.addRoute("DELETE", u"/items/a"_s, statusOnly(204));
        m_service.addRoute("DELETE", u"/items/b"_s, statusOnly(204));
        DeleteProbe job(account());
        job.ids = {u"a"_s, u"b"_s};
        if (!ifMatch.isEmpty()) {
            job.headers = {{"If-Match", ifMatch}};
        }
        // Pretty print is on, but the expected query below holds only the request's own query and
        // fields.
        job.setPrettyPrint(true);
        job.setFields({u"id"_s});
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // Two deletes give two starts after replies plus the first, three in total.
        QCOMPARE(job.starts, 3); // one per item, then the one that finds nothing left
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).url.path(), u"/items/a"_s);
        QCOMPARE(requests.at(1).url.path(), u"/items/b"_s);
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.method, QByteArray("DELETE"));
            QCOMPARE(request.header("If-Match"), expected);
            QCOMPARE(request.url.query(), u"keep=1&fields=id"_s);
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
        }
    }

    // A delete whose connection breaks is not reported as done.
    void deleteNotDoneOnNetworkFailure_data()
    {
        QTest::addColumn<int>("fault");
        // Stored as int in the data column and converted back to FakeFault where the route is
        // built.
        QTest::newRow("dropped") << int(FakeFault::DropConnection);
        QTest::newRow("reset") << int(FakeFault::ResetMidBody);
    }
    void deleteNotDoneOnNetworkFailure()
    {
        QFETCH(int, fault);
        m_service.addRoute("DELETE", u"/items/a"_s, FakeResponse::withFault(FakeFault(fault), FakeResponse::json("{\"x\":1}")));
        DeleteProbe job(account());
        job.ids = {u"a"_s, u"b"_s};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        // The failure ends the job before a second start, so b is never deleted.
        QCOMPARE(job.starts, 1);                    // never went on to the next item
        const auto requests = m_service.requests(); // the manager may retry a dropped DELETE once
        // Only the count may vary with a retry; every recorded request must be for a.
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.url.path(), u"/items/a"_s);
        }
    }

    void createAndModifyItemsHaveNoRunningCheck()
    {
        m_service.addRoute("POST", u"/items"_s, FakeResponse::json("c"));
        // This route never answers, so the job stays running for as long as the test lasts.
        m_service.addRoute("POST", u"/never"_s, FakeResponse::withFault(FakeFault::Stall));
        CreateProbe job(account());
        job.queued = {{apiRequest(u"/items"_s), "{}", u"application/json"_s}, {apiRequest(u"/never"_s), {}, {}}};
        // The create base posts everything; the stalled one keeps the job running.
        QTRY_COMPARE(job.items().size(), 1);
        QVERIFY(job.isRunning());
    }
};

// Uses a QCoreApplication, because the jobs need an event loop but no GUI.
QTEST_GUILESS_MAIN(VerbJobsTest)
#include "tst_verbjobs.moc"
