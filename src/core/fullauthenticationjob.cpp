/*
 * Drives a browser sign-in as a chain of stages kept in FullAuthenticationJobPrivate::stage.
 * start() opens a loopback QTcpServer and the consent page; handleNewConnection() takes the first
 * browser connection and closes the listener; handleReadyRead() feeds its bytes to a
 * LoopbackRequestReader until a whole request line is in; handleRequestLine() checks the state and
 * starts a NewTokensFetchJob; handleTokens() stores the tokens and starts an AccountInfoFetchJob;
 * handleAccountInfo() names the account and finishes. Each handler returns at once when the stage
 * is not the one it expects, so signals that come after fail() or success change nothing.
 */
#include <vantrel/core/fullauthenticationjob.h>
#include "fullauthenticationjob_p.h"

#include <vantrel/core/account.h>
#include <vantrel/core/accountinfo.h>
#include <vantrel/core/accountinfofetchjob.h>
#include "authflow_p.h"
#include <vantrel/core/debug.h>
#include "loopbackrequestreader_p.h"
#include <vantrel/core/newtokensfetchjob.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

quint16 vantrelTcpAuthServerPort = 0;

void FullAuthenticationJobPrivate::handleNewConnection()
{
    Q_Q(FullAuthenticationJob);
    // Null when no connection is pending; the signal can outrun the queue.
    QTcpSocket *socket = listener->nextPendingConnection();
    if (!socket) {
        return;
    }
    // A second tab or a retry by the browser while the first request is being read or answered is
    // cut off here.
    if (stage != Stage::WaitingForBrowser) {
        // Only the first browser connection is served.
        socket->abort();
        delete socket;
        return;
    }
    stage = Stage::ReadingRequest;
    // Owned by the job, so it goes with the job; connection is a QPointer and reads null once the
    // socket is deleted.
    socket->setParent(q);
    connection = socket;
    QObject::connect(socket, &QAbstractSocket::errorOccurred, q, [this](QAbstractSocket::SocketError socketError) {
        handleSocketError(socketError);
    });
    QObject::connect(socket, &QIODevice::readyRead, q, [this] {
        handleReadyRead();
    });
    // Further connections now queue unanswered; the stage check above turns away any that got in.
    listener->close();
    // Bytes that came with the connection are already buffered and raise no new readyRead, so they
    // are read now.
    if (socket->bytesAvailable() > 0) {
        handleReadyRead();
    }
}

void FullAuthenticationJobPrivate::handleReadyRead()
{
    if (stage != Stage::ReadingRequest || !connection) {
        return;
    }
    // Each read takes at most reader.room(), so the reader sees no more than it can hold and
    // reports TooLong itself.
    while (reader.state() == LoopbackRequestReader::State::NeedMore && connection->bytesAvailable() > 0) {
        const QByteArray chunk = connection->read(reader.room());
        // An empty read with bytes reported available would loop forever; the next readyRead
        // resumes.
        if (chunk.isEmpty()) {
            break;
        }
        reader.feed(chunk);
    }
    switch (reader.state()) {
    case LoopbackRequestReader::State::NeedMore:
        // The line is unfinished; the next readyRead or the close of the connection continues it.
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

void FullAuthenticationJobPrivate::handleSocketError(QAbstractSocket::SocketError socketError)
{
    // A browser that sends its request and closes lands here before readyRead may have drained the
    // socket.
    if (stage == Stage::ReadingRequest && connection && socketError == QAbstractSocket::RemoteHostClosedError) {
        // Whatever arrived before the close still counts; a line that never ended does not.
        handleReadyRead();
        // The last pass completed or refused the line, and that path has already finished the job.
        if (stage != Stage::ReadingRequest) {
            return;
        }
        releaseConnection();
        qCDebug(logCategory) << "Token response invalid";
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Token response invalid"));
        return;
    }
    // After the answer (Exchanging or Done) a closing socket is expected and ignored; acceptError
    // from the listener arrives while WaitingForBrowser and ends the job.
    if (stage != Stage::WaitingForBrowser && stage != Stage::ReadingRequest) {
        return;
    }
    releaseConnection();
    qCDebug(logCategory) << "Socket error when receiving response:" << socketError;
    fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Error receiving response: %1").arg(int(socketError)));
}

void FullAuthenticationJobPrivate::handleRequestLine(const QByteArray &line)
{
    Q_Q(FullAuthenticationJob);
    qCDebug(logCategory) << "Got connection on socket";

    const QList<QByteArray> parts = line.split(' ');
    // A well-formed line such as "GET /?code=x&state=y HTTP/1.1" splits into exactly three parts;
    // a target with a raw space gives more and is refused.
    if (parts.size() != 3 || parts[0] != "GET" || !parts[2].startsWith("HTTP/1.1")) {
        qCDebug(logCategory) << "Token response invalid";
        answerBrowser(false);
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Token response invalid"));
        return;
    }

    // The values as the browser's redirect meant them ("4%2F0A..." is the code "4/0A..."): the
    // exchange encodes them afresh.
    const QUrlQuery query(QUrl(QString::fromLatin1(parts[1]), QUrl::TolerantMode));
    const QString code = query.queryItemValue(AuthFlow::Keys::Code, QUrl::FullyDecoded);
    const QString refusal = query.queryItemValue(AuthFlow::Keys::Error, QUrl::FullyDecoded);

    // A request with neither key (a favicon fetch, say) skips the state check and ends below as
    // "Could not extract token".
    if (!code.isEmpty() || !refusal.isEmpty()) {
        // Only the browser that this run sent to the consent page knows the state.
        if (state.isEmpty() || query.queryItemValue(AuthFlow::Keys::State, QUrl::FullyDecoded) != state) {
            qCWarning(logCategory) << "Sign-in redirect with a missing or wrong state ignored";
            answerBrowser(false);
            fail(Vantrel2::Error::AuthFlowFailed,
                 FullAuthenticationJob::tr("The sign-in answer does not belong to this sign-in"));
            return;
        }
    }

    if (!code.isEmpty()) {
        // The browser gets its page before the exchange; from Exchanging on, socket errors are
        // ignored.
        answerBrowser(true);
        stage = Stage::Exchanging;
        // The port is the one the redirect URI named in start(); the exchange has to send the same
        // redirect URI. Like every Job it schedules its own start from its constructor, so the
        // connection below is made in time.
        tokensJob = new NewTokensFetchJob(code, apiKey, secretKey, port);
        // Pairs with the code challenge sent in start(); the token endpoint rejects a code
        // exchanged without it.
        tokensJob->setCodeVerifier(codeVerifier);
        QObject::connect(tokensJob.data(), &Job::finished, q, [this](Job *job) {
            handleTokens(static_cast<NewTokensFetchJob *>(job));
        });
        return;
    }

    answerBrowser(false);
    if (!refusal.isEmpty()) {
        qCDebug(logCategory) << "Google has returned an error response:" << refusal;
        // The service's error value itself, e.g. "access_denied", becomes the error string.
        fail(Vantrel2::Error::Unclassified, refusal);
    } else {
        qCDebug(logCategory) << "Could not extract token from HTTP answer";
        fail(Vantrel2::Error::AuthFlowFailed, FullAuthenticationJob::tr("Could not extract token from HTTP answer"));
    }
}

void FullAuthenticationJobPrivate::handleTokens(NewTokensFetchJob *job)
{
    Q_Q(FullAuthenticationJob);
    // Cleared first, so the private destructor never deletes a job already handed to
    // deleteLater().
    tokensJob = nullptr;
    job->deleteLater();
    // The sign-in already ended (failed): the tokens are dropped.
    if (stage != Stage::Exchanging) {
        return;
    }
    if (job->error() != Vantrel2::Error::NoFailure) {
        qCDebug(logCategory) << "Error when retrieving tokens:" << job->errorString();
        fail(job->error(), job->errorString());
        return;
    }
    signedIn->setAccessToken(job->accessToken());
    signedIn->setRefreshToken(job->refreshToken());
    // expiresIn counts seconds from now: 3599 at 12:00:00 gives an expiry of 12:59:59.
    signedIn->setExpireDateTime(QDateTime::currentDateTime().addSecs(qint64(job->expiresIn())));

    // Parented to the job; it runs with signedIn's new access token, which dispatch adds as the
    // Bearer header.
    auto *infoJob = new AccountInfoFetchJob(signedIn, q);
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
    // Only the first item counts; dynamicCast gives null when it is not an AccountInfo.
    const auto info = items.isEmpty() ? QSharedPointer<AccountInfo>() : items.constFirst().dynamicCast<AccountInfo>();
    if (!info || info->email().isEmpty()) {
        // Not JSON, not an object or no address: there is no name to give the account.
        qCWarning(logCategory) << "User information without an e-mail address";
        fail(Vantrel2::Error::BadResponse, FullAuthenticationJob::tr("Failed to read the account's e-mail address"));
        return;
    }
    signedIn->setAccountName(info->email());
    job->deleteLater();
    // Done before emitFinished(), so a late socket or child-job signal finds nothing to do.
    stage = Stage::Done;
    Q_Q(FullAuthenticationJob);
    q->emitFinished();
}

void FullAuthenticationJobPrivate::answerBrowser(bool success)
{
    // Null after releaseConnection() or once the socket was deleted; nothing is sent then.
    if (!connection) {
        return;
    }
    connection->write(AuthFlow::answerPage(success));
    // Pushes the page into the socket before the disconnect that follows.
    connection->flush();
    releaseConnection();
}

void FullAuthenticationJobPrivate::releaseConnection()
{
    Q_Q(FullAuthenticationJob);
    QTcpSocket *socket = connection.data();
    // Cleared before anything else, so a signal raised while letting go finds no connection and a
    // second call does nothing.
    connection = nullptr;
    if (!socket) {
        return;
    }
    // Removes the lambdas connected with the job as context, so readyRead and errorOccurred no
    // longer reach the handlers.
    socket->disconnect(q);
    // Unread input would make the close a reset that can cost the browser the page.
    socket->readAll();
    // Qt closes only once the page in the write buffer has gone out; deleteLater() lets that
    // finish.
    socket->disconnectFromHost();
    socket->deleteLater();
}

void FullAuthenticationJobPrivate::fail(Vantrel2::Error code, const QString &message)
{
    // Done first, so every handler ignores what arrives after the failure.
    stage = Stage::Done;
    if (listener) {
        listener->close();
    }
    // Ends through emitFinished(), which ignores a job no longer running, so a second failure adds
    // nothing.
    finishWithError(code, message);
}

FullAuthenticationJob::FullAuthenticationJob(const QSharedPointer<Account> &account, const QString &apiKey,
                                             const QString &secretKey, QObject *parent)
    : Job(*new FullAuthenticationJobPrivate, parent)
{
    Q_D(FullAuthenticationJob);
    d->signedIn = account;
    d->apiKey = apiKey;
    d->secretKey = secretKey;
}

FullAuthenticationJob::~FullAuthenticationJob()
{
    Q_D(FullAuthenticationJob);
    // The listener and the socket die with the private data and the job's children; cut off, their
    // last signals cannot reach a half-destroyed job.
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
    return d->signedIn;
}

void FullAuthenticationJob::start()
{
    Q_D(FullAuthenticationJob);
    // Reset for a restart: a reader still holding part of the last run's line would corrupt the
    // new one.
    d->stage = FullAuthenticationJobPrivate::Stage::Idle;
    d->reader = LoopbackRequestReader();
    if (d->connection) {
        d->releaseConnection();
    }
    if (!d->signedIn) {
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("Invalid account"));
        return;
    }
    const QList<QUrl> scopes = d->signedIn->scopes();
    if (scopes.isEmpty()) {
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("No scopes to authenticate for"));
        return;
    }
    QStringList scopeTexts;
    scopeTexts.reserve(scopes.size());
    for (const QUrl &scope : scopes) {
        scopeTexts.append(scope.toString());
    }

    // A fresh listener each run; assigning destroys the one of the last run.
    d->listener = std::make_unique<QTcpServer>();
    if (!d->listener->listen(QHostAddress::LocalHost, d->port)) {
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("Could not start OAuth HTTP server"));
        return;
    }
    // With port 0 the system picked one; reading it back makes the redirect URI and the token
    // exchange name the port actually listened on.
    d->port = d->listener->serverPort();
    connect(d->listener.get(), &QTcpServer::acceptError, this, [d](QAbstractSocket::SocketError socketError) {
        d->handleSocketError(socketError);
    });
    connect(d->listener.get(), &QTcpServer::newConnection, this, [d] {
        d->handleNewConnection();
    });

    // New for every run, so a redirect or code from an earlier run does not pass.
    d->state = AuthFlow::randomToken();
    d->codeVerifier = AuthFlow::randomToken();
    AuthFlow::FormItems items{
        {AuthFlow::Keys::ClientId, d->apiKey},
        {AuthFlow::Keys::RedirectUri, AuthFlow::redirectUri(d->port)},
        {AuthFlow::Keys::Scope, scopeTexts.join(u' ')},
        {AuthFlow::Keys::ResponseType, u"code"_s},
    };
    if (!d->username.isEmpty()) {
        items.append({AuthFlow::Keys::LoginHint, d->username});
    }
    items.append({AuthFlow::Keys::State, d->state});
    items.append({AuthFlow::Keys::CodeChallenge, AuthFlow::codeChallenge(d->codeVerifier)});
    items.append({AuthFlow::Keys::CodeChallengeMethod, u"S256"_s});

    // Set before the browser opens, so the first connection is accepted; a failed open resets it
    // to Done through fail().
    d->stage = FullAuthenticationJobPrivate::Stage::WaitingForBrowser;
    if (!QDesktopServices::openUrl(AuthFlow::consentUrl(items))) {
        // No browser will ever reach the listener: waiting would never end.
        qCWarning(logCategory) << "The browser could not be opened with the sign-in page";
        d->fail(Vantrel2::Error::AuthFlowFailed, tr("Could not open the browser with the sign-in page"));
    }
}

void FullAuthenticationJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                            const QByteArray &data, const QString &contentType)
{
    // Q_ASSERT_X compiles to nothing in a release build, where a call does nothing.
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
