// The secret-store layer on a real Secret Service (run through with-keyring.sh).
#include "secretstoreschema.h"
#include <vantrel/vaultrix/wallet.h>

#include <QSignalSpy>
#include <QTest>

#include <libsecret/secret.h>

#include <csignal>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Vaultrix::Wallet;
using VantrelTest::secretStoreSchema;

using StringMap = QMap<QString, QString>;

namespace {

// Deletes the wallet through its pointer, giving the tests one owning handle type.
struct WalletDeleter {
    void operator()(Wallet *wallet) const { delete wallet; }
};
using WalletHandle = std::unique_ptr<Wallet, WalletDeleter>;

// A fresh handle on the network store, opened, with @p folder created and selected.
WalletHandle openedWallet(const QString &folder = QString())
{
    // Asynchronous opening returns a handle at once and reports success later through
    // walletOpened.
    WalletHandle wallet(Wallet::openWallet(Wallet::networkStoreName(), 0, Wallet::Asynchronous));
    if (!wallet) {
        // A null handle is passed on as is, so callers only have to check one pointer.
        return wallet;
    }
    QSignalSpy opened(wallet.get(), &Wallet::walletOpened);
    // Waits up to 20 seconds; a timeout and a reported failure both turn into a null handle.
    if (!opened.wait(20000) || !opened.first().first().toBool()) {
        return nullptr;
    }
    // createFolder also succeeds for a folder that already exists (see folders()), so repeated
    // runs can reuse one folder name.
    if (!folder.isEmpty() && (!wallet->createFolder(folder) || !wallet->selectFolder(folder))) {
        return nullptr;
    }
    return wallet;
}

// What another client of the secret service finds under the layer's attributes.
QByteArray lookUpDirectly(const char *folder, const char *key)
{
    // Looks the item up by the same attributes the layer stores under: folder, key and type "map".
    GError *error = nullptr;
    gchar *text = secret_password_lookup_sync(secretStoreSchema(), nullptr, &error, "folder", folder, "key", key,
                                              "type", "map", nullptr);
    // The error is dropped, so both a failed lookup and a missing item give an empty result.
    g_clear_error(&error);
    QByteArray result = text ? QByteArray(text) : QByteArray();
    // The string returned by libsecret must be freed with its own free routine.
    secret_password_free(text);
    return result;
}

} // namespace

class WalletTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openingReportsLater()
    {
        // Before any handle is opened the network store does not count as open.
        QVERIFY(!Wallet::isOpen(Wallet::networkStoreName()));
        WalletHandle wallet(Wallet::openWallet(Wallet::networkStoreName(), 0, Wallet::Asynchronous));
        QVERIFY(wallet);
        QSignalSpy opened(wallet.get(), &Wallet::walletOpened);
        // Nothing is reported synchronously: right after openWallet the signal has not fired.
        QCOMPARE(opened.count(), 0);
        QVERIFY(!Wallet::isOpen(Wallet::networkStoreName()));
        QVERIFY(opened.wait(20000));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toBool(), true);
        QVERIFY(Wallet::isOpen(Wallet::networkStoreName()));
        QVERIFY(!Wallet::isOpen(u"no such store"_s));
        // A second short wait times out, showing walletOpened is emitted once per handle.
        QVERIFY(!opened.wait(200)); // once only

        // Deleting the only handle makes the store count as closed again.
        wallet.reset();
        QVERIFY(!Wallet::isOpen(Wallet::networkStoreName()));
    }

    void unknownStoreFailsToOpen()
    {
        // An unknown collection name still gives a handle; the failure arrives through
        // walletOpened(false).
        WalletHandle wallet(Wallet::openWallet(u"vantrel-no-such-collection"_s, 0, Wallet::Asynchronous));
        QVERIFY(wallet);
        QSignalSpy opened(wallet.get(), &Wallet::walletOpened);
        QVERIFY(opened.wait(20000));
        QCOMPARE(opened.first().first().toBool(), false);
        QVERIFY(!Wallet::isOpen(u"vantrel-no-such-collection"_s));
        StringMap map;
        QVERIFY(wallet->readMapEntry(u"k"_s, map) != 0);
        QVERIFY(!wallet->createFolder(u"F"_s));
    }

    void folders()
    {
        WalletHandle wallet = openedWallet();
        QVERIFY(wallet);
        QCOMPARE(wallet->currentFolder(), QString());
        StringMap map;
        // With no folder selected, both reading and writing an entry are refused with a nonzero
        // code.
        QVERIFY(wallet->readMapEntry(u"k"_s, map) != 0); // no folder selected
        QVERIFY(wallet->writeMapEntry(u"k"_s, {{u"a"_s, u"b"_s}}) != 0);

        QVERIFY(!wallet->folderExists(u"Folder"_s));
        QVERIFY(!wallet->selectFolder(u"Folder"_s));
        QCOMPARE(wallet->currentFolder(), QString());
        QVERIFY(wallet->createFolder(u"Folder"_s));
        // Creating the same folder twice succeeds both times.
        QVERIFY(wallet->createFolder(u"Folder"_s));
        QVERIFY(wallet->folderExists(u"Folder"_s));
        QVERIFY(wallet->selectFolder(u"Folder"_s));
        QCOMPARE(wallet->currentFolder(), u"Folder"_s);

        // Kept by the secret service, not by the handle.
        wallet.reset();
        WalletHandle again = openedWallet();
        QVERIFY(again);
        QVERIFY(again->folderExists(u"Folder"_s));
        // Folder names are compared case-sensitively: "folder" is not "Folder".
        QVERIFY(!again->folderExists(u"folder"_s));
    }

    void mapRoundTrip_data()
    {
        QTest::addColumn<StringMap>("map");
        QTest::newRow("empty") << StringMap();
        QTest::newRow("one") << StringMap{{u"name"_s, u"value"_s}};
        // Covers JSON-like text with escaped quotes, characters outside the basic plane, control
        // characters, and an empty key with an empty value.
        QTest::newRow("json and unicode") << StringMap{{u"a@example.com"_s, u"{\"x\":\"\\\"q\\\"\"}"_s},
                                                       {u"Zo\u00eb \U0001F511"_s, u"\u65e5\u672c\n\ttab"_s},
                                                       {QString(), QString()}};
        // One value of 100000 characters.
        QTest::newRow("large") << StringMap{{u"big"_s, QString(100000, u'x')}};
    }
    void mapRoundTrip()
    {
        QFETCH(StringMap, map);
        // The data tag is used as the key, so each row writes its own entry in the shared "Maps"
        // folder.
        const QString key = QString::fromLatin1(QTest::currentDataTag());
        {
            // The inner scope closes the writing handle, so the read below goes through a fresh
            // handle and the secret service.
            WalletHandle wallet = openedWallet(u"Maps"_s);
            QVERIFY(wallet);
            QCOMPARE(wallet->writeMapEntry(key, map), 0);
        }
        WalletHandle wallet = openedWallet(u"Maps"_s);
        QVERIFY(wallet);
        // The map to read into is filled first, showing that a read replaces its contents instead
        // of merging into them.
        StringMap read{{u"left over"_s, u"x"_s}};
        QCOMPARE(wallet->readMapEntry(key, read), 0);
        QCOMPARE(read, map);
    }

    void entriesAreSeparate()
    {
        WalletHandle wallet = openedWallet(u"One"_s);
        QVERIFY(wallet);
        QCOMPARE(wallet->writeMapEntry(u"key"_s, {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}), 0);
        QCOMPARE(wallet->writeMapEntry(u"key2"_s, {{u"a"_s, u"other"_s}}), 0);
        QVERIFY(wallet->createFolder(u"Two"_s));
        QVERIFY(wallet->selectFolder(u"Two"_s));
        QCOMPARE(wallet->writeMapEntry(u"key"_s, {{u"c"_s, u"3"_s}}), 0);

        StringMap map;
        QCOMPARE(wallet->readMapEntry(u"key2"_s, map), 0);
        // A key absent from the selected folder reads back as 0 with an empty map: absence is not
        // an error.
        QVERIFY(map.isEmpty()); // key2 lives in folder One only
        QCOMPARE(wallet->readMapEntry(u"key"_s, map), 0);
        QCOMPARE(map, (StringMap{{u"c"_s, u"3"_s}}));

        QVERIFY(wallet->selectFolder(u"One"_s));
        QCOMPARE(wallet->readMapEntry(u"key"_s, map), 0);
        QCOMPARE(map, (StringMap{{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}));
        QCOMPARE(wallet->readMapEntry(u"key2"_s, map), 0);
        QCOMPARE(map, (StringMap{{u"a"_s, u"other"_s}}));

        // A write replaces the whole map.
        QCOMPARE(wallet->writeMapEntry(u"key"_s, {{u"b"_s, u"two"_s}}), 0);
        QCOMPARE(wallet->readMapEntry(u"key"_s, map), 0);
        QCOMPARE(map, (StringMap{{u"b"_s, u"two"_s}}));
        // Another client of the service sees the stored map as JSON object text under the layer's
        // attributes.
        QCOMPARE(lookUpDirectly("One", "key"), QByteArray(R"({"b":"two"})"));
    }

    void unreadableEntry()
    {
        GError *error = nullptr;
        // Plants items with the layer's schema and attributes: one whose text is not JSON, and one
        // whose value is a number rather than a string.
        QVERIFY(secret_password_store_sync(secretStoreSchema(), SECRET_COLLECTION_DEFAULT, "planted", "not a map",
                                           nullptr, &error, "folder", "One", "key", "broken", "type", "map", nullptr));
        QVERIFY(secret_password_store_sync(secretStoreSchema(), SECRET_COLLECTION_DEFAULT, "planted", R"({"a":1})",
                                           nullptr, &error, "folder", "One", "key", "number", "type", "map",
                                           nullptr));
        g_clear_error(&error);
        WalletHandle wallet = openedWallet(u"One"_s);
        QVERIFY(wallet);
        // The map starts non-empty so a failed read can be seen not to be treated as an empty
        // entry.
        StringMap map{{u"x"_s, u"y"_s}};
        // Both planted entries must fail to read, the non-JSON one and the one with a non-string
        // value.
        QVERIFY(wallet->readMapEntry(u"broken"_s, map) != 0);
        QVERIFY(wallet->readMapEntry(u"number"_s, map) != 0);
    }

    // Closed from outside, in its own run (it ends this run's store): locked by another client,
    // or the secret service gone. The handle then counts as closed and refuses entry calls.
    void closedFromOutside()
    {
        // The variable picks the kind of closing: "lock" locks the default collection, anything
        // else stops the keyring daemon.
        const QByteArray how = qgetenv("VAULTRIX_TEST_CLOSE");
        if (how.isEmpty()) {
            QSKIP("runs in its own test registration");
        }
        WalletHandle wallet = openedWallet(u"One"_s);
        QVERIFY(wallet);
        QCOMPARE(wallet->writeMapEntry(u"key"_s, {{u"a"_s, u"1"_s}}), 0);

        if (how == "lock") {
            GError *error = nullptr;
            // Gets the service and the collection behind the default alias, and locks it as
            // another client would.
            SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
            QVERIFY(service);
            SecretCollection *collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                                            SECRET_COLLECTION_NONE, nullptr, &error);
            QVERIFY(collection);
            GList *objects = g_list_append(nullptr, collection);
            // The lock call is expected to report exactly one object locked.
            QCOMPARE(secret_service_lock_sync(service, objects, nullptr, nullptr, &error), 1);
            g_list_free(objects);
            g_object_unref(collection);
            g_object_unref(service);
            g_clear_error(&error);
        } else {
            // The daemon's process id is expected in the environment set up by with-keyring.sh.
            const int pid = qEnvironmentVariableIntValue("VANTREL_KEYRING_DAEMON_PID");
            QVERIFY2(pid > 0, "run through with-keyring.sh");
            QCOMPARE(::kill(pid, SIGTERM), 0);
        }

        // Polls for up to 10 seconds, since the handle only notices the outside closing after the
        // fact.
        QTRY_VERIFY_WITH_TIMEOUT(!Wallet::isOpen(Wallet::networkStoreName()), 10000);
        StringMap map;
        QVERIFY(wallet->readMapEntry(u"key"_s, map) != 0);
        QVERIFY(wallet->writeMapEntry(u"key"_s, map) != 0);
        // On a closed store even folderExists answers false for a folder that was there.
        QVERIFY(!wallet->folderExists(u"One"_s));

        // Opening again reports, once, without hanging: a locked store needs an unlock prompt,
        // which nobody answers here.
        WalletHandle again(Wallet::openWallet(Wallet::networkStoreName(), 0, Wallet::Asynchronous));
        // openWallet may return null here; the signal is only checked when a handle came back.
        if (again) {
            QSignalSpy opened(again.get(), &Wallet::walletOpened);
            // Up to 60 seconds, since the failed open may take long to be reported.
            QVERIFY(opened.wait(60000));
            QCOMPARE(opened.count(), 1);
            QCOMPARE(opened.first().first().toBool(), false);
        }
    }
};

QTEST_GUILESS_MAIN(WalletTest)
#include "tst_wallet.moc"
