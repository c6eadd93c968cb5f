// Browser sign-in through a loopback listener.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/vantrelcore_export.h>

#include <memory>

/// The port of the loopback listener of the browser sign-in that AuthJob starts; 0 (the default)
/// lets the system choose a free port. Read when the authentication job starts.
extern VANTRELCORE_EXPORT quint16 vantrelTcpAuthServerPort;

namespace Vantrel2 {

class FullAuthenticationJobPrivate;

/// Runs the OAuth 2.0 authorisation-code flow for a native application: listens on 127.0.0.1,
/// opens the consent page of the accounts host in the user's browser (QDesktopServices::openUrl),
/// waits for the browser's redirect to the listener, answers it with a short page, exchanges the
/// code for tokens (NewTokensFetchJob) and learns the account's e-mail address
/// (AccountInfoFetchJob). On success the account it was given holds the new tokens, their expiry
/// and, as its name, the e-mail address.
///
/// The redirect is accepted only when it carries the random "state" sent with the consent URL, and
/// the code is bound to this run with PKCE (S256). Only the first connection to the listener is
/// served. When the browser cannot be opened (QDesktopServices::openUrl() fails: no URL handler and
/// no platform service for https), the job ends with Error::AuthFlowFailed. Otherwise there is no
/// time-out: the job waits for the browser until it is deleted.
class VANTRELCORE_EXPORT FullAuthenticationJob : public Job
{
    Q_OBJECT

public:
    FullAuthenticationJob(const QSharedPointer<Account> &account, const QString &apiKey, const QString &secretKey,
                          QObject *parent = nullptr);
    ~FullAuthenticationJob() override;

    /// The listener's port; 0 (the default) lets the system choose a free one. Read at start.
    void setServerPort(quint16 port);
    /// Sent as the consent page's login hint when not empty. Read at start.
    void setUsername(const QString &username);

    /// The account that was passed in.
    QSharedPointer<Account> account() const;

protected:
    void start() override;
    /// Not reached: the job sends no request of its own.
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    /// Not reached: the job sends no request of its own.
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(FullAuthenticationJob)
    Q_DECLARE_PRIVATE(FullAuthenticationJob)
};

} // namespace Vantrel2
