// Request URLs and JSON conversions of the Latitude service (REST API version 1).
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/latitude/latitude.h>
#include <vantrel/latitude/location.h>
#include <vantrel/vantrellatitude_export.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Vantrel2 {

/// The URLs the location jobs send their requests to and the conversion between locations and
/// the service's JSON. Locations are identified by their timestamp in milliseconds.
namespace LatitudeService {

/// "1".
VANTRELLATITUDE_EXPORT QString APIVersion();

/// The current location, with the query item "granularity" ("city" or "best"; none for a value
/// outside the enumeration).
VANTRELLATITUDE_EXPORT QUrl retrieveCurrentLocationUrl(Latitude::Granularity granularity = Latitude::City);
VANTRELLATITUDE_EXPORT QUrl deleteCurrentLocationUrl();
VANTRELLATITUDE_EXPORT QUrl insertCurrentLocationUrl();

/// The history, with the items "granularity", "max-results" (when @p maxResults is above 0),
/// "max-time" and "min-time" in that order. The bounds are sent only as a pair in order: each
/// when it is above 0 and @p maxTimestamp is not below @p minTimestamp. So a lower bound alone
/// (@p maxTimestamp 0) is not sent.
VANTRELLATITUDE_EXPORT QUrl locationHistoryUrl(Latitude::Granularity granularity, int maxResults, qint64 maxTimestamp,
                                               qint64 minTimestamp);
/// The stored location @p id, with the query item "granularity".
VANTRELLATITUDE_EXPORT QUrl retrieveLocationUrl(qint64 id, Latitude::Granularity granularity = Latitude::City);
VANTRELLATITUDE_EXPORT QUrl insertLocationUrl();
VANTRELLATITUDE_EXPORT QUrl deleteLocationUrl(qint64 id);

/// The location in the member "data" of a reply; a null pointer when @p jsonData is no JSON
/// document. Members may be JSON numbers or numeric texts; absent ones keep their default,
/// ones of another type read as 0.
VANTRELLATITUDE_EXPORT LocationPtr JSONToLocation(const QByteArray &jsonData);

/// The request body for @p location: compact JSON {"data": {...}} with "kind", the latitude and
/// longitude as texts with as many digits as they need to read back unchanged, the altitude, and
/// the timestamp, accuracy, speed, heading and altitude accuracy when they are set. Empty for a
/// null @p location.
VANTRELLATITUDE_EXPORT QByteArray locationToJSON(const LocationPtr &location);

/// The locations of "data"."items" of a history reply, in order; empty for a body that is no
/// JSON document or has no such list. @p feedData is left as it is: the history has no pages.
VANTRELLATITUDE_EXPORT ObjectsList parseLocationJSONFeed(const QByteArray &jsonFeed, FeedData &feedData);

} // namespace LatitudeService

} // namespace Vantrel2
