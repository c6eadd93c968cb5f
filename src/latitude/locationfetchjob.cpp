/*
 * Holds the helpers the location jobs share, plus LocationFetchJob. request() puts the
 * GData-Version header on every request. readLocation() turns a single-location reply into one
 * item or a job error. LocationFetchJob fetches the current location when its id is -1, otherwise
 * the stored location with that id, each at the chosen granularity.
 */
#include <vantrel/latitude/locationfetchjob.h>

#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>
#include <vantrel/latitude/latitudeservice.h>
#include "locationjobs_p.h"

#include <QCoreApplication>
#include <QNetworkReply>

using namespace Vantrel2;
using namespace Vantrel2::LatitudeJobs;

QNetworkRequest LatitudeJobs::request(const QUrl &url)
{
    QNetworkRequest request(url);
    // APIVersion() is "1", so each location request carries GData-Version: 1.
    request.setRawHeader("GData-Version", LatitudeService::APIVersion().toLatin1());
    return request;
}

ObjectsList LatitudeJobs::readLocation(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData)
{
    // The create and fetch jobs both use this, so they report reply errors the same way.
    if (!d.acceptJsonReply(reply)) {
        return {};
    }
    LocationPtr location;
    // readLocationReply needs the kind latitude#location, or no kind and no "items" array, so a
    // history reply gives OtherKind here.
    switch (readLocationReply(rawData, location)) {
    case Reply::NotJson:
        qCWarning(logCategory) << "The location reply is not a JSON document";
        d.finishWithError(ParseFailure, QCoreApplication::translate("Vantrel2::LatitudeJobs", "The location could not be read from the reply."));
        return {};
    case Reply::OtherKind:
        d.refuseReplyKind();
        return {};
    case Reply::Read:
        break;
    }
    // On success the list holds exactly one location.
    return {location};
}

LocationFetchJob::LocationFetchJob(const AccountPtr &account, QObject *parent)
    : FetchJob(*new LocationFetchJobPrivate, parent)
{
    Q_D(LocationFetchJob);
    d->account = account;
}

// Only -1 selects the current location in start(); any other value, 0 included, names a stored
// location.
LocationFetchJob::LocationFetchJob(qint64 id, const AccountPtr &account, QObject *parent)
    : LocationFetchJob(account, parent)
{
    Q_D(LocationFetchJob);
    d->id = id;
}

LocationFetchJob::~LocationFetchJob() = default;

Latitude::Granularity LocationFetchJob::granularity() const
{
    Q_D(const LocationFetchJob);
    return d->granularity;
}

void LocationFetchJob::setGranularity(Latitude::Granularity granularity)
{
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify granularity property when the job is running";
        return;
    }
    Q_D(LocationFetchJob);
    d->granularity = granularity;
}

void LocationFetchJob::start()
{
    Q_D(LocationFetchJob);
    // Id 1234 with Best gives /latitude/v1/location/1234?granularity=best; id -1 gives
    // /latitude/v1/currentLocation?granularity=best.
    const QUrl url = d->id == -1 ? LatitudeService::retrieveCurrentLocationUrl(d->granularity)
                                 : LatitudeService::retrieveLocationUrl(d->id, d->granularity);
    enqueueRequest(LatitudeJobs::request(url));
}

ObjectsList LocationFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // This reads the reply the same way LocationCreateJob does: one location in items, or an error
    // on the job.
    return LatitudeJobs::readLocation(*d_func(), reply, rawData);
}
