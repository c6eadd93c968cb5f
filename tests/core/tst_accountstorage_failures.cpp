// Account storage failures a real secret service cannot be made to produce, on an in-memory store.
#include <vantrel/core/accountstorage.h>
#include "logcapture.h"
#include "memorywalletbackend.h"
#include "storagetesthelpers.h"

#include <QTest>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;
using VantrelTest::LogCapture;
using VantrelTest::MemoryStore;
using VantrelTest::newStorage;
using VantrelTest::openAndWait;

namespace {

// Fixed tokens and a single scope, since these tests only care whether the store accepts or keeps
// the entry.
AccountPtr makeAccount(const QString &name)
{
    return AccountPtr::create(name, u"access"_s, u"refresh"_s, QList<QUrl>{Account::calendarScopeUrl()});
}

} // namespace

class AccountStorageFailuresTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<MemoryStore> store;

private Q_SLOTS:
    // A fresh MemoryStore is installed for each test function and each data row, so flags and
    // counters such as opens start from zero.
    void init() { store = VantrelTest::installMemoryStore(); }
    void cleanup() { VantrelTest::uninstallMemoryStore(); }

    void refusedOpen()
    {
        store->refuse = true;
        auto storage = newStorage();
        LogCapture log;
        QList<bool> outcome;
        storage->openStore([&](bool ok) { outcome.append(ok); });
        // A refused open reports false inside the openStore call itself, without waiting for
        // events.
        QCOMPARE(outcome, QList<bool>{false}); // at once
        QCOMPARE(log.warnings(), QStringList{u"Vaultrix: failed to open wallet (maybe it's disabled?"_s});
        QVERIFY(!storage->isStoreOpen());
    }

    void failedOpen()
    {
        store->failOpen = true;
        auto storage = newStorage();
        LogCapture log;
        QList<bool> first, second;
        storage->openStore([&](bool ok) { first.append(ok); });
        storage->openStore([&](bool ok) { second.append(ok); });
        // With failOpen the open is begun but fails later, so neither callback has run yet.
        QVERIFY(first.isEmpty() && second.isEmpty());
        QTRY_COMPARE(first.size() + second.size(), 2);
        QCOMPARE(first, QList<bool>{false});
        QCOMPARE(second, QList<bool>{false});
        QCOMPARE(log.warnings(), (QStringList{u"Vaultrix: failed to open"_s, u"Vaultrix: failed to open"_s}));
        QVERIFY(!storage->isStoreOpen());

        // The failed handle is gone; the next call opens afresh.
        store->failOpen = false;
        QVERIFY(openAndWait(*storage));
        // opens is 2: the failed attempt and this new one. The two pending callbacks above
        // therefore shared one attempt.
        QCOMPARE(store->opens, 2);
    }

    void folderCannotBeCreated()
    {
        store->failCreateFolder = true;
        auto storage = newStorage();
        LogCapture log;
        // The store opens, but the storage still reports failure when its folder cannot be
        // created.
        QVERIFY(!openAndWait(*storage));
        QCOMPARE(log.warnings(), QStringList{u"Vaultrix: failed to create a new folder"_s});
    }

    // Failing saves and deletes log one warning each. A load whose read fails logs nothing and
    // just returns null.
    void failingReadsAndWrites_data()
    {
        QTest::addColumn<bool>("failReads");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("warnings");
        const QString readFailed = u"Vaultrix: failed to read accounts map"_s;
        const QString writeFailed = u"Vaultrix: failed to write accounts map"_s;
        QTest::newRow("save, read fails") << true << u"save"_s << QStringList{readFailed};
        QTest::newRow("save, write fails") << false << u"save"_s << QStringList{writeFailed};
        QTest::newRow("delete, read fails") << true << u"delete"_s << QStringList{readFailed};
        QTest::newRow("delete, write fails") << false << u"delete"_s << QStringList{writeFailed};
        QTest::newRow("load, read fails") << true << u"load"_s << QStringList{};
    }
    void failingReadsAndWrites()
    {
        QFETCH(bool, failReads);
        QFETCH(QString, operation);
        QFETCH(QStringList, warnings);
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        QVERIFY(storage->saveAccount(u"key"_s, makeAccount(u"a@example.com"_s)));
        // Snapshot taken after the setup save, so the comparison at the end shows the failing
        // operation changed nothing in the store.
        const auto before = store->folders;
        (failReads ? store->failReads : store->failWrites) = true;

        LogCapture log;
        if (operation == "save"_L1) {
            QVERIFY(!storage->saveAccount(u"key"_s, makeAccount(u"b@example.com"_s)));
        } else if (operation == "delete"_L1) {
            storage->deleteAccount(u"key"_s, u"a@example.com"_s);
        } else {
            QVERIFY(!storage->loadAccount(u"key"_s, u"a@example.com"_s));
        }
        QCOMPARE(log.warnings(), warnings);
        QCOMPARE(store->folders, before);
    }

    void closedFromOutside()
    {
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        QVERIFY(storage->saveAccount(u"key"_s, makeAccount(u"a@example.com"_s)));
        // Simulates the store being closed by someone else. isStoreOpen reflects this at once,
        // without any call into the storage.
        store->closed = true;
        QVERIFY(!storage->isStoreOpen());
        LogCapture log;
        QVERIFY(!storage->loadAccount(u"key"_s, u"a@example.com"_s));
        QCOMPARE(log.warnings(), QStringList{u"Trying to get an account from a closed wallet!"_s});

        // The stale handle is dropped and a new open begins.
        bool called = false;
        // The stale handle is dropped, so openStore starts a new open and does not answer inside
        // the call.
        storage->openStore([&](bool ok) { called = ok; });
        QVERIFY(!called);
        QTRY_VERIFY(called);
        QCOMPARE(store->opens, 2);
        // After reopening, the account saved before the close loads again.
        QVERIFY(storage->loadAccount(u"key"_s, u"a@example.com"_s));
    }

    void factoryMakesClosedStorage()
    {
        QVERIFY(AccountStorageFactory::instance());
        // instance() returns the factory held in sFactory.
        QCOMPARE(AccountStorageFactory::instance(), AccountStorageFactory::sFactory);
        auto storage = newStorage();
        QVERIFY(!storage->isStoreOpen());
        // newStorage builds a storage without opening anything; the store has not seen a single
        // open.
        QCOMPARE(store->opens, 0);
    }
};

QTEST_GUILESS_MAIN(AccountStorageFailuresTest)
#include "tst_accountstorage_failures.moc"
