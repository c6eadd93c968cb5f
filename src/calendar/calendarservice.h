// The Calendar service's URLs, request preparation and its event and calendar JSON.
#pragma once

#include <vantrel/calendar/calendar.h>
#include <vantrel/calendar/enums.h>
#include <vantrel/calendar/event.h>
#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QByteArray>
#include <QFlags>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

/// The Calendar API (version 3): where its requests go and how its event JSON reads.
///
/// Every identifier a URL builder puts into a path (calendar and event identifiers, which may come
/// from invitations of third parties) becomes exactly one path segment: it is percent-encoded, so
/// that "/", "?", "#" and "%" cannot change the path, and an identifier that names nothing (the
/// empty one, which would name the collection, and "." or "..", which no encoding keeps from being
/// read as a step of the path) makes the builder return an empty URL, which the jobs refuse to
/// send.
namespace Vantrel2::CalendarService {

/// "3".
VANTRELCALENDAR_EXPORT QString APIVersion();

/// A request for @p url with the header "GData-Version" set to the API version; nothing else.
VANTRELCALENDAR_EXPORT QNetworkRequest prepareRequest(const QUrl &url);

VANTRELCALENDAR_EXPORT QUrl createCalendarUrl();
VANTRELCALENDAR_EXPORT QUrl updateCalendarUrl(const QString &calendarId);
VANTRELCALENDAR_EXPORT QUrl removeCalendarUrl(const QString &calendarId);
VANTRELCALENDAR_EXPORT QUrl fetchCalendarsUrl();
VANTRELCALENDAR_EXPORT QUrl fetchCalendarUrl(const QString &calendarId);
VANTRELCALENDAR_EXPORT QUrl fetchEventsUrl(const QString &calendarId);
VANTRELCALENDAR_EXPORT QUrl fetchEventUrl(const QString &calendarId, const QString &eventId);
VANTRELCALENDAR_EXPORT QUrl updateEventUrl(const QString &calendarId, const QString &eventId,
                                           SendUpdatesPolicy updatePolicy);
VANTRELCALENDAR_EXPORT QUrl createEventUrl(const QString &calendarId, SendUpdatesPolicy updatePolicy);
/// The import method takes no "sendUpdates" (an import notifies nobody): @p updatePolicy is not
/// sent.
VANTRELCALENDAR_EXPORT QUrl importEventUrl(const QString &calendarId, SendUpdatesPolicy updatePolicy);
VANTRELCALENDAR_EXPORT QUrl removeEventUrl(const QString &calendarId, const QString &eventId);
VANTRELCALENDAR_EXPORT QUrl moveEventUrl(const QString &sourceCalendar, const QString &destCalendar,
                                         const QString &eventId);
VANTRELCALENDAR_EXPORT QUrl freeBusyQueryUrl();

/// The service's text of @p eventType: "default", "focusTime", "outOfOffice", "workingLocation".
VANTRELCALENDAR_EXPORT QString eventTypeToString(Event::EventType eventType);
/// The event type of a text, compared after lower-casing; any other text gives Default.
VANTRELCALENDAR_EXPORT Event::EventType eventTypeFromString(const QString &eventType);

/// The event of a JSON event resource ("kind" "calendar#event"); null for anything else,
/// malformed JSON included (with a warning). A time without an offset is the wall-clock time in
/// its zone (or its page's), the same on every machine: one the zone skips is the time after the
/// gap, one it shows twice the first of the two; extra and excluded occurrences that name no
/// zone are in the event's.
VANTRELCALENDAR_EXPORT EventPtr JSONToEvent(const QByteArray &jsonData);

/// The events of one event-list page ("kind" "calendar#events"), in order. Sets
/// @p feedData's continuationUrl (its sourceUrl with "pageToken" replaced, last) when the page
/// names a next page, and its newSyncToken when the page gives one. Anything that is not such a
/// page gives no events and leaves @p feedData as it is.
VANTRELCALENDAR_EXPORT ObjectsList parseEventJSONFeed(const QByteArray &jsonFeed, FeedData &feedData);

/// What eventToJSON() leaves out.
enum EventSerializeFlag {
    /// No "id" (a new event: the service gives it one); the event type is written instead.
    NoID = 1,
};
Q_DECLARE_FLAGS(EventSerializeFlags, EventSerializeFlag)

/// The event as the compact JSON body of a create, import (with NoID) or update request.
///
/// An event that uses its calendar's default reminders says so again and sends no alarms of its
/// own. Extended properties read with the event (other than the categories) go back unchanged, so
/// that an update keeps what other programs stored. Extra and excluded occurrences given with a
/// time of day are written as date-times in their zone; timed dates of a Windows or numbered
/// zone name get the IANA name of that zone. Every time is written so that it reads back as the
/// time given, and a timed date read without a zone goes back without one.
VANTRELCALENDAR_EXPORT QByteArray eventToJSON(const EventPtr &event, EventSerializeFlags flags = {});

/// The calendar of a calendar or calendar-list entry resource; null for anything else, malformed
/// JSON included (with a warning).
VANTRELCALENDAR_EXPORT ObjectPtr JSONToCalendar(const QByteArray &jsonData);

/// The calendars of one calendar-list page ("kind" "calendar#calendarList"), in order. Sets
/// @p feedData's continuationUrl (the calendar list with only "pageToken") when the page names a
/// next page; anything else gives no calendars and leaves @p feedData as it is.
VANTRELCALENDAR_EXPORT ObjectsList parseCalendarJSONFeed(const QByteArray &jsonFeed, FeedData &feedData);

/// The calendar as the compact JSON body of a create or update request: its texts, and its
/// identifier and time zone when it has them. Empty for a null @p calendar.
VANTRELCALENDAR_EXPORT QByteArray calendarToJSON(const CalendarPtr &calendar);

} // namespace Vantrel2::CalendarService

Q_DECLARE_OPERATORS_FOR_FLAGS(Vantrel2::CalendarService::EventSerializeFlags)
