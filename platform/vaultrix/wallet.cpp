/*
 * Wallet handles hand their work to a WalletBackend made by a process-wide factory, which by
 * default makes the Secret Service backend. Each handle adds itself to a process-wide list, so the
 * static isOpen(name) can ask every live handle. openWallet() starts the backend's opening on a
 * later turn of the event loop and turns the first result it receives into walletOpened(). Every
 * later call needs that reported success and a backend that is still open; map entries also need a
 * selected folder. String maps are stored as compact JSON objects.
 */
#include <vantrel/vaultrix/wallet.h>

#include "secretservicebackend_p.h"
#include "walletbackend_p.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Vaultrix {

WalletBackend::~WalletBackend() = default;

namespace {

WalletBackendFactory &backendFactory()
{
    // Empty until setWalletBackendFactory() is called; an empty factory means the Secret Service
    // backend.
    static WalletBackendFactory factory;
    return factory;
}

// Every live handle, for the process-wide isOpen().
QList<Wallet *> &liveHandles()
{
    // Handles add themselves in the constructor and remove themselves in the destructor.
    static QList<Wallet *> handles;
    return handles;
}

QByteArray encodeMap(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        object.insert(it.key(), it.value());
    }
    // QJsonObject keeps keys sorted, so {user: ann, host: x} is written as
    // {"host":"x","user":"ann"} with no spaces.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// All or nothing: map is replaced only after every value has been read as a string. Input that is
// not JSON, is not an object, or has a value such as {"port":993} leaves map unchanged.
bool decodeMap(const QByteArray &data, QMap<QString, QString> &map)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    const QJsonObject object = document.object();
    QMap<QString, QString> result;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isString()) {
            return false;
        }
        result.insert(it.key(), it.value().toString());
    }
    map = result;
    return true;
}

} // namespace

void setWalletBackendFactory(WalletBackendFactory factory)
{
    backendFactory() = std::move(factory);
}

class WalletPrivate
{
public:
    WalletPrivate(const QString &storeName, std::unique_ptr<WalletBackend> storeBackend)
        : name(storeName)
        , backend(std::move(storeBackend))
    {
    }

    // opened becomes true only through a successful report; the backend's check catches a store
    // closed later from outside.
    bool isOpen() const { return opened && backend->isOpen(); }

    const QString name;
    const std::unique_ptr<WalletBackend> backend;
    QString folder;
    bool opened = false;
    // Makes the first callback the only one that counts, so walletOpened() is emitted at most
    // once.
    bool reported = false;
};

Wallet::Wallet(WalletPrivate *dd)
    : d_ptr(dd)
{
    liveHandles().append(this);
}

Wallet::~Wallet()
{
    liveHandles().removeOne(this);
}

QString Wallet::networkStoreName()
{
    return u"default"_s;
}

bool Wallet::isOpen(const QString &name)
{
    for (const Wallet *handle : std::as_const(liveHandles())) {
        if (handle->d_func()->name == name && handle->d_func()->isOpen()) {
            return true;
        }
    }
    return false;
}

Wallet *Wallet::openWallet(const QString &name, quintptr windowId, OpenType mode)
{
    Q_UNUSED(windowId)
    Q_UNUSED(mode)
    const WalletBackendFactory &factory = backendFactory();
    // A factory that has been set is used for every name; whichever source makes the backend, a
    // null backend means no handle.
    std::unique_ptr<WalletBackend> backend = factory ? factory(name) : createSecretServiceBackend(name);
    if (!backend) {
        return nullptr;
    }
    auto *wallet = new Wallet(new WalletPrivate(name, std::move(backend)));
    // Start on the next turn of the event loop, so that walletOpened() always follows this call
    // even when the backend answers at once.
    QTimer::singleShot(0, wallet, [wallet]() {
        wallet->d_func()->backend->open([wallet](bool success) {
            WalletPrivate *d = wallet->d_func();
            if (d->reported) {
                return;
            }
            d->reported = true;
            d->opened = success;
            Q_EMIT wallet->walletOpened(success);
        });
    });
    return wallet;
}

QString Wallet::currentFolder() const
{
    Q_D(const Wallet);
    return d->folder;
}

bool Wallet::folderExists(const QString &folder)
{
    Q_D(Wallet);
    return d->isOpen() && d->backend->folderExists(folder);
}

bool Wallet::createFolder(const QString &folder)
{
    Q_D(Wallet);
    return d->isOpen() && d->backend->createFolder(folder);
}

bool Wallet::selectFolder(const QString &folder)
{
    Q_D(Wallet);
    if (!d->isOpen() || !d->backend->folderExists(folder)) {
        return false;
    }
    d->folder = folder;
    return true;
}

int Wallet::readMapEntry(const QString &key, QMap<QString, QString> &value)
{
    Q_D(Wallet);
    if (!d->isOpen() || d->folder.isEmpty()) {
        return -1;
    }
    std::optional<QByteArray> data;
    const int result = d->backend->readEntry(d->folder, key, data);
    if (result != 0) {
        return result;
    }
    // Nothing stored counts as success and clears value.
    if (!data) {
        value.clear();
        return 0;
    }
    // -2 means the bytes were not a string map; value is left as it was.
    return decodeMap(*data, value) ? 0 : -2;
}

int Wallet::writeMapEntry(const QString &key, const QMap<QString, QString> &value)
{
    Q_D(Wallet);
    if (!d->isOpen() || d->folder.isEmpty()) {
        return -1;
    }
    // Only the current folder name is passed; the folder's existence is not checked again.
    return d->backend->writeEntry(d->folder, key, encodeMap(value));
}

} // namespace Vaultrix
