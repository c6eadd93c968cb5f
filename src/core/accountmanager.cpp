/*
 * Hands out accounts for an API key and account name through AccountPromise objects. It loads them
 * from an AccountStorage and runs an AuthJob when the stored account is missing, expired or lacks
 * scopes. Calls for the same key and name are serialised through the pending table: a call that a
 * running one already covers shares its promise, and others queue behind it and start only when it
 * completes, against whatever it stored. Each promise's store work and result arrive on a later
 * event-loop turn. findAccount reads without entering the table, and removeScopes edits the store
 * directly.
 */
#include <vantrel/core/accountmanager.h>

#include "accountpromise_p.h"
#include <vantrel/core/accountstorage.h>
#include <vantrel/core/authjob.h>
#include <vantrel/core/debug.h>

#include <QDateTime>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2 {

AccountManager *AccountManager::sInstance = nullptr;

namespace {

// True when every wanted scope is held, whatever the order, and an empty wanted list is always
// held. For example, held [A, B] with wanted [B] gives true, while wanted [B, C] gives false.
bool holdsAll(const QList<QUrl> &held, const QList<QUrl> &wanted)
{
    for (const QUrl &scope : wanted) {
        if (!held.contains(scope)) {
            return false;
        }
    }
    return true;
}

// Used before a sign-in with new scopes and when scopes are removed, so tokens granted for the old
// scope set are neither reused nor saved.
void clearTokens(Account &account)
{
    account.setAccessToken(QString());
    account.setRefreshToken(QString());
    account.setExpireDateTime(QDateTime());
}

} // namespace

class AccountManagerPrivate
{
public:
    // API key and account name, kept apart: no two pairs can share a key.
    using Key = std::pair<QString, QString>;

    // A call waiting for the unfinished call of its key.
    struct WaitingCall {
        AccountPromise *promise;
        QString secretKey;
        QList<QUrl> scopes;
    };
    struct Pending {
        AccountPromise *promise;
        // Set for refreshTokens() calls. getAccount() never shares such a promise, since a refresh
        // adds no scopes.
        bool refreshOnly;
        QList<QUrl> scopes; // what the getAccount() asked for
        QList<WaitingCall> waiting;
    };

    explicit AccountManagerPrivate(AccountManager *manager)
        : q_ptr(manager)
    {
    }

    // Creates the storage from the factory on first use and keeps it for the manager's lifetime.
    AccountStorage *store()
    {
        if (!storage) {
            storage.reset(AccountStorageFactory::instance()->createStorage());
        }
        return storage.get();
    }

    // Runs the continuation at once when the store is already open. Otherwise openStore receives
    // it and reports whether opening worked.
    void withOpenStore(const std::function<void(bool)> &continuation)
    {
        AccountStorage *s = store();
        if (s->isStoreOpen()) {
            continuation(true);
        } else {
            s->openStore(continuation);
        }
    }

    static AccountPromisePrivate *state(AccountPromise *promise) { return promise->d_func(); }

    // Reports @p promise on a later loop turn. It leaves the pending table (and the next call
    // waiting behind it starts) before anyone hears of the result, so that a call made from a
    // slot connected to finished() never gets this promise back.
    void complete(AccountPromise *promise)
    {
        // Using the promise as the timer's context drops the callback if the promise is destroyed
        // first.
        QTimer::singleShot(0, promise, [this, promise]() {
            leavePending(promise);
            Q_EMIT promise->finished(promise);
            // deleteLater lets slots connected to finished() still use the promise while the
            // signal runs.
            promise->deleteLater();
        });
    }

    // Makes @p promise the unfinished call of @p key.
    void enterPending(const Key &key, AccountPromise *promise, bool refreshOnly, const QList<QUrl> &scopes,
                      QList<WaitingCall> waiting = {})
    {
        pending.insert(key, Pending{promise, refreshOnly, scopes, std::move(waiting)});
    }

    void leavePending(AccountPromise *promise)
    {
        auto it = std::find_if(pending.begin(), pending.end(),
                               [promise](const Pending &entry) { return entry.promise == promise; });
        if (it == pending.end()) {
            return; // not a shared promise (findAccount)
        }
        const Key key = it.key();
        // The entry is moved out and erased before the key is reused, since enterPending inserts
        // under the same key.
        Pending finished = std::move(*it);
        pending.erase(it);
        if (finished.waiting.isEmpty()) {
            return;
        }
        // The next waiting call runs now, against what the finished one stored.
        WaitingCall next = finished.waiting.takeFirst();
        // The waiter takes over the key and carries the remaining queue with it, so the calls run
        // one at a time in arrival order.
        enterPending(key, next.promise, false, next.scopes, std::move(finished.waiting));
        scheduleGetAccount(next.promise, key.first, next.secretKey, key.second, next.scopes);
    }

    // On a later loop turn, opens the store and hands @p work the stored account (null when there
    // is none); a store that does not open fails @p promise instead.
    void loadLater(AccountPromise *promise, const QString &apiKey, const QString &accountName,
                   const std::function<void(const AccountPtr &)> &work)
    {
        Q_Q(AccountManager);
        state(promise)->scheduled = true;
        QTimer::singleShot(0, q, [=, this]() {
            withOpenStore([=, this](bool opened) {
                if (!opened) {
                    failOpen(promise);
                    return;
                }
                work(storage->loadAccount(apiKey, accountName));
            });
        });
    }

    void scheduleGetAccount(AccountPromise *promise, const QString &apiKey, const QString &secretKey,
                            const QString &accountName, const QList<QUrl> &scopes)
    {
        loadLater(promise, apiKey, accountName, [=, this](const AccountPtr &account) {
            if (!account) {
                // With no stored account, a fresh one built with the requested scopes already
                // holds them, so nothing is merged.
                authenticate(promise, AccountPtr::create(accountName, QString(), QString(), scopes), {}, apiKey,
                             secretKey);
                return;
            }
            if (holdsAll(account->scopes(), scopes)) {
                const QDateTime expiry = account->expireDateTime();
                // An invalid expiry counts as expired. Because every scope is already held, the
                // merge in authenticate changes nothing, and the scope flag stays unset.
                if (!expiry.isValid() || expiry <= QDateTime::currentDateTime()) {
                    authenticate(promise, account, scopes, apiKey, secretKey);
                    return;
                }
                state(promise)->account = account;
                complete(promise);
                return;
            }
            // New scopes need the user's consent: sign in again with the old and the new ones.
            clearTokens(*account);
            authenticate(promise, account, scopes, apiKey, secretKey);
        });
    }

    void failOpen(AccountPromise *promise)
    {
        state(promise)->errorText = AccountManager::tr("Failed to open account store");
        complete(promise);
    }

    void authenticate(AccountPromise *promise, const AccountPtr &account, const QList<QUrl> &scopesToMerge,
                      const QString &apiKey, const QString &secretKey)
    {
        Q_Q(AccountManager);
        // Merging keeps the old scopes and appends the new ones in request order. setScopes runs
        // only on a real change, so the scope flag is raised only when the account gains scopes.
        // For example, held [A] with asked [A, B] gives [A, B] and raises the flag, while asked
        // [A] leaves it unset.
        if (!scopesToMerge.isEmpty()) {
            QList<QUrl> merged = account->scopes();
            for (const QUrl &scope : scopesToMerge) {
                if (!merged.contains(scope)) {
                    merged.append(scope);
                }
            }
            if (merged != account->scopes()) {
                account->setScopes(merged);
            }
        }
        auto *job = new AuthJob(account, apiKey, secretKey);
        job->setUsername(account->accountName());
        QObject::connect(job, &Job::finished, q, [this, job, promise, apiKey]() {
            job->deleteLater();
            // A failed job leaves the promise without an account and stores nothing.
            if (job->error() != Error::NoFailure) {
                state(promise)->errorText = AccountManager::tr("Failed to authenticate additional scopes");
                complete(promise);
                return;
            }
            const AccountPtr result = job->account();
            state(promise)->account = result;
            // A save failure still hands the caller the authenticated account, with errorText set
            // beside it.
            if (!storage->saveAccount(apiKey, result)) {
                qCWarning(logCategory) << "Failed to store account" << result->accountName();
                state(promise)->errorText = AccountManager::tr("Failed to store account");
            }
            complete(promise);
        });
    }

    AccountManager *const q_ptr;
    Q_DECLARE_PUBLIC(AccountManager)
    std::unique_ptr<AccountStorage> storage;
    QHash<Key, Pending> pending;
};

AccountManager::AccountManager()
    : d_ptr(new AccountManagerPrivate(this))
{
}

AccountManager::~AccountManager() = default;

AccountManager *AccountManager::instance()
{
    if (!sInstance) {
        sInstance = new AccountManager;
    }
    return sInstance;
}

AccountPromise *AccountManager::getAccount(const QString &apiKey, const QString &secretKey,
                                           const QString &accountName, const QList<QUrl> &scopes)
{
    Q_D(AccountManager);
    const AccountManagerPrivate::Key key{apiKey, accountName};
    const auto it = d->pending.find(key);
    if (it != d->pending.end()) {
        // A running getAccount whose scopes cover this request will end with an account good
        // enough for it, so the same promise is returned.
        if (!it->refreshOnly && holdsAll(it->scopes, scopes)) {
            return it->promise;
        }
        // The unfinished call may end with an account that lacks some of these scopes: serve this
        // one after it, against what it stored.
        auto *promise = new AccountPromise(this);
        it->waiting.append({promise, secretKey, scopes});
        return promise;
    }
    auto *promise = new AccountPromise(this);
    d->enterPending(key, promise, false, scopes);
    d->scheduleGetAccount(promise, apiKey, secretKey, accountName, scopes);
    return promise;
}

AccountPromise *AccountManager::refreshTokens(const QString &apiKey, const QString &secretKey,
                                              const QString &accountName)
{
    Q_D(AccountManager);
    const AccountManagerPrivate::Key key{apiKey, accountName};
    const auto it = d->pending.constFind(key);
    // Any unfinished call for the key, whatever it asked for, is returned as it is, so a refresh
    // never queues.
    if (it != d->pending.cend()) {
        return it->promise;
    }
    auto *promise = new AccountPromise(this);
    d->enterPending(key, promise, true, {});
    d->loadLater(promise, apiKey, accountName, [=](const AccountPtr &account) {
        if (!account) {
            // With no stored account there is nothing to refresh, and the promise ends with
            // neither an account nor an error.
            d->complete(promise);
            return;
        }
        d->authenticate(promise, account, {}, apiKey, secretKey);
    });
    return promise;
}

AccountPromise *AccountManager::findAccount(const QString &apiKey, const QString &accountName,
                                            const QList<QUrl> &scopes)
{
    Q_D(AccountManager);
    // This promise is not entered in the pending table, so leavePending ignores it when it
    // completes.
    auto *promise = new AccountPromise(this);
    d->loadLater(promise, apiKey, accountName, [=](const AccountPtr &account) {
        // An account lacking any of the scopes is reported as no account, without an error text,
        // and no authentication is started.
        if (account && holdsAll(account->scopes(), scopes)) {
            AccountManagerPrivate::state(promise)->account = account;
        }
        d->complete(promise);
    });
    return promise;
}

void AccountManager::removeScopes(const QString &apiKey, const QString &accountName, const QList<QUrl> &scopes)
{
    Q_D(AccountManager);
    d->withOpenStore([=, this](bool opened) {
        Q_D(AccountManager);
        if (!opened) {
            return;
        }
        const AccountPtr account = d->storage->loadAccount(apiKey, accountName);
        if (!account) {
            return;
        }
        for (const QUrl &scope : scopes) {
            account->removeScope(scope);
        }
        // An account left with no scopes is deleted outright rather than saved empty.
        if (account->scopes().isEmpty()) {
            d->storage->deleteAccount(apiKey, account->accountName());
            return;
        }
        // The remaining scopes are kept, but the tokens granted for the old set are wiped before
        // saving.
        clearTokens(*account);
        d->storage->saveAccount(apiKey, account);
    });
}

} // namespace Vantrel2
