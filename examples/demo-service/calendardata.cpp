/*
 * Answers the demo account's primary-calendar requests from a fixed list of seven events. The
 * listing route checks the optional "timeMin"/"timeMax" window, filters the events with
 * eventsWithin and serves them three per page, using "demo-page-N" tokens and a sync token on the
 * last page. Each event also gets its own GET route, with a body built once when the route is
 * added. Create, update and delete work on one fixed id and echo the request back, keeping nothing
 * between calls. Every route first asks the authorised callback and answers 401 when it refuses.
 */
#include "calendardata.h"

#include "fakeservice.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

struct DemoEvent {
    const char *id;
    const char *summary;
    // Ten characters, as in "2026-12-23", means a date; dateObject and instant both rely on this
    // length.
    const char *start; // a date-time, or a date for an all-day event
    const char *end;
    const char *recurrence; // empty: none
};

const QList<DemoEvent> &demoEvents()
{
    static const QList<DemoEvent> events = {
        {"demo-event-1", "Team stand-up", "2026-12-14T09:30:00+01:00", "2026-12-14T09:45:00+01:00",
         "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"},
        {"demo-event-2", "Dentist", "2026-12-15T14:00:00+01:00", "2026-12-15T15:00:00+01:00", ""},
        {"demo-event-3", "Quarterly review", "2026-12-16T10:00:00+01:00", "2026-12-16T12:00:00+01:00", ""},
        {"demo-event-4", "Office party", "2026-12-18T18:00:00+01:00", "2026-12-18T23:00:00+01:00", ""},
        {"demo-event-5", "Holidays", "2026-12-23", "2027-01-03", ""},
        {"demo-event-6", "New Year's Eve dinner", "2026-12-31T19:30:00+01:00", "2026-12-31T23:59:00+01:00", ""},
        {"demo-event-7", "Planning for the new year", "2027-01-04T10:00:00+01:00", "2027-01-04T11:00:00+01:00", ""},
    };
    return events;
}

constexpr qsizetype eventsPerPage = 3;
const QString calendarPath = u"/calendar/v3/calendars/primary/events"_s;

QJsonObject dateObject(const char *value)
{
    const QString text = QString::fromLatin1(value);
    // A length of 10 picks the all-day form, which has a "date" and no time zone; any other length
    // gives a "dateTime" with the calendar's zone.
    if (text.size() == 10) {
        return {{"date"_L1, text}};
    }
    return {{"dateTime"_L1, text}, {"timeZone"_L1, u"Europe/Berlin"_s}};
}

QJsonObject eventObject(const DemoEvent &event)
{
    QJsonObject object{
        {"kind"_L1, u"calendar#event"_s},
        {"id"_L1, QString::fromLatin1(event.id)},
        {"etag"_L1, QString(u"\"demo-"_s + QString::fromLatin1(event.id) + u'"')},
        {"status"_L1, u"confirmed"_s},
        {"summary"_L1, QString::fromUtf8(event.summary)},
        {"iCalUID"_L1, QString(QString::fromLatin1(event.id) + u"@demo.example"_s)},
        {"created"_L1, u"2026-12-01T09:00:00.000Z"_s},
        {"updated"_L1, u"2026-12-10T09:00:00.000Z"_s},
        {"start"_L1, dateObject(event.start)},
        {"end"_L1, dateObject(event.end)},
        {"organizer"_L1, QJsonObject{{"email"_L1, u"demo@example.com"_s}, {"self"_L1, true}}},
        {"attendees"_L1, QJsonArray{QJsonObject{{"email"_L1, u"demo@example.com"_s}, {"responseStatus"_L1, u"accepted"_s}}, QJsonObject{{"email"_L1, u"colleague@example.com"_s}, {"responseStatus"_L1, u"needsAction"_s}}}},
        {"reminders"_L1, QJsonObject{{"useDefault"_L1, true}}},
        {"eventType"_L1, u"default"_s},
    };
    // recurrence is never null, only empty, so testing its first character tells a recurring event
    // from a one-off.
    if (*event.recurrence) {
        object.insert("recurrence"_L1, QJsonArray{QString::fromLatin1(event.recurrence)});
    }
    return object;
}

const QTimeZone &calendarZone()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

// When an event's start or end is: a date stands for the start of that day in the calendar's
// time zone.
QDateTime instant(const char *value)
{
    const QString text = QString::fromLatin1(value);
    if (text.size() == 10) {
        // For example, "2026-12-23" becomes midnight at the start of 23 December in Europe/Berlin.
        return QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0), calendarZone());
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// A "timeMin" or "timeMax" value: an RFC 3339 time stamp with its offset (which the service
// requires); null when it is none.
QDateTime queryInstant(const QString &text)
{
    static const QRegularExpression form(
        u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})$"_s);
    // The pattern turns away stamps without an offset; the parse then catches those that match but
    // are not real times, such as month 13, and both cases give null.
    if (!form.match(text).hasMatch()) {
        return {};
    }
    const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    return value.isValid() ? value : QDateTime();
}

// The events within the window: those that end after @p timeMin and start before @p timeMax (a
// null bound does not limit). A recurring event's series has no end here.
QList<DemoEvent> eventsWithin(const QDateTime &timeMin, const QDateTime &timeMax)
{
    QList<DemoEvent> found;
    for (const DemoEvent &event : demoEvents()) {
        // A recurring event always counts as ending after timeMin. Example: for the window
        // 2026-12-16T00:00+01:00 to 2026-12-19T00:00+01:00 this keeps the stand-up, the review and
        // the party; the dentist ends on the 15th and the holidays start on the 23rd.
        const bool endsAfter = timeMin.isNull() || *event.recurrence || instant(event.end) > timeMin;
        const bool startsBefore = timeMax.isNull() || instant(event.start) < timeMax;
        if (endsAfter && startsBefore) {
            found.append(event);
        }
    }
    return found;
}

FakeResponse badRequest(const QByteArray &message)
{
    return FakeResponse::json(R"({"error":{"code":400,"message":")" + message + R"("}})", 400);
}

// Page @p index (from 0) of the listing of @p events.
QByteArray eventsPage(const QList<DemoEvent> &events, qsizetype index)
{
    QJsonArray items;
    // Page index covers items index*3 up to, but not past, the list's end. With all seven events,
    // page 0 holds 0–2, page 1 holds 3–5 and page 2 holds event 6.
    for (qsizetype i = index * eventsPerPage; i < std::min(events.size(), (index + 1) * eventsPerPage); ++i) {
        items.append(eventObject(events.at(i)));
    }
    QJsonObject page{{"kind"_L1, u"calendar#events"_s},
                     {"summary"_L1, u"demo@example.com"_s},
                     {"timeZone"_L1, u"Europe/Berlin"_s},
                     {"items"_L1, items}};
    // Only a page with items beyond it gets "nextPageToken"; the last page, or an empty listing,
    // gets the sync token instead. With seven events, pages 0 and 1 point onward and page 2 ends.
    if ((index + 1) * eventsPerPage < events.size()) {
        page.insert("nextPageToken"_L1, QString(u"demo-page-"_s + QString::number(index + 1)));
    } else {
        page.insert("nextSyncToken"_L1, u"demo-sync-1"_s);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Request had invalid authentication credentials."}})",
                              401);
}

// The event of a create or update body, as the service hands it back: with @p id and a new tag.
FakeResponse changedEvent(const FakeRequest &request, const QString &id, int revision)
{
    QJsonParseError error;
    QJsonObject event = QJsonDocument::fromJson(request.body, &error).object();
    // A body that is not a JSON object gives an empty object, so the "kind" check also turns it
    // away with 400.
    if (error.error != QJsonParseError::NoError || event.value("kind"_L1).toString() != "calendar#event"_L1) {
        return FakeResponse::json(R"({"error":{"code":400,"message":"Invalid event"}})", 400);
    }
    event.remove("eventType"_L1);
    event.insert("id"_L1, id);
    // The revision goes into the tag, so the created event (revision 1) and the updated one
    // (revision 2) carry different tags.
    event.insert("etag"_L1, QString(u"\"demo-"_s + id + u'-' + QString::number(revision) + u'"'));
    event.insert("eventType"_L1, u"default"_s);
    event.insert("updated"_L1, u"2026-12-15T12:00:00.000Z"_s);
    return FakeResponse::json(QJsonDocument(event).toJson(QJsonDocument::Compact));
}

// Creating, changing and removing one event of the demo calendar; nothing is kept between requests.
void addEventChangeRoutes(FakeService &service, const std::function<bool(const FakeRequest &)> &authorised)
{
    const QString createdId = u"demo-created-1"_s;
    // Every create gets the same id, so the PUT and DELETE routes below, which exist only for that
    // id, accept what a create returned.
    service.addRoute("POST", calendarPath, [authorised, createdId](const FakeRequest &request) {
        return authorised(request) ? changedEvent(request, createdId, 1) : unauthorized();
    });
    service.addRoute("PUT", calendarPath + u'/' + createdId, [authorised, createdId](const FakeRequest &request) {
        return authorised(request) ? changedEvent(request, createdId, 2) : unauthorized();
    });
    service.addRoute("DELETE", calendarPath + u'/' + createdId, [authorised](const FakeRequest &request) {
        // A successful delete answers 204 with an empty body.
        return authorised(request) ? FakeResponse::text({}, 204) : unauthorized();
    });
}

} // namespace

void VantrelDemo::addCalendarRoutes(FakeService &service, const std::function<bool(const FakeRequest &)> &authorised)
{
    service.addRoute("GET", calendarPath, [authorised](const FakeRequest &request) {
        if (!authorised(request)) {
            return unauthorized();
        }
        const QUrlQuery query(request.url);
        // The window: every page of a listing asks for the same one.
        QDateTime bounds[2];
        const QString keys[2] = {u"timeMin"_s, u"timeMax"_s};
        // A window bound that is present but not a valid stamp with an offset rejects the whole
        // listing; a missing bound stays null and does not limit.
        for (int i = 0; i < 2; ++i) {
            if (query.hasQueryItem(keys[i])) {
                bounds[i] = queryInstant(query.queryItemValue(keys[i], QUrl::FullyDecoded));
                if (bounds[i].isNull()) {
                    return badRequest("Bad Request");
                }
            }
        }
        // Equal bounds also count as empty, because an event must both end after timeMin and start
        // before timeMax.
        if (!bounds[0].isNull() && !bounds[1].isNull() && bounds[1] <= bounds[0]) {
            return badRequest("The specified time range is empty.");
        }
        const QList<DemoEvent> events = eventsWithin(bounds[0], bounds[1]);

        // "demo-page-N" names page N; anything else starts from the first.
        const QString token = query.queryItemValue(u"pageToken"_s, QUrl::FullyDecoded);
        qsizetype index = 0;
        if (token.startsWith(u"demo-page-"_s)) {
            bool ok = false;
            // Ten characters skip the "demo-page-" prefix. A number that does not parse, is
            // negative or starts past the last event is a bad token; for example, "demo-page-3"
            // with seven events gives 9 >= 7.
            index = token.mid(10).toLongLong(&ok);
            if (!ok || index < 0 || index * eventsPerPage >= events.size()) {
                return badRequest("Invalid page token");
            }
        }
        return FakeResponse::json(eventsPage(events, index));
    });
    for (const DemoEvent &event : demoEvents()) {
        // The body is serialised once, here, and copied into its route's closure.
        const QByteArray body = QJsonDocument(eventObject(event)).toJson(QJsonDocument::Compact);
        service.addRoute("GET", calendarPath + u'/' + QString::fromLatin1(event.id), [authorised, body](const FakeRequest &request) {
            return authorised(request) ? FakeResponse::json(body) : unauthorized();
        });
    }
    addEventChangeRoutes(service, authorised);
}
