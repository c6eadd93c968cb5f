// Making an account usable: token refresh or browser sign-in.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/vantrelcore_export.h>

#include <memory>

namespace Vantrel2 {

class AuthJobPrivate;

/// Gets new tokens for an account: refreshes its access token (RefreshTokensJob) when it has a
/// refresh token and its scopes are unchanged, or else runs the browser sign-in
/// (FullAuthenticationJob, on the port vantrelTcpAuthServerPort holds when the job starts). The
/// sub-job's error becomes this job's; on success account() is the account the sub-job reports.
/// The job sends no request itself.
class VANTRELCORE_EXPORT AuthJob : public Job
{
    Q_OBJECT

public:
    AuthJob(const QSharedPointer<Account> &account, const QString &apiKey, const QString &secretKey,
            QObject *parent = nullptr);
    ~AuthJob() override;

    /// The account; after a successful run, the one reported by the sub-job.
    QSharedPointer<Account> account() const;

    /// Login hint for the browser sign-in.
    void setUsername(const QString &username);
    /// Does nothing: the flow has no password.
    void setPassword(const QString &password);

protected:
    void start() override;
    /// Not reached: the job sends no request of its own.
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    /// Not reached: the job sends no request of its own.
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(AuthJob)
    Q_DECLARE_PRIVATE(AuthJob)
};

} // namespace Vantrel2
