/*
 * Reads the location history in one request. The granularity, maxResults and both time bounds are
 * kept in the private object, and each setter refuses changes while isRunning(). start() builds
 * the history URL from those values. handleReplyWithItems first checks that the reply is JSON,
 * then reads data.items through readHistoryReply. It turns the three outcomes into a parse error,
 * a refused kind, or the list of locations.
 */
#include <vantrel/latitude/locationfetchhistoryjob.h>

#include <vantrel/core/debug.h>
#include <vantrel/latitude/latitudeservice.h>
#include "locationjobs_p.h"

#include <QNetworkReply>

using namespace Vantrel2;

LocationFetchHistoryJob::LocationFetchHistoryJob(const AccountPtr &account, QObject *parent)
    : FetchJob(*new LocationFetchHistoryJobPrivate, parent)
{
    Q_D(LocationFetchHistoryJob);
    d->account = account;
}

LocationFetchHistoryJob::~LocationFetchHistoryJob() = default;

Latitude::Granularity LocationFetchHistoryJob::granularity() const
{
    Q_D(const LocationFetchHistoryJob);
    return d->granularity;
}

void LocationFetchHistoryJob::setGranularity(Latitude::Granularity granularity)
{
    // The URL is built from these values in start(), so they are fixed while the job runs.
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify granularity property while job is running";
        return;
    }
    Q_D(LocationFetchHistoryJob);
    d->granularity = granularity;
}

int LocationFetchHistoryJob::maxResults() const
{
    Q_D(const LocationFetchHistoryJob);
    return d->maxResults;
}

void LocationFetchHistoryJob::setMaxResults(int results)
{
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify maxResults property while job is running";
        return;
    }
    Q_D(LocationFetchHistoryJob);
    d->maxResults = results;
}

qint64 LocationFetchHistoryJob::minTimestamp() const
{
    Q_D(const LocationFetchHistoryJob);
    return d->minTimestamp;
}

void LocationFetchHistoryJob::setMinTimestamp(qint64 minTimestamp)
{
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify minTimestamp property while job is running";
        return;
    }
    Q_D(LocationFetchHistoryJob);
    d->minTimestamp = minTimestamp;
}

qint64 LocationFetchHistoryJob::maxTimestamp() const
{
    Q_D(const LocationFetchHistoryJob);
    return d->maxTimestamp;
}

void LocationFetchHistoryJob::setMaxTimestamp(qint64 maxTimestamp)
{
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify maxTimestamp property while job is running";
        return;
    }
    Q_D(LocationFetchHistoryJob);
    d->maxTimestamp = maxTimestamp;
}

void LocationFetchHistoryJob::start()
{
    Q_D(LocationFetchHistoryJob);
    enqueueRequest(LatitudeJobs::request(
        LatitudeService::locationHistoryUrl(d->granularity, d->maxResults, d->maxTimestamp, d->minTimestamp)));
}

ObjectsList LocationFetchHistoryJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(LocationFetchHistoryJob);
    // A reply refused by acceptJsonReply yields no items; the error is left to that check.
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    // The history comes in one reply: it has no pages.
    ObjectsList locations;
    // Read counts as success even without an "items" array: {"data": {}} gives zero locations and
    // no error.
    switch (LatitudeJobs::readHistoryReply(rawData, locations)) {
    case LatitudeJobs::Reply::NotJson:
        qCWarning(logCategory) << "The location history reply is not a JSON document";
        // A body that passed acceptJsonReply but does not parse as JSON ends the job with
        // ParseFailure.
        d->finishWithError(ParseFailure, tr("The location history could not be read from the reply."));
        return {};
    case LatitudeJobs::Reply::OtherKind:
        // This covers a "data" whose kind is not latitude#locationFeed, one without kind whose
        // "items" is not an array, and a missing or non-object "data".
        d->refuseReplyKind();
        return {};
    case LatitudeJobs::Reply::Read:
        break;
    }
    return locations;
}
