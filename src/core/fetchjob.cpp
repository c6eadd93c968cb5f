/*
 * Implements the GET-based listing base and its sync-token bookkeeping. A run starts by clearing
 * the items, the pages and any taken token. While running, takeSyncToken() holds the token the
 * parser offers. At the end of the run, that token is handed out only if no error occurred, and
 * the held copy is cleared either way.
 */
#include <vantrel/core/fetchjob.h>
#include <fetchjob_p.h>

#include <vantrel/core/debug.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Vantrel2;

FetchJobPrivate::FetchJobPrivate() = default;

FetchJobPrivate::~FetchJobPrivate() = default;

void FetchJobPrivate::restartListing()
{
    items.clear();
    pages.restart();
    m_takenSyncToken.clear();
}

void FetchJobPrivate::takeSyncToken(const QString &token)
{
    // A token offered while no run is in progress is ignored.
    if (running) {
        m_takenSyncToken = token;
    }
}

bool FetchJobPrivate::handsOutSyncToken() const
{
    return error == NoFailure;
}

FetchJob::FetchJob(QObject *parent)
    : Job(*new FetchJobPrivate, parent)
{
}

FetchJob::FetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : Job(*new FetchJobPrivate, parent)
{
    Q_D(FetchJob);
    d->account = account;
}

FetchJob::FetchJob(FetchJobPrivate &dd, QObject *parent)
    : Job(dd, parent)
{
}

FetchJob::~FetchJob() = default;

ObjectsList FetchJob::items() const
{
    Q_D(const FetchJob);
    // A running job returns an empty list with a warning rather than a partial one.
    if (isRunning()) {
        qCWarning(logCategory) << "Called items() on a running job, returning empty list.";
        return {};
    }
    return d->items;
}

void FetchJob::aboutToStart()
{
    Q_D(FetchJob);
    d->restartListing();
    Job::aboutToStart();
}

void FetchJob::aboutToFinish()
{
    Q_D(FetchJob);
    // The base runs first; the token is then handed out only when the run ended without error, so
    // a failed fetch leaves the previously handed-out token in place.
    Job::aboutToFinish();
    if (d->handsOutSyncToken()) {
        d->handedOutSyncToken = d->m_takenSyncToken;
    }
    d->m_takenSyncToken.clear();
}

void FetchJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                               const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    accessManager->get(request);
}

void FetchJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FetchJob);
    d->appendItems(handleReplyWithItems(reply, rawData));
}

ObjectsList FetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    return {};
}
