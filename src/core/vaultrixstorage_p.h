// Account storage in the desktop's secret store.
#pragma once

#include <vantrel/core/accountstorage.h>

namespace Vaultrix {
class Wallet;
}

namespace Vantrel2 {

/// Keeps accounts in the secret store's network store: folder "LibVantrel", one string map per
/// API key from account name to the account's compact JSON text.
class VaultrixStorage : public AccountStorage
{
public:
    VaultrixStorage();
    ~VaultrixStorage() override;
    VaultrixStorage(const VaultrixStorage &) = delete;
    VaultrixStorage &operator=(const VaultrixStorage &) = delete;

    void openStore(const std::function<void(bool)> &callback) override;
    bool isStoreOpen() const override;
    AccountPtr loadAccount(const QString &apiKey, const QString &accountName) override;
    bool saveAccount(const QString &apiKey, const AccountPtr &account) override;
    void deleteAccount(const QString &apiKey, const QString &accountName) override;

private:
    void walletOpened(bool success, const std::function<void(bool)> &callback);

    bool m_opening = false;
    Vaultrix::Wallet *m_wallet = nullptr;
};

class VaultrixStorageFactory : public AccountStorageFactory
{
public:
    AccountStorage *createStorage() const override;
};

} // namespace Vantrel2
