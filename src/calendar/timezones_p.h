// Turning the zone names of written events into IANA identifiers.
#pragma once

#include <vantrel/calendar/event.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QMap>
#include <QString>
#include <QTimeZone>

namespace Vantrel2::CalendarService {

/// The name to write as "timeZone" for @p zoneName, a zone of a date-time of @p event: a zone
/// name Qt knows is kept; otherwise the numbered zone of the event's "X-MICROSOFT-CDO-TZID"
/// property or the Windows zone of that name gives the IANA identifier; for any other name (a
/// fixed offset such as "UTC+02:00", a made-up name) an empty text: it names no zone the service
/// takes.
VANTRELCALENDAR_TESTS_EXPORT QString normalizeTimeZone(const QString &zoneName, const EventPtr &event);

/// The IANA zone of a fixed offset from UTC, for an event that must name a zone: "Etc/GMT-2"
/// for two hours east (the "Etc" zones count westward), "UTC" for no offset or one that is not a
/// whole number of hours.
VANTRELCALENDAR_TESTS_EXPORT QString fixedOffsetZone(int offsetSeconds);

/// The zone a name from a reply stands for: a zone Qt knows by that name, else the zone of that
/// Windows zone name; an invalid zone for any other name. A name is never read as a path.
VANTRELCALENDAR_TESTS_EXPORT QTimeZone zoneOfName(const QString &name);

/// The numbered zones of the "X-MICROSOFT-CDO-TZID" property.
VANTRELCALENDAR_TESTS_EXPORT const QMap<int, QString> &numberedZones();
/// The IANA zones of Windows zone names (compared case-sensitively).
VANTRELCALENDAR_TESTS_EXPORT const QMap<QString, QString> &windowsZones();

} // namespace Vantrel2::CalendarService
