// Refresh of an account's access token.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/vantrelcore_export.h>

#include <memory>

namespace Vantrel2 {

class RefreshTokensJobPrivate;

/// Obtains a new access token for an account that holds a refresh token, with one form-encoded
/// POST to the token endpoint of the accounts host, and writes it with its new expiry time into
/// that very account (every holder of the shared pointer sees it). The account's refresh token is
/// kept. The job has no account of its own: the request carries no Authorization header and no
/// cookie. An unusable reply (not JSON, or without an access token) leaves the account untouched
/// and ends the job with Error::BadResponse.
class VANTRELCORE_EXPORT RefreshTokensJob : public Job
{
    Q_OBJECT

public:
    RefreshTokensJob(const QSharedPointer<Account> &account, const QString &apiKey, const QString &secretKey,
                     QObject *parent = nullptr);
    ~RefreshTokensJob() override;

    /// The account that was passed in.
    QSharedPointer<Account> account() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(RefreshTokensJob)
    Q_DECLARE_PRIVATE(RefreshTokensJob)
};

} // namespace Vantrel2
