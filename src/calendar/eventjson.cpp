// Event JSON reading through Qt's parser and through simdjson, and writing, on the same table.
#include <vantrel/calendar/calendarservice.h>
#include "eventjson_p.h"
#include "jsonsource_simdjson_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::CalendarService;
using namespace Vantrel2::CalendarService::EventJson;

namespace {

using QtSource = JsonFields::JsonSource<QJsonValue>;
using FastSource = JsonFields::JsonSource<JsonFields::SimdValue>;

} // namespace

ObjectPtr EventJson::parseEvent(const QByteArray &jsonData, Parser parser)
{
    if (parser == Parser::Fast) {
        const JsonFields::SimdDocument document(jsonData);
        if (!document.isValid()) {
            qCWarning(logCategory).noquote() << "Error parsing event JSON:" << document.errorString();
            return {};
        }
        return readEventResource<FastSource>(document.object());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonData, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(logCategory).noquote() << "Error parsing event JSON:" << error.errorString();
        return {};
    }
    return readEventResource<QtSource>(document.object());
}

std::optional<ObjectsList> EventJson::parseEventPage(const QByteArray &jsonFeed, FeedData &feedData, Parser parser,
                                                     const NextPageToken &nextPage)
{
    if (parser == Parser::Fast) {
        const JsonFields::SimdDocument document(jsonFeed);
        if (!document.isValid()) {
            return std::nullopt;
        }
        return readEventPage<FastSource>(document.object(), feedData, nextPage);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonFeed, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return readEventPage<QtSource>(document.object(), feedData, nextPage);
}

EventPtr CalendarService::JSONToEvent(const QByteArray &jsonData)
{
    return parseEvent(jsonData).staticCast<Event>();
}

ObjectsList CalendarService::parseEventJSONFeed(const QByteArray &jsonFeed, FeedData &feedData)
{
    return parseEventPage(jsonFeed, feedData).value_or(ObjectsList());
}

QByteArray CalendarService::eventToJSON(const EventPtr &event, EventSerializeFlags flags)
{
    if (!event) {
        return {};
    }
    return QJsonDocument(writeEvent(event, flags)).toJson(QJsonDocument::Compact);
}
