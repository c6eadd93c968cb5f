// The signed-in user as the libraries see it.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QDateTime>
#include <QList>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

namespace Vantrel2 {

class Account;
class AccountPrivate;
using AccountPtr = QSharedPointer<Account>;

/// An account: its name (the user's e-mail address once signed in), the OAuth 2.0 access and
/// refresh tokens, the access token's expiry and the scopes it was granted or asks for.
///
/// Accounts travel as AccountPtr, so a token refresh made by one job is seen by every holder of
/// the same account. The class also provides the scope URLs of the services.
class VANTRELCORE_EXPORT Account
{
public:
    Account();
    /// Stores the four values; the account does not count as having changed scopes.
    Account(const QString &accName, const QString &accessToken, const QString &refreshToken = QString(),
            const QList<QUrl> &scopes = {});
    Account(const Account &other);
    Account &operator=(const Account &other);
    virtual ~Account();

    QString accountName() const;
    void setAccountName(const QString &accountName);

    QString accessToken() const;
    void setAccessToken(const QString &accessToken);

    QString refreshToken() const;
    void setRefreshToken(const QString &refreshToken);

    QDateTime expireDateTime() const;
    void setExpireDateTime(const QDateTime &expire);

    QList<QUrl> scopes() const;
    /// Replaces the scope list and marks the scopes as changed, even when the list is the same.
    void setScopes(const QList<QUrl> &scopes);
    /// Appends @p scope unless an equal URL is present (only then are the scopes marked changed).
    void addScope(const QUrl &scope);
    /// Removes the first URL equal to @p scope, if any (only then are the scopes marked changed).
    void removeScope(const QUrl &scope);

    /// Compares name, tokens, expiry and scopes (in order); writes a debug line naming the first
    /// field that differs.
    bool operator==(const Account &other) const;
    bool operator!=(const Account &other) const { return !(*this == other); }

    static QUrl accountInfoScopeUrl();
    static QUrl accountInfoEmailScopeUrl();
    static QUrl calendarScopeUrl();
    static QUrl calendarEventsScopeUrl();
    static QUrl peopleScopeUrl();
    static QUrl latitudeScopeUrl();
    static QUrl tasksScopeUrl();
    static QUrl bloggerScopeUrl();
    static QUrl mailScopeUrl();
    static QUrl driveScopeUrl();

private:
    QSharedDataPointer<AccountPrivate> d;

    friend bool accountScopesChanged(const Account &account);
};

} // namespace Vantrel2
