// An in-memory secret store for the failures a real secret service cannot be made to produce:
// a refused or failed open, failing reads and writes, a store closed from outside.
#pragma once

#include "vaultrix/walletbackend_p.h"

#include <QHash>

#include <memory>

namespace VantrelTest {

/// What every handle opened while the store is installed sees; change it at any time.
struct MemoryStore {
    QHash<QString, QHash<QString, QByteArray>> folders;
    bool refuse = false;   ///< openWallet() returns null
    bool failOpen = false; ///< walletOpened(false)
    bool failCreateFolder = false;
    bool failReads = false;
    bool failWrites = false;
    bool closed = false; ///< closed from outside: every open handle reports closed
    int opens = 0;
    int writes = 0;
};

class MemoryWalletBackend final : public Vaultrix::WalletBackend
{
public:
    explicit MemoryWalletBackend(std::shared_ptr<MemoryStore> store)
        : m_store(std::move(store))
    {
    }

    void open(std::function<void(bool)> done) override
    {
        ++m_store->opens;
        m_open = !m_store->failOpen;
        if (m_open) {
            m_store->closed = false;
        }
        done(m_open);
    }
    bool isOpen() const override { return m_open && !m_store->closed; }
    bool folderExists(const QString &folder) override { return m_store->folders.contains(folder); }
    bool createFolder(const QString &folder) override
    {
        if (m_store->failCreateFolder) {
            return false;
        }
        m_store->folders[folder];
        return true;
    }
    int readEntry(const QString &folder, const QString &key, std::optional<QByteArray> &data) override
    {
        data.reset();
        if (m_store->failReads) {
            return -1;
        }
        const auto entries = m_store->folders.value(folder);
        if (entries.contains(key)) {
            data = entries.value(key);
        }
        return 0;
    }
    int writeEntry(const QString &folder, const QString &key, const QByteArray &data) override
    {
        if (m_store->failWrites) {
            return -1;
        }
        ++m_store->writes;
        m_store->folders[folder][key] = data;
        return 0;
    }

private:
    std::shared_ptr<MemoryStore> m_store;
    bool m_open = false;
};

/// Makes every handle opened from now on use @p store; returns it for convenience.
inline std::shared_ptr<MemoryStore> installMemoryStore(std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>())
{
    Vaultrix::setWalletBackendFactory([store](const QString &) -> std::unique_ptr<Vaultrix::WalletBackend> {
        if (store->refuse) {
            return nullptr;
        }
        return std::make_unique<MemoryWalletBackend>(store);
    });
    return store;
}

/// Back to the real secret service for handles opened from now on.
inline void uninstallMemoryStore()
{
    Vaultrix::setWalletBackendFactory({});
}

} // namespace VantrelTest
