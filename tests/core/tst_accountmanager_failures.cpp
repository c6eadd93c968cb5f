// Account manager failures only an in-memory store can produce: a store that cannot be opened,
// and a store that refuses to keep new tokens.
#include <vantrel/core/accountmanager.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "logcapture.h"
#include "loopbackfixture.h"
#include "memorywalletbackend.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {
// reports counts finished emissions, so a test can prove a promise finished exactly once.
// errorText and account keep the values from the latest emission.
struct Outcome {
    int reports = 0;
    QString errorText;
    AccountPtr account;
};
// The promise itself is the connection's context, so the connection goes away with the promise.
// outcome is captured by reference and must still exist when finished is emitted.
void watch(AccountPromise *promise, Outcome &outcome)
{
    QObject::connect(promise, &AccountPromise::finished, promise, [&outcome](AccountPromise *self) {
        ++outcome.reports;
        outcome.errorText = self->errorText();
        outcome.account = self->account();
    });
}
} // namespace

class AccountManagerFailuresTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<MemoryStore> store = installMemoryStore();
    // Members initialise in declaration order, so the memory store is installed before the manager
    // instance is fetched.
    AccountManager *manager = AccountManager::instance();

private Q_SLOTS:
    // Runs first: the manager keeps its store once it has opened.
    void storeCannotBeOpened()
    {
        // A refused store declines to open. The flag is cleared at the end so the next slot finds
        // a store that opens.
        store->refuse = true;
        QList<Outcome> outcomes(3);
        watch(manager->getAccount(u"key"_s, u"s"_s, u"a@example.com"_s, {}), outcomes[0]);
        watch(manager->refreshTokens(u"key"_s, u"s"_s, u"b@example.com"_s), outcomes[1]);
        watch(manager->findAccount(u"key"_s, u"a@example.com"_s, {}), outcomes[2]);
        // removeScopes gives nothing to watch. Its only trace would be a write, which the writes
        // check below rules out.
        manager->removeScopes(u"key"_s, u"a@example.com"_s, {Account::calendarScopeUrl()}); // silently nothing
        // Processes events until each of the three promises has reported at least once. The loop
        // then checks that none reported twice.
        QTRY_VERIFY(outcomes[0].reports && outcomes[1].reports && outcomes[2].reports);
        for (const Outcome &outcome : std::as_const(outcomes)) {
            QCOMPARE(outcome.reports, 1);
            QCOMPARE(outcome.errorText, u"Failed to open account store"_s);
            QVERIFY(!outcome.account);
        }
        // Zero writes shows that none of the four calls, removeScopes included, reached the
        // store's contents.
        QCOMPARE(store->writes, 0);
        store->refuse = false;
    }

    // Refreshed tokens the store will not keep: said so, with the account still usable.
    void failedSaveIsReported()
    {
        // The fake token route gives the refresh its reply. The account's access token ends up as
        // fresh, taken from this reply.
        LoopbackFixture loopback;
        QVERIFY(loopback.isListening());
        FakeService &fake = *loopback.service();
        fake.addRoute("POST", u"/o/oauth2/token"_s, FakeResponse::json(R"({"access_token":"fresh","expires_in":3600})"));
        const QJsonObject accounts{
            {u"a@example.com"_s,
             u"{\"name\":\"a@example.com\",\"accessToken\":\"old\",\"refreshToken\":\"rt\",\"scopes\":[]}"_s},
        };
        // Plants the accounts map under folder LibVantrel and key "key" as compact JSON. It maps
        // the account name to the account's own JSON text, with access token old and refresh token
        // rt.
        store->folders[u"LibVantrel"_s][u"key"_s] = QJsonDocument(accounts).toJson(QJsonDocument::Compact);
        // Only writes fail, so the planted account can still be read but the refreshed tokens
        // cannot be saved.
        store->failWrites = true;

        LogCapture log;
        Outcome outcome;
        watch(manager->getAccount(u"key"_s, u"s"_s, u"a@example.com"_s, {}), outcome);
        // Waits up to 10 seconds for the single report, since the refresh goes over the loopback
        // network.
        QTRY_COMPARE_WITH_TIMEOUT(outcome.reports, 1, 10000);
        QCOMPARE(outcome.errorText, u"Failed to store account"_s);
        // The error text is set, yet the account still comes back, carrying the new token from the
        // reply.
        QVERIFY(outcome.account);
        QCOMPARE(outcome.account->accessToken(), u"fresh"_s);
        // Exactly two warnings, in this order: first the store layer's write failure, then the
        // manager naming the account.
        QCOMPARE(log.warnings(), (QStringList{
                                     u"Vaultrix: failed to write accounts map"_s,
                                     u"Failed to store account \"a@example.com\""_s,
                                 }));
    }
};

QTEST_GUILESS_MAIN(AccountManagerFailuresTest)
#include "tst_accountmanager_failures.moc"
