#include "refreshtokensjob.h"

#include "account.h"
#include "authflow_p.h"
#include "debug.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QVariantMap>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

class Vantrel2::RefreshTokensJobPrivate
{
public:
    QSharedPointer<Account> account;
    QString apiKey;
    QString secretKey;
};

RefreshTokensJob::RefreshTokensJob(const QSharedPointer<Account> &account, const QString &apiKey,
                                   const QString &secretKey, QObject *parent)
    : Job(parent)
    , dptr(new RefreshTokensJobPrivate{account, apiKey, secretKey})
{
}

RefreshTokensJob::~RefreshTokensJob() = default;

QSharedPointer<Account> RefreshTokensJob::account() const
{
    Q_D(const RefreshTokensJob);
    return d->account;
}

void RefreshTokensJob::start()
{
    Q_D(RefreshTokensJob);
    if (!d->account) {
        setError(Vantrel2::Error::AuthFlowFailed);
        setErrorString(tr("Invalid account"));
        emitFinished();
        return;
    }
    QNetworkRequest request(AuthFlow::tokenUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    const QByteArray body = AuthFlow::formBody({
        {u"client_id"_s, d->apiKey},
        {u"client_secret"_s, d->secretKey},
        {u"refresh_token"_s, d->account->refreshToken()},
        {u"grant_type"_s, u"refresh_token"_s},
    });
    qCDebug(logCategory) << "Requesting token refresh.";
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
    const QString accessToken = map.value(u"access_token"_s).toString();
    if (document.isNull() || accessToken.isEmpty()) {
        setError(Vantrel2::Error::BadResponse);
        setErrorString(tr("Failed to parse newly fetched tokens"));
        emitFinished();
        return;
    }
    const qint64 lifetime = map.value(u"expires_in"_s).toLongLong();
    d->account->setExpireDateTime(QDateTime::currentDateTime().addSecs(lifetime));
    d->account->setAccessToken(accessToken);
    emitFinished();
}
