// What the Calendar library's sources need of the event JSON: the query-value helper, and the
// readers of one event and of one event-list page. The event's record table is eventrecord_p.h.
#pragma once

#include <vantrel/calendar/calendarservice.h>
#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QByteArray>
#include <QString>

#include <optional>

class QUrlQuery;

namespace Vantrel2::CalendarService {

/// Adds @p value under @p key, percent-encoded first: QUrlQuery itself would leave a '+' (which
/// the service reads as a space) and take "%41" for an encoded 'A'.
VANTRELCALENDAR_EXPORT void addQueryValue(QUrlQuery &query, const QString &key, const QString &value);

namespace EventJson {

/// The readers of one reply's bytes. Qt's parser is the reference; the faster one is what the
/// service uses, and reads what it cannot read as Qt's does through Qt's. Both give the same
/// events.
enum class Parser {
    Qt,
    Fast,
};

/// The event of a single event reply; null for malformed JSON (with a warning) or another kind.
VANTRELCALENDAR_EXPORT ObjectPtr parseEvent(const QByteArray &jsonData, Parser parser = Parser::Fast);
/// The events of one page; nothing for malformed JSON or a reply that is not an event list.
VANTRELCALENDAR_EXPORT std::optional<ObjectsList> parseEventPage(const QByteArray &jsonFeed, FeedData &feedData,
                                                                 Parser parser = Parser::Fast);

} // namespace EventJson
} // namespace Vantrel2::CalendarService
