/*
 * Implements the job that reads the about resource. The constructor stores the account, and three
 * setters hold the query options but change them only while the job is not running. start() turns
 * those options into one GET request through DriveService::fetchAboutUrl. The reply reaches
 * handleReplyWithItems, which requires JSON, parses one About and then either refuses the reply or
 * finishes the job with that single object. aboutData() later reads that object back as the first
 * entry of items().
 */
#include <vantrel/drive/aboutfetchjob.h>
#include "aboutfetchjob_p.h"
#include "drive_p.h"
#include <vantrel/drive/driveservice.h>

#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

AboutFetchJob::AboutFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new AboutFetchJobPrivate, parent)
{
    Q_D(AboutFetchJob);
    d->account = account;
}

AboutFetchJob::~AboutFetchJob() = default;

bool AboutFetchJob::includeSubscribed() const
{
    Q_D(const AboutFetchJob);
    return d->includeSubscribed;
}

void AboutFetchJob::setIncludeSubscribed(bool includeSubscribed)
{
    Q_D(AboutFetchJob);
    // start() builds the request URL once, so a value changed mid-run could never reach the
    // request; the setter keeps the old value and warns instead.
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify includeSubscribed property when job is running";
        return;
    }
    d->includeSubscribed = includeSubscribed;
}

qlonglong AboutFetchJob::maxChangeIdCount() const
{
    Q_D(const AboutFetchJob);
    return d->maxChangeIdCount;
}

void AboutFetchJob::setMaxChangeIdCount(qlonglong maxChangeIdCount)
{
    Q_D(AboutFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify maxChangeIdCount property when job is running";
        return;
    }
    d->maxChangeIdCount = maxChangeIdCount;
}

qlonglong AboutFetchJob::startChangeId() const
{
    Q_D(const AboutFetchJob);
    return d->startChangeId;
}

void AboutFetchJob::setStartChangeId(qlonglong startChangeId)
{
    Q_D(AboutFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify startChangeId property when job is running";
        return;
    }
    d->startChangeId = startChangeId;
}

AboutPtr AboutFetchJob::aboutData() const
{
    // Gives null while running instead of reading items() before the reply has been handled.
    if (isRunning()) {
        return {};
    }
    const ObjectsList list = items();
    // dynamicCast gives null for an entry of another type; handleReplyWithItems only ever returns
    // an About, so here it is the parsed resource.
    return list.isEmpty() ? AboutPtr() : list.constFirst().dynamicCast<About>();
}

void AboutFetchJob::start()
{
    Q_D(AboutFetchJob);
    // The three options are read here, at start, and go into the only request this job sends.
    enqueueRequest(QNetworkRequest(DriveService::fetchAboutUrl(d->includeSubscribed, d->maxChangeIdCount, d->startChangeId)));
}

ObjectsList AboutFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(AboutFetchJob);
    // When the reply is not accepted as JSON, nothing is returned and this method does not finish
    // the job.
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    const AboutPtr about = About::fromJSON(rawData);
    if (!about) {
        // A null entry would reach the caller's cast; the reply is unusable.
        d->refuseReplyKind(tr("The reply is not an about resource"));
        return {};
    }
    // The about resource comes in a single reply, so the job ends here with no further page to
    // request.
    emitFinished();
    return {about};
}
