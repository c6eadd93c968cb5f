/*
 * Chooses between a token refresh and a browser sign-in for one account and turns the chosen
 * sub-job's outcome into this job's. The constructor only stores the account and keys. start()
 * picks the path from the account's refresh token and scopes. The sub-job is parented to this job
 * and does all network work. On success, the account the sub-job reports replaces the stored one.
 */
#include <vantrel/core/authjob.h>
#include "authjob_p.h"

#include <vantrel/core/account.h>
#include "account_p.h"
#include <vantrel/core/fullauthenticationjob.h>
#include <vantrel/core/refreshtokensjob.h>

#include <functional>

using namespace Vantrel2;

AuthJob::AuthJob(const QSharedPointer<Account> &account, const QString &apiKey, const QString &secretKey,
                 QObject *parent)
    : Job(*new AuthJobPrivate, parent)
{
    Q_D(AuthJob);
    d->authAccount = account;
    d->apiKey = apiKey;
    d->secretKey = secretKey;
}

AuthJob::~AuthJob() = default;

QSharedPointer<Account> AuthJob::account() const
{
    Q_D(const AuthJob);
    return d->authAccount;
}

void AuthJob::setUsername(const QString &username)
{
    Q_D(AuthJob);
    d->username = username;
}

void AuthJob::setPassword(const QString &password)
{
    Q_UNUSED(password)
}

void AuthJob::start()
{
    Q_D(AuthJob);
    // A null account ends the job at once with an error, before any sub-job is made.
    if (!d->authAccount) {
        d->finishWithError(Vantrel2::Error::AuthFlowFailed, tr("Invalid account"));
        return;
    }

    Job *subJob = nullptr;
    std::function<QSharedPointer<Account>()> subJobAccount;
    // Refresh only when a refresh token exists and the scopes are unchanged; otherwise, for
    // example after a scope was added, the user must consent again in the browser.
    if (!d->authAccount->refreshToken().isEmpty() && !accountScopesChanged(*d->authAccount)) {
        // Only the refresh path rejects an empty account name.
        if (d->authAccount->accountName().isEmpty()) {
            d->finishWithError(Vantrel2::Error::AuthFlowFailed, tr("Account name is empty"));
            return;
        }
        auto *refresh = new RefreshTokensJob(d->authAccount, d->apiKey, d->secretKey, this);
        subJob = refresh;
        // Captured so the finished handler can read the account from the concrete sub-job type
        // without casting its Job pointer.
        subJobAccount = [refresh] {
            return refresh->account();
        };
    } else {
        // The sign-in ends with a user-info fetch for the e-mail address, which needs this scope.
        d->authAccount->addScope(Account::accountInfoEmailScopeUrl());
        auto *signIn = new FullAuthenticationJob(d->authAccount, d->apiKey, d->secretKey, this);
        signIn->setUsername(d->username);
        signIn->setServerPort(vantrelTcpAuthServerPort);
        subJob = signIn;
        subJobAccount = [signIn] {
            return signIn->account();
        };
    }

    connect(subJob, &Job::finished, this, [this, subJobAccount](Job *job) {
        Q_D(AuthJob);
        // A sub-job error is passed on with its text, and the stored account is left as it was.
        if (job->error() != Vantrel2::Error::NoFailure) {
            d->finishWithError(job->error(), job->errorString());
            return;
        }
        // The sub-job's account replaces ours before emitFinished() is called.
        d->authAccount = subJobAccount();
        emitFinished();
    });
}

void AuthJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                              const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(accessManager)
    Q_UNUSED(request)
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    Q_ASSERT_X(false, "AuthJob::dispatchRequest", "the job sends no request of its own");
}

void AuthJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    Q_ASSERT_X(false, "AuthJob::handleReply", "the job sends no request of its own");
}
