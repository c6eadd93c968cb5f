// Calendar resources and calendar-list pages to and from the service's JSON, by the calendar's
// record table.
#include <vantrel/calendar/calendar.h>
#include "calendar_p.h"
#include <vantrel/calendar/calendarservice.h>
#include "eventjson_p.h"

#include <vantrel/core/debug.h>

#include <jsoncodecs_p.h>
#include <jsonfields_p.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// A text member; numbers and booleans as their text, anything else empty.
QString text(const QJsonObject &object, QLatin1StringView key)
{
    return JsonFields::JsonSource<QJsonValue>::scalarText(object.value(key));
}

// The calendar of @p object; @p numbers are the texts of the reply's numbers that @p object does
// not hold exactly (NumberTexts), for the members the calendar keeps.
CalendarPtr readCalendar(const QJsonObject &object, const JsonFields::NumberTexts &numbers)
{
    auto calendar = CalendarPtr::create();
    CalendarPrivate &d = *CalendarPrivate::get(*calendar);
    JsonFields::readRecord(d, object);
    JsonFields::keepNumberTexts(d, numbers);
    return calendar;
}

QJsonObject documentObject(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(logCategory).noquote() << "Error parsing calendar JSON:" << error.errorString();
    }
    return document.object();
}

} // namespace

namespace Vantrel2::CalendarService {

ObjectPtr JSONToCalendar(const QByteArray &jsonData)
{
    const QJsonObject object = documentObject(jsonData);
    if (!JsonFields::hasKind(object, "calendar#calendarListEntry"_L1) && !JsonFields::hasKind(object, "calendar#calendar"_L1)) {
        return {};
    }
    return readCalendar(object, JsonFields::NumberTexts(jsonData));
}

ObjectsList parseCalendarJSONFeed(const QByteArray &jsonFeed, FeedData &feedData)
{
    return parseCalendarPage(jsonFeed, feedData, {});
}

ObjectsList parseCalendarPage(const QByteArray &jsonFeed, FeedData &feedData, const EventJson::NextPageToken &nextPage)
{
    const QJsonObject page = documentObject(jsonFeed);
    if (!JsonFields::hasKind(page, "calendar#calendarList"_L1)) {
        return {};
    }
    std::optional<QString> token;
    if (page.contains("nextPageToken"_L1)) {
        token = text(page, "nextPageToken"_L1);
        feedData.continuationUrl = Paging::withPageToken(fetchCalendarsUrl(), *token);
    }
    if (nextPage) {
        nextPage(token);
    }
    ObjectsList calendars;
    const JsonFields::NumberTexts numbers(jsonFeed);
    const QJsonArray items = page.value("items"_L1).toArray();
    for (const QJsonValue &item : items) {
        calendars.append(readCalendar(item.toObject(), numbers));
    }
    return calendars;
}

QByteArray calendarToJSON(const CalendarPtr &calendar)
{
    if (!calendar) {
        return {};
    }
    // Qt's objects hold the kept whole numbers beyond 64 bits as doubles: they go back with their
    // digits.
    const CalendarPrivate &d = *CalendarPrivate::get(*calendar);
    return JsonFields::writeJsonText(d, JsonFields::writeRecord(d));
}

} // namespace Vantrel2::CalendarService
