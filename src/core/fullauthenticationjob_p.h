// Private state of Vantrel2::FullAuthenticationJob.
#pragma once

#include <vantrel/core/fullauthenticationjob.h>
#include <job_p.h>
#include "loopbackrequestreader_p.h"
#include <vantrel/core/newtokensfetchjob.h>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace Vantrel2 {

class AccountInfoFetchJob;

class FullAuthenticationJobPrivate : public JobPrivate
{
public:
    enum class Stage {
        Idle,
        WaitingForBrowser, // listening, consent page opened
        ReadingRequest,    // browser connection accepted, listener closed
        Exchanging,        // answered; code exchange or user-info fetch running
        Done,
    };

    ~FullAuthenticationJobPrivate() override { delete tokensJob.data(); }

    void handleNewConnection();
    void handleReadyRead();
    void handleSocketError(QAbstractSocket::SocketError socketError);
    void handleRequestLine(const QByteArray &line);
    void handleTokens(NewTokensFetchJob *job);
    void handleAccountInfo(AccountInfoFetchJob *job);

    void answerBrowser(bool success);
    void releaseConnection();
    void fail(Vantrel2::Error code, const QString &message);

    // The account to sign in; the job itself has none (Job::account() stays null).
    QSharedPointer<Account> signedIn;
    QString apiKey;
    QString secretKey;
    QString username;
    std::unique_ptr<QTcpServer> listener;
    QPointer<QTcpSocket> connection;
    quint16 port = 0;

    // Binds the redirect and the code to this run.
    QString state;
    QString codeVerifier;
    LoopbackRequestReader reader;
    Stage stage = Stage::Idle;
    // Has no parent (it is released once read); deleted here if the sign-in goes first.
    QPointer<NewTokensFetchJob> tokensJob;

    Q_DECLARE_PUBLIC(FullAuthenticationJob)
};

} // namespace Vantrel2
