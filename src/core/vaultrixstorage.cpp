/*
 * Keeps accounts in the desktop secret store as compact JSON text, with one map from account name
 * to text for each API key, inside a dedicated folder. openStore starts an asynchronous open and
 * returns at once. walletOpened is reached through the wallet's walletOpened signal; it clears
 * m_opening, makes sure the folder exists and is selected, and then calls the caller's callback.
 * The load, save and delete methods refuse to work until isStoreOpen holds. Saving and deleting
 * read the whole map of an API key, change one entry and write the map back.
 */
#include "vaultrixstorage_p.h"

#include <vantrel/core/debug.h>

#include <vantrel/vaultrix/wallet.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2 {

namespace {

// The key texts are shared by accountToJson and accountFromJson. Renaming a key makes accounts
// stored earlier read back with that value empty.
const QString folderName = u"LibVantrel"_s;
const QString nameKey = u"name"_s;
const QString scopesKey = u"scopes"_s;
const QString accessTokenKey = u"accessToken"_s;
const QString refreshTokenKey = u"refreshToken"_s;
const QString expiresKey = u"expires"_s;

QString storeName()
{
    return Vaultrix::Wallet::networkStoreName();
}

QString accountToJson(const Account &account)
{
    QJsonArray scopes;
    const QList<QUrl> urls = account.scopes();
    for (const QUrl &url : urls) {
        // Scopes are written fully encoded so that QUrl::fromEncoded on reading rebuilds the same
        // URL.
        scopes.append(url.toString(QUrl::FullyEncoded));
    }
    const QJsonObject object{
        {nameKey, account.accountName()},
        {accessTokenKey, account.accessToken()},
        {refreshTokenKey, account.refreshToken()},
        {expiresKey, account.expireDateTime().toString(Qt::ISODate)},
        {scopesKey, scopes},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

AccountPtr accountFromJson(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that is not JSON gives a null account. Callers then see the same result as for a
    // missing account.
    if (document.isNull()) {
        qCWarning(logCategory) << "Failed to parse account returned from Vaultrix";
        return {};
    }
    const QJsonObject object = document.object();
    QList<QUrl> scopes;
    const QJsonArray array = object.value(scopesKey).toArray();
    for (const QJsonValue &value : array) {
        scopes.append(QUrl::fromEncoded(value.toString().toUtf8(), QUrl::TolerantMode));
    }
    // A missing or non-string key gives an empty string, so a partly written entry still yields an
    // account, with empty fields for what it lacks.
    auto account = AccountPtr::create(object.value(nameKey).toString(), object.value(accessTokenKey).toString(),
                                      object.value(refreshTokenKey).toString(), scopes);
    // An absent or unparsable expiry text gives an invalid date-time.
    account->setExpireDateTime(QDateTime::fromString(object.value(expiresKey).toString(), Qt::ISODate));
    return account;
}

} // namespace

VaultrixStorage::VaultrixStorage() = default;

VaultrixStorage::~VaultrixStorage()
{
    // The storage owns its wallet handle, so destroying the storage also destroys the handle.
    delete m_wallet;
}

void VaultrixStorage::openStore(const std::function<void(bool)> &callback)
{
    // The callback is held by value, so each lambda below captures its own copy that outlives the
    // caller's argument.
    const std::function<void(bool)> done = callback;
    if (m_wallet) {
        if (isStoreOpen()) {
            done(true);
            return;
        }
        // A second caller arriving while an open is pending gets its own connection. Each waiting
        // caller is then answered by the same walletOpened signal, and each answer runs the folder
        // checks.
        if (m_opening) {
            QObject::connect(m_wallet, &Vaultrix::Wallet::walletOpened, m_wallet,
                             [this, done](bool success) { walletOpened(success, done); });
            return;
        }
        // Closed from outside since it opened: start afresh.
        delete m_wallet;
        // Reset before reopening so that a failed reopen leaves no handle behind.
        m_wallet = nullptr;
    }

    m_opening = true;
    // The asynchronous mode returns a handle before the open completes. Success or failure arrives
    // later through walletOpened.
    m_wallet = Vaultrix::Wallet::openWallet(storeName(), 0, Vaultrix::Wallet::Asynchronous);
    if (!m_wallet) {
        m_opening = false;
        qCWarning(logCategory) << "Vaultrix: failed to open wallet (maybe it's disabled?";
        done(false);
        return;
    }
    // Using the wallet as context ends the connection when the wallet is deleted, so a discarded
    // handle can no longer call back.
    QObject::connect(m_wallet, &Vaultrix::Wallet::walletOpened, m_wallet,
                     [this, done](bool success) { walletOpened(success, done); });
}

void VaultrixStorage::walletOpened(bool success, const std::function<void(bool)> &callback)
{
    // Cleared first so that isStoreOpen can turn true, and a later openStore starts afresh instead
    // of waiting.
    m_opening = false;
    if (!success) {
        qCWarning(logCategory) << "Vaultrix: failed to open";
        if (m_wallet) {
            // deleteLater is used because this runs inside the wallet's own signal. Deleting the
            // sender directly would destroy it while its signal is still being delivered.
            m_wallet->deleteLater();
            m_wallet = nullptr;
        }
        callback(false);
        return;
    }
    if (m_wallet->currentFolder() == folderName) {
        callback(true);
        return;
    }
    // Because of short-circuit evaluation, the folder is created only when it is absent.
    if (!m_wallet->folderExists(folderName) && !m_wallet->createFolder(folderName)) {
        qCWarning(logCategory) << "Vaultrix: failed to create a new folder";
        callback(false);
        return;
    }
    if (!m_wallet->selectFolder(folderName)) {
        qCWarning(logCategory) << "Vaultrix: failed to change folder";
        callback(false);
        return;
    }
    callback(true);
}

bool VaultrixStorage::isStoreOpen() const
{
    // Our own handle must have finished opening: another handle of the process may hold the store
    // open while ours is still waiting.
    return m_wallet && !m_opening && Vaultrix::Wallet::isOpen(storeName());
}

AccountPtr VaultrixStorage::loadAccount(const QString &apiKey, const QString &accountName)
{
    if (!isStoreOpen()) {
        qCWarning(logCategory) << "Trying to get an account from a closed wallet!";
        return {};
    }
    QMap<QString, QString> accounts;
    m_wallet->readMapEntry(apiKey, accounts);
    // An unknown account name, like a closed store, gives a null pointer.
    const auto it = accounts.constFind(accountName);
    if (it == accounts.cend()) {
        return {};
    }
    return accountFromJson(*it);
}

bool VaultrixStorage::saveAccount(const QString &apiKey, const AccountPtr &account)
{
    if (!isStoreOpen()) {
        qCWarning(logCategory) << "Trying to store an account in a closed wallet!";
        return false;
    }
    QMap<QString, QString> accounts;
    // The whole map is read first so that the other accounts under this API key survive the write.
    if (m_wallet->readMapEntry(apiKey, accounts) != 0) {
        qCWarning(logCategory) << "Vaultrix: failed to read accounts map";
        return false;
    }
    // insert replaces any entry of the same account name, so saving again overwrites the account.
    accounts.insert(account->accountName(), accountToJson(*account));
    if (m_wallet->writeMapEntry(apiKey, accounts) != 0) {
        qCWarning(logCategory) << "Vaultrix: failed to write accounts map";
        return false;
    }
    return true;
}

void VaultrixStorage::deleteAccount(const QString &apiKey, const QString &accountName)
{
    if (!isStoreOpen()) {
        qCWarning(logCategory) << "Trying to remove an account from a closed wallet!";
        return;
    }
    QMap<QString, QString> accounts;
    if (m_wallet->readMapEntry(apiKey, accounts) != 0) {
        qCWarning(logCategory) << "Vaultrix: failed to read accounts map";
        return;
    }
    // When nothing was removed, the map is left unwritten.
    if (accounts.remove(accountName) == 0) {
        return;
    }
    if (m_wallet->writeMapEntry(apiKey, accounts) != 0) {
        qCWarning(logCategory) << "Vaultrix: failed to write accounts map";
    }
}

// Each call returns a new storage that is not yet open; openStore must succeed before accounts can
// be read or written.
AccountStorage *VaultrixStorageFactory::createStorage() const
{
    return new VaultrixStorage;
}

} // namespace Vantrel2
