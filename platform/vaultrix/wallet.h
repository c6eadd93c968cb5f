// Folders of string maps kept in the desktop's secret store.
#pragma once

#include <vantrel/vaultrix_export.h>

#include <QMap>
#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Vaultrix {

class WalletPrivate;

/// A handle on one store of the desktop's secret store (the freedesktop Secret Service on Linux).
///
/// A store holds named folders; a folder holds entries, each a string map under a key. A handle
/// is made by openWallet(), which returns at once; the outcome arrives later through
/// walletOpened(). The entry calls answer synchronously from the secret service (one round trip
/// each, never an unlock prompt); they fail while the store is not open. Nothing is ever kept
/// outside the secret store.
class VAULTRIX_EXPORT Wallet : public QObject
{
    Q_OBJECT
public:
    /// How openWallet() reports: only asynchronously, through walletOpened().
    enum OpenType {
        Asynchronous
    };

    ~Wallet() override;

    /// The name of the store that holds network credentials: the secret service's default
    /// collection ("default"). The same text on every call.
    static QString networkStoreName();

    /// Whether a handle of this process has the store @p name open, and it has not been closed
    /// since (locked, or the secret service gone).
    static bool isOpen(const QString &name);

    /// Starts opening the store @p name and returns the new handle, owned by the caller; it emits
    /// walletOpened() once, after this call has returned. Returns null when no secret service can
    /// be reached at all (no session bus). @p windowId would parent an unlock prompt; the Secret
    /// Service backend shows its prompt without a parent, so 0 is the usual value.
    static Wallet *openWallet(const QString &name, quintptr windowId, OpenType mode);

    /// The folder entries are read from and written to; empty until selectFolder() succeeds.
    QString currentFolder() const;
    /// Whether the folder @p folder exists in the store.
    bool folderExists(const QString &folder);
    /// Creates the folder @p folder unless it exists; true when it exists afterwards.
    bool createFolder(const QString &folder);
    /// Makes @p folder the current folder; false (and no change) when it does not exist.
    bool selectFolder(const QString &folder);

    /// Reads the map stored under @p key in the current folder into @p value. Returns 0 on
    /// success, with an empty map when nothing is stored under the key; non-zero on failure
    /// (store not open, no folder selected, the service failed, or the entry is not a map).
    int readMapEntry(const QString &key, QMap<QString, QString> &value);
    /// Stores @p value under @p key in the current folder, replacing the former map. Returns 0
    /// once the secret service has stored it, non-zero otherwise.
    int writeMapEntry(const QString &key, const QMap<QString, QString> &value);

Q_SIGNALS:
    /// Emitted once per handle with the outcome of openWallet().
    void walletOpened(bool success);

private:
    explicit Wallet(WalletPrivate *dd);
    Q_DECLARE_PRIVATE(Wallet)
    QScopedPointer<WalletPrivate> d_ptr;
};

} // namespace Vaultrix
