// Event JSON reading through Qt's parser and through simdjson, and writing, on the same table.
#include <vantrel/calendar/calendarservice.h>
#include "eventjson_p.h"
#include "eventrecord_p.h"
#include <jsonsource_simdjson_p.h>

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::CalendarService;
using namespace Vantrel2::CalendarService::EventJson;

namespace {

using QtSource = JsonFields::JsonSource<QJsonValue>;

} // namespace

// Reads one event reply; either parser gives null on malformed JSON (after a warning) and
// readEventResource() gives null when "kind" is not "calendar#event".
ObjectPtr EventJson::parseEvent(const QByteArray &jsonData, Parser parser)
{
    if (parser == Parser::Fast) {
        const JsonFields::ReplyJson reply(jsonData);
        if (!reply.isValid()) {
            qCWarning(logCategory).noquote() << "Error parsing event JSON:" << reply.errorString();
            return {};
        }
        // The generic lambda is instantiated for whichever value type the reply reads through;
        // numberTexts() gives back the texts of numbers the parsed values do not hold exactly.
        return reply.read([&reply](auto source, const auto &object) {
            return readEventResource<typename decltype(source)::type>(object, reply.numberTexts());
        });
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonData, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(logCategory).noquote() << "Error parsing event JSON:" << error.errorString();
        return {};
    }
    // A document that is not an object gives an empty object here, which then fails the kind
    // check.
    return readEventResource<QtSource>(document.object(), JsonFields::NumberTexts(jsonData));
}

std::optional<ObjectsList> EventJson::parseEventPage(const QByteArray &jsonFeed, FeedData &feedData, Parser parser,
                                                     const NextPageToken &nextPage)
{
    if (parser == Parser::Fast) {
        // A page's names, addresses, zones and type texts recur from event to event: each is
        // made once and shared.
        const JsonFields::ReplyJson reply(jsonFeed, JsonFields::SimdDocument::TextSharing::On);
        if (!reply.isValid()) {
            // Unlike parseEvent(), nothing is logged: EventFetchJob turns the nullopt into
            // BadResponse itself.
            return std::nullopt;
        }
        return reply.read([&feedData, &nextPage, &reply](auto source, const auto &page) {
            // readEventPage() calls nextPage with the page's token before reading the items, so
            // the next request can go out first.
            return readEventPage<typename decltype(source)::type>(page, feedData, nextPage, reply.numberTexts());
        });
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonFeed, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return readEventPage<QtSource>(document.object(), feedData, nextPage, JsonFields::NumberTexts(jsonFeed));
}

EventPtr CalendarService::JSONToEvent(const QByteArray &jsonData)
{
    // The null result of a failed read stays null through staticCast().
    return parseEvent(jsonData).staticCast<Event>();
}

ObjectsList CalendarService::parseEventJSONFeed(const QByteArray &jsonFeed, FeedData &feedData)
{
    // Folds "not an event page" into an empty list, so this caller cannot tell a malformed reply
    // from an empty page.
    return parseEventPage(jsonFeed, feedData).value_or(ObjectsList());
}

QByteArray CalendarService::eventToJSON(const EventPtr &event, EventSerializeFlags flags)
{
    // A null event writes no bytes rather than an empty object.
    if (!event) {
        return {};
    }
    return writeEventText(event, flags);
}
