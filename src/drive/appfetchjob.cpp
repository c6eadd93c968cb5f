/*
 * Implements the job that reads the user's applications, either all of them or one. The private
 * record holds the app id, and an empty id selects the list. start() picks the URL, lets
 * acceptRequestUrl check it and enqueues one request. handleReplyWithItems requires JSON, then
 * parses one App or checks the list kind and reads the feed. It finishes the job after that single
 * reply.
 */
#include <vantrel/drive/appfetchjob.h>

#include "app_p.h"
#include "drivejobs_p.h"
#include <vantrel/drive/driveservice.h>

#include <fetchjob_p.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Vantrel2::Drive::Jobs;

namespace Vantrel2::Drive {

class AppFetchJobPrivate : public FetchJobPrivate
{
public:
    /// Empty: every application.
    QString appId;
};

} // namespace Vantrel2::Drive

// Delegates with an empty id, which selects the list of every application.
AppFetchJob::AppFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : AppFetchJob(QString(), account, parent)
{
}

AppFetchJob::AppFetchJob(const QString &appId, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new AppFetchJobPrivate, parent)
{
    Q_D(AppFetchJob);
    d->account = account;
    d->appId = appId;
}

AppFetchJob::~AppFetchJob() = default;

void AppFetchJob::start()
{
    Q_D(AppFetchJob);
    // An empty appId gives fetchAppsUrl(); an id such as "abc" gives fetchAppUrl("abc").
    const QUrl url = d->appId.isEmpty() ? DriveService::fetchAppsUrl() : DriveService::fetchAppUrl(d->appId);
    // When the URL is not accepted, no request is enqueued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

// One reply ends the job, and it ends it once: on an unusable reply through refuseReplyKind() alone.
ObjectsList AppFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(AppFetchJob);
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    ObjectsList items;
    if (!d->appId.isEmpty()) {
        const AppPtr app = App::fromJSON(rawData);
        if (!app) {
            d->refuseReplyKind(tr("The reply is not an app"));
            return {};
        }
        items.append(app);
    } else {
        // fromJSONFeed makes no list-kind check of its own, so this is where a reply of another
        // kind becomes an error.
        if (!isList(rawData, RecordAccess::RecordOf<App>::listKind)) {
            d->refuseReplyKind(tr("The reply is not an app list"));
            return {};
        }
        appendObjects(items, App::fromJSONFeed(rawData));
    }
    // The applications arrive in one reply, so the job ends after it.
    emitFinished();
    return items;
}
