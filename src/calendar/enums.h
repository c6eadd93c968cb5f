// Enumerations of the Calendar service.
#pragma once

#include <vantrel/vantrelcalendar_export.h>

#include <QMetaType>

namespace Vantrel2 {

/// Whom the service notifies of a created, imported or changed event (the "sendUpdates" query
/// item of those requests).
enum SendUpdatesPolicy {
    All = 0,          ///< "all": every attendee
    ExternalOnly = 1, ///< "externalOnly": attendees outside the organizer's domain
    None = 2,         ///< "none": nobody
};

} // namespace Vantrel2

Q_DECLARE_METATYPE(Vantrel2::SendUpdatesPolicy)
