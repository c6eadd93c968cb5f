/*
 * Holds an account's name, OAuth tokens, expiry and scope list in implicitly shared private data,
 * and supplies the fixed scope URLs of the services. The scope setters raise a flag that only
 * accountScopesChanged() reads, so library code can tell whether the scope list was edited after
 * construction. Copies carry that flag along with the rest of the data. Equality compares the five
 * stored values but not the flag.
 */
#include <vantrel/core/account.h>
#include "account_p.h"
#include <vantrel/core/debug.h>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

Account::Account()
    : d(new AccountPrivate)
{
}

Account::Account(const QString &accName, const QString &accessToken, const QString &refreshToken,
                 const QList<QUrl> &scopes)
    : d(new AccountPrivate)
{
    d->accName = accName;
    d->accessToken = accessToken;
    d->refreshToken = refreshToken;
    d->scopes = scopes;
}

// Copies share one AccountPrivate, and a setter on either copy detaches it first, so a change made
// through one Account object does not show in the other.
Account::Account(const Account &other) = default;

Account &Account::operator=(const Account &other) = default;

Account::~Account() = default;

QString Account::accountName() const
{
    return d->accName;
}

void Account::setAccountName(const QString &accountName)
{
    d->accName = accountName;
}

QString Account::accessToken() const
{
    return d->accessToken;
}

void Account::setAccessToken(const QString &accessToken)
{
    d->accessToken = accessToken;
}

QString Account::refreshToken() const
{
    return d->refreshToken;
}

void Account::setRefreshToken(const QString &refreshToken)
{
    d->refreshToken = refreshToken;
}

QDateTime Account::expireDateTime() const
{
    return d->expireDateTime;
}

void Account::setExpireDateTime(const QDateTime &expire)
{
    d->expireDateTime = expire;
}

QList<QUrl> Account::scopes() const
{
    return d->scopes;
}

void Account::setScopes(const QList<QUrl> &scopes)
{
    d->scopes = scopes;
    d->scopesChanged = true;
}

void Account::addScope(const QUrl &scope)
{
    if (!d->scopes.contains(scope)) {
        d->scopes.append(scope);
        d->scopesChanged = true;
    }
}

void Account::removeScope(const QUrl &scope)
{
    if (d->scopes.removeOne(scope)) {
        d->scopesChanged = true;
    }
}

bool Account::operator==(const Account &other) const
{
    // Two accounts sharing the same private data are equal without any field being compared.
    // Otherwise the first differing field, in the order below, decides the result and is the one
    // logged.
    if (d.constData() == other.d.constData()) {
        return true;
    }
    if (d->accName != other.d->accName) {
        qCDebug(logCategory) << "accNames don't match";
        return false;
    }
    if (d->accessToken != other.d->accessToken) {
        qCDebug(logCategory) << "accessTokens don't match";
        return false;
    }
    if (d->refreshToken != other.d->refreshToken) {
        qCDebug(logCategory) << "refreshTokens don't match";
        return false;
    }
    if (d->expireDateTime != other.d->expireDateTime) {
        qCDebug(logCategory) << "expireDateTimes don't match";
        return false;
    }
    if (d->scopes != other.d->scopes) {
        qCDebug(logCategory) << "scopess don't match";
        return false;
    }
    return true;
}

// Friend access lets library code read the flag without a public getter. The flag stays false for
// accounts built by either constructor until setScopes, or an addScope or removeScope that really
// changes the list, sets it.
bool Vantrel2::accountScopesChanged(const Account &account)
{
    return account.d->scopesChanged;
}

// Scope URLs are identifiers that the authorisation server knows by their canonical host; they do
// not follow the configurable service hosts.
namespace {
QUrl apiScope(QLatin1StringView path)
{
    return QUrl(u"https://www.googleapis.com"_s + path, QUrl::TolerantMode);
}
} // namespace

QUrl Account::accountInfoScopeUrl()
{
    return apiScope("/auth/userinfo.profile"_L1);
}

QUrl Account::accountInfoEmailScopeUrl()
{
    return apiScope("/auth/userinfo.email"_L1);
}

QUrl Account::calendarScopeUrl()
{
    return apiScope("/auth/calendar"_L1);
}

QUrl Account::calendarEventsScopeUrl()
{
    return apiScope("/auth/calendar.events"_L1);
}

QUrl Account::peopleScopeUrl()
{
    return apiScope("/auth/contacts"_L1);
}

QUrl Account::latitudeScopeUrl()
{
    return apiScope("/auth/latitude.all.best"_L1);
}

QUrl Account::tasksScopeUrl()
{
    return apiScope("/auth/tasks"_L1);
}

QUrl Account::bloggerScopeUrl()
{
    return apiScope("/auth/blogger"_L1);
}

// Mail's scope lives on its own host, so it is written whole rather than built through apiScope.
QUrl Account::mailScopeUrl()
{
    return QUrl(u"https://mail.google.com/"_s, QUrl::TolerantMode);
}

QUrl Account::driveScopeUrl()
{
    return apiScope("/auth/drive"_L1);
}
