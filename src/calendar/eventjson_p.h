// What the Calendar library's sources need of the event JSON: the readers of one event, of one
// event-list page and of one calendar-list page. The event's record table is eventrecord_p.h.
#pragma once

#include <vantrel/calendar/calendarservice.h>
#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelcalendar_export.h>
#include <paging_p.h>

#include <QByteArray>
#include <QString>

#include <optional>

namespace Vantrel2::CalendarService {

namespace EventJson {

/// Called with a page's "nextPageToken" (none on the last page) before its events are read.
using NextPageToken = Paging::NextPageToken;

/// The readers of one reply's bytes. Qt's parser is the reference; the faster one is what the
/// service uses, and reads what it cannot read as Qt's does through Qt's. Both give the same
/// events.
enum class Parser {
    Qt,
    Fast,
};

/// The event of a single event reply; null for malformed JSON (with a warning) or another kind.
VANTRELCALENDAR_TESTS_EXPORT ObjectPtr parseEvent(const QByteArray &jsonData, Parser parser = Parser::Fast);
/// The events of one page; nothing for malformed JSON or a reply that is not an event list.
/// @p nextPage, when set, is called with the page's token before the events are read.
VANTRELCALENDAR_TESTS_EXPORT std::optional<ObjectsList> parseEventPage(const QByteArray &jsonFeed, FeedData &feedData,
                                                                       Parser parser = Parser::Fast,
                                                                       const NextPageToken &nextPage = {});

} // namespace EventJson

/// The calendars of one calendar-list page, as parseCalendarJSONFeed(); @p nextPage, when set,
/// is called with the page's "nextPageToken" before the calendars are read.
ObjectsList parseCalendarPage(const QByteArray &jsonFeed, FeedData &feedData, const EventJson::NextPageToken &nextPage);

} // namespace Vantrel2::CalendarService
