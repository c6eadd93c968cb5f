/*
 * Tests the code-exchange job and the refresh job against a scripted fake service on a loopback
 * fixture. Each test or data row gets a fresh fixture from init(). It scripts replies on the
 * fake's routes, runs a job until it emits finished, and then compares the recorded requests with
 * the job's or the account's state. The checks cover how the token forms are encoded, how replies
 * and error statuses are read, the getters while a job runs, redirects to another origin and to
 * the same origin, and masking in the session log.
 */
#include <vantrel/core/account.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include <vantrel/core/newtokensfetchjob.h>
#include <vantrel/core/refreshtokensjob.h>
#include "core/sessionlog_p.h"
#include "logcapture.h"
#include "loopbackfixture.h"
#include "vantrel_hosts_p.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {
// Both jobs post their form to this path, and the routes and request checks all key on it.
const QString tokenPath = u"/o/oauth2/token"_s;

// A scripted answer as table columns: status, content type ("" for JSON), body, and a fault.
FakeResponse reply(int status, const QByteArray &body, const QByteArray &contentType = {},
                   FakeFault fault = FakeFault::None)
{
    // An empty content type gives a JSON reply; any other gives a text reply with that type, so
    // the "not json" rows can send HTML or plain text under its own header.
    FakeResponse response = contentType.isEmpty() ? FakeResponse::json(body, status)
                                                  : FakeResponse::text(body, status, contentType);
    response.fault = fault;
    return response;
}

// The spy is attached only after the job is built, so this catches a finished signal that is
// emitted from the event loop. It returns false if no such signal comes within 10 s.
bool waitForFinished(Job *job)
{
    QSignalSpy spy(job, &Job::finished);
    return spy.wait(10000);
}
} // namespace

// Each data row runs between init() and cleanup(), so routes and recorded requests never carry
// over from one row to the next; the request counts below depend on that.
class TokenJobsTest : public QObject
{
    Q_OBJECT

    std::optional<LoopbackFixture> m_loopback;
    // Owned by the fixture and valid only between init() and cleanup().
    FakeService *m_fake = nullptr;
    // Keeps the URLs as the jobs asked for them, before they were sent to the loopback fake.
    RetargetingNetworkAccessManagerFactory *m_factory = nullptr;

private Q_SLOTS:
    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
        m_fake = m_loopback->service();
        m_factory = m_loopback->factory();
    }
    void cleanup()
    {
        // The fixture is destroyed first and the two pointers into it are cleared after, so no
        // stale pointer outlives it.
        m_loopback.reset();
        m_factory = nullptr;
        m_fake = nullptr;
    }

    // The code-exchange request as it goes on the wire.
    void codeExchangeRequest_data()
    {
        // Each row gives the inputs and the exact form body expected on the wire, with items in a
        // fixed order.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("verifier");
        QTest::addColumn<QByteArray>("body");
        // A null verifier must leave out the code_verifier item entirely.
        QTest::newRow("plain") << u"4/0AbCd"_s << u"s3cret"_s << 8123 << QString()
                               << QByteArray("client_id=key.apps&client_secret=s3cret&code=4/0AbCd"
                                             "&redirect_uri=http://127.0.0.1:8123&grant_type=authorization_code");
        // Port 65535 is the top of the valid range, and a set verifier is appended as the last
        // item.
        QTest::newRow("verifier") << u"c"_s << u"s"_s << 65535 << u"v3r1f13r-_"_s
                                  << QByteArray("client_id=key.apps&client_secret=s&code=c"
                                                "&redirect_uri=http://127.0.0.1:65535&grant_type=authorization_code"
                                                "&code_verifier=v3r1f13r-_");
        // A '+' would be read as a space by the token endpoint; '&' and '=' must not split items.
        QTest::newRow("special characters")
            << u"a+b c&d=e"_s << u"GOCSPX-x+y/z"_s << 1 << QString()
            << QByteArray("client_id=key.apps&client_secret=GOCSPX-x%2By/z&code=a%2Bb%20c%26d%3De"
                          "&redirect_uri=http://127.0.0.1:1&grant_type=authorization_code");
    }
    // Checks the one request's method, path, query, content type and body, and that it has no
    // Authorization header, so the credentials travel only in the form.
    void codeExchangeRequest()
    {
        QFETCH(QString, code);
        QFETCH(QString, secret);
        QFETCH(int, port);
        QFETCH(QString, verifier);
        QFETCH(QByteArray, body);
        m_fake->addRoute("POST", tokenPath, FakeResponse::json(R"({"access_token":"a"})"));

        NewTokensFetchJob job(code, u"key.apps"_s, secret, port);
        // In the "plain" row this receives a null string, and the expected body then has no
        // code_verifier.
        job.setCodeVerifier(verifier);
        QVERIFY(waitForFinished(&job));
        QCOMPARE(job.error(), Error::NoFailure);

        const auto requests = m_fake->requests();
        QCOMPARE(requests.size(), 1);
        const FakeRequest &request = requests.first();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.url.path(), tokenPath);
        // prettyPrint=false is the only query item, in both this job and the refresh job.
        QCOMPARE(request.url.query(QUrl::FullyEncoded), u"prettyPrint=false"_s);
        QCOMPARE(request.header("Content-Type"), "application/x-www-form-urlencoded");
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(request.body, body);
        // The fake only sees the loopback address, so the real host and the https scheme are
        // checked on the URL the factory recorded.
        QCOMPARE(m_factory->originalUrls().first().host(), QStringLiteral(VANTREL_ACCOUNTS_HOST));
        QCOMPARE(m_factory->originalUrls().first().scheme(), u"https"_s);
    }

    // Rows that cannot be used expect code 9 with the parse-failure text. An HTTP error status is
    // expected as the error code itself, for example 400 with "Bad request.".
    void codeExchangeReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorString");
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<quint64>("expiresIn");
        const QString parseFailure = u"Failed to parse server response."_s;
        QTest::newRow("tokens") << QByteArray(R"({"access_token":"at","refresh_token":"rt","expires_in":3599})") << 200 << QByteArray() << 0 << QString() << u"at"_s << u"rt"_s << quint64(3599);
        // A lifetime sent as the string "60" is still read as 60 seconds.
        QTest::newRow("lifetime as text") << QByteArray(R"({"access_token":"at","expires_in":"60"})") << 200 << QByteArray() << 0
                                          << QString() << u"at"_s << QString() << quint64(60);
        // A missing expires_in gives 0 and a missing refresh_token gives an empty string, yet the
        // job still succeeds.
        QTest::newRow("no lifetime") << QByteArray(R"({"access_token":"at"})") << 200 << QByteArray() << 0 << QString() << u"at"_s
                                     << QString() << quint64(0);
        // Success status, yet nothing to sign in with.
        QTest::newRow("no access token") << QByteArray(R"({"refresh_token":"rt","expires_in":3599})") << 200 << QByteArray() << 9
                                         << parseFailure << QString() << QString() << quint64(0);
        // An empty access token fails the same way as a missing one.
        QTest::newRow("empty access token") << QByteArray(R"({"access_token":"","refresh_token":"rt"})") << 200 << QByteArray() << 9
                                            << parseFailure << QString() << QString() << quint64(0);
        QTest::newRow("empty object") << QByteArray("{}") << 200 << QByteArray() << 9 << parseFailure << QString() << QString()
                                      << quint64(0);
        // A top-level array is rejected even though its element holds an access token.
        QTest::newRow("array") << QByteArray(R"([{"access_token":"at"}])") << 200 << QByteArray() << 9 << parseFailure << QString()
                               << QString() << quint64(0);
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << 200 << QByteArray("text/html") << 9 << parseFailure
                                  << QString() << QString() << quint64(0);
        // An empty body fails as a parse failure, not as an HTTP error.
        QTest::newRow("empty body") << QByteArray("") << 200 << QByteArray() << 9 << parseFailure << QString() << QString()
                                    << quint64(0);
        // On a 400 the job exposes no tokens and a zero lifetime.
        QTest::newRow("rejected code") << QByteArray(R"({"error":"invalid_grant"})") << 400 << QByteArray() << 400
                                       << u"Bad request."_s << QString() << QString() << quint64(0);
    }
    void codeExchangeReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(int, error);
        QFETCH(QString, errorString);
        QFETCH(QString, accessToken);
        QFETCH(QString, refreshToken);
        QFETCH(quint64, expiresIn);
        m_fake->addRoute("POST", tokenPath, reply(status, body, contentType));

        NewTokensFetchJob job(u"code"_s, u"key"_s, u"secret"_s, 4242);
        QVERIFY(waitForFinished(&job));
        // The error is compared as an int so the table can hold HTTP status codes next to the
        // enum's values.
        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.errorString(), errorString);
        QCOMPARE(job.accessToken(), accessToken);
        QCOMPARE(job.refreshToken(), refreshToken);
        QCOMPARE(job.expiresIn(), expiresIn);
    }

    // Getters called mid-flight return empty or zero values and each logs one warning, in call
    // order, and they work normally once the job has finished.
    void gettersRefuseWhileRunning()
    {
        m_fake->addRoute("POST", tokenPath, FakeResponse::json(R"({"access_token":"at","refresh_token":"rt"})"));
        NewTokensFetchJob job(u"code"_s, u"key"_s, u"secret"_s, 4242);
        // The job has to be running when the getters are called, so the test first waits until the
        // fake has seen the request.
        QVERIFY(m_fake->waitForRequests(1));
        QVERIFY(job.isRunning());
        {
            // Scoping the capture to this block limits the warnings it sees to exactly the three
            // getter calls.
            LogCapture log;
            QCOMPARE(job.accessToken(), QString());
            QCOMPARE(job.refreshToken(), QString());
            QCOMPARE(job.expiresIn(), quint64(0));
            QCOMPARE(log.warnings(), (QStringList{
                                         u"Called accessToken() on running job!"_s,
                                         u"Called refreshToken() on running job!"_s,
                                         u"Called expiresIn() on running job!"_s,
                                     }));
        }
        QVERIFY(waitForFinished(&job));
        QCOMPARE(job.accessToken(), u"at"_s);
    }

    void refreshRequest()
    {
        // The reply sets a cookie so the second run can show that the manager does not send it
        // back.
        m_fake->addRoute("POST", tokenPath,
                         FakeResponse::json(R"({"access_token":"new"})").withHeader("Set-Cookie", "sid=1; Path=/"));
        // The arguments are the email, access token and refresh token, as refreshReply's checks on
        // the account show.
        auto account = QSharedPointer<Account>::create(u"user@example.com"_s, u"old"_s, u"constructed"_s);
        // The '+' in the secret must go out as %2B, or the endpoint would read it as a space.
        RefreshTokensJob job(account, u"key.apps"_s, u"s+cret"_s);
        // Read when the job starts, not when it is built.
        account->setRefreshToken(u"1//0refresh"_s);
        QVERIFY(waitForFinished(&job));
        QCOMPARE(job.error(), Error::NoFailure);
        // The job hands back the same shared account it was given.
        QCOMPARE(job.account(), account);

        // A second run through the same manager must not send the cookie the first reply set.
        job.restart();
        QVERIFY(waitForFinished(&job));

        // Both runs must produce identical requests. The refresh token's slashes stay unencoded,
        // and neither request carries a Cookie header.
        const auto requests = m_fake->requests();
        QCOMPARE(requests.size(), 2);
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.method, "POST");
            QCOMPARE(request.url.path(), tokenPath);
            QCOMPARE(request.url.query(QUrl::FullyEncoded), u"prettyPrint=false"_s);
            QCOMPARE(request.header("Content-Type"), "application/x-www-form-urlencoded");
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.hasHeader("Cookie"));
            QCOMPARE(request.body, QByteArray("client_id=key.apps&client_secret=s%2Bcret"
                                              "&refresh_token=1//0refresh&grant_type=refresh_token"));
        }
    }

    // The lifetime column is -1 where the expiry must stay at its old value. Parse failures here
    // expect code 5 and a different text from the code exchange.
    void refreshReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorString");
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<qint64>("lifetime"); // -1: expiry untouched
        const QString parseFailure = u"Failed to parse newly fetched tokens"_s;
        // The refresh token in the reply is not taken: the account keeps its own.
        QTest::newRow("new token") << QByteArray(R"({"access_token":"new","expires_in":3600,"refresh_token":"other"})") << 200 << QByteArray() << 0 << QString() << u"new"_s << qint64(3600);
        // A missing lifetime counts as 0, so the expiry is set to about the moment the reply
        // arrives.
        QTest::newRow("no lifetime") << QByteArray(R"({"access_token":"new"})") << 200 << QByteArray() << 0 << QString() << u"new"_s
                                     << qint64(0);
        // A failed refresh leaves the account's access token at "old" and does not touch its
        // expiry.
        QTest::newRow("no access token") << QByteArray(R"({"expires_in":3600})") << 200 << QByteArray() << 5 << parseFailure
                                         << u"old"_s << qint64(-1);
        QTest::newRow("empty object") << QByteArray("{}") << 200 << QByteArray() << 5 << parseFailure << u"old"_s << qint64(-1);
        QTest::newRow("not json") << QByteArray("nope") << 200 << QByteArray("text/plain") << 5 << parseFailure << u"old"_s << qint64(-1);
        // A 401 is reported as error 401 with "Invalid authentication.", and the account is left
        // unchanged.
        QTest::newRow("revoked") << QByteArray(R"({"error":"invalid_grant"})") << 401 << QByteArray() << 401
                                 << u"Invalid authentication."_s << u"old"_s << qint64(-1);
    }
    void refreshReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(int, error);
        QFETCH(QString, errorString);
        QFETCH(QString, accessToken);
        QFETCH(qint64, lifetime);
        m_fake->addRoute("POST", tokenPath, reply(status, body, contentType));

        // A fixed past expiry means an untouched value can be detected by exact equality.
        const QDateTime oldExpiry(QDate(2020, 1, 1), QTime(12, 0));
        auto account = QSharedPointer<Account>::create(u"user@example.com"_s, u"old"_s, u"refresh"_s);
        account->setExpireDateTime(oldExpiry);
        RefreshTokensJob job(account, u"key"_s, u"secret"_s);
        // before and after bracket the run, so the new expiry must fall within lifetime seconds of
        // that window.
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(waitForFinished(&job));
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.errorString(), errorString);
        QCOMPARE(account->accessToken(), accessToken);
        // The refresh token is never replaced, even when the reply sends "other".
        QCOMPARE(account->refreshToken(), u"refresh"_s);
        if (lifetime < 0) {
            QCOMPARE(account->expireDateTime(), oldExpiry);
        } else {
            // The lower bound allows 1000 ms of slack. With lifetime 3600 and before at
            // 10:00:00.500, the expiry must be at least 10:59:59.500.
            QVERIFY(account->expireDateTime() >= before.addSecs(lifetime).addMSecs(-1000));
            QVERIFY(account->expireDateTime() <= after.addSecs(lifetime));
        }
    }

    // With a null account the job fails with AuthFlowFailed and sends nothing, yet it still emits
    // finished for the spy to catch.
    void refreshWithoutAccount()
    {
        RefreshTokensJob job(nullptr, u"key"_s, u"secret"_s);
        QVERIFY(waitForFinished(&job));
        QCOMPARE(job.error(), Error::AuthFlowFailed);
        QCOMPARE(m_fake->requests().size(), 0);
    }

    // Neither the secret, the code, the verifier nor a token reaches the session log in the clear.
    // The token forms carry credentials: a redirect to another origin ends the job, and the form is
    // never posted there, whether the manager or the job would have followed the redirect.
    void credentialFormStaysOnItsOrigin_data()
    {
        // true builds a refresh job, false a code-exchange job.
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location"); // "@port": the fake's port
        // Another host (the fake's own, whose redirects a manager would follow by itself), and the
        // token endpoint's own host on another port.
        const struct {
            const char *name;
            const char *location;
        } targets[] = {
            {"another host", "https://localhost:@port/elsewhere"},
            {"another port", "https://" VANTREL_ACCOUNTS_HOST ":8443/elsewhere"},
        };
        // Five redirect statuses, two targets and two job types make 20 rows.
        for (const int status : {301, 302, 303, 307, 308}) {
            for (const auto &target : targets) {
                QTest::addRow("code exchange, %d to %s", status, target.name) << false << status << QByteArray(target.location);
                QTest::addRow("refresh, %d to %s", status, target.name) << true << status << QByteArray(target.location);
            }
        }
    }
    void credentialFormStaysOnItsOrigin()
    {
        QFETCH(bool, refresh);
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        // replace() changes location in place, and the result is also kept as elsewhere for the
        // error text below.
        const QByteArray elsewhere = location.replace("@port", QByteArray::number(m_fake->port()));
        m_fake->addRoute("POST", tokenPath, FakeResponse::redirect(status, elsewhere));
        // If the form ever reached /elsewhere, this route would hand out a token "other", which
        // the checks below would expose.
        m_fake->addRoute("POST", u"/elsewhere"_s, FakeResponse::json(R"({"access_token":"other","expires_in":60})"));

        const auto account = AccountPtr::create(u"user@example.com"_s, u"old"_s, u"refresh-1"_s);
        // Held as the base Job so that both job types go through the same checks.
        std::unique_ptr<Job> job;
        if (refresh) {
            job = std::make_unique<RefreshTokensJob>(account, u"key.apps"_s, u"s3cret"_s);
        } else {
            job = std::make_unique<NewTokensFetchJob>(u"c0de"_s, u"key.apps"_s, u"s3cret"_s, 8123);
        }
        QVERIFY(waitForFinished(job.get()));
        QCOMPARE(job->error(), Error::BadResponse);
        // The message names the redirect target exactly as it was sent in Location, with the
        // fake's port filled in.
        QCOMPARE(job->errorString(), u"Refused to send credentials to %1 after a redirect."_s.arg(QString::fromLatin1(elsewhere)));
        // Every request the fake recorded went to the token path, so none was posted to
        // /elsewhere.
        for (const FakeRequest &request : m_fake->requests()) {
            QCOMPARE(request.url.path(), tokenPath);
        }
        // Neither job leaks a token from the other origin: the account keeps "old", and the
        // exchange job keeps no access token.
        QCOMPARE(account->accessToken(), u"old"_s);
        if (!refresh) {
            QCOMPARE(static_cast<NewTokensFetchJob *>(job.get())->accessToken(), QString());
        }
    }

    // On its own origin the form follows a redirect as any request does.
    void credentialFormFollowsSameOriginRedirect()
    {
        m_fake->setMadeUpPaths(u"a token endpoint that moved to a made-up path"_s);
        // Same host, same scheme and no port, so the target is on the same origin. A 307 keeps the
        // POST method and its body.
        m_fake->addRoute("POST", tokenPath, FakeResponse::redirect(307, "https://" VANTREL_ACCOUNTS_HOST "/moved"));
        m_fake->addRoute("POST", u"/moved"_s, FakeResponse::json(R"({"access_token":"new","expires_in":60})"));
        const auto account = AccountPtr::create(u"user@example.com"_s, u"old"_s, u"refresh-1"_s);
        RefreshTokensJob job(account, u"key.apps"_s, u"s3cret"_s);
        QVERIFY(waitForFinished(&job));
        QCOMPARE(job.error(), Error::NoFailure);
        QCOMPARE(account->accessToken(), u"new"_s);
        QCOMPARE(m_fake->requests().constLast().url.path(), u"/moved"_s);
        // The re-sent request still carries the form, secret included.
        QVERIFY(m_fake->requests().constLast().body.contains("client_secret=s3cret"));
    }

    void sessionLogMasksCredentials()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString base = dir.filePath(u"session.log"_s);
        // Points the session log at a temporary base name; SessionLog is reset so that it reads
        // the variable again.
        qputenv("VANTREL_SESSION_LOGFILE", QFile::encodeName(base));
        SessionLog::resetForTesting();
        // Undoes the variable and the reset on every exit, including a failed check that returns
        // early.
        const auto restore = qScopeGuard([] {
            qunsetenv("VANTREL_SESSION_LOGFILE");
            SessionLog::resetForTesting();
        });

        m_fake->addRoute("POST", tokenPath,
                         FakeResponse::json("{\"access_token\":\"ya29.ACCESS\",\"refresh_token\":\"1//REFRESH\",\"expires_in\":1}"));
        NewTokensFetchJob exchange(u"4/CODE"_s, u"key.apps"_s, u"GOCSPX-SECRET"_s, 4242);
        exchange.setCodeVerifier(u"VERIFIER"_s);
        QVERIFY(waitForFinished(&exchange));
        QCOMPARE(exchange.error(), Error::NoFailure);

        // Reuses the refresh token from the exchange reply, so masking is checked in both requests
        // and replies.
        auto account = QSharedPointer<Account>::create(u"user@example.com"_s, u"old"_s, u"1//REFRESH"_s);
        RefreshTokensJob refresh(account, u"key.apps"_s, u"GOCSPX-SECRET"_s);
        QVERIFY(waitForFinished(&refresh));
        QCOMPARE(refresh.error(), Error::NoFailure);

        // The log is written to the base name plus '.' and the process id.
        QFile file(base + u'.' + QString::number(QCoreApplication::applicationPid()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray log = file.readAll();
        // The client id appears in the clear, which shows that the forms really reach the log.
        QVERIFY(log.contains("client_id=key.apps"));
        // Both forms are logged, once each.
        QCOMPARE(log.count("grant_type="), 2);
        // Each of these substrings is part of a credential sent or received above and must not
        // appear anywhere in the log.
        for (const QByteArray secret : {"GOCSPX-SECRET", "CODE", "VERIFIER", "ya29.ACCESS", "REFRESH"}) {
            QVERIFY2(!log.contains(secret), secret.constData());
        }
    }
};

// Runs with a non-GUI application object, whose event loop the spy waits and the applicationPid()
// call rely on.
QTEST_GUILESS_MAIN(TokenJobsTest)
#include "tst_tokenjobs.moc"
