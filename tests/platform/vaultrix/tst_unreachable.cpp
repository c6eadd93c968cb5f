// No secret service to reach: opening fails cleanly, never falling back to anything else.
#include <vantrel/vaultrix/wallet.h>

#include <QSignalSpy>
#include <QTest>

using Vaultrix::Wallet;

class UnreachableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs first: GLib keeps the session bus connection once one is made.
    void noSessionBus()
    {
        // Both variables are saved so they can be restored at the end and later slots see the
        // registration's values.
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // With no bus address and a runtime directory that cannot exist, there is no place left to
        // find a session bus.
        qputenv("XDG_RUNTIME_DIR", QByteArray("/nonexistent-vantrel-runtime"));
        // With no bus at all, openWallet is expected to return null right away instead of a handle
        // that reports later.
        QVERIFY(!Wallet::openWallet(Wallet::networkStoreName(), 0, Wallet::Asynchronous));
        QVERIFY(!Wallet::isOpen(Wallet::networkStoreName()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }

    void busNotAnswering()
    {
        // The bus address comes from the test registration; the check fails with the message if it
        // is missing.
        QVERIFY2(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(QLatin1String("no-such-bus")),
                 "the test registration points the bus address nowhere");
        // A bus address that exists but answers nothing still gives a handle, and the result is
        // reported later by signal.
        std::unique_ptr<Wallet> wallet(Wallet::openWallet(Wallet::networkStoreName(), 0, Wallet::Asynchronous));
        QVERIFY(wallet);
        QSignalSpy opened(wallet.get(), &Wallet::walletOpened);
        QCOMPARE(opened.count(), 0);
        // The wait allows up to 30 seconds for the failed open to be reported.
        QVERIFY(opened.wait(30000));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toBool(), false);
        QVERIFY(!Wallet::isOpen(Wallet::networkStoreName()));
        QMap<QString, QString> map;
        // After a failed open, entry calls are refused: reading returns nonzero and creating a
        // folder returns false.
        QVERIFY(wallet->readMapEntry(QStringLiteral("key"), map) != 0);
        QVERIFY(!wallet->createFolder(QStringLiteral("folder")));
    }
};

QTEST_GUILESS_MAIN(UnreachableTest)
#include "tst_unreachable.moc"
