// Calendar resources and calendar-list pages to and from the service's JSON.
#include <vantrel/calendar/calendar.h>
#include <vantrel/calendar/calendarservice.h>
#include "eventjson_p.h"

#include <vantrel/core/debug.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// A text member; numbers and booleans as their text, anything else empty.
QString text(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : value.toVariant().toString();
}

CalendarPtr mapToCalendar(const QJsonObject &object)
{
    auto calendar = CalendarPtr::create();
    calendar->setUid(QUrl::fromPercentEncoding(text(object, "id"_L1).toUtf8()));
    calendar->setEtag(text(object, "etag"_L1));
    calendar->setTitle(text(object, "summary"_L1));
    calendar->setDetails(text(object, "description"_L1));
    calendar->setLocation(text(object, "location"_L1));
    calendar->setTimezone(text(object, "timeZone"_L1));
    calendar->setBackgroundColor(QColor::fromString(text(object, "backgroundColor"_L1)));
    calendar->setForegroundColor(QColor::fromString(text(object, "foregroundColor"_L1)));
    const QString role = text(object, "accessRole"_L1);
    calendar->setEditable(role == "writer"_L1 || role == "owner"_L1);
    const QJsonArray reminders = object.value("defaultReminders"_L1).toArray();
    for (const QJsonValue &element : reminders) {
        const QJsonObject reminder = element.toObject();
        const QString method = text(reminder, "method"_L1);
        Almanor::Alarm::Type type = Almanor::Alarm::Invalid;
        if (method == "email"_L1) {
            type = Almanor::Alarm::Email;
        } else if (method == "popup"_L1) {
            type = Almanor::Alarm::Display;
        }
        const int minutes = text(reminder, "minutes"_L1).toInt();
        calendar->addDefaultReminer(
            ReminderPtr::create(type, Almanor::Duration(minutes * -60, Almanor::Duration::Seconds)));
    }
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
    const QString kind = object.value("kind"_L1).toString();
    if (kind != "calendar#calendarListEntry"_L1 && kind != "calendar#calendar"_L1) {
        return {};
    }
    return mapToCalendar(object);
}

ObjectsList parseCalendarJSONFeed(const QByteArray &jsonFeed, FeedData &feedData)
{
    return parseCalendarPage(jsonFeed, feedData, {});
}

ObjectsList parseCalendarPage(const QByteArray &jsonFeed, FeedData &feedData, const EventJson::NextPageToken &nextPage)
{
    const QJsonObject page = documentObject(jsonFeed);
    if (page.value("kind"_L1).toString() != "calendar#calendarList"_L1) {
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
        calendars.append(mapToCalendar(item.toObject()));
    }
    return calendars;
}

QByteArray calendarToJSON(const CalendarPtr &calendar)
{
    QJsonObject object{
        {"summary"_L1, calendar->title()},
        {"description"_L1, calendar->details()},
        {"location"_L1, calendar->location()},
    };
    if (!calendar->uid().isEmpty()) {
        object.insert("id"_L1, calendar->uid());
    }
    if (!calendar->timezone().isEmpty()) {
        object.insert("timeZone"_L1, calendar->timezone());
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace Vantrel2::CalendarService
