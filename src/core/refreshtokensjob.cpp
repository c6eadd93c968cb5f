/*
 * Refreshes an account's access token through one form-encoded POST. start() checks the account,
 * builds the form from the job's client keys and the account's refresh token, and queues the
 * request. dispatchRequest() sends it with an empty cookie jar. handleReply() accepts only a JSON
 * reply with a non-empty access token; only then does it write the token and its expiry into the
 * shared account and finish the job.
 */
#include <vantrel/core/refreshtokensjob.h>
#include "refreshtokensjob_p.h"

#include <vantrel/core/account.h>
#include "authflow_p.h"
#include <vantrel/core/debug.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QVariantMap>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

RefreshTokensJob::RefreshTokensJob(const QSharedPointer<Account> &account, const QString &apiKey,
                                   const QString &secretKey, QObject *parent)
    : Job(*new RefreshTokensJobPrivate, parent)
{
    Q_D(RefreshTokensJob);
    d->refreshed = account;
    d->apiKey = apiKey;
    d->secretKey = secretKey;
}

RefreshTokensJob::~RefreshTokensJob() = default;

QSharedPointer<Account> RefreshTokensJob::account() const
{
    Q_D(const RefreshTokensJob);
    return d->refreshed;
}

void RefreshTokensJob::start()
{
    Q_D(RefreshTokensJob);
    // A null account ends the job with AuthFlowFailed before anything is queued.
    if (!d->refreshed) {
        d->finishWithError(Vantrel2::Error::AuthFlowFailed, tr("Invalid account"));
        return;
    }
    QNetworkRequest request(AuthFlow::tokenUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    // The session log reads this attribute from the request, and again from the reply's request,
    // to mask the credential fields of both bodies.
    request.setAttribute(JobPrivate::CredentialsInBodyAttribute, true);
    const QByteArray body = AuthFlow::formBody({
        {AuthFlow::Keys::ClientId, d->apiKey},
        {AuthFlow::Keys::ClientSecret, d->secretKey},
        {AuthFlow::Keys::RefreshToken, d->refreshed->refreshToken()},
        {AuthFlow::Keys::GrantType, AuthFlow::GrantTypes::RefreshToken},
    });
    qCDebug(logCategory) << "Requesting token refresh.";
    // The content type is passed empty because dispatchRequest() ignores it; the header set on the
    // request above is the one that is sent.
    enqueueRequest(request, body, QString());
}

void RefreshTokensJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                       const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(contentType)
    // A fresh jar: the refresh carries no cookie the manager gathered earlier.
    accessManager->setCookieJar(new QNetworkCookieJar);
    accessManager->post(request, data);
}

void RefreshTokensJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_D(RefreshTokensJob);
    const QJsonDocument document = QJsonDocument::fromJson(rawData);
    const QVariantMap map = document.toVariant().toMap();
    // A success status without an access token is no usable answer either.
    const QString accessToken = map.value(AuthFlow::Keys::AccessToken).toString();
    // Invalid JSON gives a null document. A JSON array gives an empty map, so it fails the
    // access-token test.
    if (document.isNull() || accessToken.isEmpty()) {
        d->finishWithError(Vantrel2::Error::BadResponse, tr("Failed to parse newly fetched tokens"));
        return;
    }
    // A missing or non-numeric lifetime reads as 0, so the expiry becomes the current time. For
    // example, 3600 sets it one hour from now.
    const qint64 lifetime = map.value(AuthFlow::Keys::ExpiresIn).toLongLong();
    d->refreshed->setExpireDateTime(QDateTime::currentDateTime().addSecs(lifetime));
    d->refreshed->setAccessToken(accessToken);
    emitFinished();
}
