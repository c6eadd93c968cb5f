/*
 * Tests AuthJob against a loopback fake service that answers the token and userinfo routes. The
 * cases cover choosing between a refresh request and a browser sign-in, taking over the sub-job's
 * result, a null account, and when the listener port is read. init gives each test function a
 * fresh LoopbackFixture and resets vantrelTcpAuthServerPort, and cleanup tears both down again.
 * ConsentPageCatcher records the consent URL the job opens. Tests read its query items and port,
 * then answer the listener with a raw redirect request.
 */
#include <vantrel/core/account.h>
#include <vantrel/core/authjob.h>
#include <vantrel/core/fullauthenticationjob.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "loopbackfixture.h"
#include "signinfixture.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <optional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString tokenPath = u"/o/oauth2/token"_s;

// The outcome each decision row expects: a refresh request, a browser sign-in, or an immediate
// failure.
enum class Road {
    Refresh,
    SignIn,
    Fail
};

// Listening on port 0 by default lets the system pick a free localhost port. The probe closes when
// it goes out of scope, so the port is very likely, but not certainly, still free when used.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
} // namespace

// Registers Road with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Road)

class AuthJobTest : public QObject
{
    Q_OBJECT

    std::optional<LoopbackFixture> m_loopback;
    // Points into m_loopback, so it is cleared together with it in cleanup.
    FakeService *m_fake = nullptr;

private Q_SLOTS:
    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
        m_fake = m_loopback->service();
        m_fake->addRoute("POST", tokenPath,
                         FakeResponse::json(R"({"access_token":"new-at","refresh_token":"new-rt","expires_in":3600})"));
        m_fake->addRoute("GET", u"/oauth2/v1/userinfo"_s, FakeResponse::json(R"({"email":"signed.in@example.com"})"));
        // Reset so a port set by one test, as in listenerPortReadAtStart, does not carry over to
        // the next.
        vantrelTcpAuthServerPort = 0;
    }
    void cleanup()
    {
        vantrelTcpAuthServerPort = 0;
        m_loopback.reset();
        m_fake = nullptr;
    }

    // Refresh or full sign-in, decided from the account as it is when the job starts.
    void decision_data()
    {
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<bool>("changeScopes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Road>("road");
        QTest::newRow("refresh") << u"rt"_s << false << u"user@example.com"_s << Road::Refresh;
        QTest::newRow("no name") << u"rt"_s << false << QString() << Road::Fail;
        QTest::newRow("scopes changed") << u"rt"_s << true << u"user@example.com"_s << Road::SignIn;
        QTest::newRow("scopes changed, no name") << u"rt"_s << true << QString() << Road::SignIn;
        QTest::newRow("no refresh token") << QString() << false << u"user@example.com"_s << Road::SignIn;
    }
    void decision()
    {
        QFETCH(QString, refreshToken);
        QFETCH(bool, changeScopes);
        QFETCH(QString, name);
        QFETCH(Road, road);
        ConsentPageCatcher browser;
        // An empty access token does not matter: the caller decided that new tokens are needed.
        auto account = QSharedPointer<Account>::create(u"placeholder"_s, QString(), u"placeholder"_s,
                                                       QList<QUrl>{Account::calendarScopeUrl()});
        // The job is built before the account is changed. It decides from the changed account,
        // because the decision happens when the job starts.
        AuthJob job(account, u"key.apps"_s, u"secret"_s);
        account->setAccountName(name);
        account->setRefreshToken(refreshToken);
        if (changeScopes) {
            account->addScope(Account::tasksScopeUrl());
        }
        QSignalSpy finished(&job, &Job::finished);

        // Refresh makes one refresh_token POST and replaces only the access token; rt is kept even
        // though the reply offers new-rt. Fail happens before any request when there is no name
        // and no reason to sign in. SignIn opens the consent page and leaves the job unfinished.
        switch (road) {
        case Road::Refresh: {
            QVERIFY(finished.wait());
            QCOMPARE(job.error(), Error::NoFailure);
            QCOMPARE(job.account(), account);
            QCOMPARE(account->accessToken(), u"new-at"_s);
            QCOMPARE(account->refreshToken(), u"rt"_s);
            QCOMPARE(m_fake->requests().size(), 1);
            QVERIFY(m_fake->requests().first().body.contains("grant_type=refresh_token"));
            QVERIFY(browser.urls.isEmpty());
            break;
        }
        case Road::Fail:
            QVERIFY(finished.wait());
            QCOMPARE(job.error(), Error::AuthFlowFailed);
            QCOMPARE(job.errorString(), u"Account name is empty"_s);
            QCOMPARE(m_fake->requests().size(), 0);
            QVERIFY(browser.urls.isEmpty());
            QCOMPARE(account->accessToken(), QString());
            break;
        case Road::SignIn: {
            QVERIFY(browser.waitForUrl());
            QList<QUrl> scopes{Account::calendarScopeUrl()};
            if (changeScopes) {
                scopes.append(Account::tasksScopeUrl());
            }
            // The e-mail scope is added behind the account's own scopes.
            scopes.append(Account::accountInfoEmailScopeUrl());
            QCOMPARE(account->scopes(), scopes);
            QStringList texts;
            for (const QUrl &scope : scopes) {
                texts.append(scope.toString());
            }
            // The scope query item is the scope URLs in the account's order, joined by single
            // spaces.
            QCOMPARE(browser.item(u"scope"_s), texts.join(u' '));
            QCOMPARE(m_fake->requests().size(), 0);
            QVERIFY(finished.isEmpty());
            break;
        }
        }
    }

    // The sub-job's outcome becomes the authentication job's.
    void takesOverResult_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QByteArray>("tokenReply");
        QTest::addColumn<int>("tokenStatus");
        QTest::addColumn<QByteArray>("redirect"); // for the sign-in; "%STATE%" stands for the state
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorString");
        QTest::addColumn<QString>("name");
        const QByteArray tokens = R"({"access_token":"new-at","refresh_token":"new-rt","expires_in":3600})";
        // Error codes as ints: 0 for success, 401 for a revoked refresh, 5 for an unparsable token
        // reply, 1 for a denied sign-in.
        QTest::newRow("refreshed") << true << tokens << 200 << QByteArray() << 0 << QString()
                                   << u"user@example.com"_s;
        // A 401 with invalid_grant maps to error 401 and the text "Invalid authentication.".
        QTest::newRow("refresh revoked") << true << QByteArray(R"({"error":"invalid_grant"})") << 401 << QByteArray()
                                         << 401 << u"Invalid authentication."_s << u"user@example.com"_s;
        QTest::newRow("refresh without token") << true << QByteArray("{}") << 200 << QByteArray() << 5
                                               << u"Failed to parse newly fetched tokens"_s << u"user@example.com"_s;
        QTest::newRow("signed in") << false << tokens << 200 << QByteArray("GET /?code=c&state=%STATE% HTTP/1.1")
                                   << 0 << QString() << u"signed.in@example.com"_s;
        QTest::newRow("sign-in denied") << false << tokens << 200
                                        << QByteArray("GET /?error=access_denied&state=%STATE% HTTP/1.1") << 1
                                        << u"access_denied"_s << u"user@example.com"_s;
    }
    void takesOverResult()
    {
        QFETCH(bool, refresh);
        QFETCH(QByteArray, tokenReply);
        QFETCH(int, tokenStatus);
        QFETCH(QByteArray, redirect);
        QFETCH(int, error);
        QFETCH(QString, errorString);
        QFETCH(QString, name);
        m_fake->clearRoutes();
        m_fake->addRoute("POST", tokenPath, FakeResponse::json(tokenReply, tokenStatus));
        m_fake->addRoute("GET", u"/oauth2/v1/userinfo"_s, FakeResponse::json(R"({"email":"signed.in@example.com"})"));
        ConsentPageCatcher browser;
        auto account = QSharedPointer<Account>::create(u"user@example.com"_s, u"old-at"_s,
                                                       refresh ? u"old-rt"_s : QString(),
                                                       QList<QUrl>{Account::calendarScopeUrl()});
        AuthJob job(account, u"key.apps"_s, u"secret"_s);
        // This is the name that appears as login_hint on the consent page in the sign-in rows.
        job.setUsername(u"user@example.com"_s);
        QSignalSpy finished(&job, &Job::finished);
        if (!refresh) {
            QVERIFY(browser.waitForUrl());
            QCOMPARE(browser.item(u"login_hint"_s), u"user@example.com"_s);
            // Puts the state taken from the consent URL into the redirect, so the listener
            // receives the same state the job sent.
            redirect.replace("%STATE%", browser.item(u"state"_s).toLatin1());
            // The blank line ends the HTTP request so the listener can act on it.
            talkToListener(browser.port(), {redirect + "\r\n\r\n"});
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.errorString(), errorString);
        QCOMPARE(job.account(), account);
        QCOMPARE(account->accountName(), name);
        // On any error the old access token stays in the account.
        QCOMPARE(account->accessToken(), error == 0 ? u"new-at"_s : u"old-at"_s);
    }

    void nullAccount()
    {
        ConsentPageCatcher browser;
        // A null account fails with "Invalid account" before any request is made or any page is
        // opened.
        AuthJob job(nullptr, u"key"_s, u"secret"_s);
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        QCOMPARE(job.error(), Error::AuthFlowFailed);
        QCOMPARE(job.errorString(), u"Invalid account"_s);
        QVERIFY(job.account().isNull());
        QCOMPARE(m_fake->requests().size(), 0);
        QVERIFY(browser.urls.isEmpty());
    }

    // The port is read when the job starts, not when it is built.
    void listenerPortReadAtStart()
    {
        ConsentPageCatcher browser;
        auto account = QSharedPointer<Account>::create(u"user@example.com"_s, QString(), QString(),
                                                       QList<QUrl>{Account::calendarScopeUrl()});
        AuthJob job(account, u"key"_s, u"secret"_s);
        const quint16 port = freePort();
        // Set after the job is built but before events run, yet the redirect_uri and the listener
        // both use it, so the port is read at start.
        vantrelTcpAuthServerPort = port;
        QVERIFY(browser.waitForUrl());
        QCOMPARE(browser.item(u"redirect_uri"_s), u"http://127.0.0.1:%1"_s.arg(port));
        QCOMPARE(browser.port(), port);
    }
};

QTEST_MAIN(AuthJobTest)
#include "tst_authjob.moc"
