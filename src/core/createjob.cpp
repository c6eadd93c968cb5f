/*
 * Implements the POST-based creation base: each queued request is posted, each reply goes through
 * handleReplyWithItems(), and the objects it returns accumulate in the list items() gives out.
 */
#include <vantrel/core/createjob.h>
#include <createjob_p.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Vantrel2;

CreateJobPrivate::CreateJobPrivate() = default;

CreateJobPrivate::~CreateJobPrivate() = default;

CreateJob::CreateJob(QObject *parent)
    : Job(*new CreateJobPrivate, parent)
{
}

CreateJob::CreateJob(const QSharedPointer<Account> &account, QObject *parent)
    : Job(*new CreateJobPrivate, parent)
{
    Q_D(CreateJob);
    d->account = account;
}

CreateJob::CreateJob(CreateJobPrivate &dd, QObject *parent)
    : Job(dd, parent)
{
}

CreateJob::~CreateJob() = default;

ObjectsList CreateJob::items() const
{
    Q_D(const CreateJob);
    return d->items;
}

void CreateJob::aboutToStart()
{
    Q_D(CreateJob);
    // Cleared before a run starts, so a restarted job does not keep the previous run's objects.
    d->items.clear();
    Job::aboutToStart();
}

void CreateJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                const QByteArray &data, const QString &contentType)
{
    QNetworkRequest copy = request;
    // A Content-Type the caller set on the request wins over the queued one.
    if (!copy.hasRawHeader("Content-Type")) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    accessManager->post(copy, data);
}

void CreateJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(CreateJob);
    d->appendItems(handleReplyWithItems(reply, rawData));
}

ObjectsList CreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // Subclasses override this; the base parses nothing, so its replies add no items.
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    return {};
}
