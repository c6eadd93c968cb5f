#include "newtokensfetchjob.h"

#include "authflow_p.h"
#include "debug.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QVariantMap>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

class Vantrel2::NewTokensFetchJobPrivate
{
public:
    QString code;
    QString apiKey;
    QString secretKey;
    int localPort = 0;
    QString accessToken;
    QString refreshToken;
    quint64 expiresIn = 0;
    QString codeVerifier;
};

NewTokensFetchJob::NewTokensFetchJob(const QString &code, const QString &apiKey, const QString &secretKey,
                                     int localPort, QObject *parent)
    : Job(parent)
    , dptr(new NewTokensFetchJobPrivate)
{
    Q_D(NewTokensFetchJob);
    d->code = code;
    d->apiKey = apiKey;
    d->secretKey = secretKey;
    d->localPort = localPort;
}

NewTokensFetchJob::~NewTokensFetchJob() = default;

void NewTokensFetchJob::setCodeVerifier(const QString &codeVerifier)
{
    Q_D(NewTokensFetchJob);
    d->codeVerifier = codeVerifier;
}

QString NewTokensFetchJob::accessToken() const
{
    Q_D(const NewTokensFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Called accessToken() on running job!";
        return {};
    }
    return d->accessToken;
}

QString NewTokensFetchJob::refreshToken() const
{
    Q_D(const NewTokensFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Called refreshToken() on running job!";
        return {};
    }
    return d->refreshToken;
}

quint64 NewTokensFetchJob::expiresIn() const
{
    Q_D(const NewTokensFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Called expiresIn() on running job!";
        return 0;
    }
    return d->expiresIn;
}

void NewTokensFetchJob::start()
{
    Q_D(NewTokensFetchJob);
    QNetworkRequest request(AuthFlow::tokenUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);

    AuthFlow::FormItems form{
        {u"client_id"_s, d->apiKey},
        {u"client_secret"_s, d->secretKey},
        {u"code"_s, d->code},
        {u"redirect_uri"_s, u"http://127.0.0.1:%1"_s.arg(d->localPort)},
        {u"grant_type"_s, u"authorization_code"_s},
    };
    if (!d->codeVerifier.isEmpty()) {
        form.append({u"code_verifier"_s, d->codeVerifier});
    }
    enqueueRequest(request, AuthFlow::formBody(form), QString());
}

void NewTokensFetchJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                        const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(contentType)
    accessManager->post(request, data);
}

void NewTokensFetchJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_D(NewTokensFetchJob);
    const QJsonDocument document = QJsonDocument::fromJson(rawData);
    if (document.isNull()) {
        qCWarning(logCategory) << "Failed to parse server response.";
        qCDebug(logCategory) << rawData;
        setError(Vantrel2::Error::ParseFailure);
        setErrorString(tr("Failed to parse server response."));
        return;
    }
    const QVariantMap map = document.toVariant().toMap();
    qCDebug(logCategory) << "Retrieved new tokens pair.";

    // A success status without an access token would sign the user in with nothing.
    const QString accessToken = map.value(u"access_token"_s).toString();
    if (accessToken.isEmpty()) {
        qCWarning(logCategory) << "Token response holds no access token.";
        setError(Vantrel2::Error::ParseFailure);
        setErrorString(tr("Failed to parse server response."));
        return;
    }
    d->accessToken = accessToken;
    d->refreshToken = map.value(u"refresh_token"_s).toString();
    d->expiresIn = map.value(u"expires_in"_s).toULongLong();
}
