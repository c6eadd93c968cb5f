#include "fullauthenticationjob.h"

#include "account.h"
#include "accountinfo.h"
#include "accountinfofetchjob.h"
#include "authflow_p.h"
#include "debug.h"
#include "loopbackrequestreader_p.h"
#include "newtokensfetchjob.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

quint16 vantrelTcpAuthServerPort = 0;

class Vantrel2::FullAuthenticationJobPrivate
{
public:
    enum class Stage {
        Idle,
        WaitingForBrowser, // listening, consent page opened
        ReadingRequest,    // browser connection accepted, listener closed
        Exchanging,        // answered; code exchange or user-info fetch running
        Done,
    };

    explicit FullAuthenticationJobPrivate(FullAuthenticationJob *qq)
        : q_ptr(qq)
    {
    }
    ~FullAuthenticationJobPrivate() { delete tokensJob.data(); }

    void handleNewConnection();
    void handleReadyRead();
    void handleSocketError(QAbstractSocket::SocketError error);
    void handleRequestLine(const QByteArray &line);
    void handleTokens(NewTokensFetchJob *job);
    void handleAccountInfo(AccountInfoFetchJob *job);

    void answerBrowser(bool success);
    void releaseConnection();
    void fail(Vantrel2::Error error, const QString &errorString);

    QSharedPointer<Account> account;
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

    FullAuthenticationJob *const q_ptr;
    Q_DECLARE_PUBLIC(FullAuthenticationJob)
};

void FullAuthenticationJobPrivate::handleNewConnection()
{
    Q_Q(FullAuthenticationJob);
    QTcpSocket *socket = listener->nextPendingConnection();
    if (!socket) {
        return;
    }
    if (stage != Stage::WaitingForBrowser) {
        // Only the first browser connection is served.
        socket->abort();
        delete socket;
        return;
    }
    stage = Stage::ReadingRequest;
    socket->setParent(q);
    connection = socket;
    QObject::connect(socket, &QAbstractSocket::errorOccurred, q, [this](QAbstractSocket::SocketError error) {
        handleSocketError(error);
    });
    QObject::connect(socket, &QIODevice::readyRead, q, [this] {
        handleReadyRead();
    });
    listener->close();
    if (socket->bytesAvailable() > 0) {
        handleReadyRead();
    }
}

void FullAuthenticationJobPrivate::handleReadyRead()
{
    if (stage != Stage::ReadingRequest || !connection) {
        return;
    }
    while (reader.state() == LoopbackRequestReader::State::NeedMore && connection->bytesAvailable() > 0) {
        const QByteArray chunk = connection->read(reader.room());
        if (chunk.isEmpty()) {
            break;
        }
        reader.feed(chunk);
    }
    switch (reader.state()) {
    case LoopbackRequestReader::State::NeedMore:
        return;
    case LoopbackRequestReader::State::TooLong:
        qCDebug(logCategory) << "Token response invalid";
        answerBrowser(false);
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Token response invalid"));
        return;
    case LoopbackRequestReader::State::Complete:
        handleRequestLine(reader.line());
        return;
    }
}

void FullAuthenticationJobPrivate::handleSocketError(QAbstractSocket::SocketError error)
{
    if (stage == Stage::ReadingRequest && connection && error == QAbstractSocket::RemoteHostClosedError) {
        // Whatever arrived before the close still counts; a line that never ended does not.
        handleReadyRead();
        if (stage != Stage::ReadingRequest) {
            return;
        }
        releaseConnection();
        qCDebug(logCategory) << "Token response invalid";
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Token response invalid"));
        return;
    }
    if (stage != Stage::WaitingForBrowser && stage != Stage::ReadingRequest) {
        return;
    }
    releaseConnection();
    qCDebug(logCategory) << "Socket error when receiving response:" << error;
    fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Error receiving response: %1").arg(int(error)));
}

void FullAuthenticationJobPrivate::handleRequestLine(const QByteArray &line)
{
    Q_Q(FullAuthenticationJob);
    qCDebug(logCategory) << "Got connection on socket";

    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || parts[0] != "GET" || !parts[2].startsWith("HTTP/1.1")) {
        qCDebug(logCategory) << "Token response invalid";
        answerBrowser(false);
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Token response invalid"));
        return;
    }

    const QUrlQuery query(QUrl(QString::fromLatin1(parts[1]), QUrl::TolerantMode));
    const QString code = query.queryItemValue(u"code"_s);
    const QString error = query.queryItemValue(u"error"_s);

    if (!code.isEmpty() || !error.isEmpty()) {
        // Only the browser that this run sent to the consent page knows the state.
        if (state.isEmpty() || query.queryItemValue(u"state"_s) != state) {
            qCWarning(logCategory) << "Sign-in redirect with a missing or wrong state ignored";
            answerBrowser(false);
            fail(Vantrel2::Error::AuthFlowFailed,
                 FullAuthenticationJob::tr("The sign-in answer does not belong to this sign-in"));
            return;
        }
    }

    if (!code.isEmpty()) {
        answerBrowser(true);
        stage = Stage::Exchanging;
        tokensJob = new NewTokensFetchJob(code, apiKey, secretKey, port);
        tokensJob->setCodeVerifier(codeVerifier);
        QObject::connect(tokensJob.data(), &Job::finished, q, [this](Job *job) {
            handleTokens(static_cast<NewTokensFetchJob *>(job));
        });
        return;
    }

    answerBrowser(false);
    if (!error.isEmpty()) {
        qCDebug(logCategory) << "Google has returned an error response:" << error;
        fail(Vantrel2::Error::Unclassified, error);
    } else {
        qCDebug(logCategory) << "Could not extract token from HTTP answer";
        fail(Vantrel2::Error::AuthFlowFailed, FullAuthenticationJob::tr("Could not extract token from HTTP answer"));
    }
}

void FullAuthenticationJobPrivate::handleTokens(NewTokensFetchJob *job)
{
    Q_Q(FullAuthenticationJob);
    tokensJob = nullptr;
    job->deleteLater();
    if (stage != Stage::Exchanging) {
        return;
    }
    if (job->error() != Vantrel2::Error::NoFailure) {
        qCDebug(logCategory) << "Error when retrieving tokens:" << job->errorString();
        fail(job->error(), job->errorString());
        return;
    }
    account->setAccessToken(job->accessToken());
    account->setRefreshToken(job->refreshToken());
    account->setExpireDateTime(QDateTime::currentDateTime().addSecs(qint64(job->expiresIn())));

    auto *infoJob = new AccountInfoFetchJob(account, q);
    QObject::connect(infoJob, &Job::finished, q, [this](Job *finishedJob) {
        handleAccountInfo(static_cast<AccountInfoFetchJob *>(finishedJob));
    });
    qCDebug(logCategory) << "Requesting AccountInfo";
}

void FullAuthenticationJobPrivate::handleAccountInfo(AccountInfoFetchJob *job)
{
    if (stage != Stage::Exchanging) {
        return;
    }
    if (job->error() != Vantrel2::Error::NoFailure) {
        qCDebug(logCategory) << "Error when retrieving AccountInfo:" << job->errorString();
        fail(job->error(), job->errorString());
        return;
    }
    const auto items = job->items();
    const auto info = items.isEmpty() ? QSharedPointer<AccountInfo>() : items.constFirst().dynamicCast<AccountInfo>();
    if (!info || info->email().isEmpty()) {
        // Not JSON, not an object or no address: there is no name to give the account.
        qCWarning(logCategory) << "User information without an e-mail address";
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Failed to read the account's e-mail address"));
        return;
    }
    account->setAccountName(info->email());
    job->deleteLater();
    stage = Stage::Done;
    q_ptr->emitFinished();
}

void FullAuthenticationJobPrivate::answerBrowser(bool success)
{
    if (!connection) {
        return;
    }
    connection->write(AuthFlow::answerPage(success));
    connection->flush();
    releaseConnection();
}

void FullAuthenticationJobPrivate::releaseConnection()
{
    Q_Q(FullAuthenticationJob);
    QTcpSocket *socket = connection.data();
    connection = nullptr;
    if (!socket) {
        return;
    }
    socket->disconnect(q);
    // Unread input would make the close a reset that can cost the browser the page.
    socket->readAll();
    socket->disconnectFromHost();
    socket->deleteLater();
}

void FullAuthenticationJobPrivate::fail(Vantrel2::Error error, const QString &errorString)
{
    Q_Q(FullAuthenticationJob);
    stage = Stage::Done;
    if (listener) {
        listener->close();
    }
    q->setError(error);
    q->setErrorString(errorString);
    q->emitFinished();
}

FullAuthenticationJob::FullAuthenticationJob(const QSharedPointer<Account> &account, const QString &apiKey,
                                             const QString &secretKey, QObject *parent)
    : Job(parent)
    , dptr(new FullAuthenticationJobPrivate(this))
{
    Q_D(FullAuthenticationJob);
    d->account = account;
    d->apiKey = apiKey;
    d->secretKey = secretKey;
}

FullAuthenticationJob::~FullAuthenticationJob()
{
    Q_D(FullAuthenticationJob);
    if (d->listener) {
        d->listener->disconnect(this);
    }
    if (d->connection) {
        d->connection->disconnect(this);
    }
}

void FullAuthenticationJob::setServerPort(quint16 port)
{
    Q_D(FullAuthenticationJob);
    d->port = port;
}

void FullAuthenticationJob::setUsername(const QString &username)
{
    Q_D(FullAuthenticationJob);
    d->username = username;
}

QSharedPointer<Account> FullAuthenticationJob::account() const
{
    Q_D(const FullAuthenticationJob);
    return d->account;
}

void FullAuthenticationJob::start()
{
    Q_D(FullAuthenticationJob);
    d->stage = FullAuthenticationJobPrivate::Stage::Idle;
    d->reader = LoopbackRequestReader();
    if (d->connection) {
        d->releaseConnection();
    }
    if (!d->account) {
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("Invalid account"));
        return;
    }
    const QList<QUrl> scopes = d->account->scopes();
    if (scopes.isEmpty()) {
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("No scopes to authenticate for"));
        return;
    }
    QStringList scopeTexts;
    scopeTexts.reserve(scopes.size());
    for (const QUrl &scope : scopes) {
        scopeTexts.append(scope.toString());
    }

    d->listener = std::make_unique<QTcpServer>();
    if (!d->listener->listen(QHostAddress::LocalHost, d->port)) {
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("Could not start OAuth HTTP server"));
        return;
    }
    d->port = d->listener->serverPort();
    connect(d->listener.get(), &QTcpServer::acceptError, this, [d](QAbstractSocket::SocketError error) {
        d->handleSocketError(error);
    });
    connect(d->listener.get(), &QTcpServer::newConnection, this, [d] {
        d->handleNewConnection();
    });

    d->state = AuthFlow::randomToken();
    d->codeVerifier = AuthFlow::randomToken();
    AuthFlow::FormItems items{
        {u"client_id"_s, d->apiKey},
        {u"redirect_uri"_s, AuthFlow::redirectUri(d->port)},
        {u"scope"_s, scopeTexts.join(u' ')},
        {u"response_type"_s, u"code"_s},
    };
    if (!d->username.isEmpty()) {
        items.append({u"login_hint"_s, d->username});
    }
    items.append({u"state"_s, d->state});
    items.append({u"code_challenge"_s, AuthFlow::codeChallenge(d->codeVerifier)});
    items.append({u"code_challenge_method"_s, u"S256"_s});

    d->stage = FullAuthenticationJobPrivate::Stage::WaitingForBrowser;
    QDesktopServices::openUrl(AuthFlow::consentUrl(items));
}

void FullAuthenticationJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                            const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(accessManager)
    Q_UNUSED(request)
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    Q_ASSERT_X(false, "FullAuthenticationJob::dispatchRequest", "the job sends no request of its own");
}

void FullAuthenticationJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    Q_ASSERT_X(false, "FullAuthenticationJob::handleReply", "the job sends no request of its own");
}
