/*
 * Deletes the current location or one stored location. The constructors record either an id or a
 * refusal text. start() fails with that text when there is one; otherwise it queues one request,
 * to the stored-location URL for a nonzero id or to the current-location URL for id 0. It then
 * marks the request as sent, so a later start() only emits finished.
 */
#include <vantrel/latitude/locationdeletejob.h>

#include <vantrel/core/debug.h>
#include <vantrel/latitude/latitudeservice.h>
#include "locationjobs_p.h"

using namespace Vantrel2;

LocationDeleteJob::LocationDeleteJob(const AccountPtr &account, QObject *parent)
    : DeleteJob(*new LocationDeleteJobPrivate, parent)
{
    Q_D(LocationDeleteJob);
    d->account = account;
}

LocationDeleteJob::LocationDeleteJob(const LocationPtr &location, const AccountPtr &account, QObject *parent)
    : LocationDeleteJob(account, parent)
{
    Q_D(LocationDeleteJob);
    // Identifier 0 stands for the current location; a location without timestamp must not
    // become a request to delete that.
    if (!location) {
        d->refusal = tr("No location was given.");
    } else if (location->timestamp() == 0) {
        d->refusal = tr("The location has no timestamp, so it names no stored location.");
    } else {
        // The timestamp is the stored id: a timestamp of 1300000000000 targets
        // /latitude/v1/location/1300000000000.
        d->id = location->timestamp();
    }
}

LocationDeleteJob::LocationDeleteJob(quint64 id, const AccountPtr &account, QObject *parent)
    : LocationDeleteJob(account, parent)
{
    Q_D(LocationDeleteJob);
    // No check here: id 0 selects the current location.
    d->id = id;
}

LocationDeleteJob::~LocationDeleteJob() = default;

void LocationDeleteJob::start()
{
    Q_D(LocationDeleteJob);
    if (!d->refusal.isEmpty()) {
        qCWarning(logCategory).noquote() << "LocationDeleteJob: nothing deleted:" << d->refusal;
        // The refusal set in the constructor becomes the job's error text, and nothing is sent.
        d->finishWithError(Unclassified, d->refusal);
        return;
    }
    // Once the request is queued, a further start() sends nothing again.
    if (d->sent) {
        emitFinished();
        return;
    }
    // id is quint64 but the URL builder takes qint64; ids up to the qint64 maximum pass unchanged.
    const QUrl url = d->id != 0 ? LatitudeService::deleteLocationUrl(qint64(d->id)) : LatitudeService::deleteCurrentLocationUrl();
    enqueueRequest(LatitudeJobs::request(url));
    // Set after queuing so the guard above catches any later start().
    d->sent = true;
}
