/*
 * Tests the fake HTTP service that the library's tests run against, using a LoopbackFixture that
 * init creates fresh for each test. The fixture's retargeting factory makes the network manager
 * held here, so a request to any host reaches the local fake. fetch sends one request through that
 * manager and blocks until it finishes. Each test adds routes, faults or a fallback, fetches, and
 * then checks both the reply and what the fake recorded: requests, original URLs and connections.
 * cleanup and fixtureScopesTheSetUp tear down in the same order: manager, then borrowed pointers,
 * then the fixture.
 */
#include "fakeservice.h"
#include "loopbackfixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

// The fake service as the library's jobs meet it: through managers of the re-targeting factory.
class FakeServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void retargetsAndRecords();
    void routeSequenceRepeatsTheLast();
    void queryRoutesAndFallback();
    void keepsConnectionsAlive();
    void faults_data();
    void faults();
    void delayedAnswer();
    void plainHttp();
    void malformedRequestGets400();
    void fixtureScopesTheSetUp();

private:
    // Sends a request and waits for its reply (owned by the manager).
    QNetworkReply *fetch(const QUrl &url, const QByteArray &verb = "GET", const QByteArray &body = {},
                         int transferTimeoutMs = 0);

    // Held in an optional so that init can build a new fixture per test, and a test can destroy it
    // before cleanup runs.
    std::optional<LoopbackFixture> m_loopback;
    FakeService *m_fake = nullptr;
    RetargetingNetworkAccessManagerFactory *m_factory = nullptr; // owned by the library once installed
    // Owned here; every reply is reparented to it, so resetting it also frees the replies of the
    // test.
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

void FakeServiceTest::init()
{
    m_loopback.emplace();
    QVERIFY(m_loopback->isListening());
    m_fake = m_loopback->service();
    m_factory = m_loopback->factory();
    // Each fixture is new, so this is set again in every init; the tests below use arbitrary paths
    // such as /r and /feed.
    m_fake->setMadeUpPaths(u"the fake service's own tests address made-up resources"_s);
    // Made by the fixture's factory, so its requests are retargeted to the fake.
    m_manager.reset(m_factory->createNetworkAccessManager(nullptr));
}

void FakeServiceTest::cleanup()
{
    // The manager goes first because it came from the fixture's factory. The pointers are cleared
    // before the fixture is destroyed so none dangle.
    m_manager.reset();
    m_factory = nullptr;
    m_fake = nullptr;
    m_loopback.reset();
}

QNetworkReply *FakeServiceTest::fetch(const QUrl &url, const QByteArray &verb, const QByteArray &body,
                                      int transferTimeoutMs)
{
    QNetworkRequest request(url);
    if (!body.isEmpty()) {
        // Only a body gets a content type, which retargetsAndRecords later reads back as
        // application/json.
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    }
    // Zero means no transfer timeout; only the stall row of faults passes one (3000 ms).
    if (transferTimeoutMs > 0) {
        request.setTransferTimeout(transferTimeoutMs);
    }
    QNetworkReply *reply = m_manager->sendCustomRequest(request, verb, body);
    reply->setParent(m_manager.get());
    // A reply that is already finished would never emit finished again, so the spy would wait the
    // full 10 s.
    if (!reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The result of wait is not checked; callers test isFinished or error themselves.
        finished.wait(10000);
    }
    return reply;
}

void FakeServiceTest::retargetsAndRecords()
{
    m_fake->addRoute("POST", u"/calendar/v3/calendars/a@b.c/events"_s, FakeResponse::json(R"({"id":"e1"})", 201));

    const QUrl url(u"https://www.googleapis.com/calendar/v3/calendars/a%40b.c/events?prettyPrint=false"_s);
    QNetworkReply *reply = fetch(url, "POST", R"({"summary":"x"})");
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), u"application/json; charset=UTF-8"_s);
    QCOMPARE(reply->readAll(), QByteArray(R"({"id":"e1"})"));

    // The factory records the URL as the client sent it, before retargeting.
    QCOMPARE(m_factory->originalUrls(), QList<QUrl>{url});
    const QList<FakeRequest> requests = m_fake->requests();
    QCOMPARE(requests.size(), 1);
    const FakeRequest &request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url.toEncoded(), QByteArray("/calendar/v3/calendars/a%40b.c/events?prettyPrint=false"));
    // The Host header shows the request really went to the loopback port, not to the original
    // host.
    QCOMPARE(request.header("host"), "127.0.0.1:" + QByteArray::number(m_fake->port()));
    // Header lookup ignores case: "host" and "CONTENT-TYPE" both match.
    QCOMPARE(request.header("CONTENT-TYPE"), QByteArray("application/json"));
    QCOMPARE(request.body, QByteArray(R"({"summary":"x"})"));
}

void FakeServiceTest::routeSequenceRepeatsTheLast()
{
    // Answers are given in order across both calls on GET /r. Four fetches get 503, 503, 200, and
    // then 200 again because the last answer repeats.
    m_fake->addRoute("GET", u"/r"_s, {FakeResponse::json("{}", 503), FakeResponse::json("{}", 503)});
    m_fake->addRoute("GET", u"/r"_s, FakeResponse::json(R"({"ok":true})"));
    const QUrl url(u"https://example.com/r"_s);
    QList<int> statuses;
    for (int i = 0; i < 4; ++i) {
        statuses.append(fetch(url)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    }
    QCOMPARE(statuses, (QList<int>{503, 503, 200, 200}));
    // Another verb on the same path is another route.
    QCOMPARE(fetch(url, "DELETE")->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

void FakeServiceTest::queryRoutesAndFallback()
{
    m_fake->addRoute("GET", u"/feed"_s, FakeResponse::json(R"({"page":1})"));
    // A route's query items must be present with their decoded values ("p 2" matches p%202). Extra
    // items such as prettyPrint do not prevent a match. The fetch with pageToken gets page 2, not
    // the plain /feed route.
    m_fake->addRoute("GET", u"/feed?pageToken=p 2"_s, FakeResponse::json(R"({"page":2})"));

    QCOMPARE(fetch(QUrl(u"https://h/feed?prettyPrint=false"_s))->readAll(), QByteArray(R"({"page":1})"));
    QCOMPARE(fetch(QUrl(u"https://h/feed?prettyPrint=false&pageToken=p%202"_s))->readAll(),
             QByteArray(R"({"page":2})"));

    // With no route and no fallback, the answer is 404 with a JSON error object carrying a code
    // and a message.
    QNetworkReply *missing = fetch(QUrl(u"https://h/nothing?x=1"_s));
    QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    const QJsonObject error = QJsonDocument::fromJson(missing->readAll()).object().value("error"_L1).toObject();
    QCOMPARE(error.value("code"_L1).toInt(), 404);
    QVERIFY(!error.value("message"_L1).toString().isEmpty());

    // The fallback answers any request no route matches; it echoes method and path, so /computed
    // gives "GET /computed".
    m_fake->setFallback([](const FakeRequest &request) {
        return FakeResponse::text(request.method + ' ' + request.url.path().toUtf8(), 200);
    });
    QCOMPARE(fetch(QUrl(u"https://h/computed"_s))->readAll(), QByteArray("GET /computed"));
}

void FakeServiceTest::keepsConnectionsAlive()
{
    // Two sequential fetches on one manager reuse a single kept-alive connection: both records
    // carry the same connection, and the count is 1.
    m_fake->addRoute("GET", u"/k"_s, FakeResponse::json("{}"));
    fetch(QUrl(u"https://h/k"_s));
    fetch(QUrl(u"https://h/k"_s));
    const QList<FakeRequest> requests = m_fake->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).connection, requests.at(1).connection);
    QCOMPARE(m_fake->connectionCount(), quint64(1));
}

void FakeServiceTest::faults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("transferTimeout");
    QTest::addColumn<bool>("bodyArrives");

    QTest::newRow("drop") << int(FakeFault::DropConnection) << 0 << false;
    QTest::newRow("reset mid-body") << int(FakeFault::ResetMidBody) << 0 << false;
    QTest::newRow("truncated") << int(FakeFault::TruncatedBody) << 0 << true;
    QTest::newRow("stall") << int(FakeFault::Stall) << 3000 << false;
}

// Every fault ends the client's reply with a network error; only a truncated one carries the body.
// A stall is ended by the transfer timeout, long enough that the request itself arrives first
// on a busy machine.
void FakeServiceTest::faults()
{
    QFETCH(int, fault);
    QFETCH(int, transferTimeout);
    QFETCH(bool, bodyArrives);

    // About 4000 bytes, so a fault in mid-body has body left to cut.
    const QByteArray body = R"({"items":[)" + QByteArray(4000, ' ') + "]}";
    m_fake->addRoute("GET", u"/f"_s, FakeResponse::withFault(FakeFault(fault), FakeResponse::json(body)));
    QNetworkReply *reply = fetch(QUrl(u"https://h/f"_s), "GET", {}, transferTimeout);
    QVERIFY(reply->isFinished());
    QVERIFY2(reply->error() != QNetworkReply::NoError, qPrintable(reply->errorString()));
    // isOpen is checked first, so a closed reply counts as "no body" rather than being read.
    QCOMPARE(reply->isOpen() && reply->readAll() == body, bodyArrives);
    QVERIFY(m_fake->requests().size() >= 1);
}

void FakeServiceTest::delayedAnswer()
{
    m_fake->addRoute("GET", u"/slow"_s, FakeResponse::json("{}").delayed(300));
    m_fake->addRoute("GET", u"/fast"_s, FakeResponse::json("{}"));
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *slow = fetch(QUrl(u"https://h/slow"_s));
    QCOMPARE(slow->error(), QNetworkReply::NoError);
    // 290 rather than 300 leaves slack for timer granularity.
    QVERIFY(timer.elapsed() >= 290);

    // While one connection waits for its delayed answer, another one is served. The wait is long
    // enough that a new connection's handshake on a busy machine comes well within it.
    m_fake->addRoute("GET", u"/slower"_s, FakeResponse::json("{}").delayed(4000));
    QNetworkRequest slowRequest(QUrl(u"https://h/slower"_s));
    // Sent without fetch so the test does not block while the 4000 ms delay runs.
    QNetworkReply *pending = m_manager->get(slowRequest);
    pending->setParent(m_manager.get());
    // Two counts the earlier /slow request plus /slower, so this returns once /slower has arrived.
    QVERIFY(m_fake->waitForRequests(2));
    // The /slower connection is still busy, so this request is served on another connection.
    QNetworkReply *fast = fetch(QUrl(u"https://h/fast"_s));
    QCOMPARE(fast->error(), QNetworkReply::NoError);
    // Shows /fast finished while /slower was still waiting out its delay.
    QVERIFY(!pending->isFinished());
    QTRY_VERIFY_WITH_TIMEOUT(pending->isFinished(), 10000);
    QCOMPARE(pending->error(), QNetworkReply::NoError);
}

void FakeServiceTest::plainHttp()
{
    // A separate non-TLS service, not the fixture's, destroyed when this test returns.
    FakeService plain(FakeService::Tls::Off);
    QVERIFY(plain.listen());
    plain.setMadeUpPaths(u"the fake service's own tests address made-up resources"_s);
    QCOMPARE(plain.baseUrl().scheme(), u"http"_s);
    plain.addRoute("GET", u"/p"_s, FakeResponse::text("plain"));

    // A loopback address is left as it is, even by a factory that knows only the https fake.
    QUrl direct = plain.baseUrl();
    direct.setPath(u"/p"_s);
    QCOMPARE(fetch(direct)->readAll(), QByteArray("plain"));

    // Installing this factory replaces the fixture's; it sends the http googleapis host to the
    // plain fake.
    Vantrel2::NetworkAccessManagerFactory::setFactory(
        m_factory = new RetargetingNetworkAccessManagerFactory(m_fake, &plain));
    // The previous manager and its replies are freed here.
    m_manager.reset(m_factory->createNetworkAccessManager(nullptr));
    QNetworkReply *reply = fetch(QUrl(u"http://www.googleapis.com/p"_s));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("plain"));
    // The direct request plus the retargeted one; the https fake saw neither.
    QCOMPARE(plain.requests().size(), 2);
    QVERIFY(m_fake->requests().isEmpty());
}

void FakeServiceTest::malformedRequestGets400()
{
    FakeService plain(FakeService::Tls::Off);
    QVERIFY(plain.listen());
    plain.setMadeUpPaths(u"the fake service's own tests address made-up resources"_s);
    // A raw socket is used so the invalid Content-Length "x" reaches the service unchanged.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, plain.port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET / HTTP/1.1\r\nHost: a\r\nContent-Length: x\r\n\r\n");
    QByteArray answer;
    // Connecting after the write still catches every chunk: readyRead only fires while QTRY runs
    // the event loop.
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
    // The service answers and closes the connection.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 5000);
    // Picks up any bytes still buffered when the close arrived.
    answer += socket.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 400 "), answer.constData());
    QVERIFY(answer.contains("Connection: close\r\n"));
    // A request that fails to parse is not recorded.
    QVERIFY(plain.requests().isEmpty());
}

// The fixture: each test starts from no routes, no fallback, no requests and a fresh factory; a
// factory that a test installs replaces the fixture's; none is left installed once the fixture goes.
void FakeServiceTest::fixtureScopesTheSetUp()
{
    using Vantrel2::NetworkAccessManagerFactory;
    QVERIFY(NetworkAccessManagerFactory::sInstance == m_factory);
    m_fake->addRoute("GET", u"/f"_s, FakeResponse::json("{}"));
    m_fake->setFallback([](const FakeRequest &) { return FakeResponse::json("{}"); });
    QCOMPARE(fetch(QUrl(u"https://www.googleapis.com/f"_s))->error(), QNetworkReply::NoError);

    // beginTest drops the route, the fallback and the recorded requests, and installs a new
    // factory. So the same URL now gets 404, and only that one URL is recorded.
    m_loopback->beginTest();
    m_factory = m_loopback->factory();
    QVERIFY(m_factory);
    QVERIFY(NetworkAccessManagerFactory::sInstance == m_factory);
    QVERIFY(m_fake->requests().isEmpty());
    // The old manager came from the replaced factory, so a new one is needed for retargeting
    // through the new one.
    m_manager.reset(m_factory->createNetworkAccessManager(nullptr));
    QNetworkReply *reply = fetch(QUrl(u"https://www.googleapis.com/f"_s));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    QCOMPARE(m_factory->originalUrls().size(), 1);

    // A factory installed by the test replaces the fixture's, and the fixture then reports no
    // factory of its own.
    NetworkAccessManagerFactory::setFactory(new RetargetingNetworkAccessManagerFactory(m_fake));
    QCOMPARE(m_loopback->factory(), nullptr);

    // Torn down here so the check below can run. cleanup then only resets what is already empty.
    m_manager.reset();
    m_factory = nullptr;
    m_fake = nullptr;
    m_loopback.reset();
    QCOMPARE(NetworkAccessManagerFactory::sInstance, nullptr);
}

// No GUI is needed; the tests only need an event loop for sockets, timers and signal spies.
QTEST_GUILESS_MAIN(FakeServiceTest)
#include "tst_fakeservice.moc"
