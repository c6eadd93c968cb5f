/*
 * Exchanges an authorisation code for tokens. start() builds a form-encoded request to the token
 * endpoint and queues it, dispatchRequest() posts it, and handleReply() parses the JSON reply into
 * the private token fields. The accessors return those fields only once the job is no longer
 * running. A reply that is not JSON, or that lacks an access token, ends the job with ParseFailure
 * before any field is written, so the fields keep their earlier values.
 */
#include <vantrel/core/newtokensfetchjob.h>
#include "newtokensfetchjob_p.h"

#include "authflow_p.h"
#include <vantrel/core/debug.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QVariantMap>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

NewTokensFetchJob::NewTokensFetchJob(const QString &code, const QString &apiKey, const QString &secretKey,
                                     int localPort, QObject *parent)
    : Job(*new NewTokensFetchJobPrivate, parent)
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
    // The fields are not cleared when a run starts, so while the job runs they may still hold an
    // earlier run's values; an empty value is returned instead.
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
    // The body of this request carries the client secret and the code; the attribute keeps that
    // body to the addressed origin and masks it in the session log.
    QNetworkRequest request(AuthFlow::tokenUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    request.setAttribute(JobPrivate::CredentialsInBodyAttribute, true);

    AuthFlow::FormItems form{
        {AuthFlow::Keys::ClientId, d->apiKey},
        {AuthFlow::Keys::ClientSecret, d->secretKey},
        {AuthFlow::Keys::Code, d->code},
        {AuthFlow::Keys::RedirectUri, AuthFlow::redirectUri(quint16(d->localPort))},
        {AuthFlow::Keys::GrantType, AuthFlow::GrantTypes::AuthorizationCode},
    };
    // The verifier is added only when one was set; otherwise the form holds just the five fixed
    // items.
    if (!d->codeVerifier.isEmpty()) {
        form.append({AuthFlow::Keys::CodeVerifier, d->codeVerifier});
    }
    // The content type argument is empty because the header is already set on the request, and
    // dispatchRequest() ignores this argument.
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
        // The body is not logged: a cut-off token reply still holds tokens.
        qCWarning(logCategory) << "Failed to parse server response." << rawData.size() << "bytes";
        d->finishWithError(Vantrel2::Error::ParseFailure, tr("Failed to parse server response."));
        return;
    }
    const QVariantMap map = document.toVariant().toMap();
    qCDebug(logCategory) << "Retrieved new tokens pair.";

    // A success status without an access token would sign the user in with nothing.
    const QString accessToken = map.value(AuthFlow::Keys::AccessToken).toString();
    if (accessToken.isEmpty()) {
        qCWarning(logCategory) << "Token response holds no access token.";
        d->finishWithError(Vantrel2::Error::ParseFailure, tr("Failed to parse server response."));
        return;
    }
    d->accessToken = accessToken;
    d->refreshToken = map.value(AuthFlow::Keys::RefreshToken).toString();
    // A missing expires_in converts to 0, and a missing refresh token leaves an empty string.
    d->expiresIn = map.value(AuthFlow::Keys::ExpiresIn).toULongLong();
}
