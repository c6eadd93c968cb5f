/*
 * Tests a job that signs an account in through a browser consent page and a loopback listener,
 * then exchanges the returned code for tokens and reads the account's e-mail address. Each test
 * builds a fresh loopback fixture whose fake service answers the token and user-info routes.
 * ConsentPageCatcher records the URL the job tries to open, so the test can read the run's state,
 * challenge and port. The test then plays the browser by sending raw bytes to that port. Results
 * are read from the job's error and error string, the page sent back to the browser, the requests
 * the fake service saw, and the account's tokens and name.
 */
#include <vantrel/core/account.h>
#include <vantrel/core/fullauthenticationjob.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "loopbackfixture.h"
#include "signinfixture.h"
#include "vantrel_hosts_p.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <optional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Expected byte for byte as the listener's answer after an accepted redirect; it uses bare line
// feeds, so any change in the job's wording or line endings fails every success row.
const QByteArray successPage =
    "HTTP/1.1 200 OK\nContent-Type: text/html\n\n<!DOCTYPE><html><head><meta charset=\"UTF-8\"><title>"
    "Authentication successful</title></head><body><h1>You can close this tab and return to the application now."
    "</h1></body></html>\n";
// Expected byte for byte as the answer to any rejected request, with the same status line as the
// success page, so only the body tells the two apart.
const QByteArray failurePage =
    "HTTP/1.1 200 OK\nContent-Type: text/html\n\n<!DOCTYPE><html><head><meta charset=\"UTF-8\"><title>"
    "Authentication failed</title></head><body><h1>The application could not be signed in. You can close this tab "
    "and try again from the application.</h1></body></html>\n";

// Paths the fake service routes; requestsTo filters recorded requests by these same strings.
const QString tokenPath = u"/o/oauth2/token"_s;
const QString userInfoPath = u"/oauth2/v1/userinfo"_s;
// Error strings shared by several data rows, so one change in the job's text needs one change
// here.
const QString invalidResponse = u"Token response invalid"_s;
const QString wrongState = u"The sign-in answer does not belong to this sign-in"_s;
const QString noToken = u"Could not extract token from HTTP answer"_s;

// Expected answer to the browser.
enum class Page {
    Success,
    Failure,
    None,
    // Accepted when either an empty answer or the failure page is right, because the listener may
    // close before or after answering.
    FailureOrNone
};

// Listening on port 0 lets the system pick a port; the server closes when probe leaves scope, so
// the number is handed out unused.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Builds an account with old tokens, a single calendar scope and an expiry date already past, so
// every test can tell whether the job replaced anything.
QSharedPointer<Account> signedOutAccount()
{
    auto account = QSharedPointer<Account>::create(u"old@example.com"_s, u"old-at"_s, u"old-rt"_s,
                                                   QList<QUrl>{Account::calendarScopeUrl()});
    account->setExpireDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    return account;
}

} // namespace

// Needed so Page can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Page)

class FullAuthenticationJobTest : public QObject
{
    Q_OBJECT

    std::optional<LoopbackFixture> m_loopback;
    // Points into the fixture held by m_loopback and does not own it; it is cleared in cleanup
    // because the fixture is destroyed there.
    FakeService *m_fake = nullptr;

    void scriptService(const QByteArray &tokenReply = R"({"access_token":"new-at","refresh_token":"new-rt","expires_in":3600})",
                       const FakeResponse &userInfo = FakeResponse::json(R"({"email":"signed.in@example.com"})"))
    {
        m_fake->addRoute("POST", tokenPath, FakeResponse::json(tokenReply));
        m_fake->addRoute("GET", userInfoPath, userInfo);
    }

    // Matches on the URL path only, ignoring method and query, so a test can count how often one
    // endpoint was hit.
    QList<FakeRequest> requestsTo(const QString &path) const
    {
        QList<FakeRequest> found;
        const auto all = m_fake->requests();
        for (const FakeRequest &request : all) {
            if (request.url.path() == path) {
                found.append(request);
            }
        }
        return found;
    }

private Q_SLOTS:
    // A new fixture per test function keeps recorded requests and routes from leaking between
    // tests; the listening check stops a test early if the fixture failed to bind.
    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
        m_fake = m_loopback->service();
    }
    // Resetting the optional destroys the fixture and its fake service before m_fake is cleared,
    // so no stale pointer survives.
    void cleanup()
    {
        m_loopback.reset();
        m_fake = nullptr;
    }

    void consentUrl_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<bool>("fixedPort");
        QTest::newRow("free port, no user") << QString() << false;
        // A '+' in the hint would reach the consent page as a space.
        QTest::newRow("fixed port, user") << u"user+tag@example.com"_s << true;
    }
    // No start call is made; the test waits for the catcher to see a URL after constructing the
    // job and setting its username and port.
    void consentUrl()
    {
        QFETCH(QString, username);
        QFETCH(bool, fixedPort);
        ConsentPageCatcher browser;
        auto account = signedOutAccount();
        account->addScope(Account::accountInfoEmailScopeUrl());
        FullAuthenticationJob job(account, u"key.apps"_s, u"secret"_s);
        job.setUsername(username);
        // With 0 the job chooses its own port; with freePort the consent URL must carry that exact
        // port.
        const quint16 port = fixedPort ? freePort() : 0;
        job.setServerPort(port);
        QVERIFY(browser.waitForUrl());
        QCOMPARE(browser.urls.size(), 1);
        if (fixedPort) {
            QCOMPARE(browser.port(), port);
        }
        // Holds in both rows, since a chosen port of 0 must still show up as a real port in the
        // redirect URI.
        QVERIFY(browser.port() != 0);

        const QString state = browser.item(u"state"_s);
        const QString challenge = browser.item(u"code_challenge"_s);
        // 43 characters is the unpadded base64url length of 32 bytes, checked for both values with
        // the pattern below.
        QCOMPARE(state.size(), 43);
        QCOMPARE(challenge.size(), 43);
        const QRegularExpression base64Url(u"^[A-Za-z0-9_-]+$"_s);
        QVERIFY(base64Url.match(state).hasMatch());
        QVERIFY(base64Url.match(challenge).hasMatch());
        // State and challenge must come from separate random values rather than one being reused.
        QVERIFY(state != challenge);

        // The plus in the username must appear percent-encoded as %2B; the at sign stays as it is.
        const QString hint = username.isEmpty() ? QString() : u"&login_hint=user%2Btag@example.com"_s;
        // Parameter order, the space-joined scopes encoded as %20 and the loopback redirect URI
        // are all fixed, because the whole encoded URL is compared as one string.
        const QString expected = u"https://" VANTREL_ACCOUNTS_HOST "/o/oauth2/auth?client_id=key.apps"_s
            + u"&redirect_uri=http://127.0.0.1:"_s + QString::number(browser.port()) + u"&scope="_s
            + Account::calendarScopeUrl().toString() + u"%20"_s + Account::accountInfoEmailScopeUrl().toString()
            + u"&response_type=code"_s + hint + u"&state="_s + state + u"&code_challenge="_s + challenge
            + u"&code_challenge_method=S256"_s;
        QCOMPARE(QString::fromLatin1(browser.urls.first().toEncoded()), expected);

        // Each run has its own state and verifier.
        FullAuthenticationJob second(account, u"key.apps"_s, u"secret"_s);
        // A second job on the same account opens a second URL; item now reads from it, so
        // differing values show that state and verifier are made per run.
        QVERIFY(QTest::qWaitFor([&] { return browser.urls.size() == 2; }));
        QVERIFY(browser.item(u"state"_s) != state);
        QVERIFY(browser.item(u"code_challenge"_s) != challenge);
    }

    void startFailures_data()
    {
        QTest::addColumn<bool>("nullAccount");
        QTest::addColumn<bool>("noScopes");
        QTest::addColumn<bool>("portTaken");
        QTest::addColumn<QString>("errorString");
        QTest::newRow("null account") << true << false << false << u"Invalid account"_s;
        QTest::newRow("no scopes") << false << true << false << u"No scopes to authenticate for"_s;
        QTest::newRow("port taken") << false << false << true << u"Could not start OAuth HTTP server"_s;
    }
    // Each row ends the job before any browser URL exists, so the catcher must stay empty.
    void startFailures()
    {
        QFETCH(bool, nullAccount);
        QFETCH(bool, noScopes);
        QFETCH(bool, portTaken);
        QFETCH(QString, errorString);
        ConsentPageCatcher browser;
        // In the null row account stays null, and noScopes is false there, so it is never
        // dereferenced.
        QSharedPointer<Account> account = nullAccount ? nullptr : signedOutAccount();
        if (noScopes) {
            account->setScopes({});
        }
        // occupant lives as long as the job; in the port-taken row it keeps the port bound so the
        // job's own listen on it fails.
        QTcpServer occupant;
        FullAuthenticationJob job(account, u"key"_s, u"secret"_s);
        if (portTaken) {
            QVERIFY(occupant.listen(QHostAddress::LocalHost));
            job.setServerPort(occupant.serverPort());
        }
        // finished is awaited with no start call, so each failure must come from the job's own
        // start-up path.
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        QCOMPARE(job.error(), Error::AuthFlowFailed);
        QCOMPARE(job.errorString(), errorString);
        QVERIFY(browser.urls.isEmpty());
    }

    // Where no browser can be opened (the offscreen platform without a URL handler), nothing will
    // ever reach the listener: the job ends at once instead of waiting for good.
    void noBrowser()
    {
        // Other platforms may open a real browser, and then the job would wait rather than fail.
        if (QGuiApplication::platformName() != "offscreen"_L1) {
            QSKIP("Only the offscreen platform is sure to open no browser");
        }
        auto account = signedOutAccount();
        FullAuthenticationJob job(account, u"key.apps"_s, u"secret"_s);
        const quint16 port = freePort();
        job.setServerPort(port);
        QSignalSpy finished(&job, &Job::finished);
        // The 5 second bound turns a job that waits forever into a test failure.
        QVERIFY(finished.wait(5000));
        QCOMPARE(job.error(), Error::AuthFlowFailed);
        QCOMPARE(job.errorString(), u"Could not open the browser with the sign-in page"_s);
        // Neither the account nor the fake service may be touched when the flow ends before any
        // redirect.
        QCOMPARE(account->accessToken(), u"old-at"_s);
        QCOMPARE(m_fake->requests().size(), 0);
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        // A refused connection shows the listener on the fixed port was closed when the job
        // finished.
        QVERIFY(!probe.waitForConnected(1000));
    }

    // What the browser (or whoever reaches the listener first) sends, and what comes of it.
    void listenerRequest_data()
    {
        // %STATE% is seven characters and is replaced with the 43-character state before sending,
        // which the length rows below rely on.
        QTest::addColumn<QList<QByteArray>>("segments"); // "%STATE%" stands for the run's state
        QTest::addColumn<bool>("closeAfterWriting");
        QTest::addColumn<Page>("page");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorString");
        QTest::addColumn<QString>("code"); // the code sent to the token endpoint, if any

        using L = QList<QByteArray>;
        const QByteArray headers = "Host: 127.0.0.1\r\nUser-Agent: test\r\n\r\n";
        // The code contains a slash, so the token form must carry it encoded and it must decode
        // back to 4/0Ab.
        QTest::newRow("code") << L{"GET /?code=4/0Ab&state=%STATE%&scope=x HTTP/1.1\r\n" + headers} << false
                              << Page::Success << 0 << QString() << u"4/0Ab"_s;
        // The request line arrives in pieces, one split inside its CRLF, so the listener must
        // buffer until a full line is read.
        QTest::newRow("split over segments")
            << L{"GE", "T /?co", "de=4/0Ab&st", "ate=%STATE% HTTP/1", ".1\r", "\n" + headers} << false << Page::Success
            << 0 << QString() << u"4/0Ab"_s;
        QTest::newRow("line feed only") << L{"GET /?code=c&state=%STATE% HTTP/1.1\n\n"} << false << Page::Success << 0
                                        << QString() << u"c"_s;
        // When both parameters are present, the code is exchanged and the error parameter is
        // ignored.
        QTest::newRow("code wins over error")
            << L{"GET /?error=access_denied&code=c&state=%STATE% HTTP/1.1\r\n\r\n"} << false << Page::Success << 0
            << QString() << u"c"_s;

        // Only an upper-case GET with HTTP/1.1 and exactly three space-separated parts is
        // accepted; these rows each break one of those rules.
        QTest::newRow("POST") << L{"POST /?code=c&state=%STATE% HTTP/1.1\r\n\r\n"} << false << Page::Failure << 5
                              << invalidResponse << QString();
        QTest::newRow("lower-case get") << L{"get /?code=c&state=%STATE% HTTP/1.1\r\n\r\n"} << false << Page::Failure
                                        << 5 << invalidResponse << QString();
        QTest::newRow("HTTP/1.0") << L{"GET /?code=c&state=%STATE% HTTP/1.0\r\n\r\n"} << false << Page::Failure << 5
                                  << invalidResponse << QString();
        QTest::newRow("four parts") << L{"GET /?code=c&state=%STATE% HTTP/1.1 x\r\n\r\n"} << false << Page::Failure
                                    << 5 << invalidResponse << QString();
        QTest::newRow("garbage") << L{QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\n", 12)} << false
                                 << Page::Failure << 5 << invalidResponse << QString();

        // A denial whose state matches ends the job with the provider's error text and sends no
        // token request.
        QTest::newRow("access denied") << L{"GET /?error=access_denied&state=%STATE% HTTP/1.1\r\n\r\n"} << false
                                       << Page::Failure << 1 << u"access_denied"_s << QString();
        QTest::newRow("neither code nor error") << L{"GET /?state=%STATE% HTTP/1.1\r\n\r\n"} << false << Page::Failure
                                                << 7 << noToken << QString();
        // A request without the parameters, such as a browser asking for its icon, ends the flow
        // instead of being skipped.
        QTest::newRow("favicon") << L{"GET /favicon.ico HTTP/1.1\r\n\r\n"} << false << Page::Failure << 7 << noToken
                                 << QString();

        // Someone else's redirect must not sign the user in, nor deny for them.
        QTest::newRow("wrong state") << L{"GET /?code=evil&state=guess HTTP/1.1\r\n\r\n"} << false << Page::Failure
                                     << 7 << wrongState << QString();
        // A missing or empty state is treated like a wrong one, so no code is exchanged and no
        // denial is reported.
        QTest::newRow("missing state") << L{"GET /?code=evil HTTP/1.1\r\n\r\n"} << false << Page::Failure << 7
                                       << wrongState << QString();
        QTest::newRow("empty state") << L{"GET /?code=evil&state= HTTP/1.1\r\n\r\n"} << false << Page::Failure << 7
                                     << wrongState << QString();
        QTest::newRow("denial with wrong state") << L{"GET /?error=access_denied&state=guess HTTP/1.1\r\n\r\n"}
                                                 << false << Page::Failure << 7 << wrongState << QString();

        // The request line may be 8 KiB long, line end included, and no longer.
        const QByteArray head = "GET /?code=c&state=%STATE%&pad=";
        const QByteArray tail = " HTTP/1.1\r\n";
        // The head has 31 characters, 67 once the state is in, and the tail has 11, so padding is
        // 8192 - 67 - 11 = 8114 and the line is exactly 8192 bytes; one more byte passes the
        // limit.
        const qsizetype padding = 8192 - (head.size() - 7 + 43) - tail.size();
        QTest::newRow("line at the limit") << L{head + QByteArray(padding, 'a') + tail + "\r\n"} << false
                                           << Page::Success << 0 << QString() << u"c"_s;
        QTest::newRow("line over the limit") << L{head + QByteArray(padding + 1, 'a') + tail + "\r\n"} << false
                                             << Page::Failure << 5 << invalidResponse << QString();
        // 64 KiB with no line feed must be rejected once the limit is passed, not buffered without
        // end.
        QTest::newRow("no line end") << L{QByteArray(64 * 1024, 'G')} << false << Page::FailureOrNone << 5
                                     << invalidResponse << QString();

        // The client closes without a full request line, so the listener writes no answer and the
        // job still finishes with an error.
        QTest::newRow("closed without data") << L{} << true << Page::None << 5 << invalidResponse << QString();
        QTest::newRow("closed mid-line") << L{"GET /?code=c&state=%STATE%"} << true << Page::None << 5
                                         << invalidResponse << QString();
    }
    // Each row sends its segments to the listener, then checks the page, the error and whether a
    // code exchange took place.
    void listenerRequest()
    {
        QFETCH(QList<QByteArray>, segments);
        QFETCH(bool, closeAfterWriting);
        QFETCH(Page, page);
        QFETCH(int, error);
        QFETCH(QString, errorString);
        QFETCH(QString, code);
        scriptService();
        ConsentPageCatcher browser;
        auto account = signedOutAccount();
        FullAuthenticationJob job(account, u"key.apps"_s, u"secret"_s);
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(browser.waitForUrl());
        // The state comes from the captured consent URL; if its length were not 43 the padding
        // arithmetic in the data rows would be wrong.
        const QByteArray state = browser.item(u"state"_s).toLatin1();
        QCOMPARE(state.size(), 43);
        for (QByteArray &segment : segments) {
            segment.replace("%STATE%", state);
        }

        // closeAfterWriting makes the client hang up after sending, which the closed-connection
        // rows use to check that the listener ends the job without answering.
        const ListenerExchange exchange = talkToListener(browser.port(), segments, closeAfterWriting);
        QVERIFY(exchange.connected);
        // The 10 second bound covers both the listener answer and the later token and user-info
        // requests.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        switch (page) {
        case Page::Success:
            QCOMPARE(exchange.answer, successPage);
            break;
        case Page::Failure:
            QCOMPARE(exchange.answer, failurePage);
            break;
        case Page::None:
            QCOMPARE(exchange.answer, QByteArray());
            break;
        case Page::FailureOrNone:
            QVERIFY(exchange.answer.isEmpty() || exchange.answer == failurePage);
            break;
        }
        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.errorString(), errorString);

        const auto tokenRequests = requestsTo(tokenPath);
        // Rows with no code must leave the token endpoint untouched and the account as it was.
        if (code.isEmpty()) {
            QCOMPARE(tokenRequests.size(), 0);
            QCOMPARE(account->accessToken(), u"old-at"_s);
            QCOMPARE(account->accountName(), u"old@example.com"_s);
            return;
        }
        QCOMPARE(tokenRequests.size(), 1);
        // The token request body is a form; the code is compared fully decoded so its slash
        // survives the round trip.
        const QUrlQuery form(QString::fromLatin1(tokenRequests.first().body));
        QCOMPARE(form.queryItemValue(u"code"_s, QUrl::FullyDecoded), code);
        // The redirect URI in the exchange must equal the one in the consent URL.
        QCOMPARE(form.queryItemValue(u"redirect_uri"_s), browser.item(u"redirect_uri"_s));
        // s256 of the sent verifier must equal the challenge from the consent URL, tying the
        // exchange to this run.
        QCOMPARE(s256(form.queryItemValue(u"code_verifier"_s)), browser.item(u"code_challenge"_s));
        QCOMPARE(account->accountName(), u"signed.in@example.com"_s);
    }

    // Only the first connection is served; a later one (a browser asking for /favicon.ico)
    // changes nothing.
    void laterConnectionIgnored()
    {
        scriptService();
        ConsentPageCatcher browser;
        auto account = signedOutAccount();
        FullAuthenticationJob job(account, u"key.apps"_s, u"secret"_s);
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(browser.waitForUrl());
        const QByteArray state = browser.item(u"state"_s).toLatin1();

        // The first connection with the right state gets the success page and starts the exchange.
        const ListenerExchange first = talkToListener(browser.port(), {"GET /?code=c&state=" + state + " HTTP/1.1\r\n\r\n"});
        QCOMPARE(first.answer, successPage);
        // Once the first request is served, the listener gives a later connection no answer at
        // all.
        const ListenerExchange second = talkToListener(browser.port(), {"GET /favicon.ico HTTP/1.1\r\n\r\n"});
        QCOMPARE(second.answer, QByteArray());

        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // Still one signal, and one token request below, show that the second connection neither
        // finished the job again nor started a second exchange.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(job.error(), Error::NoFailure);
        QCOMPARE(requestsTo(tokenPath).size(), 1);
        QCOMPARE(account->accountName(), u"signed.in@example.com"_s);
    }

    // After the answer page: code exchange and user-info fetch, and what the account keeps.
    void exchange_data()
    {
        QTest::addColumn<QByteArray>("tokenReply");
        QTest::addColumn<int>("tokenStatus");
        QTest::addColumn<QByteArray>("userInfo");
        QTest::addColumn<int>("userInfoStatus");
        QTest::addColumn<QByteArray>("userInfoType");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorString");
        QTest::addColumn<bool>("newTokens");
        QTest::addColumn<bool>("newName");

        const QByteArray tokens = R"({"access_token":"new-at","refresh_token":"new-rt","expires_in":3600})";
        const QByteArray info = R"({"email":"signed.in@example.com","verified_email":true})";
        const QByteArray json = "application/json; charset=UTF-8";
        const QString noAddress = u"Failed to read the account's e-mail address"_s;
        const QString unreadable = u"The account information could not be read from the reply."_s;
        QTest::newRow("signed in") << tokens << 200 << info << 200 << json << 0 << QString() << true << true;
        // The expected integer error follows the HTTP status when the token call fails, and the
        // account keeps its old tokens.
        QTest::newRow("code rejected") << QByteArray(R"({"error":"invalid_grant"})") << 400 << info << 200 << json
                                       << 400 << u"Bad request."_s << false << false;
        QTest::newRow("no access token") << QByteArray(R"({"refresh_token":"new-rt"})") << 200 << info << 200 << json
                                         << 9 << u"Failed to parse server response."_s << false << false;
        // In these rows the tokens are already stored when user info fails, so newTokens is true
        // while the name stays old.
        QTest::newRow("user info refused") << tokens << 200 << QByteArray(R"({"error":{"message":"no"}})") << 401
                                           << json << 401 << u"Invalid authentication."_s << true << false;
        QTest::newRow("user info not json") << tokens << 200 << QByteArray("<html>") << 200 << json << 5 << unreadable
                                            << true << false;
        QTest::newRow("user info array") << tokens << 200 << QByteArray(R"([{"email":"a@b"}])") << 200 << json << 5
                                         << unreadable << true << false;
        QTest::newRow("user info without address") << tokens << 200 << QByteArray(R"({"id":"1"})") << 200 << json
                                                   << 5 << noAddress << true << false;
        // A body that would parse is still refused when the content type is not JSON.
        QTest::newRow("user info as html") << tokens << 200 << info << 200 << QByteArray("text/html") << 5
                                           << u"Invalid response content type"_s << true << false;
    }
    void exchange()
    {
        QFETCH(QByteArray, tokenReply);
        QFETCH(int, tokenStatus);
        QFETCH(QByteArray, userInfo);
        QFETCH(int, userInfoStatus);
        QFETCH(QByteArray, userInfoType);
        QFETCH(int, error);
        QFETCH(QString, errorString);
        QFETCH(bool, newTokens);
        QFETCH(bool, newName);
        // Status and content type come from the row, so one route table covers every outcome.
        m_fake->addRoute("POST", tokenPath, FakeResponse::json(tokenReply, tokenStatus));
        m_fake->addRoute("GET", userInfoPath, FakeResponse::text(userInfo, userInfoStatus, userInfoType));

        ConsentPageCatcher browser;
        auto account = signedOutAccount();
        const QDateTime oldExpiry = account->expireDateTime();
        FullAuthenticationJob job(account, u"key.apps"_s, u"secret"_s);
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(browser.waitForUrl());
        const QByteArray state = browser.item(u"state"_s).toLatin1();
        // before and after bracket the run, so an expiry of now plus expires_in 3600 must fall
        // between them.
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(talkToListener(browser.port(), {"GET /?code=c&state=" + state + " HTTP/1.1\r\n\r\n"}).answer,
                 successPage);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.errorString(), errorString);
        QCOMPARE(job.account(), account);
        // Tokens change together or not at all; the expiry is checked the same way below.
        QCOMPARE(account->accessToken(), newTokens ? u"new-at"_s : u"old-at"_s);
        QCOMPARE(account->refreshToken(), newTokens ? u"new-rt"_s : u"old-rt"_s);
        if (newTokens) {
            QVERIFY(account->expireDateTime() >= before.addSecs(3600));
            QVERIFY(account->expireDateTime() <= after.addSecs(3600));
            const auto infoRequests = requestsTo(userInfoPath);
            QCOMPARE(infoRequests.size(), 1);
            // The user-info call must use the new access token, not the old one.
            QCOMPARE(infoRequests.first().header("Authorization"), "Bearer new-at");
        } else {
            QCOMPARE(account->expireDateTime(), oldExpiry);
            QCOMPARE(requestsTo(userInfoPath).size(), 0);
        }
        QCOMPARE(account->accountName(), newName ? u"signed.in@example.com"_s : u"old@example.com"_s);
        // The scopes stay the single calendar scope whatever the outcome.
        QCOMPARE(account->scopes(), QList<QUrl>{Account::calendarScopeUrl()});
    }

    // Deleting the job while it waits, or while the code is being exchanged, leaves nothing behind.
    void deletedMidFlow()
    {
        // The stalled token route keeps the exchange in flight, so the job is deleted with a
        // network reply pending.
        m_fake->addRoute("POST", tokenPath, FakeResponse::withFault(FakeFault::Stall));
        ConsentPageCatcher browser;
        auto account = signedOutAccount();
        auto *job = new FullAuthenticationJob(account, u"key.apps"_s, u"secret"_s);
        QVERIFY(browser.waitForUrl());
        const QByteArray state = browser.item(u"state"_s).toLatin1();
        QCOMPARE(talkToListener(browser.port(), {"GET /?code=c&state=" + state + " HTTP/1.1\r\n\r\n"}).answer,
                 successPage);
        // Waiting for the token request makes sure deletion happens during the exchange and not
        // before it.
        QVERIFY(m_fake->waitForRequests(1));
        delete job;
        // A short wait lets any late reply or queued event arrive; the old token shows it never
        // reached the account.
        QTest::qWait(50);
        QCOMPARE(account->accessToken(), u"old-at"_s);

        auto *waiting = new FullAuthenticationJob(account, u"key.apps"_s, u"secret"_s);
        // The second job is deleted while it still waits for the browser, after its consent URL is
        // seen.
        QVERIFY(QTest::qWaitFor([&] { return browser.urls.size() == 2; }));
        const quint16 port = browser.port();
        delete waiting;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        // A refused connection shows that deleting the job closed its listener.
        QVERIFY(!probe.waitForConnected(1000));
    }
};

// QTEST_MAIN creates the application object that the platform check in noBrowser reads, then runs
// every private slot as a test.
QTEST_MAIN(FullAuthenticationJobTest)
#include "tst_fullauthenticationjob.moc"
