// Library-internal access to Account.
#pragma once

#include <vantrel/core/account.h>

#include <QSharedData>

namespace Vantrel2 {

class AccountPrivate : public QSharedData
{
public:
    QString accName;
    QString accessToken;
    QString refreshToken;
    QDateTime expireDateTime;
    QList<QUrl> scopes;
    bool scopesChanged = false;
};

/// Whether the scope list was changed through the setters since the account was built. The
/// authentication job reads it to choose between a token refresh and a full sign-in.
VANTRELCORE_TESTS_EXPORT bool accountScopesChanged(const Account &account);

} // namespace Vantrel2
