// The store a Wallet handle talks to. Internal to the layer and its tests.
#pragma once

#include <vantrel/vaultrix_export.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Vaultrix {

/// One open attempt on one store, owned by its Wallet handle. Entries are opaque bytes here; the
/// handle encodes its string maps.
class VAULTRIX_EXPORT WalletBackend
{
public:
    virtual ~WalletBackend();

    /// Starts opening; calls @p done exactly once with the outcome, unless the backend is
    /// destroyed first. Never called back after destruction.
    virtual void open(std::function<void(bool)> done) = 0;
    /// Whether the store is open now (false after it was closed from outside).
    virtual bool isOpen() const = 0;

    virtual bool folderExists(const QString &folder) = 0;
    virtual bool createFolder(const QString &folder) = 0;
    /// 0 on success, with @p data empty (nullopt) when nothing is stored under the key.
    virtual int readEntry(const QString &folder, const QString &key, std::optional<QByteArray> &data) = 0;
    /// 0 once the entry is stored, replacing the former one.
    virtual int writeEntry(const QString &folder, const QString &key, const QByteArray &data) = 0;
};

/// Makes the backend for a store name; null means the store cannot be used at all.
using WalletBackendFactory = std::function<std::unique_ptr<WalletBackend>(const QString &storeName)>;

/// Replaces the backend of handles opened from now on (tests use an in-memory one for failures
/// the secret service cannot be made to produce). An empty function restores the Secret Service.
VAULTRIX_EXPORT void setWalletBackendFactory(WalletBackendFactory factory);

} // namespace Vaultrix
