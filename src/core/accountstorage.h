// Where the account manager keeps signed-in accounts.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/vantrelcore_export.h>

#include <QString>

#include <functional>

namespace Vantrel2 {

/// A store of accounts, kept per API key and account name. The account manager holds one; the
/// default is kept in the desktop's secret store.
class VANTRELCORE_EXPORT AccountStorage
{
public:
    virtual ~AccountStorage();

    /// Opens the store; @p callback receives the outcome, at once when the store is already open
    /// and otherwise once opening has finished. Every caller's callback is called exactly once.
    virtual void openStore(const std::function<void(bool)> &callback) = 0;
    virtual bool isStoreOpen() const = 0;

    /// The account stored under @p accountName for @p apiKey; null when there is none, or the
    /// store is closed or its entry unreadable (with a warning).
    virtual AccountPtr loadAccount(const QString &apiKey, const QString &accountName) = 0;
    /// Stores @p account under its name for @p apiKey, replacing what was stored under that name.
    /// False, with a warning, when it could not be stored.
    virtual bool saveAccount(const QString &apiKey, const AccountPtr &account) = 0;
    /// Removes the account stored under @p accountName for @p apiKey, if any.
    virtual void deleteAccount(const QString &apiKey, const QString &accountName) = 0;
};

/// Makes the account manager's storage.
class VANTRELCORE_EXPORT AccountStorageFactory
{
public:
    virtual ~AccountStorageFactory();

    /// A new storage, not yet open, owned by the caller.
    virtual AccountStorage *createStorage() const = 0;

    /// The installed factory; installs the secret-store one when none is.
    static AccountStorageFactory *instance();

    /// The installed factory, null until first use. An application may install its own before
    /// the account manager is first used; it is never deleted.
    static AccountStorageFactory *sFactory;
};

} // namespace Vantrel2
