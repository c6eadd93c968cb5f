// The account manager on a real secret store (run through with-keyring.sh), with the token and
// user-info endpoints on the loopback fake service and a stand-in for the browser.
#include <vantrel/core/accountmanager.h>
#include <vantrel/core/accountstorage.h>
#include <vantrel/core/fullauthenticationjob.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "keyringhelpers.h"
#include "loopbackfixture.h"
#include "signinfixture.h"
#include "storagetesthelpers.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <optional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Both the code exchange and the refresh post to this one path. The route in init() tells them
// apart by the grant_type in the body.
const QString tokenPath = u"/o/oauth2/token"_s;
const QString userInfoPath = u"/oauth2/v1/userinfo"_s;
// The address the user-info route in init() reports. New sign-ins are stored under this name,
// whatever name was asked for.
const QString signedInName = u"signed.in@example.com"_s;

// What a promise reported, caught in the slot connected to its finished().
struct Outcome {
    // Counts finished() emissions, so tests can demand exactly one report.
    int reports = 0;
    bool hasError = false;
    QString errorText;
    AccountPtr account;
};

// The promise itself is the connection's context, so the slot goes away with the promise. @p
// outcome is captured by reference and must outlive the report. A failing QCOMPARE inside the slot
// leaves only the slot and is logged as a failure.
Outcome *watch(AccountPromise *promise, Outcome &outcome)
{
    QObject::connect(promise, &AccountPromise::finished, promise, [&outcome, promise](AccountPromise *self) {
        QCOMPARE(self, promise);
        ++outcome.reports;
        outcome.hasError = self->hasError();
        outcome.errorText = self->errorText();
        outcome.account = self->account();
    });
    return &outcome;
}

// Runs the event loop until the first report or the timeout, 20 s by default.
bool waitFor(const Outcome &outcome, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return outcome.reports > 0; }, timeoutMs);
}

// The tokens are always "stored-at" and "stored-rt", so tests can tell stored tokens from the
// "new-at" and "refreshed-at" the token route hands out.
AccountPtr makeAccount(const QString &name, const QDateTime &expiry, const QList<QUrl> &scopes)
{
    auto account = AccountPtr::create(name, u"stored-at"_s, u"stored-rt"_s, scopes);
    account->setExpireDateTime(expiry);
    return account;
}

// An invalid expiry is written as an empty text, because an invalid QDateTime gives an empty ISO
// string.
QByteArray accountJson(const Account &account)
{
    QJsonArray scopes;
    for (const QUrl &url : account.scopes()) {
        scopes.append(url.toString(QUrl::FullyEncoded));
    }
    return QJsonDocument(QJsonObject{{u"name"_s, account.accountName()},
                                     {u"accessToken"_s, account.accessToken()},
                                     {u"refreshToken"_s, account.refreshToken()},
                                     {u"expires"_s, account.expireDateTime().toString(Qt::ISODate)},
                                     {u"scopes"_s, scopes}})
        .toJson(QJsonDocument::Compact);
}

// Stores @p account for @p apiKey in a form the storage never writes itself, so that any later
// write by the manager shows.
QByteArray plantAccount(const QString &apiKey, const Account &account)
{
    // The entry maps the account name to the account's JSON, embedded as a string.
    const QByteArray entry =
        QJsonDocument(QJsonObject{{account.accountName(), QString::fromUtf8(accountJson(account))}})
            .toJson(QJsonDocument::Indented);
    // The result is empty when storing fails, so callers check isEmpty().
    return plantAccountsEntry(apiKey, entry) ? entry : QByteArray();
}

// A storage instance of its own reads back what the manager wrote. It gives null when the store
// does not open or nothing is stored under @p name.
AccountPtr storedAccount(const QString &apiKey, const QString &name)
{
    auto storage = newStorage();
    return openAndWait(*storage) ? storage->loadAccount(apiKey, name) : AccountPtr();
}

// The scopes are joined with single spaces in list order, matching the consent URL's scope item,
// so the order of @p scopes matters.
QString scopeText(const QList<QUrl> &scopes)
{
    QStringList texts;
    for (const QUrl &scope : scopes) {
        texts.append(scope.toString());
    }
    return texts.join(u' ');
}

// Computed once at startup; each test relies on the one-hour margin on either side of now.
const QDateTime inAnHour = QDateTime::currentDateTimeUtc().addSecs(3600);
const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);

} // namespace

// Each test gets a fresh loopback fixture from init(), destroyed again in cleanup(). The manager
// is a singleton that keeps its state for the whole run, so every test uses keys of its own.
class AccountManagerTest : public QObject
{
    Q_OBJECT

    std::optional<LoopbackFixture> m_loopback;
    FakeService *m_fake = nullptr;
    AccountManager *manager = AccountManager::instance();

    // Answers the consent page the way the user's browser would after consent.
    void consent(ConsentPageCatcher &browser)
    {
        QVERIFY(browser.waitForUrl());
        talkToListener(browser.port(),
                       {"GET /?code=the-code&state=" + browser.item(u"state"_s).toLatin1() + " HTTP/1.1\r\n\r\n"});
    }

private Q_SLOTS:
    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
        m_fake = m_loopback->service();
        // Refresh grants get an access token only; any other grant gets both tokens.
        m_fake->addRoute("POST", tokenPath, [](const FakeRequest &request) {
            if (request.body.contains("grant_type=refresh_token")) {
                return FakeResponse::json(R"({"access_token":"refreshed-at","expires_in":3600})");
            }
            return FakeResponse::json(R"({"access_token":"new-at","refresh_token":"new-rt","expires_in":3600})");
        });
        m_fake->addRoute("GET", userInfoPath, FakeResponse::json(R"({"email":"signed.in@example.com"})"));
        // Reset before every test, so no value carries over from an earlier one.
        vantrelTcpAuthServerPort = 0;
    }
    void cleanup()
    {
        // Destroying the fixture also takes the service away, so m_fake is cleared rather than
        // left dangling.
        m_loopback.reset();
        m_fake = nullptr;
    }

    // The token is valid for an hour and the asked scope is held, so the account comes straight
    // from the store. No request reaches the service, no URL opens, and the indented planted bytes
    // stay as they were.
    void validStoredToken()
    {
        const auto account = makeAccount(u"valid@example.com"_s, inAnHour, {Account::calendarScopeUrl()});
        const QByteArray planted = plantAccount(u"key-valid"_s, *account);
        QVERIFY(!planted.isEmpty());
        ConsentPageCatcher browser;
        Outcome outcome;
        watch(manager->getAccount(u"key-valid"_s, u"secret"_s, u"valid@example.com"_s, {Account::calendarScopeUrl()}),
              outcome);
        QVERIFY(waitFor(outcome));
        QVERIFY(!outcome.hasError);
        QVERIFY(outcome.account);
        QCOMPARE(*outcome.account, *storedAccount(u"key-valid"_s, u"valid@example.com"_s));
        QCOMPARE(m_fake->requests().size(), 0);
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(rawAccountsEntry(u"key-valid"_s), planted); // nothing written
    }

    void expiredTokenRefreshed_data()
    {
        QTest::addColumn<QDateTime>("expiry");
        QTest::newRow("past") << anHourAgo;
        // An invalid expiry is treated like a past one.
        QTest::newRow("invalid") << QDateTime();
    }
    void expiredTokenRefreshed()
    {
        QFETCH(QDateTime, expiry);
        // The data tag goes into the key, so the two rows don't share an entry.
        const QString key = u"key-expired-"_s + QString::fromLatin1(QTest::currentDataTag());
        const QList<QUrl> scopes{Account::calendarScopeUrl(), Account::peopleScopeUrl()};
        QVERIFY(!plantAccount(key, *makeAccount(u"old@example.com"_s, expiry, scopes)).isEmpty());
        ConsentPageCatcher browser;
        Outcome outcome;
        // Only people is asked, and it is held. The refreshed account keeps both stored scopes and
        // the stored refresh token, because the refresh reply carries no refresh token.
        watch(manager->getAccount(key, u"secret"_s, u"old@example.com"_s, {Account::peopleScopeUrl()}), outcome);
        QVERIFY(waitFor(outcome));
        QVERIFY2(!outcome.hasError, qPrintable(outcome.errorText));
        QCOMPARE(outcome.account->accessToken(), u"refreshed-at"_s);
        QCOMPARE(outcome.account->refreshToken(), u"stored-rt"_s);
        QCOMPARE(outcome.account->scopes(), scopes);
        QCOMPARE(m_fake->requests().size(), 1);
        QVERIFY(m_fake->requests().first().body.contains("grant_type=refresh_token"));
        QVERIFY(browser.urls.isEmpty());

        const AccountPtr stored = storedAccount(key, u"old@example.com"_s);
        QCOMPARE(stored->accessToken(), u"refreshed-at"_s);
        QCOMPARE(stored->refreshToken(), u"stored-rt"_s);
        // The new expiry comes from expires_in 3600 in the refresh reply.
        QVERIFY(stored->expireDateTime() > QDateTime::currentDateTimeUtc());
    }

    // A scope the stored account lacks: its tokens are dropped and the user signs in again.
    void missingScopeSignsIn()
    {
        // The stored account holds calendar only; the call below also asks for tasks.
        QVERIFY(!plantAccount(u"key-scope"_s, *makeAccount(u"old@example.com"_s, inAnHour, {Account::calendarScopeUrl()}))
                     .isEmpty());
        ConsentPageCatcher browser;
        Outcome outcome;
        watch(manager->getAccount(u"key-scope"_s, u"secret"_s, u"old@example.com"_s,
                                  {Account::calendarScopeUrl(), Account::tasksScopeUrl()}),
              outcome);
        consent(browser);
        QVERIFY(waitFor(outcome));
        QVERIFY2(!outcome.hasError, qPrintable(outcome.errorText));
        // The consent URL asks for the requested scopes with the e-mail scope added last, and
        // login_hint carries the name that was asked for.
        const QList<QUrl> scopes{Account::calendarScopeUrl(), Account::tasksScopeUrl(),
                                 Account::accountInfoEmailScopeUrl()};
        QCOMPARE(browser.item(u"scope"_s), scopeText(scopes));
        QCOMPARE(browser.item(u"login_hint"_s), u"old@example.com"_s);
        QCOMPARE(m_fake->requests().size(), 2); // code exchange and user info, no refresh
        QVERIFY(m_fake->requests().first().body.contains("grant_type=authorization_code"));

        // Stored under the e-mail address the service reported, where the manager finds it.
        QCOMPARE(outcome.account->accountName(), signedInName);
        const AccountPtr stored = storedAccount(u"key-scope"_s, signedInName);
        QVERIFY(stored);
        QCOMPARE(stored->accessToken(), u"new-at"_s);
        QCOMPARE(stored->refreshToken(), u"new-rt"_s);
        QCOMPARE(stored->scopes(), scopes);

        // A second call under the signed-in name, asking for tasks only, is served from the store
        // with no request. This shows the stored scopes include tasks and the new token is valid.
        m_fake->clearRequests();
        Outcome again;
        watch(manager->getAccount(u"key-scope"_s, u"secret"_s, signedInName, {Account::tasksScopeUrl()}), again);
        QVERIFY(waitFor(again));
        QCOMPARE(again.account->accessToken(), u"new-at"_s);
        QCOMPARE(m_fake->requests().size(), 0);
    }

    void newAccount_data()
    {
        QTest::addColumn<bool>("consents");
        // false: no catcher is installed.
        QTest::addColumn<bool>("browser"); // false: none can be opened (offscreen, no URL handler)
        QTest::newRow("signed in") << true << true;
        QTest::newRow("denied") << false << true;
        QTest::newRow("no browser") << false << false;
    }
    void newAccount()
    {
        QFETCH(bool, consents);
        QFETCH(bool, browser);
        const QString key = u"key-new-"_s + QString::fromLatin1(QTest::currentDataTag());
        std::optional<ConsentPageCatcher> catcher;
        if (browser) {
            catcher.emplace();
        } else if (QGuiApplication::platformName() != "offscreen"_L1) {
            QSKIP("Only the offscreen platform is sure to open no browser");
        }
        Outcome outcome;
        watch(manager->getAccount(key, u"secret"_s, u"hint@example.com"_s, {Account::driveScopeUrl()}), outcome);
        if (catcher) {
            QVERIFY(catcher->waitForUrl());
            QCOMPARE(catcher->item(u"scope"_s),
                     scopeText({Account::driveScopeUrl(), Account::accountInfoEmailScopeUrl()}));
            // error=access_denied carries the refusal back through the listener, just as a code
            // carries consent.
            const QByteArray query = consents ? "code=c" : "error=access_denied";
            talkToListener(catcher->port(),
                           {"GET /?" + query + "&state=" + catcher->item(u"state"_s).toLatin1() + " HTTP/1.1\r\n\r\n"});
        }
        QVERIFY(waitFor(outcome));
        // Exactly one report, also on failure.
        QCOMPARE(outcome.reports, 1);
        if (consents) {
            QVERIFY(!outcome.hasError);
            QCOMPARE(outcome.account->accountName(), signedInName);
            QVERIFY(storedAccount(key, signedInName));
        } else {
            QVERIFY(outcome.hasError);
            // Refusal and a browser that never opened end with the same text, and nothing is
            // stored.
            QCOMPARE(outcome.errorText, u"Failed to authenticate additional scopes"_s);
            QVERIFY(!outcome.account);
            QCOMPARE(rawAccountsEntry(key), QByteArray()); // nothing stored
        }
    }

    void findAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QUrl>>("scopes");
        QTest::addColumn<bool>("found");
        const QList<QUrl> calendar{Account::calendarScopeUrl()};
        QTest::newRow("held") << u"find@example.com"_s << calendar << true;
        // Asking for no scopes finds the stored account; lacking any one asked scope means not
        // found, yet still without an error.
        QTest::newRow("nothing asked") << u"find@example.com"_s << QList<QUrl>{} << true;
        QTest::newRow("one lacking") << u"find@example.com"_s << QList<QUrl>{Account::calendarScopeUrl(), Account::tasksScopeUrl()}
                                     << false;
        QTest::newRow("not stored") << u"nobody@example.com"_s << calendar << false;
    }
    void findAccount()
    {
        QFETCH(QString, name);
        QFETCH(QList<QUrl>, scopes);
        QFETCH(bool, found);
        // Expired: finding looks at neither the expiry nor the network.
        const QByteArray planted =
            plantAccount(u"key-find"_s, *makeAccount(u"find@example.com"_s, anHourAgo, {Account::calendarScopeUrl()}));
        Outcome outcome;
        watch(manager->findAccount(u"key-find"_s, name, scopes), outcome);
        QVERIFY(waitFor(outcome));
        QVERIFY(!outcome.hasError);
        QCOMPARE(bool(outcome.account), found);
        if (found) {
            QCOMPARE(outcome.account->accessToken(), u"stored-at"_s);
        }
        QCOMPARE(m_fake->requests().size(), 0);
        // Finding writes nothing back, so the planted bytes are unchanged.
        QCOMPARE(rawAccountsEntry(u"key-find"_s), planted);
    }

    void removeScopes_data()
    {
        QTest::addColumn<QList<QUrl>>("removed");
        // Every row that leaves scopes also expects both tokens cleared and the expiry invalid,
        // even "none held", where no held scope is removed.
        QTest::addColumn<QList<QUrl>>("left"); // empty: the account is gone
        QTest::newRow("some") << QList<QUrl>{Account::calendarScopeUrl()} << QList<QUrl>{Account::tasksScopeUrl()};
        QTest::newRow("none held") << QList<QUrl>{Account::driveScopeUrl()}
                                   << QList<QUrl>{Account::calendarScopeUrl(), Account::tasksScopeUrl()};
        QTest::newRow("all") << QList<QUrl>{Account::tasksScopeUrl(), Account::calendarScopeUrl()} << QList<QUrl>{};
    }
    void removeScopes()
    {
        QFETCH(QList<QUrl>, removed);
        QFETCH(QList<QUrl>, left);
        const QList<QUrl> scopes{Account::calendarScopeUrl(), Account::tasksScopeUrl()};
        plantAccount(u"key-remove"_s, *makeAccount(u"rm@example.com"_s, inAnHour, scopes));
        // The warm-up findAccount below lets the manager open its store before removeScopes is
        // called.
        QVERIFY(openAndWait(*newStorage())); // so that the manager's store is surely open
        Outcome warmUp;
        watch(manager->findAccount(u"key-remove"_s, u"rm@example.com"_s, {}), warmUp);
        QVERIFY(waitFor(warmUp));

        // Nothing reports back from removeScopes, so the store is read right after the call.
        manager->removeScopes(u"key-remove"_s, u"rm@example.com"_s, removed);
        // The store was open: done inside the call.
        const AccountPtr stored = storedAccount(u"key-remove"_s, u"rm@example.com"_s);
        if (left.isEmpty()) {
            QVERIFY(!stored);
            return;
        }
        QVERIFY(stored);
        QCOMPARE(stored->scopes(), left);
        QCOMPARE(stored->accessToken(), QString());
        QCOMPARE(stored->refreshToken(), QString());
        QVERIFY(!stored->expireDateTime().isValid());
    }

    void refreshTokens()
    {
        Outcome absent;
        // No stored account yields no error and a null account, not a failure.
        watch(manager->refreshTokens(u"key-refresh"_s, u"secret"_s, u"nobody@example.com"_s), absent);
        QVERIFY(waitFor(absent));
        QVERIFY(!absent.hasError);
        QVERIFY(!absent.account);

        // A valid token is refreshed all the same.
        plantAccount(u"key-refresh"_s, *makeAccount(u"r@example.com"_s, inAnHour, {Account::calendarScopeUrl()}));
        Outcome refreshed;
        watch(manager->refreshTokens(u"key-refresh"_s, u"secret"_s, u"r@example.com"_s), refreshed);
        QVERIFY(waitFor(refreshed));
        QVERIFY(!refreshed.hasError);
        QCOMPARE(refreshed.account->accessToken(), u"refreshed-at"_s);
        QCOMPARE(storedAccount(u"key-refresh"_s, u"r@example.com"_s)->accessToken(), u"refreshed-at"_s);
    }

    // Every promise reports once, later than the call, and then goes.
    void promiseLifecycle()
    {
        // Stored with no scopes; the empty scope lists of the calls below ask for nothing more.
        plantAccount(u"key-life"_s, *makeAccount(u"life@example.com"_s, inAnHour, {}));
        // The refreshTokens call names an account that is not stored, so it reports an empty
        // result. Each QPointer turns null once its promise is deleted.
        QList<QPointer<AccountPromise>> promises{
            manager->getAccount(u"key-life"_s, u"s"_s, u"life@example.com"_s, {}),
            manager->findAccount(u"key-life"_s, u"life@example.com"_s, {}),
            manager->refreshTokens(u"key-life"_s, u"s"_s, u"other@example.com"_s),
        };
        QList<Outcome> outcomes(promises.size());
        for (int i = 0; i < promises.size(); ++i) {
            QCOMPARE(promises[i]->parent(), manager);
            watch(promises[i], outcomes[i]);
        }
        QTRY_VERIFY_WITH_TIMEOUT(promises[0].isNull() && promises[1].isNull() && promises[2].isNull(), 20000);
        for (const Outcome &outcome : std::as_const(outcomes)) {
            QCOMPARE(outcome.reports, 1);
        }

        // Also when the store is open already and nothing has to be fetched.
        AccountPromise *promise = manager->findAccount(u"key-life"_s, u"life@example.com"_s, {});
        // The spy is attached right after the call, and its count of zero shows finished() is not
        // emitted inside the call, even with the store already open.
        QSignalSpy finished(promise, &AccountPromise::finished);
        QCOMPARE(finished.size(), 0);
        QVERIFY(finished.wait());
    }

    void sharingOnePair()
    {
        // Pairs are told apart by key and name together. "key-share" with "twin" and "key-sharet"
        // with "win" join to the same text but must stay separate pairs.
        plantAccount(u"key-share"_s, *makeAccount(u"twin@example.com"_s, anHourAgo, {Account::calendarScopeUrl()}));
        plantAccount(u"key-sharet"_s, *makeAccount(u"win@example.com"_s, inAnHour, {}));
        // Same key and name, nothing more asked: one promise, one refresh.
        AccountPromise *first = manager->getAccount(u"key-share"_s, u"s"_s, u"twin@example.com"_s, {Account::calendarScopeUrl()});
        // A different secret, and no scopes asked, still share the first promise.
        AccountPromise *second = manager->getAccount(u"key-share"_s, u"other"_s, u"twin@example.com"_s, {});
        AccountPromise *third = manager->refreshTokens(u"key-share"_s, u"s"_s, u"twin@example.com"_s);
        QCOMPARE(second, first);
        QCOMPARE(third, first);
        // The same text joined, split differently: another pair, another promise.
        AccountPromise *shifted = manager->getAccount(u"key-sharet"_s, u"s"_s, u"win@example.com"_s, {});
        QVERIFY(shifted != first);
        Outcome shared, apart;
        watch(first, shared);
        watch(shifted, apart);
        QVERIFY(waitFor(shared));
        QVERIFY(waitFor(apart));
        QCOMPARE(shared.account->accountName(), u"twin@example.com"_s);
        QCOMPARE(shared.account->accessToken(), u"refreshed-at"_s);
        QCOMPARE(apart.account->accountName(), u"win@example.com"_s);
        QCOMPARE(m_fake->requests().size(), 1); // one refresh for the shared promise
    }

    // A call that asks for more than the unfinished one of its pair is served after it.
    void laterCallAskingForMore()
    {
        plantAccount(u"key-more"_s, *makeAccount(u"more@example.com"_s, anHourAgo, {Account::calendarScopeUrl()}));
        // The routes are replaced so that the refresh reply arrives 300 ms late, letting the
        // second call come in while the refresh is under way.
        m_fake->clearRoutes();
        m_fake->addRoute("POST", tokenPath, [](const FakeRequest &request) {
            if (request.body.contains("grant_type=refresh_token")) {
                return FakeResponse::json(R"({"access_token":"refreshed-at","expires_in":3600})").delayed(300);
            }
            return FakeResponse::json(R"({"access_token":"new-at","refresh_token":"new-rt","expires_in":3600})");
        });
        m_fake->addRoute("GET", userInfoPath, FakeResponse::json(R"({"email":"more@example.com"})"));
        ConsentPageCatcher browser;

        AccountPromise *first = manager->getAccount(u"key-more"_s, u"s"_s, u"more@example.com"_s, {Account::calendarScopeUrl()});
        Outcome refreshed, widened;
        watch(first, refreshed);
        QVERIFY(m_fake->waitForRequests(1)); // the refresh is under way
        AccountPromise *second = manager->getAccount(u"key-more"_s, u"s"_s, u"more@example.com"_s,
                                                     {Account::calendarScopeUrl(), Account::tasksScopeUrl()});
        QVERIFY(second != first);
        watch(second, widened);

        // The first call reports with calendar only, while the wider call has not reported yet.
        QVERIFY(waitFor(refreshed));
        QCOMPARE(refreshed.account->scopes(), QList<QUrl>{Account::calendarScopeUrl()});
        QCOMPARE(refreshed.account->accessToken(), u"refreshed-at"_s);
        QCOMPARE(widened.reports, 0);

        // Consent is given only after the first promise reported, so the sign-in belongs to the
        // wider call.
        consent(browser);
        QVERIFY(waitFor(widened));
        QVERIFY2(!widened.hasError, qPrintable(widened.errorText));
        QVERIFY(widened.account->scopes().contains(Account::tasksScopeUrl()));
        QCOMPARE(browser.item(u"scope"_s), scopeText({
                                               Account::calendarScopeUrl(),
                                               Account::tasksScopeUrl(),
                                               Account::accountInfoEmailScopeUrl(),
                                           }));
        QVERIFY(storedAccount(u"key-more"_s, u"more@example.com"_s)->scopes().contains(Account::tasksScopeUrl()));
    }

    // A getAccount() made while a refreshTokens() of its pair is unfinished is served after the
    // refresh, against the account the refresh stored.
    void getAccountBehindRefresh()
    {
        plantAccount(u"key-behind"_s, *makeAccount(u"behind@example.com"_s, anHourAgo, {Account::calendarScopeUrl()}));
        // A refresh and a getAccount for the same pair get separate promises, and the getAccount
        // waits behind the refresh.
        AccountPromise *refresh = manager->refreshTokens(u"key-behind"_s, u"s"_s, u"behind@example.com"_s);
        AccountPromise *waiting =
            manager->getAccount(u"key-behind"_s, u"s"_s, u"behind@example.com"_s, {Account::calendarScopeUrl()});
        QVERIFY(waiting != refresh);
        Outcome refreshed, served;
        watch(refresh, refreshed);
        watch(waiting, served);
        QVERIFY(waitFor(served));
        QCOMPARE(refreshed.reports, 1);
        QVERIFY(!served.hasError);
        QCOMPARE(served.account->accessToken(), u"refreshed-at"_s);
        QCOMPARE(m_fake->requests().size(), 1); // the refreshed token was valid for the waiting call
    }

    // A call made from a slot connected to finished() gets a promise of its own that reports,
    // also from the promise of a call that had waited behind another.
    void callFromFinishedSlot_data()
    {
        QTest::addColumn<bool>("refresh"); // the call made from the slot
        QTest::newRow("getAccount") << false;
        QTest::newRow("refreshTokens") << true;
    }
    void callFromFinishedSlot()
    {
        QFETCH(bool, refresh);
        const QString key = u"key-reenter-"_s + QString::fromLatin1(QTest::currentDataTag());
        const QString name = u"reenter@example.com"_s;
        plantAccount(key, *makeAccount(name, inAnHour, {Account::calendarScopeUrl()}));
        // Makes the call the row asks for on the same pair, from inside a slot connected to
        // finished().
        const auto callAgain = [&]() {
            return refresh ? manager->refreshTokens(key, u"s"_s, name)
                           : manager->getAccount(key, u"s"_s, name, {Account::calendarScopeUrl()});
        };

        // The refresh comes first and the getAccount waits behind it, so the second slot runs on a
        // promise that had been held back.
        AccountPromise *first = manager->refreshTokens(key, u"s"_s, name);
        AccountPromise *second = manager->getAccount(key, u"s"_s, name, {Account::calendarScopeUrl()});
        QVERIFY(second != first);
        const std::array<AccountPromise *, 2> finishing{first, second};
        std::array<AccountPromise *, 2> again{};
        std::array<Outcome, 2> outcomes;
        // Destroying this object at the end of the function disconnects the slots below.
        QObject context; // the slots go with this function
        for (int i = 0; i < 2; ++i) {
            QObject::connect(finishing[i], &AccountPromise::finished, &context, [&, i](AccountPromise *self) {
                again[i] = callAgain();
                // Watching only when a different promise came back keeps the slot off the promise
                // that is finishing; the loop below then requires that promise to differ.
                if (again[i] != self) {
                    watch(again[i], outcomes[i]);
                }
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(again[0] && again[1], 20000);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(again[i] != finishing[i]);
            QVERIFY(waitFor(outcomes[i]));
            QVERIFY(!outcomes[i].hasError);
            QCOMPARE(outcomes[i].account->accountName(), name);
        }
    }
};

QTEST_MAIN(AccountManagerTest)
#include "tst_accountmanager.moc"
