// The application's one-call way to a usable account.
#pragma once

#include <vantrel/core/accountpromise.h>
#include <vantrel/vantrelcore_export.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace Vantrel2 {

class AccountManagerPrivate;

/// Finds accounts in the account store (the desktop's secret store by default), refreshes their
/// tokens or signs them in through the browser when needed, and stores the result. Every call
/// answers through an AccountPromise that reports on a later turn of the event loop.
///
/// Use the one instance() from the thread that runs the application's event loop.
class VANTRELCORE_EXPORT AccountManager : public QObject
{
    Q_OBJECT
public:
    ~AccountManager() override;

    /// The process's manager, made on first use and never deleted.
    static AccountManager *instance();

    /// An account named @p accountName for the OAuth client @p apiKey that holds every scope in
    /// @p scopes and has a valid access token: the stored one when it qualifies; else the stored
    /// one refreshed (expired token) or signed in again with its old and the new scopes (missing
    /// scopes); else a new account signed in through the browser. A refreshed or new account is
    /// stored; the promise carries an error text when storing it failed, but still the account.
    ///
    /// While a call for the same API key and account name is unfinished, a call that asks for no
    /// scope beyond it shares its promise (and its secret key is not used); any other call is
    /// served once the unfinished one has finished, with a promise of its own. A promise has left
    /// the sharing before it reports: a call made from a slot connected to its finished() gets
    /// another promise.
    AccountPromise *getAccount(const QString &apiKey, const QString &secretKey, const QString &accountName,
                               const QList<QUrl> &scopes);

    /// Gets new tokens for the stored account (a refresh, or a sign-in when its scopes changed)
    /// and stores it. No account stored: the promise has neither account nor error. Shares the
    /// promise of an unfinished getAccount() or refreshTokens() for the same key and name.
    AccountPromise *refreshTokens(const QString &apiKey, const QString &secretKey, const QString &accountName);

    /// The stored account when it holds every scope in @p scopes, else null (no error). Nothing is
    /// refreshed or written; the token's expiry is not looked at.
    AccountPromise *findAccount(const QString &apiKey, const QString &accountName, const QList<QUrl> &scopes);

    /// Removes @p scopes from the stored account. An account left without scopes is deleted from
    /// the store; otherwise it is stored with its tokens cleared, so that the next getAccount()
    /// signs in again. Runs inside this call when the store is already open; reports nothing.
    void removeScopes(const QString &apiKey, const QString &accountName, const QList<QUrl> &scopes);

private:
    AccountManager();
    Q_DISABLE_COPY_MOVE(AccountManager)
    Q_DECLARE_PRIVATE(AccountManager)
    const std::unique_ptr<AccountManagerPrivate> d_ptr;
    static AccountManager *sInstance;
};

} // namespace Vantrel2
