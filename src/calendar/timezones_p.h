// Turning the zone names of written events into IANA identifiers.
#pragma once

#include <vantrel/calendar/event.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QMap>
#include <QString>

namespace Vantrel2::CalendarService {

/// The name to write as "timeZone" for @p zoneName, a zone of a date-time of @p event: a name
/// Qt knows is kept; otherwise the numbered zone of the event's "X-MICROSOFT-CDO-TZID" property
/// or the Windows zone of that name gives the IANA identifier; any other name is kept.
VANTRELCALENDAR_TESTS_EXPORT QString normalizeTimeZone(const QString &zoneName, const EventPtr &event);

/// The numbered zones of the "X-MICROSOFT-CDO-TZID" property.
VANTRELCALENDAR_TESTS_EXPORT const QMap<int, QString> &numberedZones();
/// The IANA zones of Windows zone names (compared case-sensitively).
VANTRELCALENDAR_TESTS_EXPORT const QMap<QString, QString> &windowsZones();

} // namespace Vantrel2::CalendarService
