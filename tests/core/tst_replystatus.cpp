// How a job acts on the replies it gets: the status table, redirects, back-off on 503, network
// failures and replies that come after the job ended. Against the loopback fake service.
#include <job_p.h>
#include "jobtesthelpers.h"
#include "logcapture.h"

#include <QTcpServer>
#include <QTimer>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace JobTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// The JSON body that every error route here returns; its error.message is the text quoted after
// "Google replied" in the error strings, and its code plays no part.
const QByteArray errorBody = R"({"error":{"code":1,"message":"detail from the service"}})";
// The error text expected when a transfer timeout ends a job.
const QString timedOut = u"The service did not answer in time."_s;

// A manager whose replies are scripted in-process, for replies no HTTP server produces.
class ScriptedReply : public QNetworkReply
{
    Q_OBJECT
public:
    // Builds a reply that is already finished: the request, URL and GET operation are copied over,
    // the scripted raw headers are set in order, and the body is opened for reading. No status
    // attribute is set, so the reply carries neither an HTTP status nor a network error.
    ScriptedReply(const QNetworkRequest &request, const QList<std::pair<QByteArray, QByteArray>> &headers,
                  const QByteArray &body, QObject *parent)
        : QNetworkReply(parent)
        , m_body(body)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        for (const auto &header : headers) {
            setRawHeader(header.first, header.second);
        }
        // Must be opened, or readData is never reached and the body reads as empty.
        open(QIODevice::ReadOnly);
        setFinished(true);
    }
    // The whole reply is there from the start, so there is nothing to cancel.
    void abort() override {}
    // The unread part of the body, plus whatever QIODevice has already buffered.
    qint64 bytesAvailable() const override { return m_body.size() - m_pos + QIODevice::bytesAvailable(); }

protected:
    // Copies at most maxSize bytes from the current position and moves it on; at the end it
    // returns 0, which ends the body.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(m_body.size()) - m_pos);
        memcpy(data, m_body.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_pos = 0;
};

class ScriptedManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

protected:
    // Every operation gets a scripted reply parented to the manager. finished comes on the next
    // loop turn, as with a real manager, so the job has connected to the reply by then.
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override
    {
        auto *reply = new ScriptedReply(request, headers, body, this);
        // Captures the manager and the reply; the timer's context is the manager, so the signal
        // does not fire after the manager is deleted.
        QTimer::singleShot(0, this, [this, reply] { Q_EMIT finished(reply); });
        return reply;
    }
};

// The loopback factory with a transfer timeout of the application's choosing.
class TimeoutFactory : public RetargetingNetworkAccessManagerFactory
{
public:
    // Keeps the loopback retargeting and sets the given transfer timeout on every manager; 0
    // switches the timeout off.
    TimeoutFactory(const FakeService *service, int timeoutMs)
        : RetargetingNetworkAccessManagerFactory(service)
        , m_timeoutMs(timeoutMs)
    {
    }
    QNetworkAccessManager *createNetworkAccessManager(QObject *parent) override
    {
        QNetworkAccessManager *manager = RetargetingNetworkAccessManagerFactory::createNetworkAccessManager(parent);
        manager->setTransferTimeout(m_timeoutMs);
        return manager;
    }

private:
    int m_timeoutMs;
};

// Each manager copies the headers and body when it is made, and a job makes its manager when it is
// built, so both are set before the factory is installed and the job built.
class ScriptedFactory : public NetworkAccessManagerFactory
{
public:
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QNetworkAccessManager *createNetworkAccessManager(QObject *parent) override
    {
        auto *manager = new ScriptedManager(parent);
        manager->headers = headers;
        manager->body = body;
        return manager;
    }
};

// The job's one QTimer child; the tests take its interval as the delay before the next dispatch,
// which back-off raises.
QTimer *dispatchTimer(Job *job)
{
    return job->findChild<QTimer *>();
}

// A probe whose replies are bounded at @p bound bytes instead of the default.
class BoundedProbeJob : public ProbeJob
{
public:
    // A probe job whose replies are held to bound bytes in place of the default bound.
    explicit BoundedProbeJob(qsizetype bound)
        : ProbeJob(makePrivate(bound), nullptr)
    {
    }

private:
    // Builds the private part on the heap with the test account and the bound, and hands it by
    // reference to ProbeJob's constructor.
    static JobPrivate &makePrivate(qsizetype bound)
    {
        auto *d = new JobPrivate;
        d->account = JobTest::account();
        d->maxReplySize = bound;
        return *d;
    }
};

} // namespace

// Runs jobs against the loopback fake service; init() begins each test on the fixture and takes
// the factory that sends the job's requests to the fake.
class ReplyStatusTest : public QObject
{
    Q_OBJECT

    LoopbackFixture m_loopback;
    // Declared after m_loopback and so set after it; the reference relies on that order.
    FakeService &m_service = *m_loopback.service();
    RetargetingNetworkAccessManagerFactory *m_factory = nullptr;

    // The fake's base address, encoded for use in a Location header.
    QByteArray base() const { return m_service.baseUrl().toEncoded(); }
    // The same port under the name localhost, a different host from the one in the fake's base
    // address, which the redirect rows use for "the same origin".
    QByteArray otherHost() const { return "https://localhost:" + QByteArray::number(m_service.port()); }

private Q_SLOTS:
    // Fails early if the fake service is not listening, since every test needs it.
    void initTestCase()
    {
        QVERIFY(m_loopback.isListening());
        m_loopback->setMadeUpPaths(u"tests of the job framework address made-up resources"_s);
    }
    // m_factory is the factory installed for this test; redirect reads the addresses the job used
    // from it.
    void init()
    {
        m_loopback.beginTest();
        m_factory = m_loopback.factory();
    }

    // Columns: status, whether the subclass's handleReply gets the reply, the expected error,
    // error text and warning. Success statuses reach handleReply with no error.
    void statusTable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("warning");

        const QString detail = u"detail from the service"_s;
        QTest::newRow("200") << 200 << true << 0 << QString() << QString();
        QTest::newRow("201") << 201 << true << 0 << QString() << QString();
        QTest::newRow("204") << 204 << true << 0 << QString() << QString();
        // A 308 without a Location, as here, is handed to the subclass and not followed.
        QTest::newRow("308") << 308 << true << 0 << QString() << QString();

        // The mapped statuses: a row for every status the job's own table maps and for every
        // status expected here, so one missing on either side fails.
        const QMap<int, std::pair<QString, QString>> expected{
            {400, {u"Bad request."_s, u"Bad request %1/x?prettyPrint=false, Google replied '%2'"_s}},
            {401, {u"Invalid authentication."_s, u"Unauthorized. Access token has expired or is invalid."_s}},
            {403, {u"Requested resource is forbidden.\n\nGoogle replied '%1'"_s.arg(detail), u"Requested resource is forbidden."_s}},
            {404, {u"Requested resource does not exist.\n\nGoogle replied '%1'"_s.arg(detail), u"Requested resource does not exist"_s}},
            {409, {u"Conflict. Remote resource is newer than local.\n\nGoogle replied '%1'"_s.arg(detail), u"Conflict. Remote resource is newer then local."_s}},
            {410, {u"Requested resource does not exist anymore.\n\nGoogle replied '%1'"_s.arg(detail), u"Requested resource does not exist anymore."_s}},
            {500, {u"Internal server error. Try again later.\n\nGoogle replied '%1'"_s.arg(detail), u"Internal server error."_s}},
        };
        // Rows come from the union of the statuses expected here and those in the job's own table:
        // a status the table maps but this list lacks gets placeholder texts that cannot match,
        // and a status here the job does not map fails on its error code.
        QList<int> statuses = expected.keys();
        for (const ErrorStatus &entry : JobPrivate::errorStatuses()) {
            if (!statuses.contains(entry.status)) {
                statuses.append(entry.status);
            }
        }
        for (const int status : std::as_const(statuses)) {
            // The error column is the status itself: the job's error for a mapped status has the
            // status as its value.
            const auto texts = expected.value(status, {u"(no expected message)"_s, u"(no expected warning)"_s});
            QTest::addRow("%d", status) << status << false << status << texts.first << texts.second;
        }
        // Any status outside the table, success or not, ends with error 1 and "Unknown error" with
        // the service's detail quoted.
        for (int other : {202, 206, 300, 405, 418, 502}) {
            QTest::addRow("%d", other) << other << false << 1 << u"Unknown error.\n\nGoogle replied '%1'"_s.arg(detail)
                                       << u"Unknown error %1"_s.arg(other);
        }
    }
    // Each row is one GET /x answered with errorBody and the row's status; runToEnd waits until
    // the job has finished.
    void statusTable()
    {
        QFETCH(int, status);
        QFETCH(bool, handled);
        QFETCH(int, error);
        QFETCH(QString, message);
        QFETCH(QString, warning);

        m_service.addRoute("GET", u"/x"_s, FakeResponse::json(errorBody, status));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(runToEnd(&job));

        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.handled.size(), handled ? 1 : 0);
        if (handled) {
            QCOMPARE(job.handled.first().status, status);
            QCOMPARE(job.errorString(), QString());
            QVERIFY(job.errorsSeen.isEmpty());
            QCOMPARE(log.warnings(), QStringList());
        } else {
            // For an unhandled status handleError is called first, with the status, before the job
            // sets its error.
            QCOMPARE(job.errorsSeen, QList<int>{status}); // handleError had the first chance
            QCOMPARE(job.errorString(), message);
            // The 400 warning names the request's address and the raw body, and the address is
            // known only at run time.
            if (status == 400) {
                warning = warning.arg(m_service.baseUrl().toString(), QString::fromLatin1(errorBody));
            }
            QCOMPARE(log.warnings(), QStringList{warning});
        }
        // One request only: none of these statuses is retried.
        QCOMPARE(m_service.requests().size(), 1);
    }

    // A 204 to a DELETE reaches the subclass with an empty body and ends the job without error.
    void noContentFinishes()
    {
        m_service.addRoute("DELETE", u"/x"_s, statusOnly(204));
        ProbeJob job(account());
        job.steps = {send("DELETE", u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.handled.size(), 1);
        QCOMPARE(job.handled.first().body, QByteArray());
    }

    // What is quoted after "Google replied": error.message when error is an object that has one;
    // otherwise a top-level message, except that a textual error (third row) makes the whole body
    // quoted; the whole body when error has no message or the body is not an object; plain text as
    // it came; nothing for an empty body.
    void errorMessageForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("error.message") << QByteArray(R"({"error":{"message":"quota"}})") << QByteArray("application/json")
                                       << u"quota"_s;
        QTest::newRow("top-level message") << QByteArray(R"({"message":"top"})") << QByteArray("application/json")
                                           << u"top"_s;
        QTest::newRow("error is text") << QByteArray(R"({"error":"text","message":"m"})")
                                       << QByteArray("application/json") << u"{\"error\":\"text\",\"message\":\"m\"}"_s;
        QTest::newRow("no message") << QByteArray(R"({"error":{"code":3}})") << QByteArray("application/json")
                                    << u"{\"error\":{\"code\":3}}"_s;
        QTest::newRow("array") << QByteArray("[1,2]") << QByteArray("application/json") << u"[1,2]"_s;
        QTest::newRow("plain text") << QByteArray("not allowed") << QByteArray("text/plain") << u"not allowed"_s;
        QTest::newRow("empty") << QByteArray() << QByteArray("text/plain") << QString();
    }
    void errorMessageForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, quoted);
        m_service.addRoute("GET", u"/x"_s, FakeResponse::text(body, 403, contentType));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpForbidden);
        QCOMPARE(job.errorString(), u"Requested resource is forbidden.\n\nGoogle replied '%1'"_s.arg(quoted));
    }

    // The text for 401 never quotes the body, even when it carries a message.
    void unauthorizedNeverQuotes()
    {
        m_service.addRoute("GET", u"/x"_s, FakeResponse::json(R"({"error":{"message":"expired"}})", 401));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.errorString(), u"Invalid authentication."_s);
    }

    // Scripted replies have no status, so only a raw header named exactly "HTTP/1.1 401
    // Unauthorized" makes the job see a 401; the check is case-sensitive. Without it there is
    // neither a status nor a network error, and the reply goes on to handleReply.
    void unauthorizedFromRawHeader_data()
    {
        QTest::addColumn<QByteArray>("firstHeader");
        QTest::addColumn<int>("error");
        QTest::newRow("401 status line") << QByteArray("HTTP/1.1 401 Unauthorized") << int(HttpUnauthorized);
        QTest::newRow("lower case") << QByteArray("http/1.1 401 Unauthorized") << int(NoFailure);
        QTest::newRow("other line") << QByteArray("X-Other") << int(NoFailure);
    }
    void unauthorizedFromRawHeader()
    {
        QFETCH(QByteArray, firstHeader);
        QFETCH(int, error);
        // Installed before the job is built, so the job's manager is a scripted one.
        auto *factory = new ScriptedFactory;
        factory->headers = {{firstHeader, "x"}, {"Content-Type", "text/plain"}};
        NetworkAccessManagerFactory::setFactory(factory);
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.handled.size(), error ? 0 : 1); // no status and no network error: handed on
    }

    // When the subclass's error handler returns true, the job takes the error as dealt with: no
    // error, no text and no warning, and not even a 503 is backed off or retried. The handler is
    // given the raw body.
    void handleErrorTakesStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("410") << 410;
        QTest::newRow("503") << 503;
        QTest::newRow("unknown") << 418;
    }
    void handleErrorTakesStatus()
    {
        QFETCH(int, status);
        m_service.addRoute("GET", u"/x"_s, FakeResponse::json(errorBody, status));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QByteArray seenBody;
        // Returning true claims the error; the status argument is not used here.
        job.errorHandler = [&seenBody](int, const QByteArray &body) {
            seenBody = body;
            return true;
        };
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.errorsSeen, QList<int>{status});
        QCOMPARE(seenBody, errorBody);
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.errorString(), QString());
        QCOMPARE(log.warnings(), QStringList());
        QCOMPARE(m_service.requests().size(), 1); // no back-off, no retry
    }

    // The job follows every redirect itself, each under the same rule: a 303 makes a GET of
    // another verb, without the body and its headers; any other code, and a 303 to a GET,
    // re-sends the request it answers (same verb, body and content type, sent by the subclass);
    // the bearer goes only to the host and port the job addressed.
    void redirect_data()
    {
        // Each row is a verb, a redirect status, the host the request addresses, the Location sent
        // back, and whether the follow-up carries the bearer.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("from"); // the host (and port) the request addresses
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<bool>("token"); // whether the redirected request carries the bearer

        const QString service = u"www.googleapis.com"_s;
        const QString fake = u"127.0.0.1:%1"_s.arg(m_service.port());
        // One place a redirect can point, with the host the first request addresses and whether
        // the bearer may follow.
        struct Target {
            const char *name;
            QString from;
            QByteArray location;
            bool token;
        };
        // Only the first two targets keep the bearer: the same host and port, or a relative
        // address resolved against the request. Any other host or port of the service loses it.
        const Target targets[] = {
            {"the same host", service, "https://www.googleapis.com/moved?k=v", true},
            {"a relative address", service, "/moved?k=v", true},
            {"another host of the service", service, "https://content.googleapis.com/moved?k=v", false},
            {"the same host, another port", service, "https://www.googleapis.com:8443/moved?k=v", false},
            {"a host elsewhere", service, otherHost() + "/moved?k=v", false},
            // An origin a manager would follow the redirect on by itself.
            {"the same origin, no token", fake, base() + "/moved?k=v", false},
        };
        // Every redirect status is tried with a POST to every target.
        for (const int status : {301, 302, 303, 307, 308}) {
            for (const Target &target : targets) {
                QTest::addRow("POST, %d to %s", status, target.name)
                    << QByteArray("POST") << status << target.from << target.location << target.token;
            }
        }
        // GET rows for 302 and 303 to the same host and to another host of the service.
        for (const int status : {302, 303}) {
            for (const Target &target : {targets[0], targets[2]}) {
                QTest::addRow("GET, %d to %s", status, target.name)
                    << QByteArray("GET") << status << target.from << target.location << target.token;
            }
        }
    }
    // /moved answers a POST with 201 and a GET with 200, so the status handled tells which verb
    // arrived after the redirect.
    void redirect()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QString, from);
        QFETCH(QByteArray, location);
        QFETCH(bool, token);
        m_service.addRoute(method, u"/x"_s, FakeResponse::redirect(status, location));
        m_service.addRoute("POST", u"/moved"_s, FakeResponse::json(R"({"ok":true})", 201));
        m_service.addRoute("GET", u"/moved"_s, FakeResponse::json(R"({"ok":true})", 200));
        ProbeJob job(account());
        // A POST sends "payload" as JSON; a GET has no body.
        job.steps = {method == "GET" ? get(u"/x"_s) : send(method, u"/x"_s, "payload", u"application/json"_s)};
        // The request addresses the row's host; the retargeting factory still sends it to the
        // fake.
        job.steps.first().host = from;
        job.steps.first().headers = {{"X-Service", "1"}, {"Content-Language", "en"}};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.handled.size(), 1);
        // Only a 303 to another verb turns into a GET: a POST answered with 303 is handled with
        // 200 after one dispatch, as the job sends the GET itself, while a POST answered with 307
        // is handled with 201 after two, the second sent by the subclass.
        const bool seeOther = status == 303 && method != "GET";
        QCOMPARE(job.handled.first().status, method == "GET" || seeOther ? 200 : 201);
        QCOMPARE(job.dispatched.size(), seeOther ? 1 : 2);

        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        // The first request carries the bearer only when it addresses the service host; the row
        // for the fake's own origin never had one.
        QCOMPARE(requests.at(0).hasHeader("Authorization"), from == u"www.googleapis.com"_s);
        const FakeRequest &again = requests.at(1);
        QCOMPARE(again.url.path(), u"/moved"_s);
        // The redirect's own query is kept and prettyPrint=false is added to it.
        QCOMPARE(again.url.query(), u"k=v&prettyPrint=false"_s);
        // Headers of the request's own, other than those of the body, survive every kind of
        // redirect.
        QCOMPARE(again.header("X-Service"), QByteArray("1"));
        if (seeOther) {
            QCOMPARE(again.method, QByteArray("GET"));
            QCOMPARE(again.body, QByteArray());
            QVERIFY(!again.hasHeader("Content-Type"));
            QVERIFY(!again.hasHeader("Content-Length"));
            QVERIFY(!again.hasHeader("Content-Language"));
        } else {
            QCOMPARE(again.method, method);
            QCOMPARE(again.body, requests.at(0).body);
            QCOMPARE(again.header("Content-Type"), requests.at(0).header("Content-Type"));
            QCOMPARE(again.header("Content-Language"), QByteArray("en"));
        }
        QCOMPARE(again.hasHeader("Authorization"), token);
        if (token) {
            QCOMPARE(again.header("Authorization"), QByteArray("Bearer token-1"));
        }
        // The address the job meant to reach is the Location resolved against the original host;
        // the factory's last original URL must have its host and port.
        const QUrl target = QUrl(u"https://"_s + from).resolved(QUrl::fromEncoded(location));
        QCOMPARE(m_factory->originalUrls().constLast().host(), target.host());
        QCOMPARE(m_factory->originalUrls().constLast().port(), target.port());
    }

    // A redirect to plain http is refused for every status; a redirect without a Location is
    // refused for 301, 302, 303 and 307 only.
    void redirectRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("message");
        const QString insecure = u"Refused to follow a redirect to the insecure location http://www.googleapis.com/plain."_s;
        for (const int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d to plain http", status) << status << QByteArray("http://www.googleapis.com/plain") << insecure;
        }
        // A 308 without a location is the answer of an upload in progress.
        for (const int status : {301, 302, 303, 307}) {
            QTest::addRow("%d without a location", status)
                << status << QByteArray() << u"The service redirected the request without naming a location."_s;
        }
    }
    // Builds a status-only reply, with a Location header only when the row names one.
    void redirectRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        QFETCH(QString, message);
        FakeResponse response = statusOnly(status);
        if (!location.isEmpty()) {
            response.headers = {{"Location", location}};
        }
        m_service.addRoute("GET", u"/x"_s, response);
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), message);
        QCOMPARE(job.handled.size(), 0);
        // One request only: nothing was followed.
        QCOMPARE(m_service.requests().size(), 1);
    }

    // The request and at most ten redirects, whether a manager or the job followed them. What
    // the fake sees is no measure: Qt may send a request again on a fresh connection.
    void redirectChainIsBounded()
    {
        // /loop redirects to itself under the localhost name, so the chain never ends by itself.
        m_service.addRoute("GET", u"/loop"_s, FakeResponse::redirect(302, otherHost() + "/loop"));
        ProbeJob job(account());
        job.steps = {get(u"/loop"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), u"Too many redirects."_s);
        QVERIFY(!job.dispatched.isEmpty());
        // At most 11 dispatches: the request and ten redirects.
        QVERIFY2(job.dispatched.size() <= 11, QByteArray::number(job.dispatched.size()));
        // Each dispatch leaves a manager only the redirects that remain of the ten.
        int followed = 0;
        // RedirectCountAttribute holds how many redirects were followed before a dispatch; with
        // the redirects the manager may still follow, it must stay within ten. A request
        // dispatched after 4 redirects, for example, lets its manager follow at most 6.
        for (const QNetworkRequest &request : std::as_const(job.dispatched)) {
            followed = std::max(followed, request.attribute(JobPrivate::RedirectCountAttribute).toInt());
            QVERIFY(request.attribute(JobPrivate::RedirectCountAttribute).toInt() + request.maximumRedirectsAllowed() <= 10);
        }
        QVERIFY(followed <= 10);
    }

    // A body that would be read as JSON is cut off at the bound; an endless one ends the job too.
    // Raw content is held to its Content-Length, else to a bound a little past the size the job
    // declares on the request.
    void replyBound_data()
    {
        QTest::addColumn<int>("size"); // -1: endless
        QTest::addColumn<bool>("raw");
        QTest::addColumn<qint64>("declared"); // 0: none
        QTest::addColumn<bool>("fits");
        // The probe's bound here is 1 MiB, 1048576 bytes.
        const int bound = 1024 * 1024;
        QTest::newRow("at the bound") << bound << false << qint64(0) << true;
        QTest::newRow("one byte over") << bound + 1 << false << qint64(0) << false;
        QTest::newRow("endless") << -1 << false << qint64(0) << false;
        // Raw content far past the bound still fits, because its Content-Length holds it; a
        // declared size below that length changes nothing.
        QTest::newRow("raw content over the bound") << 3 * bound + 7 << true << qint64(0) << true;
        QTest::newRow("raw content, its length over a declared size") << 3 * bound + 7 << true << qint64(1000) << true;
        // Endless raw content with a declared size fails once it passes the bound the job derives
        // from that size.
        QTest::newRow("raw content, endless past a declared size") << -1 << true << qint64(3 * bound) << false;
    }
    void replyBound()
    {
        QFETCH(int, size);
        QFETCH(bool, raw);
        QFETCH(qint64, declared);
        QFETCH(bool, fits);
        const int bound = 1024 * 1024;
        QByteArray body;
        // Digits cycling 0 to 9 up to the row's size; the body stays empty for an endless row.
        for (int i = 0; size >= 0 && body.size() < size; ++i) {
            body += QByteArray::number(i % 10);
        }
        // The endless route sends "[" and then never ends the body.
        m_service.addRoute("GET", u"/x"_s, size < 0 ? FakeResponse::withFault(FakeFault::EndlessBody, FakeResponse::json("[")) : FakeResponse::json(body));
        BoundedProbeJob job(bound);
        job.steps = {get(u"/x"_s)};
        if (raw) {
            job.steps.first().attributes = {{JobPrivate::RawContentAttribute, true}};
        }
        if (declared > 0) {
            job.steps.first().attributes.append({JobPrivate::DeclaredSizeAttribute, declared});
        }
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(runToEnd(&job));
        if (fits) {
            QCOMPARE(job.error(), NoFailure);
            QCOMPARE(job.handled.size(), 1);
            QCOMPARE(job.handled.first().body.size(), body.size());
            QVERIFY(job.handled.first().body == body);
        } else if (raw) {
            QCOMPARE(job.error(), BadResponse);
            // The error names the derived bound and the declared size;
            // JobPrivate::declaredSizeBound computes the first.
            QCOMPARE(job.errorString(), u"The content is longer than %1 bytes, too far beyond the %2 bytes declared for it."_s.arg(JobPrivate::declaredSizeBound(declared)).arg(declared));
            QCOMPARE(job.handled.size(), 0);
            QVERIFY(log.containsFragment(QtWarningMsg, u"cut off"_s));
        } else {
            QCOMPARE(job.error(), BadResponse);
            QCOMPARE(job.errorString(), u"The reply is larger than %1 bytes."_s.arg(bound));
            QCOMPARE(job.handled.size(), 0);
            QVERIFY(log.containsFragment(QtWarningMsg, u"cut off"_s));
        }
    }

    // Raw content is held to what memory can give: past that the job ends with an error, and
    // nothing crashes. Runs where the allocator is limited (VANTREL_TEST_ALLOCATION_LIMIT_MB).
    void contentBeyondMemory()
    {
        // The limit in MiB comes from the environment; 0 or unset skips the test.
        const int limitMb = qEnvironmentVariableIntValue("VANTREL_TEST_ALLOCATION_LIMIT_MB");
        if (limitMb <= 0) {
            QSKIP("needs an allocator that refuses large allocations");
        }
        m_service.addRoute("GET", u"/x"_s, FakeResponse::withFault(FakeFault::EndlessBody, FakeResponse::json("[")));
        // A bound of a quarter of the limit, which raw content is not held to, so the end comes
        // from a failed allocation and not from the bound.
        BoundedProbeJob job(qsizetype(limitMb) * 1024 * 1024 / 4); // the bound does not apply to raw content
        job.steps = {get(u"/x"_s)};
        job.steps.first().attributes = {{JobPrivate::RawContentAttribute, true}};
        // Up to 60 seconds, as the body has to grow until memory runs out.
        QVERIFY(runToEnd(&job, 60000));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), u"The reply is too large to be held in memory."_s);
        QCOMPARE(job.handled.size(), 0);
    }

    // The default bound holds an endless body too, and no real page comes near it.
    void endlessReplyEndsAtTheDefaultBound()
    {
        // A ProbeJob's default bound is 64 MiB, as the expected text shows.
        m_service.addRoute("GET", u"/x"_s, FakeResponse::withFault(FakeFault::EndlessBody, FakeResponse::json("[")));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job, 60000));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), u"The reply is larger than %1 bytes."_s.arg(64 * 1024 * 1024));
        QCOMPARE(job.handled.size(), 0);
    }

    // With two requests on the wire, a redirect of the first re-sends the first.
    void redirectOfEarlierRequest()
    {
        // /first answers only after 300 ms, so /second is sent and answered before it; the 307
        // must re-send the first request's body and content type, not those of the request
        // dispatched last.
        m_service.addRoute("POST", u"/first"_s, FakeResponse::redirect(307, "https://www.googleapis.com/first-moved").delayed(300));
        m_service.addRoute("POST", u"/first-moved"_s, FakeResponse::json("{}", 200));
        m_service.addRoute("POST", u"/second"_s, FakeResponse::json("{}", 200));
        ProbeJob job(account());
        job.steps = {send("POST", u"/first"_s, "first body", u"text/a"_s),
                     send("POST", u"/second"_s, "second body", u"text/b"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const auto requests = m_service.requests();
        // Three requests: both originals, then the first one re-sent.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(2).url.path(), u"/first-moved"_s);
        QCOMPARE(requests.at(2).body, QByteArray("first body"));
        QCOMPARE(requests.at(2).header("Content-Type"), QByteArray("text/a"));
    }

    // Back-off: the same request again, with its body and content type and without a second
    // "fields" item, at 1, 2 and then 4 seconds.
    void backOffResendsTheRequest()
    {
        // The route answers in sequence: three 503 replies, then a success.
        m_service.addRoute("PUT", u"/item"_s,
                           {FakeResponse::json(errorBody, 503), FakeResponse::json(errorBody, 503), FakeResponse::json(errorBody, 503),
                            FakeResponse::json(R"({"id":"1"})")});
        ProbeJob job(account());
        // The fields are added once to each send, resends included.
        job.setFields({u"id"_s, u"etag"_s});
        job.steps = {send("PUT", u"/item?a=1"_s, "new content", u"text/x"_s)};
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(runToEnd(&job, 20000));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.handled.size(), 1);
        // The delay doubles with each 503, 1000, 2000 and then 4000 ms, and stays at its last
        // value after the success.
        QCOMPARE(dispatchTimer(&job)->interval(), 4000);
        // Each 503 logs one warning.
        QCOMPARE(log.warnings(), QStringList(3, u"User quota exceeded."_s));

        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 4);
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.method, QByteArray("PUT"));
            QCOMPARE(request.body, QByteArray("new content"));
            QCOMPARE(request.header("Content-Type"), QByteArray("text/x"));
            QCOMPARE(request.url.query(QUrl::FullyDecoded), u"a=1&fields=id,etag&prettyPrint=false"_s);
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
        }
    }

    void backOffGivesUpPastMaxTimeout()
    {
        m_service.addRoute("GET", u"/x"_s, FakeResponse::json(errorBody, 503));
        ProbeJob job(account());
        // A maxTimeout of 1 lets the back-off go on only while the next delay, in seconds, stays
        // within it.
        job.setMaxTimeout(1);
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job, 20000));
        // Giving up turns the 503 into a quota error that quotes the service's detail.
        QCOMPARE(job.error(), HttpQuotaExceeded);
        QCOMPARE(job.errorString(), u"Maximum quota exceeded. Try again later.\n\nGoogle replied 'detail from the service'"_s);
        QCOMPARE(m_service.requests().size(), 3); // at 0, 1 and 2 seconds; then 2 > 1
    }

    void backOffIntervalIsCapped()
    {
        // The 503 comes 100 ms late, so the interval can be changed while the request is on its
        // way.
        m_service.addRoute("GET", u"/x"_s, FakeResponse::json(errorBody, 503).delayed(100));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(m_service.waitForRequests(1));
        // As after a long series of 503 replies: the next step would pass the int range.
        dispatchTimer(&job)->setInterval(65536000);
        // After the 503 the interval keeps its value, the timer is still running and so is the
        // job.
        QTRY_COMPARE(job.errorsSeen.size(), 1);
        QCOMPARE(dispatchTimer(&job)->interval(), 65536000);
        QVERIFY(dispatchTimer(&job)->isActive());
        QVERIFY(job.isRunning());
    }

    // The back-off of one run does not slow the next: its request goes out at once.
    void restartResetsBackOff()
    {
        // The first run gets one 503 and then a success, so its back-off has reached 1000 ms.
        m_service.addRoute("GET", u"/x"_s, {FakeResponse::json(errorBody, 503), FakeResponse::json("{}")});
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(dispatchTimer(&job)->interval(), 1000);

        // The interval the restarted run sends its request with, read as the service receives it.
        QList<int> intervals;
        // Records the interval at each request the fake receives; the job as the context
        // disconnects the lambda when the job goes.
        connect(&m_service, &FakeService::requestReceived, &job, [&] { intervals.append(dispatchTimer(&job)->interval()); });
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The restarted run's one request went out with interval 0.
        QCOMPARE(intervals, QList<int>{0});
        QCOMPARE(dispatchTimer(&job)->interval(), 0);
    }

    // Failures below HTTP end the job with an error, never as a success.
    void transportFailure_data()
    {
        // Columns: the fault the fake applies, its status, the request's transfer timeout, and how
        // the error text starts.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("timeoutMs");   // the request's transfer timeout; 0: none
        QTest::addColumn<QString>("message"); // how the error text starts
        const QString network = u"Network error: "_s;
        // The status is 200 throughout, so any error must come from below HTTP and not from the
        // status table.
        QTest::newRow("dropped connection") << int(FakeFault::DropConnection) << 200 << 0 << network;
        QTest::newRow("reset mid-body") << int(FakeFault::ResetMidBody) << 200 << 0 << network;
        QTest::newRow("truncated body") << int(FakeFault::TruncatedBody) << 200 << 0 << network;
        // A stalled reply ends only through its 300 ms transfer timeout.
        QTest::newRow("stalled, timed out") << int(FakeFault::Stall) << 200 << 300 << timedOut;
    }
    void transportFailure()
    {
        QFETCH(int, fault);
        QFETCH(int, status);
        QFETCH(int, timeoutMs);
        QFETCH(QString, message);
        // A body long enough that a reset or truncation falls inside it.
        const FakeResponse response = FakeResponse::json(R"({"items":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})", status);
        m_service.addRoute("GET", u"/x"_s, FakeResponse::withFault(FakeFault(fault), response));
        ProbeJob job(account());
        // Services may bound a request's time; the stalled one needs it.
        job.steps = {get(u"/x"_s)};
        // 0 leaves the request without a timeout of its own.
        job.steps.first().transferTimeoutMs = timeoutMs;
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QVERIFY2(job.errorString().startsWith(message), qPrintable(job.errorString()));
        QCOMPARE(job.handled.size(), 0);
    }

    // An error Qt finds in a reply that came with a success status ends the job too: a compressed
    // body it cannot decode, or one that inflates past Qt's own bound.
    void replyErrorOnSuccessStatus_data()
    {
        // Each row is a whole reply the fake sends back.
        QTest::addColumn<FakeResponse>("reply");
        const QByteArray items = R"({"items":[1,2,3]})";
        // Content-Encoding claims gzip or deflate for plain JSON, which Qt cannot decode.
        QTest::newRow("gzip that is not") << FakeResponse::json(items).withHeader("Content-Encoding", "gzip");
        QTest::newRow("deflate that is not, created")
            << FakeResponse::json(items, 201).withHeader("Content-Encoding", "deflate");
        // qCompress puts a 4-byte length before its zlib stream; without it the stream is HTTP
        // deflate, and 32 MiB of spaces inflates past Qt's bound.
        QTest::newRow("inflates past Qt's bound")
            << FakeResponse::json(qCompress(QByteArray(32 * 1024 * 1024, ' ')).sliced(4)).withHeader("Content-Encoding", "deflate");
    }
    void replyErrorOnSuccessStatus()
    {
        QFETCH(FakeResponse, reply);
        // The 201 row is answered to a POST, the others to a GET.
        m_service.addRoute(reply.status == 201 ? "POST" : "GET", u"/x"_s, reply);
        ProbeJob job(account());
        job.steps = {reply.status == 201 ? send("POST", u"/x"_s, "{}", u"application/json"_s) : get(u"/x"_s)};
        LogCapture log;
        // Up to 20 seconds, as the inflating row takes time.
        QVERIFY(runToEnd(&job, 20000));
        QCOMPARE(job.error(), BadResponse);
        QVERIFY2(job.errorString().startsWith(u"The reply could not be read: "_s), qPrintable(job.errorString()));
        QCOMPARE(job.handled.size(), 0);
    }

    // Raw content is asked for as it is, and its transfer's own framing says whether it is whole:
    // the end of its chunked coding or of its connection. The size the job declares for it is
    // only a hint. A compressed body is refused, cut or not: Qt would not say whether its stream
    // came whole. JSON still goes compressed when the service wishes.
    void rawContentFraming_data()
    {
        // Each row is the reply, whether it is asked for as raw content, the size declared for it
        // and how a failure's text starts.
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<qint64>("declared"); // 0: none
        QTest::addColumn<QString>("failure"); // how the error text starts; empty: the body is whole
        // 300000 bytes of content, sent plain as octet-stream.
        const QByteArray content(300000, 'c');
        const FakeResponse plain = FakeResponse::text(content, 200, "application/octet-stream");
        // The body ends when the fake closes the connection.
        const FakeResponse closed = FakeResponse::withFault(FakeFault::CloseDelimited, plain);
        // With the end marked by the closed connection, a declared size above, at or below the
        // real one, or none at all, changes nothing.
        QTest::newRow("closed, shorter than declared") << closed << true << qint64(300001) << QString();
        QTest::newRow("closed at the declared size") << closed << true << qint64(content.size()) << QString();
        QTest::newRow("closed, longer than declared") << closed << true << qint64(250000) << QString();
        QTest::newRow("closed, no size declared") << closed << true << qint64(0) << QString();
        // Past the size declared, a body without a Content-Length may run a quarter of it and 1 MiB.
        const qint64 bound = 1000 + 250 + 1024 * 1024;
        // For 1000 declared bytes the bound is 1000 + 250 + 1048576 = 1049826: a body of exactly
        // that much passes and one byte more fails.
        QTest::newRow("closed, at the bound of what was declared")
            << FakeResponse::withFault(FakeFault::CloseDelimited, FakeResponse::text(QByteArray(bound, 'b'), 200, "application/octet-stream"))
            << true << qint64(1000) << QString();
        QTest::newRow("in chunks, a byte past the bound of what was declared")
            << FakeResponse::text(QByteArray(bound + 1, 'b'), 200, "application/octet-stream").sentInChunks() << true
            << qint64(1000) << u"The content is longer than %1 bytes, too far beyond the 1000 bytes declared for it."_s.arg(bound);
        QTest::newRow("in chunks, shorter than declared") << plain.sentInChunks() << true << qint64(350000) << QString();
        QTest::newRow("in chunks, longer than declared") << plain.sentInChunks() << true << qint64(250000) << QString();
        // Chunks cut before the last one end in a network error.
        QTest::newRow("in chunks, cut before the last chunk")
            << FakeResponse::withFault(FakeFault::TruncatedBody, plain.sentInChunks()) << true << qint64(content.size())
            << u"Network error: "_s;
        // The chunk after the first has a size line that is no number.
        const QByteArray brokenChunks = "400\r\n" + content.first(1024) + "\r\nzz\r\n" + content.sliced(1024) + "\r\n0\r\n\r\n";
        // Its first chunk size, "400" in hex, is 1024 bytes, and the line after that chunk is no
        // number.
        QTest::newRow("broken chunk size")
            << FakeResponse::withFault(FakeFault::CloseDelimited, FakeResponse::text(brokenChunks, 200, "application/octet-stream").withHeader("Transfer-Encoding", "chunked"))
            << true << qint64(content.size()) << u"The reply could not be read: "_s;
        // A service that compresses for clients that take it sends the content as it is.
        QTest::newRow("gzip for those who take it") << plain.gzippedWhenAccepted() << true << qint64(250000) << QString();
        // Asked for as it is, the service sends the content plain even though it could compress
        // it.
        QTest::newRow("gzip for those who take it, in chunks")
            << plain.gzippedWhenAccepted().sentInChunks() << true << qint64(350000) << QString();
        // The content gzipped, sent whether or not the client accepts it.
        const QByteArray gzip = FakeResponse::gzip(content);
        const QString coded = u"The content came in the coding \"gzip\", though it was asked for as it is."_s;
        // A body in any coding is refused, and the error names that coding.
        QTest::newRow("gzip all the same")
            << FakeResponse::text(gzip, 200, "application/octet-stream").withHeader("Content-Encoding", "gzip") << true
            << qint64(0) << coded;
        // Its Content-Length is that of the half sent.
        QTest::newRow("gzip cut in half")
            << FakeResponse::text(gzip.first(gzip.size() / 2), 200, "application/octet-stream").withHeader("Content-Encoding", "gzip")
            << true << qint64(0) << coded;
        // "identity" and "none" name no coding, in any case.
        for (const char *none : {"identity", "none", "None", "NONE, identity", "identity,none"}) {
            // These values name no coding, alone or in a list, in any case, so the content passes.
            QTest::addRow("coding \"%s\"", none) << plain.withHeader("Content-Encoding", none) << true << qint64(0) << QString();
        }
        // "none, gzip" still names gzip, and the error quotes the whole header.
        QTest::newRow("gzip after none")
            << FakeResponse::text(gzip, 200, "application/octet-stream").withHeader("Content-Encoding", "none, gzip") << true
            << qint64(0) << u"The content came in the coding \"none, gzip\", though it was asked for as it is."_s;
        // JSON, not asked for as raw content, may come compressed and passes.
        QTest::newRow("JSON, gzip for those who take it")
            << FakeResponse::json("[" + QByteArray(content.size(), ' ') + "]").gzippedWhenAccepted() << false << qint64(0)
            << QString();
    }
    void rawContentFraming()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(bool, raw);
        QFETCH(qint64, declared);
        QFETCH(QString, failure);
        m_service.addRoute("GET", u"/x"_s, reply);
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        if (raw) {
            job.steps.first().attributes = {{JobPrivate::RawContentAttribute, true}};
        }
        if (declared > 0) {
            job.steps.first().attributes.append({JobPrivate::DeclaredSizeAttribute, declared});
        }
        LogCapture log;
        QVERIFY(runToEnd(&job));
        if (failure.isEmpty()) {
            QCOMPARE(job.error(), NoFailure);
            QCOMPARE(job.handled.size(), 1);
            QVERIFY(job.handled.first().body == reply.body);
        } else {
            // The broken-chunk row is expected to fail at the next check and stops there.
            QEXPECT_FAIL("broken chunk size", "Qt reads a chunk-size line that is no number as 0, the last chunk, and reports nothing", Abort);
            QCOMPARE(job.error(), BadResponse);
            QVERIFY2(job.errorString().startsWith(failure), qPrintable(job.errorString()));
            QCOMPARE(job.handled.size(), 0);
        }
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        if (raw) {
            // Raw content is asked for with Accept-Encoding identity; other replies accept gzip.
            QCOMPARE(requests.first().header("Accept-Encoding"), QByteArray("identity"));
        } else {
            QVERIFY(requests.first().header("Accept-Encoding").contains("gzip"));
        }
    }

    // The manager's idle timeout applies to the job's requests: an endless wait ends the job, and
    // says so. Qt reports a timeout as it reports an abort; an abort is not taken for a timeout.
    void managerTransferTimeoutEndsTheJob_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("aborted"); // by the application, while the service is silent
        QTest::addColumn<QString>("message");
        // A 300 ms idle timeout ends a silent transfer with the timeout text; with a 60-second
        // timeout and an abort the text is that of the cancellation.
        QTest::newRow("no answer") << int(FakeFault::Stall) << 300 << false << timedOut;
        QTest::newRow("headers, then silence") << int(FakeFault::TruncatedBody) << 300 << false << timedOut;
        QTest::newRow("aborted while waiting")
            << int(FakeFault::Stall) << 60000 << true << u"Network error: Operation canceled"_s;
        QTest::newRow("aborted after the headers")
            << int(FakeFault::TruncatedBody) << 60000 << true << u"Network error: Operation canceled"_s;
    }
    void managerTransferTimeoutEndsTheJob()
    {
        QFETCH(int, fault);
        QFETCH(int, timeoutMs);
        QFETCH(bool, aborted);
        QFETCH(QString, message);
        FakeResponse response = FakeResponse::withFault(FakeFault(fault), FakeResponse::json("[1,2,3]"));
        // In place of a fault, a reply that announces 100 bytes, sends the 7 of "[1,2,3]" and
        // keeps the connection open.
        if (FakeFault(fault) == FakeFault::TruncatedBody) {
            // Announces more than it sends and keeps the connection open.
            response = FakeResponse::json("[1,2,3]").withHeader("Content-Length", "100");
        }
        m_service.addRoute("GET", u"/x"_s, response);
        // Installed before the job is built, so the job's manager gets this timeout.
        NetworkAccessManagerFactory::setFactory(new TimeoutFactory(&m_service, timeoutMs));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        if (aborted) {
            QSignalSpy finished(&job, &Job::finished);
            // Wait until the request has reached the fake, then a little more, and abort the job's
            // one reply.
            QVERIFY(m_service.waitForRequests(1));
            QTest::qWait(200);
            const auto replies = job.findChildren<QNetworkReply *>();
            QCOMPARE(replies.size(), 1);
            replies.first()->abort();
            QVERIFY(finished.wait(5000));
        } else {
            QVERIFY(runToEnd(&job, 10000));
        }
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), message);
        QCOMPARE(job.handled.size(), 0);
    }

    void networkErrors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << u"refused"_s;
        QTest::newRow("untrusted certificate") << u"tls"_s;
    }
    void networkErrors()
    {
        QFETCH(QString, kind);
        if (kind == "refused"_L1) {
            // A port that was listening and has been closed, so nothing accepts there and the
            // connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            NetworkAccessManagerFactory::setFactory(new RetargetingNetworkAccessManagerFactory(port, FakeService::caCertificates()));
        } else {
            // No CA certificates are given, so the fake's certificate is not trusted and the TLS
            // handshake fails.
            NetworkAccessManagerFactory::setFactory(new RetargetingNetworkAccessManagerFactory(m_service.port(), {}));
        }
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QVERIFY2(job.errorString().startsWith(u"Network error: "_s), qPrintable(job.errorString()));
        QCOMPARE(job.handled.size(), 0);
    }

    void bearerNeverOverPlainHttp()
    {
        // A second fake without TLS; the factory sends the job's http requests to it.
        FakeService plain(FakeService::Tls::Off);
        QVERIFY(plain.listen());
        plain.setMadeUpPaths(u"tests of the job framework address made-up resources"_s);
        plain.addRoute("GET", u"/x"_s, FakeResponse::json("{}"));
        NetworkAccessManagerFactory::setFactory(new RetargetingNetworkAccessManagerFactory(&m_service, &plain));
        ProbeJob job(account());
        job.steps = {get(u"/x"_s)};
        // The request addresses the service over http; the job sends it without the bearer and
        // warns once.
        job.steps.first().scheme = u"http"_s;
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(plain.requests().size(), 1);
        QVERIFY(!plain.requests().first().hasHeader("Authorization"));
        QCOMPARE(log.warnings(), QStringList{u"Not sending the access token over http to http://www.googleapis.com/x"_s});
    }

    // finished comes once per run; replies that arrive after the end are dropped.
    void lateReplyIsDropped()
    {
        // /fast gives a 404 at once, which ends the job; /slow gives a 500 after 300 ms, when the
        // job has already ended.
        m_service.addRoute("GET", u"/fast"_s, FakeResponse::json(errorBody, 404));
        m_service.addRoute("GET", u"/slow"_s, FakeResponse::json(errorBody, 500).delayed(300));
        ProbeJob job(account());
        job.steps = {get(u"/slow"_s), get(u"/fast"_s)};
        QSignalSpy finished(&job, &Job::finished);
        LogCapture log;
        QVERIFY(finished.wait());
        QCOMPARE(job.error(), HttpNotFound);
        QTRY_VERIFY(log.containsFragment(QtDebugMsg, u"that arrived after its job ended"_s));
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(job.error(), HttpNotFound); // the late 500 changed nothing
        // Only the 404 reached handleError.
        QCOMPARE(job.errorsSeen, QList<int>{404});
    }

    void lateReplyDoesNotReachNextRun()
    {
        // /wait answers after 900 ms, so the first run's /slow, at 300 ms, arrives while the
        // second run waits.
        m_service.addRoute("GET", u"/fast"_s, FakeResponse::json(errorBody, 404));
        m_service.addRoute("GET", u"/slow"_s, FakeResponse::json("{}", 200).delayed(300));
        m_service.addRoute("GET", u"/wait"_s, FakeResponse::json("{}", 200).delayed(900));
        ProbeJob job(account());
        job.steps = {get(u"/slow"_s), get(u"/fast"_s)};
        QVERIFY(runToEnd(&job, 5000));
        QCOMPARE(job.error(), HttpNotFound);
        // The first run's /slow comes in while the second run waits for its own request.
        job.steps = {get(u"/wait"_s)};
        // The second run sends only /wait; the first run's late reply must not reach this run's
        // handleReply.
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.handled.size(), 1);
        QCOMPARE(job.handled.first().url.path(), u"/wait"_s);
    }
};

QTEST_GUILESS_MAIN(ReplyStatusTest)
#include "tst_replystatus.moc"
