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

CalendarPtr readCalendar(const QJsonObject &object)
{
    auto calendar = CalendarPtr::create();
    JsonFields::readRecord(*CalendarPrivate::get(*calendar), object);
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
    return readCalendar(object);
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
    const QJsonArray items = page.value("items"_L1).toArray();
    for (const QJsonValue &item : items) {
        calendars.append(readCalendar(item.toObject()));
    }
    return calendars;
}

QByteArray calendarToJSON(const CalendarPtr &calendar)
{
    return JsonFields::compactJson(calendar, [](const Calendar &c) { return JsonFields::writeRecord(*CalendarPrivate::get(c)); });
}

} // namespace Vantrel2::CalendarService
