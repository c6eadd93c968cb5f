// Account storage on a real secret store (run through with-keyring.sh).
#include "core/account_p.h"
#include <vantrel/core/accountstorage.h>
#include "keyringhelpers.h"
#include "logcapture.h"
#include "storagetesthelpers.h"
#include <vantrel/vaultrix/wallet.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>


using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;
using VantrelTest::LogCapture;
using VantrelTest::newStorage;
using VantrelTest::openAndWait;

namespace {

// The folder the storage keeps its maps in; storedMap selects the same folder to read them raw.
const QString folder = u"LibVantrel"_s;

// The raw map stored for @p apiKey, read through the secret-store layer itself.
QMap<QString, QString> storedMap(const QString &apiKey)
{
    // Opens the network store asynchronously and waits up to 20 seconds for a successful
    // walletOpened. The unique_ptr deletes the wallet handle on return.
    std::unique_ptr<Vaultrix::Wallet> wallet(
        Vaultrix::Wallet::openWallet(Vaultrix::Wallet::networkStoreName(), 0, Vaultrix::Wallet::Asynchronous));
    QMap<QString, QString> map;
    bool opened = false;
    QObject::connect(wallet.get(), &Vaultrix::Wallet::walletOpened, [&](bool ok) { opened = ok; });
    // A timeout, a missing folder or a nonzero readMapEntry result only logs a warning. The
    // possibly empty map is still returned, so the caller's comparison fails instead of the test
    // stopping here.
    if (!QTest::qWaitFor([&] { return opened; }, 20000) || !wallet->selectFolder(folder)
        || wallet->readMapEntry(apiKey, map) != 0) {
        qWarning("could not read the stored map");
    }
    return map;
}

// The refresh token is derived from the access token: token a1 gives refresh-a1. The expiry is in
// whole UTC seconds, so it survives storage unchanged, unlike the milliseconds dropped in
// roundTrip.
AccountPtr makeAccount(const QString &name, const QString &token)
{
    auto account = AccountPtr::create(name, token, u"refresh-"_s + token,
                                      QList<QUrl>{Account::calendarScopeUrl(), Account::accountInfoEmailScopeUrl()});
    account->setExpireDateTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC));
    return account;
}

} // namespace

class AccountStorageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two opens requested while the first is still pending. Neither callback runs inside its call,
    // and each runs exactly once with true when the one open completes.
    void openingTwiceWhileOpening()
    {
        auto storage = newStorage();
        QVERIFY(!storage->isStoreOpen());
        QList<bool> first, second;
        storage->openStore([&](bool ok) { first.append(ok); });
        storage->openStore([&](bool ok) { second.append(ok); });
        QVERIFY(first.isEmpty() && second.isEmpty());
        QVERIFY(!storage->isStoreOpen());
        QTRY_COMPARE_WITH_TIMEOUT(first.size() + second.size(), 2, 20000);
        QCOMPARE(first, QList<bool>{true});
        QCOMPARE(second, QList<bool>{true});
        QVERIFY(storage->isStoreOpen());

        // Already open: answered inside the call.
        QList<bool> third;
        // Once the store is open, the callback runs inside the call itself.
        storage->openStore([&](bool ok) { third.append(ok); });
        QCOMPARE(third, QList<bool>{true});
        // The short wait lets any stray second callback arrive. The total staying at 3 proves no
        // callback ran twice.
        QTest::qWait(50);
        QCOMPARE(first.size() + second.size() + third.size(), 3);
    }

    // Another storage of the process holding the store open does not make ours open early.
    void openingBesideAnOpenStorage()
    {
        // This storage stays open for the whole test, so the store is already open in this process
        // when other asks.
        auto open = newStorage();
        QVERIFY(openAndWait(*open));
        auto other = newStorage();
        bool called = false;
        other->openStore([&](bool) { called = true; });
        QVERIFY(!called);
        QVERIFY(!other->isStoreOpen());
        QTRY_VERIFY_WITH_TIMEOUT(called, 20000);
        QVERIFY(other->isStoreOpen());
    }

    // Rows cover a UTC expiry with milliseconds, local time, and a fixed offset of -5 * 3600 =
    // -18000 seconds. Further rows cover empty tokens with an invalid expiry, and non-ASCII text
    // with a scope holding a space and encoded characters. The last row also lists the drive scope
    // twice, so duplicates must survive the round trip in order.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<QDateTime>("expiry");
        QTest::addColumn<QList<QUrl>>("scopes");

        QTest::newRow("full") << u"user@example.com"_s << u"ya29.access"_s << u"1//refresh"_s
                              << QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5, 678), Qt::UTC)
                              << QList<QUrl>{Account::calendarScopeUrl(), Account::peopleScopeUrl(),
                                             Account::accountInfoEmailScopeUrl()};
        QTest::newRow("local expiry") << u"local@example.com"_s << u"a"_s << u"r"_s
                                      << QDateTime(QDate(2029, 7, 1), QTime(12, 0), Qt::LocalTime)
                                      << QList<QUrl>{Account::mailScopeUrl()};
        QTest::newRow("offset expiry") << u"offset@example.com"_s << u"a"_s << u"r"_s
                                       << QDateTime(QDate(2029, 12, 1), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600)
                                       << QList<QUrl>{};
        QTest::newRow("no tokens, invalid expiry") << u"new@example.com"_s << QString() << QString() << QDateTime()
                                                   << QList<QUrl>{Account::tasksScopeUrl()};
        QTest::newRow("encoded scope and unicode") << u"J\u00fcrgen <j@example.com>"_s << u"t\u00f6ken \"q\""_s
                                                   << u"r\n"_s << QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC)
                                                   << QList<QUrl>{QUrl(u"https://example.com/a b?q=\u00e9&x=%2F"_s),
                                                                  Account::driveScopeUrl(), Account::driveScopeUrl()};
    }
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessToken);
        QFETCH(QString, refreshToken);
        QFETCH(QDateTime, expiry);
        QFETCH(QList<QUrl>, scopes);

        auto account = AccountPtr::create(name, accessToken, refreshToken);
        account->setScopes(scopes);
        account->setExpireDateTime(expiry);
        // setScopes marks the scopes as changed. A freshly loaded account must not carry that
        // mark, as checked at the end.
        QVERIFY(accountScopesChanged(*account));
        {
            auto storage = newStorage();
            QVERIFY(openAndWait(*storage));
            QVERIFY(storage->saveAccount(u"round-trip-key"_s, account));
        }
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        const AccountPtr loaded = storage->loadAccount(u"round-trip-key"_s, name);
        QVERIFY(loaded);
        QCOMPARE(loaded->accountName(), name);
        QCOMPARE(loaded->accessToken(), accessToken);
        QCOMPARE(loaded->refreshToken(), refreshToken);
        QCOMPARE(loaded->scopes(), scopes);
        if (expiry.isValid()) {
            // Milliseconds are not kept. For example, 03:04:05.678 comes back as 03:04:05, which
            // is expiry.addMSecs(-678).
            QCOMPARE(loaded->expireDateTime(), expiry.addMSecs(-expiry.time().msec()));
        } else {
            QVERIFY(!loaded->expireDateTime().isValid());
        }
        QVERIFY(!accountScopesChanged(*loaded));
    }

    // Pins the exact stored text. The JSON keys appear in alphabetical order and the expiry is
    // ISO-8601 with a Z suffix. The space in the second scope appears percent-encoded as a%20b.
    void storedText()
    {
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        auto account = AccountPtr::create(u"a@example.com"_s, u"at"_s, u"rt"_s,
                                          QList<QUrl>{Account::calendarScopeUrl(), QUrl(u"https://example.com/a b"_s)});
        account->setExpireDateTime(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QVERIFY(storage->saveAccount(u"text-key"_s, account));
        const QMap<QString, QString> map = storedMap(u"text-key"_s);
        // The map holds one entry per account name.
        QCOMPARE(map.keys(), QStringList{u"a@example.com"_s});
        QCOMPARE(map.value(u"a@example.com"_s),
                 QStringLiteral("{\"accessToken\":\"at\",\"expires\":\"2030-01-02T03:04:05Z\",\"name\":\"a@example.com\","
                                "\"refreshToken\":\"rt\",\"scopes\":[\"https://www.googleapis.com/auth/calendar\","
                                "\"https://example.com/a%20b\"]}"));
    }

    void accountsAndKeysApart()
    {
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        QVERIFY(storage->saveAccount(u"key-one"_s, makeAccount(u"a@example.com"_s, u"a1"_s)));
        const QString firstText = storedMap(u"key-one"_s).value(u"a@example.com"_s);
        QVERIFY(storage->saveAccount(u"key-one"_s, makeAccount(u"b@example.com"_s, u"b1"_s)));
        // Each api key has its own map, so the same account name under key-two is a separate
        // entry.
        QVERIFY(storage->saveAccount(u"key-two"_s, makeAccount(u"a@example.com"_s, u"a2"_s)));

        const QMap<QString, QString> one = storedMap(u"key-one"_s);
        QCOMPARE(one.keys(), (QStringList{u"a@example.com"_s, u"b@example.com"_s}));
        QCOMPARE(one.value(u"a@example.com"_s), firstText);
        QCOMPARE(storedMap(u"key-two"_s).keys(), QStringList{u"a@example.com"_s});

        QCOMPARE(storage->loadAccount(u"key-one"_s, u"a@example.com"_s)->accessToken(), u"a1"_s);
        QCOMPARE(storage->loadAccount(u"key-one"_s, u"b@example.com"_s)->accessToken(), u"b1"_s);
        QCOMPARE(storage->loadAccount(u"key-two"_s, u"a@example.com"_s)->accessToken(), u"a2"_s);
        QVERIFY(!storage->loadAccount(u"key-two"_s, u"b@example.com"_s));
        // Lookup by name is case-sensitive; a differently cased name finds nothing.
        QVERIFY(!storage->loadAccount(u"key-one"_s, u"A@example.com"_s)); // names are exact
        // A key with no map at all also yields a null account rather than an error.
        QVERIFY(!storage->loadAccount(u"key-three"_s, u"a@example.com"_s));

        // Saving again replaces that account only.
        QVERIFY(storage->saveAccount(u"key-one"_s, makeAccount(u"b@example.com"_s, u"b2"_s)));
        QCOMPARE(storage->loadAccount(u"key-one"_s, u"b@example.com"_s)->accessToken(), u"b2"_s);
        QCOMPARE(storedMap(u"key-one"_s).value(u"a@example.com"_s), firstText);
    }

    void deleting()
    {
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        // Planted in a form the storage never writes, so that any rewrite shows.
        const QByteArray a = QJsonDocument(QJsonObject{{u"name"_s, u"a@example.com"_s}}).toJson(QJsonDocument::Compact);
        const QJsonObject accounts{
            {u"a@example.com"_s, QString::fromUtf8(a)},
            {u"b@example.com"_s, u"{\"name\":\"b@example.com\"}"_s},
        };
        const QByteArray planted = QJsonDocument(accounts).toJson(QJsonDocument::Indented);
        QVERIFY(VantrelTest::plantAccountsEntry(u"delete-key"_s, planted));

        LogCapture log;
        // Deleting a name that is not in the map leaves the raw entry byte for byte as planted, so
        // nothing was written.
        storage->deleteAccount(u"delete-key"_s, u"nobody@example.com"_s);
        QCOMPARE(VantrelTest::rawAccountsEntry(u"delete-key"_s), planted);

        storage->deleteAccount(u"delete-key"_s, u"a@example.com"_s);
        QCOMPARE(storedMap(u"delete-key"_s).keys(), QStringList{u"b@example.com"_s});
        QVERIFY(!storage->loadAccount(u"delete-key"_s, u"a@example.com"_s));
        QVERIFY(storage->loadAccount(u"delete-key"_s, u"b@example.com"_s));

        // The last one leaves an empty map behind.
        storage->deleteAccount(u"delete-key"_s, u"b@example.com"_s);
        // Removing the last account leaves an empty JSON object stored under the key; the entry
        // itself is not removed.
        QCOMPARE(VantrelTest::rawAccountsEntry(u"delete-key"_s), QByteArray("{}"));
        // None of the three deletions logged a warning.
        QCOMPARE(log.warnings(), QStringList());
    }

    // Text that does not parse as JSON yields a null account and one warning. JSON that is not an
    // object, such as [1,2], still loads, with empty fields. Members of the wrong type or unknown
    // members are ignored, and member order does not matter.
    void unreadableEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("accessToken");
        QTest::newRow("not json") << u"name=x;token=y"_s << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("truncated") << u"{\"name\":\"x\",\"accessToken\":\"t"_s << false << QString();
        QTest::newRow("array") << u"[1,2]"_s << true << QString();
        QTest::newRow("other order, extra members")
            << u"{\"scopes\":[],\"extra\":{\"a\":1},\"accessToken\":\"tok\",\"name\":\"n\"}"_s << true << u"tok"_s;
        QTest::newRow("wrong types") << u"{\"accessToken\":5,\"scopes\":\"x\",\"expires\":true}"_s << true
                                     << QString();
    }
    void unreadableEntries()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QString, accessToken);
        const QByteArray entry = QJsonDocument(QJsonObject{{u"x@example.com"_s, text}}).toJson(QJsonDocument::Compact);
        QVERIFY(VantrelTest::plantAccountsEntry(u"unreadable-key"_s, entry));
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        LogCapture log;
        const AccountPtr account = storage->loadAccount(u"unreadable-key"_s, u"x@example.com"_s);
        if (!readable) {
            QVERIFY(!account);
            QCOMPARE(log.warnings(), QStringList{u"Failed to parse account returned from Vaultrix"_s});
            return;
        }
        QVERIFY(account);
        QCOMPARE(log.warnings(), QStringList());
        QCOMPARE(account->accessToken(), accessToken);
        // No row supplies a usable refreshToken, scopes or expires, so each of these loads with
        // its default.
        QCOMPARE(account->refreshToken(), QString());
        QVERIFY(account->scopes().isEmpty());
        QVERIFY(!account->expireDateTime().isValid());
    }

    void closedStore_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("warning");
        QTest::newRow("load") << u"load"_s << u"Trying to get an account from a closed wallet!"_s;
        QTest::newRow("save") << u"save"_s << u"Trying to store an account in a closed wallet!"_s;
        QTest::newRow("delete") << u"delete"_s << u"Trying to remove an account from a closed wallet!"_s;
    }
    // A storage that never had openStore called refuses each operation with its own warning. It
    // refuses even though another storage in the process has the store open.
    void closedStore()
    {
        QFETCH(QString, operation);
        QFETCH(QString, warning);
        auto open = newStorage();
        QVERIFY(openAndWait(*open));
        QVERIFY(open->saveAccount(u"closed-key"_s, makeAccount(u"a@example.com"_s, u"kept"_s)));
        const QByteArray before = VantrelTest::rawAccountsEntry(u"closed-key"_s);

        auto closed = newStorage();
        LogCapture log;
        if (operation == "load"_L1) {
            QVERIFY(!closed->loadAccount(u"closed-key"_s, u"a@example.com"_s));
        } else if (operation == "save"_L1) {
            QVERIFY(!closed->saveAccount(u"closed-key"_s, makeAccount(u"a@example.com"_s, u"changed"_s)));
        } else {
            closed->deleteAccount(u"closed-key"_s, u"a@example.com"_s);
        }
        QCOMPARE(log.warnings(), QStringList{warning});
        // The raw entry matches what open saved, so the refused operation wrote nothing.
        QCOMPARE(VantrelTest::rawAccountsEntry(u"closed-key"_s), before);
    }

    // Tokens go to the secret service, never into a file in the clear.
    void noClearText()
    {
        // Saves an account with a distinctive token, then searches every readable file under the
        // sandboxed home and XDG directories for the token or the account name.
        auto storage = newStorage();
        QVERIFY(openAndWait(*storage));
        const QString token = u"unmistakable-access-token-7f3a9c"_s;
        QVERIFY(storage->saveAccount(u"clear-key"_s, makeAccount(u"c@example.com"_s, token)));
        // Gives the keyring daemon time to flush its file before the scan.
        QTest::qWait(200); // let the daemon write its keyring file
        int files = 0;
        for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString dir = qEnvironmentVariable(variable);
            // Each directory must be inside the with-keyring.sh sandbox, so the scan never walks a
            // real home directory.
            QVERIFY2(dir.contains(u"vantrel-keyring"_s), "run through with-keyring.sh");
            QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                // Files that cannot be opened for reading are skipped and not counted.
                if (!file.open(QIODevice::ReadOnly)) {
                    continue;
                }
                ++files;
                const QByteArray content = file.readAll();
                QVERIFY2(!content.contains(token.toUtf8()), qPrintable(file.fileName()));
                QVERIFY2(!content.contains("c@example.com"), qPrintable(file.fileName()));
            }
        }
        // At least one file was read, so the absence checks did not pass over an empty set.
        QVERIFY(files > 0); // the keyring file itself
    }
};

QTEST_GUILESS_MAIN(AccountStorageTest)
#include "tst_accountstorage.moc"
