// Private state of the location jobs and what they share.
#pragma once

#include <createjob_p.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <job_p.h>
#include <vantrel/latitude/latitude.h>
#include <vantrel/latitude/location.h>

#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>

namespace Vantrel2 {

namespace LatitudeJobs {

/// A request of the Latitude service: @p url with the header "GData-Version" its API asks for.
QNetworkRequest request(const QUrl &url);

/// What a reply body of the Latitude service held, for the jobs: its resource is its "data".
enum class Reply {
    NotJson,   ///< no JSON document
    OtherKind, ///< no "data" object, or one of another "kind" than asked for
    Read,      ///< the resource asked for, read
};

/// The location a reply body holds as its "data" (of kind "latitude#location", or of no kind when
/// it is no list).
Reply readLocationReply(const QByteArray &jsonData, LocationPtr &location);
/// The locations a history reply body holds as its "data" (of kind "latitude#locationFeed", or of
/// no kind), in order.
Reply readHistoryReply(const QByteArray &jsonData, ObjectsList &locations);

/// The one location a reply holds. Nothing when the reply is not JSON or holds no location: the
/// job of @p d has then ended (with ParseFailure, or with BadResponse for a reply of another
/// kind).
ObjectsList readLocation(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData);

} // namespace LatitudeJobs

class LocationFetchJobPrivate : public FetchJobPrivate
{
public:
    qint64 id = -1; ///< -1: the current location
    Latitude::Granularity granularity = Latitude::City;
};

class LocationFetchHistoryJobPrivate : public FetchJobPrivate
{
public:
    Latitude::Granularity granularity = Latitude::City;
    int maxResults = 0;
    qint64 minTimestamp = 0;
    qint64 maxTimestamp = 0;
};

class LocationCreateJobPrivate : public CreateJobPrivate
{
public:
    LocationPtr location;
    bool isCurrent = false;
};

class LocationDeleteJobPrivate : public DeleteJobPrivate
{
public:
    /// Why the job deletes nothing (translated), or empty.
    QString refusal;
    quint64 id = 0; ///< 0: the current location
    bool sent = false;
};

} // namespace Vantrel2
