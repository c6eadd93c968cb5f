// Exchange of an authorisation code for tokens.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/vantrelcore_export.h>

#include <memory>

namespace Vantrel2 {

class NewTokensFetchJobPrivate;

/// Exchanges the authorisation code that the loopback listener received for an access token, a
/// refresh token and the access token's lifetime, with one form-encoded POST to the token
/// endpoint of the accounts host. The job has no account: the request carries no Authorization
/// header. A reply without an access token is a failure (Error::ParseFailure).
class VANTRELCORE_EXPORT NewTokensFetchJob : public Job
{
    Q_OBJECT

public:
    /// @p localPort is the port of the loopback listener; the redirect URI sent with the code is
    /// the listener's redirect URI for that port, the very text the consent URL carried.
    NewTokensFetchJob(const QString &code, const QString &apiKey, const QString &secretKey, int localPort,
                      QObject *parent = nullptr);
    ~NewTokensFetchJob() override;

    /// The PKCE code verifier whose challenge the consent URL carried, sent as "code_verifier".
    /// Empty (the default): no verifier is sent.
    void setCodeVerifier(const QString &codeVerifier);

    /// The access token from the reply; empty (with a warning) while the job runs.
    QString accessToken() const;
    /// The refresh token from the reply; empty (with a warning) while the job runs.
    QString refreshToken() const;
    /// The access token's lifetime in seconds ("expires_in"); 0 (with a warning) while the job runs.
    quint64 expiresIn() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(NewTokensFetchJob)
    Q_DECLARE_PRIVATE(NewTokensFetchJob)
};

} // namespace Vantrel2
