// The browser sign-in as users meet it: headless Chromium opens the consent page of a fake accounts
// service, which sends it back to the loopback listener with a code.
#include <vantrel/core/account.h>
#include <vantrel/core/authjob.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "loopbackfixture.h"
#include "signinfixture.h"

#include <QDateTime>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

class BrowserSignInTest : public QObject
{
    Q_OBJECT

    QString m_chromium;
    // Emplaced anew by init() for each test and reset by cleanup(), so every test gets a fresh
    // listener and fake service.
    std::optional<LoopbackFixture> m_loopback;
    // Not owned: it points into m_loopback's service and is cleared in cleanup() right after the
    // fixture is destroyed.
    FakeService *m_fake = nullptr;
    // A new temporary directory for each browser start. It serves as both HOME and the Chromium
    // profile, so no cookies or state carry over between tests.
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<QProcess> m_browser;

    // Opens @p consentUrl, re-targeted to the fake accounts service, in a fresh headless Chromium.
    void startBrowser(QUrl consentUrl)
    {
        // Only host and port are replaced, and the path and query stay as they are. The browser
        // therefore asks the fake service's /o/oauth2/auth route, with the same state, scope,
        // redirect_uri and code_challenge the job put in the URL.
        consentUrl.setHost(u"127.0.0.1"_s);
        consentUrl.setPort(m_fake->port());
        m_profile = std::make_unique<QTemporaryDir>();
        m_browser = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME points into the temporary directory, so Chromium writes nothing into the real home
        // directory of whoever runs the tests.
        environment.insert(u"HOME"_s, m_profile->path());
        m_browser->setProcessEnvironment(environment);
        m_browser->setProgram(m_chromium);
        // Chromium runs with no window and no proxy, and it skips the first-run and background
        // network traffic. --dump-dom prints the DOM of the page it ends on to standard output,
        // which browserPage() reads once the process exits.
        m_browser->setArguments({
            u"--headless"_s,
            u"--no-sandbox"_s,
            u"--disable-gpu"_s,
            u"--disable-quic"_s,
            u"--no-first-run"_s,
            u"--disable-background-networking"_s,
            u"--disable-component-update"_s,
            u"--disable-sync"_s,
            u"--no-proxy-server"_s,
            u"--ignore-certificate-errors"_s,
            u"--user-data-dir="_s + m_profile->filePath(u"profile"_s),
            u"--dump-dom"_s,
            QString::fromLatin1(consentUrl.toEncoded()),
        });
        // start() does not block. The browser then talks to the fake service and the listener
        // while the test keeps the event loop running.
        m_browser->start();
    }

    // The page Chromium ended on. The event loop keeps running meanwhile: the fake service needs it.
    QByteArray browserPage()
    {
        // qWaitFor processes events while it polls, for up to 90 seconds. Without that, neither
        // the fake service nor the job's listener could answer the browser, and Chromium would
        // never finish.
        if (!QTest::qWaitFor([this] { return m_browser->state() == QProcess::NotRunning; }, 90000)) {
            // On timeout the process is killed and reaped, and the tail of its standard error (the
            // last 2000 bytes) is logged. The empty result then makes the caller's page checks
            // fail.
            m_browser->kill();
            m_browser->waitForFinished();
            qWarning() << "Chromium did not finish:" << m_browser->readAllStandardError().right(2000);
            return {};
        }
        return m_browser->readAllStandardOutput();
    }

    // Counts the token-exchange requests that reached the fake service. Zero means no
    // authorisation code was ever redeemed.
    int tokenRequests() const
    {
        int count = 0;
        const auto requests = m_fake->requests();
        for (const FakeRequest &request : requests) {
            count += request.url.path() == u"/o/oauth2/token"_s ? 1 : 0;
        }
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_chromium = QStandardPaths::findExecutable(u"chromium"_s);
        if (m_chromium.isEmpty()) {
            // QSKIP in initTestCase skips every test function of the class, not just this one.
            QSKIP("Chromium (Debian package chromium) is not installed: the sign-in is not tried in a real browser");
        }
    }

    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
        m_fake = m_loopback->service();
        // The consent page approves at once and sends the browser to the redirect URI.
        m_fake->addRoute("GET", u"/o/oauth2/auth"_s, [](const FakeRequest &request) {
            const QUrlQuery query(request.url);
            QUrlQuery answer;
            answer.addQueryItem(u"state"_s, query.queryItemValue(u"state"_s));
            answer.addQueryItem(u"code"_s, u"4%2F0AfakeCode"_s);
            answer.addQueryItem(u"scope"_s, query.queryItemValue(u"scope"_s));
            const QString target = query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded) + u"?"_s
                + answer.toString(QUrl::FullyEncoded);
            return FakeResponse::redirect(302, target.toLatin1());
        });
        // expires_in of 3599 is what signIn() later checks the account's expiry against.
        m_fake->addRoute("POST", u"/o/oauth2/token"_s,
                         FakeResponse::json("{\"access_token\":\"ya29.fake\",\"refresh_token\":\"1//fake\",\"expires_in\":3599}"));
        m_fake->addRoute("GET", u"/oauth2/v1/userinfo"_s,
                         FakeResponse::json(R"({"email":"browser.user@example.com","verified_email":true})"));
    }
    void cleanup()
    {
        // A browser still running is killed and reaped first. The profile directory and the
        // listener are then torn down only after the process is gone.
        if (m_browser && m_browser->state() != QProcess::NotRunning) {
            m_browser->kill();
            m_browser->waitForFinished();
        }
        m_browser.reset();
        m_profile.reset();
        m_loopback.reset();
        m_fake = nullptr;
    }

    void signIn()
    {
        // Its onOpen receives the consent URL that would be opened on the desktop. Here that URL
        // goes to headless Chromium instead.
        ConsentPageCatcher desktop;
        desktop.onOpen = [this](const QUrl &url) {
            startBrowser(url);
        };
        // Only a name and the calendar scope, with no tokens. Every token and the e-mail name must
        // come from the flow itself.
        auto account = QSharedPointer<Account>::create(u"someone"_s, QString(), QString(),
                                                       QList<QUrl>{Account::calendarScopeUrl()});
        AuthJob job(account, u"key.apps"_s, u"secret"_s);
        QSignalSpy finished(&job, &Job::finished);
        // The expiry is bounded by the clock before and after the flow. With expires_in 3599 it
        // must lie between before+3599 s and after+3599 s.
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(finished.wait(90000));
        const QDateTime after = QDateTime::currentDateTime();
        // Called only after the job finished, so the page Chromium dumped is the listener's answer
        // to the redirect.
        const QByteArray page = browserPage();

        QCOMPARE(job.error(), Error::NoFailure);
        QCOMPARE(account->accessToken(), u"ya29.fake"_s);
        QCOMPARE(account->refreshToken(), u"1//fake"_s);
        QCOMPARE(account->accountName(), u"browser.user@example.com"_s);
        QVERIFY(account->expireDateTime() >= before.addSecs(3599));
        QVERIFY(account->expireDateTime() <= after.addSecs(3599));
        QVERIFY2(page.contains("<title>Authentication successful</title>"), page.constData());
        QVERIFY(page.contains("You can close this tab and return to the application now."));

        const auto requests = m_fake->requests();
        const auto exchange = std::find_if(requests.begin(), requests.end(), [](const FakeRequest &request) {
            return request.url.path() == u"/o/oauth2/token"_s;
        });
        QVERIFY(exchange != requests.end());
        // The token request's form body, as the fake service recorded it. The code must arrive
        // decoded (the %2F of the redirect becomes "/"), so it was decoded exactly once on the
        // way.
        const QUrlQuery form(QString::fromLatin1(exchange->body));
        QCOMPARE(form.queryItemValue(u"code"_s, QUrl::FullyDecoded), u"4/0AfakeCode"_s);
        // PKCE check: the S256 digest of the verifier sent with the code must equal the challenge
        // that was in the consent URL.
        QCOMPARE(s256(form.queryItemValue(u"code_verifier"_s)), desktop.item(u"code_challenge"_s));
    }

    // A local process that reaches the listener first with a redirect of its own signs no one in.
    void hostileRedirectFirst()
    {
        ConsentPageCatcher desktop;
        ListenerExchange hostile;
        // Runs deferred from the event loop, so the planted request reaches the listener before
        // the browser is even started. Capturing desktop and hostile by reference is fine because
        // both live until this test returns.
        desktop.onOpen = [&](const QUrl &url) {
            QTimer::singleShot(0, this, [&, url] {
                // A code and a state the job never issued. The listener must turn this request
                // down with its failure page rather than redeem it.
                hostile = talkToListener(desktop.port(), {"GET /?code=planted&state=guessed HTTP/1.1\r\n\r\n"});
                startBrowser(url);
            });
        };
        auto account = QSharedPointer<Account>::create(u"someone"_s, QString(), QString(),
                                                       QList<QUrl>{Account::calendarScopeUrl()});
        AuthJob job(account, u"key.apps"_s, u"secret"_s);
        QSignalSpy finished(&job, &Job::finished);
        // Polls up to 30 seconds for exactly one finished signal.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        // m_browser is set only inside the deferred lambda, so the test waits for it before
        // browserPage() uses it.
        QVERIFY(QTest::qWaitFor([&] { return m_browser != nullptr; }));
        const QByteArray page = browserPage();

        QCOMPARE(job.error(), Error::AuthFlowFailed);
        QVERIFY(hostile.answer.contains("<title>Authentication failed</title>"));
        QVERIFY(!page.contains("Authentication successful"));
        // No token request at all: the planted code was never sent for exchange, and the browser's
        // real code came too late to be used either.
        QCOMPARE(tokenRequests(), 0);
        const auto requests = m_fake->requests();
        // Shows that the browser did reach the consent page. The failure is then the job's own
        // refusal, not a browser that never ran.
        QVERIFY2(std::any_of(requests.begin(), requests.end(),
                             [](const FakeRequest &request) { return request.url.path() == u"/o/oauth2/auth"_s; }),
                 "the browser never opened the consent page");
        // The account keeps its empty token and original name, so a failed flow leaves it
        // unchanged.
        QCOMPARE(account->accessToken(), QString());
        QCOMPARE(account->accountName(), u"someone"_s);
    }
};

QTEST_MAIN(BrowserSignInTest)
#include "tst_browsersignin.moc"
