/*
 * Sends a location to the service as a new current location or as a history entry, chosen by
 * isCurrent. start() posts locationToJSON's body with the GData-Version header from
 * LatitudeJobs::request. The reply goes through LatitudeJobs::readLocation, which yields the
 * stored location as the job's single item.
 */
#include <vantrel/latitude/locationcreatejob.h>

#include <vantrel/core/debug.h>
#include <vantrel/latitude/latitudeservice.h>
#include "locationjobs_p.h"

#include <QNetworkReply>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

LocationCreateJob::LocationCreateJob(const LocationPtr &location, bool isCurrent, const AccountPtr &account,
                                     QObject *parent)
    : CreateJob(*new LocationCreateJobPrivate, parent)
{
    Q_D(LocationCreateJob);
    d->account = account;
    d->location = location;
    d->isCurrent = isCurrent;
}

LocationCreateJob::~LocationCreateJob() = default;

void LocationCreateJob::start()
{
    Q_D(LocationCreateJob);
    // A null location ends the job in start(), before any request is queued.
    if (!d->location) {
        qCWarning(logCategory) << "LocationCreateJob: no location given";
        d->finishWithError(Unclassified, tr("No location was given."));
        return;
    }
    const QUrl url = d->isCurrent ? LatitudeService::insertCurrentLocationUrl() : LatitudeService::insertLocationUrl();
    // The body, such as {"data": {"kind": "latitude#location", ...}}, is sent as application/json.
    enqueueRequest(LatitudeJobs::request(url), LatitudeService::locationToJSON(d->location), u"application/json"_s);
}

ObjectsList LocationCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // d_func() hands the private object to the shared reader, which both reports any error on the
    // job and returns the location.
    return LatitudeJobs::readLocation(*d_func(), reply, rawData);
}
