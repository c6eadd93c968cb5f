// Reading the service's event JSON: single events, list pages and the conversion rules. Every
// case is read through both parsers, which must give the same events.
#include <vantrel/calendar/calendarservice.h>
#include <vantrel/calendar/event.h>
#include "eventrecord_p.h"
#include "forkedchild.h"
#include "logcapture.h"
#include "scopedtimezone.h"

#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include <sys/stat.h>
#include <unistd.h>

using namespace Vantrel2;
using namespace Vantrel2::CalendarService;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;
using EventJson::Parser;

namespace {

// Both zones are built once when the test binary loads; several cases compare parsed times against
// them, and because QDateTime equality looks only at the instant, some cases also compare their
// zone or id on its own.
const QTimeZone berlin("Europe/Berlin");
const QTimeZone newYork("America/New_York");
// Written without two slashes in a row, which moc would take for a comment.
const QString api = u"https:/"_s + u"/www.googleapis.com"_s;

// An event with a bit of everything; "/" is written "\/" where moc would see a comment.
const char *const fullEvent = R"({
    "kind": "calendar#event", "etag": "3181161784712000", "id": "evt1", "status": "confirmed",
    "htmlLink": "https:\/\/calendar.example.org/event?eid=1", "created": "2024-04-01T08:00:00.000Z",
    "updated": "2024-04-02T09:30:00.000Z", "summary": "Planning", "description": "Agenda", "location": "Room B",
    "hangoutLink": "https:\/\/meet.example.org/abc", "iCalUID": "evt1@example.org", "transparency": "transparent",
    "start": {"dateTime": "2024-05-08T10:00:00+02:00", "timeZone": "Europe/Berlin"},
    "end": {"dateTime": "2024-05-08T11:00:00+02:00", "timeZone": "Europe/Berlin"},
    "attendees": [
        {"email": "ann@example.org", "displayName": "Ann", "responseStatus": "accepted", "id": "a1"},
        {"email": "bob@example.org", "responseStatus": "tentative", "optional": true},
        {"email": "cy@example.org", "responseStatus": "declined"},
        {"email": "dee@example.org", "responseStatus": "needsAction", "optional": "true"}
    ],
    "organizer": {"email": "ann@example.org", "displayName": "Ann", "self": true},
    "recurrence": ["RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=WE", "EXDATE;TZID=Europe/Berlin:20240515T100000,20240522T100000"],
    "reminders": {"useDefault": false, "overrides": [{"method": "popup", "minutes": 10}, {"method": "sms", "minutes": 5},
                                                      {"method": "email", "minutes": "30"}]},
    "extendedProperties": {"private": {"categories": "work"}, "shared": {"categories": "team,planning"}},
    "eventType": "focusTime"
})";

// Builds one event object whose kind and id are always present, with the given members appended
// after a comma; an empty argument gives only kind and id. For example, members "\"summary\":
// \"x\"" give {"kind": "calendar#event", "id": "e1" , "summary": "x"}. The members must not start
// with a comma of their own.
QByteArray eventWith(const QByteArray &members)
{
    return R"({"kind": "calendar#event", "id": "e1" )" + (members.isEmpty() ? QByteArray() : ", " + members) + "}";
}

// Builds a page object of kind calendar#events whose items array comes first and whose extra
// members (paging tokens, the page's timeZone) follow. The default items hold one object with only
// an id and no kind, so page items are read as events without naming their kind.
QByteArray pageWith(const QByteArray &members, const QByteArray &items = R"([{"id": "e1"}])")
{
    return R"({"kind": "calendar#events", "items": )" + items + (members.isEmpty() ? QByteArray() : ", " + members)
        + "}";
}

// dynamicCast gives a null pointer when the object is not an Event, so a caller's QVERIFY(event)
// catches both a refused parse and a wrong object type.
QSharedPointer<Event> asEvent(const ObjectPtr &object)
{
    return object.dynamicCast<Event>();
}

// Whether two events read from the same JSON agree, zones of their times included (QDateTime
// equality looks at the instant only).
bool sameEvents(const ObjectsList &a, const ObjectsList &b)
{
    // The sizes are compared first so that the index loop below can read both lists at the same
    // position without running past either one.
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto x = asEvent(a[i]);
        const auto y = asEvent(b[i]);
        // A null on either side counts as a disagreement. Event equality comes first, and the
        // checks after it cover what that equality does not look at: the zones of the times and
        // the kept JSON text.
        if (!x || !y || !(*x == *y)) {
            return false;
        }
        // Start, end and recurrence id must match in time spec, in zone and in ISO text, so the
        // same instant shown in two different zones still counts as a disagreement.
        for (const auto &[p, q] : {std::pair{x->dtStart(), y->dtStart()}, std::pair{x->dtEnd(), y->dtEnd()},
                                   std::pair{x->recurrenceId(), y->recurrenceId()}}) {
            if (p.timeSpec() != q.timeSpec() || p.timeZone() != q.timeZone() || p.toString(Qt::ISODate) != q.toString(Qt::ISODate)) {
                return false;
            }
        }
        // Alarms are compared one by one, in order, on type and start offset only; attendees use
        // their list's own equality.
        if (x->alarms().size() != y->alarms().size() || x->attendees() != y->attendees()) {
            return false;
        }
        for (qsizetype j = 0; j < x->alarms().size(); ++j) {
            if (x->alarms().at(j)->type() != y->alarms().at(j)->type()
                || !(x->alarms().at(j)->startOffset() == y->alarms().at(j)->startOffset())) {
                return false;
            }
        }
        // What the event does not model, kept as the same text.
        const EventPrivate *keptX = EventPrivate::get(*x);
        const EventPrivate *keptY = EventPrivate::get(*y);
        if (keptX->unmodelled != keptY->unmodelled
            || keptX->attendeeMembers.size() != keptY->attendeeMembers.size()) {
            return false;
        }
        for (qsizetype j = 0; j < keptX->attendeeMembers.size(); ++j) {
            const auto &p = keptX->attendeeMembers.at(j);
            const auto &q = keptY->attendeeMembers.at(j);
            if (p.email != q.email || p.id != q.id || p.unmodelled != q.unmodelled) {
                return false;
            }
        }
    }
    return true;
}

// The event of @p json read by both parsers; the test fails when they disagree.
QSharedPointer<Event> readBoth(const QByteArray &json)
{
    // Each parser reads the same bytes on its own. On a disagreement a warning names the JSON and
    // a null comes back, so the caller's QVERIFY fails. When both refuse the input, the result is
    // a null as well, with no warning.
    const ObjectPtr fast = EventJson::parseEvent(json, Parser::Fast);
    const ObjectPtr reference = EventJson::parseEvent(json, Parser::Qt);
    // Both parsers must agree on whether the input is an event at all; the events are compared
    // only when there are events to compare.
    if (bool(fast) != bool(reference) || (fast && !sameEvents({fast}, {reference}))) {
        qWarning("the parsers disagree on %s", json.constData());
        return {};
    }
    // The event from the fast parser is the one returned; by this point it matches the reference
    // event in every respect that sameEvents checks.
    return asEvent(fast);
}

// The events of a page read by both parsers, with both paging records.
struct PageRead {
    // Holds no list when the page is refused, and an empty list when the page holds no items.
    std::optional<ObjectsList> events;
    // The paging record filled by the fast parser; the reference parser's record is compared with
    // it inside readPage and then dropped.
    FeedData feed;
    // True only when both parsers agree on whether the page is refused, on the continuation URL,
    // on the sync token and on every event.
    bool agree = false;
};

// Each parser gets its own FeedData with the same source URL, because the continuation URL is
// built from that source. The default source has no query, so the continuation URL it yields holds
// only the new page token.
PageRead readPage(const QByteArray &json, const QUrl &source = QUrl(api + u"/calendar/v3/calendars/primary/events"_s))
{
    PageRead fast;
    fast.feed.sourceUrl = source;
    fast.events = EventJson::parseEventPage(json, fast.feed, Parser::Fast);
    FeedData referenceFeed;
    referenceFeed.sourceUrl = source;
    const auto reference = EventJson::parseEventPage(json, referenceFeed, Parser::Qt);
    // The paging records are compared even when both parsers refuse the page, so a refusal must
    // leave both records alike. The events are compared only when the reference read some.
    fast.agree = bool(fast.events) == bool(reference) && referenceFeed.continuationUrl == fast.feed.continuationUrl
        && referenceFeed.newSyncToken == fast.feed.newSyncToken
        && (!reference || sameEvents(*reference, *fast.events));
    return fast;
}

} // namespace

// Each private slot is a test, and a slot whose name ends in _data supplies the rows for the slot
// of the same name without that suffix. Most checks go through readBoth or readPage, so every
// expectation also holds for the reference parser.
class EventJsonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullEventReads()
    {
        // fullEvent holds nearly every member the reader maps, and each comparison below checks
        // one mapping from the service's names onto the event's fields.
        const auto event = readBoth(fullEvent);
        QVERIFY(event);
        QCOMPARE(event->id(), u"evt1"_s);
        QCOMPARE(event->uid(), u"evt1@example.org"_s);
        QCOMPARE(event->etag(), u"3181161784712000"_s);
        QCOMPARE(event->status(), Almanor::Incidence::StatusConfirmed);
        QVERIFY(!event->deleted());
        // A time stamp ending in "Z", with its fraction of .000, reads as a UTC date-time.
        QCOMPARE(event->created(), QDateTime(QDate(2024, 4, 1), QTime(8, 0), Qt::UTC));
        QCOMPARE(event->lastModified(), QDateTime(QDate(2024, 4, 2), QTime(9, 30), Qt::UTC));
        QCOMPARE(event->summary(), u"Planning"_s);
        QCOMPARE(event->description(), u"Agenda"_s);
        QCOMPARE(event->location(), u"Room B"_s);
        QCOMPARE(event->hangoutLink(), u"https:/"_s + u"/meet.example.org/abc"_s);
        QCOMPARE(event->transparency(), Almanor::Event::Transparent);
        // The start is compared as an instant first and then by zone, since the equality alone
        // would accept the same instant in any zone.
        QCOMPARE(event->dtStart(), QDateTime(QDate(2024, 5, 8), QTime(10, 0), berlin));
        QCOMPARE(event->dtStart().timeZone(), berlin);
        QCOMPARE(event->dtEnd(), QDateTime(QDate(2024, 5, 8), QTime(11, 0), berlin));
        QVERIFY(!event->allDay());
        QVERIFY(!event->hasRecurrenceId());
        QCOMPARE(event->eventType(), Event::FocusTime);
        // The shared category text wins over the private one.
        QCOMPARE(event->categories(), (QStringList{u"team"_s, u"planning"_s}));

        const auto attendees = event->attendees();
        // All four attendees are kept, in the order of the array, whatever their response status
        // is.
        QCOMPARE(attendees.size(), 4);
        QCOMPARE(attendees[0].name(), u"Ann"_s);
        QCOMPARE(attendees[0].email(), u"ann@example.org"_s);
        QCOMPARE(attendees[0].status(), Almanor::Attendee::Accepted);
        // Ann has no "optional" member, so she is a required participant.
        QCOMPARE(attendees[0].role(), Almanor::Attendee::RequiredParticipant);
        QCOMPARE(attendees[0].uid(), u"a1"_s);
        QCOMPARE(attendees[1].status(), Almanor::Attendee::Tentative);
        QCOMPARE(attendees[1].role(), Almanor::Attendee::OptionalParticipant);
        // No id from the service, none made up.
        QVERIFY(attendees[1].uid().isEmpty());
        QCOMPARE(attendees[2].status(), Almanor::Attendee::Declined);
        QCOMPARE(attendees[3].status(), Almanor::Attendee::NeedsAction);
        // "optional" given as text still counts.
        QCOMPARE(attendees[3].role(), Almanor::Attendee::OptionalParticipant);
        // The organizer is kept here because the event has attendees; organizerNeedsAttendees
        // shows that an organizer alone is dropped.
        QCOMPARE(event->organizer().email(), u"ann@example.org"_s);
        QCOMPARE(event->organizer().name(), u"Ann"_s);

        // Two reminders: the "sms" one is dropped; minutes count before the start.
        QVERIFY(!event->useDefaultReminders());
        const auto alarms = event->alarms();
        // The "email" override gives its minutes as the text "30" and still counts, which makes
        // two alarms in all: popup and email.
        QCOMPARE(alarms.size(), 2);
        QCOMPARE(alarms[0]->type(), Almanor::Alarm::Display);
        // Ten minutes before the start come out as 10 × 60 = 600 seconds, negative because the
        // alarm comes before the start.
        QCOMPARE(alarms[0]->startOffset().asSeconds(), -600);
        QVERIFY(alarms[0]->enabled());
        // The alarm's parent is the event it was read into.
        QCOMPARE(alarms[0]->parentIncidence(), static_cast<Almanor::Incidence *>(event.data()));
        QCOMPARE(alarms[1]->type(), Almanor::Alarm::Email);
        QCOMPARE(alarms[1]->startOffset().asSeconds(), -1800);

        const auto rules = event->recurrence()->rRules();
        QCOMPARE(rules.size(), 1);
        // The rule line is kept as its full text, "RRULE:" prefix included, and is also parsed
        // into a weekly rule with a count of ten.
        QCOMPARE(rules[0]->rrule(), u"RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=WE"_s);
        QCOMPARE(rules[0]->periodType(), Almanor::RecurrenceRule::rWeekly);
        QCOMPARE(rules[0]->count(), 10);
        // Timed exceptions keep their time and zone.
        QVERIFY(event->recurrence()->exDates().isEmpty());
        QCOMPARE(event->recurrence()->exDateTimes(),
                 (QList<QDateTime>{QDateTime(QDate(2024, 5, 15), QTime(10, 0), berlin),
                                   QDateTime(QDate(2024, 5, 22), QTime(10, 0), berlin)}));
        QCOMPARE(event->recurrence()->exDateTimes().first().timeZone(), berlin);
    }

    // Each row gives the members of a single page item. pageZone is the page's timeZone, where an
    // empty value means the page names none. zone is the expected zone id of the start, and an
    // empty value means the id is not checked.
    void dates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("pageZone");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QByteArray>("zone");

        // The service's end date is exclusive; the model's is the last day.
        QTest::newRow("all day") << QByteArray(R"("start": {"date": "2024-05-01"}, "end": {"date": "2024-05-02"})")
                                 << QString() << QDateTime(QDate(2024, 5, 1), QTime(0, 0))
                                 << QDateTime(QDate(2024, 5, 1), QTime(0, 0)) << true << QByteArray();
        // A zone in the object keeps the instant and shows it there.
        QTest::newRow("object zone")
            << QByteArray(R"("start": {"dateTime": "2024-05-08T08:00:00Z", "timeZone": "Europe/Berlin"})")
            << u"America/New_York"_s << QDateTime(QDate(2024, 5, 8), QTime(10, 0), berlin) << QDateTime() << false
            << QByteArray("Europe/Berlin");
        // The page's zone keeps the digits and puts them into that zone.
        QTest::newRow("page zone") << QByteArray(R"("start": {"dateTime": "2024-05-08T10:00:00"})")
                                   << u"America/New_York"_s << QDateTime(QDate(2024, 5, 8), QTime(10, 0), newYork)
                                   << QDateTime() << false << QByteArray("America/New_York");
        // With no zone anywhere, an offset gives a UTC time: 10:00+02:00 becomes 08:00 UTC.
        QTest::newRow("offset without zones") << QByteArray(R"("start": {"dateTime": "2024-05-08T10:00:00+02:00"})")
                                              << QString() << QDateTime(QDate(2024, 5, 8), QTime(8, 0), Qt::UTC)
                                              << QDateTime() << false << QByteArray();
        // A name that names no zone stands for UTC; a Windows name for its IANA zone.
        QTest::newRow("unknown zone: UTC")
            << QByteArray(R"("start": {"dateTime": "2024-05-08T08:00:00Z", "timeZone": "Mars/Olympus"})") << QString()
            << QDateTime(QDate(2024, 5, 8), QTime(8, 0), Qt::UTC) << QDateTime() << false << QByteArray("UTC");
        // As with an unknown name, the offset still fixes the instant: 10:00+02:00 becomes 08:00
        // in UTC.
        QTest::newRow("POSIX word: UTC")
            << QByteArray(R"("start": {"dateTime": "2024-05-08T10:00:00+02:00", "timeZone": "Zagreb"})") << QString()
            << QDateTime(QDate(2024, 5, 8), QTime(8, 0), Qt::UTC) << QDateTime() << false << QByteArray("UTC");
        // Qt would read a directory of the zone files as a rule of its own making.
        QTest::newRow("zone directory: UTC")
            << QByteArray(R"("start": {"dateTime": "2024-05-08T10:00:00+02:00", "timeZone": "Europe"})") << QString()
            << QDateTime(QDate(2024, 5, 8), QTime(8, 0), Qt::UTC) << QDateTime() << false << QByteArray("UTC");
        // Without an offset, the digits are taken in the page's zone; when that zone is unknown
        // they are taken as UTC, so 10:00 stays 10:00 UTC.
        QTest::newRow("unknown page zone: UTC") << QByteArray(R"("start": {"dateTime": "2024-05-08T10:00:00"})")
                                                << u"Mars/Olympus"_s
                                                << QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC) << QDateTime()
                                                << false << QByteArray("UTC");
        // The instant stays 08:00 UTC and only the zone id shows that the Windows name was mapped
        // onto an IANA zone.
        QTest::newRow("Windows zone name")
            << QByteArray(R"("start": {"dateTime": "2024-05-08T08:00:00Z", "timeZone": "W. Europe Standard Time"})")
            << QString() << QDateTime(QDate(2024, 5, 8), QTime(8, 0), Qt::UTC) << QDateTime() << false
            << QByteArray("Europe/Amsterdam");
        // An empty start object gives an invalid start, no end and a timed event rather than an
        // all-day one.
        QTest::newRow("no date") << QByteArray(R"("start": {})") << QString() << QDateTime() << QDateTime() << false
                                 << QByteArray();
    }
    void dates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, pageZone);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, allDay);
        QFETCH(QByteArray, zone);

        // The item object is wrapped in braces with no kind member. The page gets a timeZone
        // member only when the row names one.
        QByteArray page = pageWith({}, "[{" + json + "}]");
        if (!pageZone.isEmpty()) {
            page = pageWith("\"timeZone\": \"" + pageZone.toUtf8() + "\"", "[{" + json + "}]");
        }
        const PageRead read = readPage(page);
        QVERIFY(read.agree);
        QVERIFY(read.events && read.events->size() == 1);
        const auto event = asEvent(read.events->first());
        QCOMPARE(event->dtStart(), start);
        QCOMPARE(event->dtEnd(), end);
        QCOMPARE(event->allDay(), allDay);
        // Rows that expect UTC through an offset alone leave zone empty, so their zone id is not
        // checked.
        if (!zone.isEmpty()) {
            QCOMPARE(event->dtStart().timeZone().id(), zone);
        }
        // An all-day start always lies at midnight.
        if (allDay) {
            QCOMPARE(event->dtStart().time(), QTime(0, 0));
        }
    }

    // A time with an offset or "Z" is that instant, which the zone (the object's, else the
    // page's) only shows; one without is the wall-clock time in that zone. Neither depends on the
    // machine's zone, and what is written back is the instant read.
    void timesKeepTheirInstant_data()
    {
        // localZone is the machine's zone during the row. The expectations do not depend on it,
        // and that is what the rows repeated across machine zones check.
        QTest::addColumn<QByteArray>("localZone");
        QTest::addColumn<QByteArray>("pageZone");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QByteArray>("zone");

        // Builds a UTC instant in 2024, the year of every case.
        const auto utc = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC);
        };
        struct Case {
            const char *name;
            QByteArray pageZone;
            QByteArray start;
            QDateTime instant;
            QByteArray zone;
        };
        // Worked numbers: 10:00-04:00 is 14:00 UTC, then shown in Berlin. 10:00.000+05:30 is 04:30
        // UTC. In Berlin on 27 October, 03:30 falls after the switch to +01:00 and so is 02:30
        // UTC. The 02:30 Berlin skips on 31 March becomes 03:30 at +02:00, which is 01:30 UTC. The
        // 02:30 New York skips on 10 March becomes 03:30 at -04:00, which is 07:30 UTC.
        const Case cases[] = {
            {"offset, page zone", "Europe/Berlin", R"({"dateTime": "2024-05-08T10:00:00-04:00"})", utc(5, 8, 14, 0),
             "Europe/Berlin"},
            // The hour Berlin repeats when it leaves summer time, in its first and second run.
            {"repeated hour, first", "Europe/Berlin", R"({"dateTime": "2024-10-27T02:30:00+02:00"})",
             utc(10, 27, 0, 30), "Europe/Berlin"},
            {"repeated hour, second", "Europe/Berlin", R"({"dateTime": "2024-10-27T02:30:00+01:00"})",
             utc(10, 27, 1, 30), "Europe/Berlin"},
            {"Z, page zone", "America/New_York", R"({"dateTime": "2024-05-08T10:00:00Z"})", utc(5, 8, 10, 0),
             "America/New_York"},
            {"fraction and offset, page zone", "Europe/Berlin", R"({"dateTime": "2024-05-08T10:00:00.000+05:30"})",
             utc(5, 8, 4, 30), "Europe/Berlin"},
            {"offset, own zone", "", R"({"dateTime": "2024-05-08T10:00:00+09:00", "timeZone": "America/New_York"})",
             utc(5, 8, 1, 0), "America/New_York"},
            {"no offset, own zone", "", R"({"dateTime": "2024-05-08T10:00:00", "timeZone": "America/New_York"})",
             utc(5, 8, 14, 0), "America/New_York"},
            {"no offset, own zone before the page's", "Europe/Berlin",
             R"({"dateTime": "2024-05-08T10:00:00", "timeZone": "America/New_York"})", utc(5, 8, 14, 0),
             "America/New_York"},
            {"no offset, page zone", "America/New_York", R"({"dateTime": "2024-05-08T10:00:00"})", utc(5, 8, 14, 0),
             "America/New_York"},
            {"no offset, winter in the page zone", "Europe/Berlin", R"({"dateTime": "2024-10-27T03:30:00"})",
             utc(10, 27, 2, 30), "Europe/Berlin"},
            {"offset, no zone", "", R"({"dateTime": "2024-05-08T10:00:00+02:00"})", utc(5, 8, 8, 0), ""},
            // A wall-clock time the zone skips is the time after the gap; one it shows twice, the
            // first of the two.
            {"no offset, in the own zone's gap", "",
             R"({"dateTime": "2024-03-31T02:30:00", "timeZone": "Europe/Berlin"})", utc(3, 31, 1, 30), "Europe/Berlin"},
            {"no offset, in the page zone's gap", "America/New_York", R"({"dateTime": "2024-03-10T02:30:00"})",
             utc(3, 10, 7, 30), "America/New_York"},
            {"no offset, in the own zone's repeated hour", "",
             R"({"dateTime": "2024-10-27T02:30:00", "timeZone": "Europe/Berlin"})", utc(10, 27, 0, 30),
             "Europe/Berlin"},
            {"no offset, in the page zone's repeated hour", "Europe/Berlin", R"({"dateTime": "2024-10-27T02:30:00"})",
             utc(10, 27, 0, 30), "Europe/Berlin"},
        };
        // Every case runs once under each of the four machine zones, with the same expectation
        // each time. The row name joins the case name and the zone.
        for (const char *local : {"Asia/Tokyo", "America/Los_Angeles", "UTC", "Europe/Berlin"}) {
            for (const Case &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, local)
                    << QByteArray(local) << c.pageZone << c.start << c.instant << c.zone;
            }
            // With no zone at all the digits are the machine's wall-clock time.
            QTest::addRow("no offset, no zone, TZ=%s", local)
                << QByteArray(local) << QByteArray() << QByteArray(R"({"dateTime": "2024-05-08T10:00:00"})")
                << QDateTime(QDate(2024, 5, 8), QTime(10, 0), QTimeZone(local)).toUTC() << QByteArray();
        }
    }
    void timesKeepTheirInstant()
    {
        QFETCH(QByteArray, localZone);
        QFETCH(QByteArray, pageZone);
        QFETCH(QByteArray, start);
        QFETCH(QDateTime, instant);
        QFETCH(QByteArray, zone);
        // The row's machine zone is put in place through ScopedTimeZone before anything is parsed.
        const ScopedTimeZone local(localZone);

        // The item names its kind and id and takes the row's start object as is.
        const QByteArray items = "[{\"kind\": \"calendar#event\", \"id\": \"e1\", \"start\": " + start + "}]";
        const PageRead read =
            readPage(pageWith(pageZone.isEmpty() ? QByteArray() : "\"timeZone\": \"" + pageZone + '"', items));
        QVERIFY(read.agree);
        QVERIFY(read.events && read.events->size() == 1);
        const auto event = asEvent(read.events->first());
        QVERIFY(event->dtStart().isValid());
        QCOMPARE(event->dtStart(), instant);
        // A row that names a zone needs a time in a named zone, not merely a UTC time or one with
        // a fixed offset.
        if (!zone.isEmpty()) {
            QCOMPARE(event->dtStart().timeSpec(), Qt::TimeZone);
            QCOMPARE(event->dtStart().timeZone().id(), zone);
        }
        // A single event read alone, without the page, reads the same when it names its zone.
        if (pageZone.isEmpty()) {
            QCOMPARE(readBoth(eventWith("\"start\": " + start))->dtStart(), instant);
        }
        // Writing back with empty flags must put out the instant read. For a UTC QDateTime, ISO
        // text ends in "Z", so the written dateTime is the UTC form of the instant, whatever zone
        // the time is shown in.
        const QJsonObject written = QJsonDocument::fromJson(eventToJSON(event, {})).object();
        QCOMPARE(written.value("start"_L1).toObject().value("dateTime"_L1).toString(),
                 instant.toString(Qt::ISODate));
    }

    // Names the tz database keeps as links to other zones are zones of their own name, through
    // either parser, as an event's zone and as a page's, and go back as they were read.
    void linkedZoneNames_data()
    {
        // name is the linked zone name the JSON gives, and target is the zone it links to in the
        // tz database.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("US/Pacific") << QByteArray("US/Pacific") << QByteArray("America/Los_Angeles");
        QTest::newRow("US/Eastern") << QByteArray("US/Eastern") << QByteArray("America/New_York");
        QTest::newRow("GB") << QByteArray("GB") << QByteArray("Europe/London");
    }
    void linkedZoneNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, target);
        // The expected times are built in the target zone. Because equality compares instants,
        // this checks that the link name follows the same winter and summer offsets.
        const QTimeZone linked(target);
        // Collects the messages logged while the page is read, so the end of the test can check
        // that no message called the link name invalid.
        LogCapture log(LogCapture::DefaultLevels);
        // In winter and in summer: the zone's own changes are kept.
        const QByteArray items = "[{\"kind\": \"calendar#event\", \"id\": \"e1\","
                                 " \"start\": {\"dateTime\": \"2024-01-15T09:00:00\", \"timeZone\": \""
            + name + "\"}}, {\"kind\": \"calendar#event\", \"id\": \"e2\","
                     " \"start\": {\"dateTime\": \"2024-07-15T09:00:00\"}}]";
        const PageRead read = readPage(pageWith("\"timeZone\": \"" + name + '"', items));
        QVERIFY(read.agree);
        QVERIFY(read.events && read.events->size() == 2);
        const auto winter = asEvent(read.events->at(0));
        const auto summer = asEvent(read.events->at(1));
        QCOMPARE(winter->dtStart(), QDateTime(QDate(2024, 1, 15), QTime(9, 0), linked));
        QCOMPARE(summer->dtStart(), QDateTime(QDate(2024, 7, 15), QTime(9, 0), linked));
        for (const auto &event : {winter, summer}) {
            // The zone keeps the link name as its id rather than the name of its target.
            QCOMPARE(event->dtStart().timeZone().id(), name);
            const QJsonObject written = QJsonDocument::fromJson(eventToJSON(event, {})).object();
            // The written timeZone is the name that was read, also for the event that took it from
            // the page.
            QCOMPARE(written.value("start"_L1).toObject().value("timeZone"_L1).toString(), QString::fromLatin1(name));
        }
        QVERIFY(!log.containsFragment(QtWarningMsg, u"Invalid timezone"_s));
    }

    void invalidZoneWarns()
    {
        LogCapture log(LogCapture::DefaultLevels);
        // The fast parser still makes an event from a start with an unknown zone and logs a
        // warning that names the zone.
        const auto event = asEvent(EventJson::parseEvent(
            eventWith(R"("start": {"dateTime": "2024-05-08T08:00:00Z", "timeZone": "Mars/Olympus"})"), Parser::Fast));
        QVERIFY(event);
        QVERIFY(log.contains(QtWarningMsg, u"Invalid timezone Mars/Olympus"_s));
    }

    void zoneNameOpensNoFile_data()
    {
        QTest::addColumn<QByteArray>("pageMember");
        QTest::addColumn<QByteArray>("startZone");
        // From the zone directory, "../" climbs to the root whatever its depth.
        const QString climb = QString(u"../"_s).repeated(24);
        QTest::newRow("event zone, climbing") << QByteArray() << climb.toUtf8();
        QTest::newRow("event zone, absolute") << QByteArray() << QByteArray("/");
        QTest::newRow("page zone, climbing") << QByteArray("timeZone") << climb.toUtf8();
    }
    void zoneNameOpensNoFile()
    {
        // A zone name that reaches a FIFO would block the reader for good if it were opened. The
        // reading runs in a child process, so that a reader that blocks fails the test instead of
        // hanging it.
        QFETCH(QByteArray, pageMember);
        QFETCH(QByteArray, startZone);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The FIFO lies inside the temporary directory, which removes it when the test ends; its
        // path is absolute.
        const QByteArray fifo = QFile::encodeName(dir.filePath(u"zone"_s));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        // The FIFO path, without its leading slash, follows the prefix: "/" makes the absolute
        // path again, while the climb makes a path relative to the zone directory that leads to
        // the same FIFO.
        const QByteArray name = startZone + fifo.mid(1);
        const QByteArray zoneMember = "\"timeZone\": \"" + name + '"';
        // Without pageMember, the zone goes into the start object; with it, the zone goes onto the
        // page, and the start carries only its UTC time. The text of pageMember serves only as a
        // flag.
        const QByteArray start = "\"start\": {\"dateTime\": \"2024-05-08T10:00:00Z\""
            + (pageMember.isEmpty() ? ", " + zoneMember : QByteArray()) + "}";
        const QByteArray page = pageWith(pageMember.isEmpty() ? QByteArray() : zoneMember, "[{" + start + "}]");

        // The child does the parsing and the parent only waits, so a child blocked on the FIFO
        // cannot stop the test run.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        // In the child, QTest macros are not used; both parsers' results are folded into one flag,
        // and the exit code reports it. _exit ends the child without running the exit handlers and
        // output flushing it shares with the parent.
        if (child == 0) {
            bool ok = true;
            for (const Parser parser : {Parser::Fast, Parser::Qt}) {
                FeedData feed;
                const auto events = EventJson::parseEventPage(page, feed, parser);
                // A name that is no zone: the time in UTC.
                ok = ok && events && events->size() == 1
                    && asEvent(events->first())->dtStart() == QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC)
                    && asEvent(events->first())->dtStart().timeZone() == QTimeZone::utc();
            }
            _exit(ok ? 0 : 1);
        }
        // waitForChild gives no value when the child has not ended within its limit, which is
        // taken to mean that reading the name opened the FIFO and blocked.
        const std::optional<int> exitCode = VantrelTest::waitForChild(child, 10000);
        QVERIFY2(exitCode.has_value(), "reading the zone name opened the FIFO and blocked");
        // Exit code 0 means that both parsers read the start as 10:00 in the UTC zone.
        QCOMPARE(*exitCode, 0);
    }

    void originalStartTime()
    {
        // originalStartTime, the start of the occurrence this event replaces, becomes the
        // recurrence id, read like any other RFC 3339 time.
        const auto event = readBoth(eventWith(R"("originalStartTime": {"dateTime": "2024-05-08T10:00:00Z"})"));
        QVERIFY(event);
        QVERIFY(event->hasRecurrenceId());
        QCOMPARE(event->recurrenceId(), QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC));
    }

    void statusAndType_data()
    {
        // members gives the event's extra members. Status and type are compared as int values of
        // the event's enums; deleted is expected only for the cancelled row.
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("type");
        QTest::newRow("cancelled") << QByteArray(R"("status": "cancelled" )") << 5 << true << int(Event::Default);
        QTest::newRow("tentative") << QByteArray(R"("status": "tentative" )") << 1 << false << int(Event::Default);
        // Capital letters expect the same status value as the row with no status at all.
        QTest::newRow("capitals") << QByteArray(R"("status": "CONFIRMED" )") << 0 << false << int(Event::Default);
        QTest::newRow("absent") << QByteArray() << 0 << false << int(Event::Default);
        QTest::newRow("out of office") << QByteArray(R"("eventType": "outOfOffice" )") << 0 << false
                                       << int(Event::OutOfOffice);
        // Event types, unlike statuses, are matched whatever their case, so "FOCUSTIME" still
        // gives FocusTime.
        QTest::newRow("type in capitals") << QByteArray(R"("eventType": "FOCUSTIME" )") << 0 << false
                                          << int(Event::FocusTime);
        QTest::newRow("working location") << QByteArray(R"("eventType": "workingLocation" )") << 0 << false
                                          << int(Event::WorkingLocation);
        // An event type the reader does not know falls back to Default.
        QTest::newRow("unknown type") << QByteArray(R"("eventType": "birthday" )") << 0 << false << int(Event::Default);
    }
    void statusAndType()
    {
        QFETCH(QByteArray, members);
        QFETCH(int, status);
        QFETCH(bool, deleted);
        QFETCH(int, type);
        const auto event = readBoth(eventWith(members));
        QVERIFY(event);
        QCOMPARE(int(event->status()), status);
        QCOMPARE(event->deleted(), deleted);
        QCOMPARE(int(event->eventType()), type);
        // The type is always stored, the default one too.
        QVERIFY(!event->customProperty("LIBVANTREL", "EventType").isEmpty());
    }

    void organizerNeedsAttendees()
    {
        // An organizer given without any attendees is not kept.
        const auto alone = readBoth(eventWith(R"("organizer": {"email": "ann@example.org"})"));
        QVERIFY(alone);
        QVERIFY(alone->organizer().isEmpty());
        // Attendees without an id get the hash of their address: the same one for the same address.
        const auto twice = readBoth(eventWith(R"("attendees": [{"email": "x@example.org"}, {"email": "x@example.org"}])"));
        QVERIFY(twice);
        QCOMPARE(twice->attendees().size(), 2);
        // Two attendees with the same address and no id get equal uids and are both kept.
        QCOMPARE(twice->attendees()[0].uid(), twice->attendees()[1].uid());
        // An attendee without a responseStatus needs action.
        QCOMPARE(twice->attendees()[0].status(), Almanor::Attendee::NeedsAction);
    }

    void reminders_data()
    {
        // offsets lists each alarm's start offset in seconds, in the order of the overrides.
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("use default") << QByteArray(R"("reminders": {"useDefault": true})") << true << QList<int>();
        // Without useDefault, the event does not use the default reminders; zero minutes give an
        // alarm at the start itself.
        QTest::newRow("no useDefault") << QByteArray(R"("reminders": {"overrides": [{"method": "email", "minutes": 0}]})")
                                       << false << QList<int>{0};
        QTest::newRow("unknown method") << QByteArray(R"("reminders": {"overrides": [{"method": "sms", "minutes": 10}]})")
                                        << false << QList<int>();
        // The method is matched with its case, so "POPUP" gives no alarm.
        QTest::newRow("method in capitals")
            << QByteArray(R"("reminders": {"overrides": [{"method": "POPUP", "minutes": 10}]})") << false << QList<int>();
        // 1440 minutes × 60 is 86400 seconds, so the alarm comes a day before the start.
        QTest::newRow("a day") << QByteArray(R"("reminders": {"overrides": [{"method": "popup", "minutes": 1440}]})")
                               << false << QList<int>{-86400};
        QTest::newRow("absent") << QByteArray() << false << QList<int>();
    }
    void reminders()
    {
        QFETCH(QByteArray, members);
        QFETCH(bool, useDefault);
        QFETCH(QList<int>, offsets);
        // Every event has a start, so the alarms have a time to count back from; the row's members
        // follow after a comma.
        const auto event = readBoth(eventWith(R"("start": {"dateTime": "2024-05-08T10:00:00Z"})"
                                              + (members.isEmpty() ? QByteArray() : ", " + members)));
        QVERIFY(event);
        QCOMPARE(event->useDefaultReminders(), useDefault);
        QList<int> seen;
        for (const auto &alarm : event->alarms()) {
            seen.append(alarm->startOffset().asSeconds());
        }
        QCOMPARE(seen, offsets);
    }

    void recurrence_data()
    {
        using DateTimes = QList<QDateTime>;
        // lines are the recurrence strings given to the service's array, and the other columns
        // give what each recurrence list must hold afterwards, in order.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QStringList>("exRules");
        QTest::addColumn<QList<QDate>>("rDates");
        QTest::addColumn<QList<QDate>>("exDates");
        QTest::addColumn<DateTimes>("rDateTimes");
        QTest::addColumn<DateTimes>("exDateTimes");

        const auto utc = [](int day, int hour) { return QDateTime(QDate(2024, 5, day), QTime(hour, 0), Qt::UTC); };
        // An EXDATE of VALUE=DATE fills only the plain exception dates and leaves the exception
        // date-times empty.
        QTest::newRow("rule and date exceptions")
            << QStringList{u"RRULE:FREQ=DAILY;COUNT=5"_s, u"EXDATE;VALUE=DATE:20240502,20240503"_s}
            << QStringList{u"RRULE:FREQ=DAILY;COUNT=5"_s} << QStringList() << QList<QDate>()
            << QList<QDate>{QDate(2024, 5, 2), QDate(2024, 5, 3)} << DateTimes() << DateTimes();
        // An EXRULE line becomes an exclusion rule and is kept as its full text, prefix included.
        QTest::newRow("exclusion rule") << QStringList{u"EXRULE:FREQ=WEEKLY;BYDAY=SA"_s} << QStringList()
                                        << QStringList{u"EXRULE:FREQ=WEEKLY;BYDAY=SA"_s} << QList<QDate>()
                                        << QList<QDate>() << DateTimes() << DateTimes();
        // Basic-form date-times, with and without a zone, and periods: they keep their times.
        QTest::newRow("basic date-times with zone")
            << QStringList{u"EXDATE;TZID=America/New_York:20240508T220000,20240509T100000"_s} << QStringList()
            << QStringList() << QList<QDate>() << QList<QDate>() << DateTimes()
            << DateTimes{QDateTime(QDate(2024, 5, 8), QTime(22, 0), newYork),
                         QDateTime(QDate(2024, 5, 9), QTime(10, 0), newYork)};
        // A trailing "Z" on a basic-form date-time makes it a UTC time.
        QTest::newRow("basic date-time in UTC")
            << QStringList{u"RDATE:20240508T100000Z"_s} << QStringList() << QStringList() << QList<QDate>()
            << QList<QDate>() << DateTimes{utc(8, 10)} << DateTimes();
        // A basic-form date-time without a zone or a "Z" stays a QDateTime with no zone and no
        // offset.
        QTest::newRow("basic date-time floating")
            << QStringList{u"RDATE:20240508T100000"_s} << QStringList() << QStringList() << QList<QDate>()
            << QList<QDate>() << DateTimes{QDateTime(QDate(2024, 5, 8), QTime(10, 0))} << DateTimes();
        // Only the start of each period is kept: 10:00 on 8 May, whose end is written explicitly,
        // and 10:00 on 10 May, whose length is given as PT2H.
        QTest::newRow("periods")
            << QStringList{u"RDATE;VALUE=PERIOD:20240508T100000Z/20240508T120000Z,20240510T100000Z/PT2H"_s}
            << QStringList() << QStringList() << QList<QDate>() << QList<QDate>() << DateTimes{utc(8, 10), utc(10, 10)}
            << DateTimes();
        // The service may give each exception a line of its own: none of them is lost.
        QTest::newRow("date lines add up")
            << QStringList{u"EXDATE:20240501T100000Z"_s, u"EXDATE:20240502T100000Z"_s,
                           u"EXDATE;VALUE=DATE:20240503"_s, u"EXDATE;VALUE=DATE:20240504"_s}
            << QStringList() << QStringList() << QList<QDate>() << QList<QDate>{QDate(2024, 5, 3), QDate(2024, 5, 4)}
            << DateTimes() << DateTimes{utc(1, 10), utc(2, 10)};
        // A bare "RRULE" is a rule read from nothing; shorter and unknown lines are skipped.
        QTest::newRow("odd lines") << QStringList{u"RRULE"_s, u"RRUL"_s, u""_s, u"X-FOO:1"_s, u"rrule:FREQ=DAILY"_s}
                                   << QStringList{u"RRULE"_s} << QStringList() << QList<QDate>() << QList<QDate>()
                                   << DateTimes() << DateTimes();
    }
    void recurrence()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rules);
        QFETCH(QStringList, exRules);
        QFETCH(QList<QDate>, rDates);
        QFETCH(QList<QDate>, exDates);
        QFETCH(QList<QDateTime>, rDateTimes);
        QFETCH(QList<QDateTime>, exDateTimes);

        QByteArray array = "[";
        for (const QString &line : lines) {
            // The array starts as "[", so a comma is written only before the second and later
            // lines. Lines go in between quotes with no escaping.
            array += (array.size() > 1 ? "," : "") + QByteArray("\"") + line.toUtf8() + "\"";
        }
        array += ']';
        // The reader's recurrence member is this array of lines, as in fullEvent.
        const auto event = readBoth(eventWith("\"recurrence\": " + array));
        QVERIFY(event);
        QStringList seenRules;
        for (const auto *rule : event->recurrence()->rRules()) {
            seenRules.append(rule->rrule());
        }
        QStringList seenExRules;
        for (const auto *rule : event->recurrence()->exRules()) {
            seenExRules.append(rule->rrule());
            // Every rule in the exclusion list must know itself to be an exclusion.
            QVERIFY(rule->isExclusion());
        }
        QCOMPARE(seenRules, rules);
        QCOMPARE(seenExRules, exRules);
        QCOMPARE(event->recurrence()->rDates(), rDates);
        QCOMPARE(event->recurrence()->exDates(), exDates);
        QCOMPARE(event->recurrence()->rDateTimes(), rDateTimes);
        QCOMPARE(event->recurrence()->exDateTimes(), exDateTimes);
        // List equality compares instants only, so the zone of each exception date-time is
        // compared on its own.
        for (qsizetype i = 0; i < exDateTimes.size(); ++i) {
            QCOMPARE(event->recurrence()->exDateTimes().at(i).timeZone(), exDateTimes.at(i).timeZone());
        }
        // No line may leave behind an invalid date in the plain date lists.
        for (const QDate &date : event->recurrence()->exDates() + event->recurrence()->rDates()) {
            QVERIFY(date.isValid());
        }
    }

    // Extended properties are kept for an update, by both parsers alike; private categories with
    // them, which tells where the event's categories go back.
    void extendedPropertiesKept()
    {
        // The private categories "a" become the event's categories. Each group of extended
        // properties is stored as compact JSON whose keys come in sorted order: categories before
        // sync, although the input gives sync first.
        const auto event = readBoth(eventWith(
            R"("extendedProperties": {"private": {"sync": "7", "categories": "a"}, "shared": {"n": "x"}})"));
        QVERIFY(event);
        QCOMPARE(event->categoriesStr(), u"a"_s);
        QCOMPARE(event->customProperty("LIBVANTREL", "ExtendedPrivate"), u"{\"categories\":\"a\",\"sync\":\"7\"}"_s);
        QCOMPARE(event->customProperty("LIBVANTREL", "ExtendedShared"), u"{\"n\":\"x\"}"_s);
        // A shared group holding only categories leaves the shared property empty: the categories
        // are not stored in it, and nothing else remains.
        const auto none = readBoth(eventWith(R"("extendedProperties": {"shared": {"categories": "b"}})"));
        QVERIFY(none);
        QVERIFY(none->customProperty("LIBVANTREL", "ExtendedShared").isEmpty());
    }

    // Numbers and booleans where texts belong read as their text, as the service's other clients do.
    void scalarsAsText()
    {
        // Numbers and booleans turn into their JSON text, and null gives an empty uid.
        const auto event = readBoth(eventWith(R"("summary": 12345, "description": true, "location": 1.5, "iCalUID": null)"));
        QVERIFY(event);
        QCOMPARE(event->summary(), u"12345"_s);
        QCOMPARE(event->description(), u"true"_s);
        QCOMPARE(event->location(), u"1.5"_s);
        QCOMPARE(event->uid(), QString());
        // An object or an array where text belongs gives empty text and still lets the event be
        // read.
        const auto objects = readBoth(eventWith(R"("summary": {"a": 1}, "description": [1])"));
        QVERIFY(objects);
        QCOMPARE(objects->summary(), QString());
        QCOMPARE(objects->description(), QString());
    }

    void kindChecks_data()
    {
        // Every row must be refused by both parsers and by both public entries: a wrong or missing
        // kind, a page, truncated JSON, an array, and empty input.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("wrong kind") << QByteArray("{\"kind\": \"calendar#calendar\", \"id\": \"x\"}");
        QTest::newRow("no kind") << QByteArray(R"({"id": "x"})");
        QTest::newRow("page kind") << QByteArray("{\"kind\": \"calendar#events\", \"items\": []}");
        QTest::newRow("malformed") << QByteArray("{\"kind\": \"calendar#event\", \"id\": ");
        QTest::newRow("not an object") << QByteArray("[\"calendar#event\"]");
        QTest::newRow("empty") << QByteArray();
    }
    void kindChecks()
    {
        QFETCH(QByteArray, json);
        LogCapture log(LogCapture::DefaultLevels);
        QVERIFY(!EventJson::parseEvent(json, Parser::Fast));
        QVERIFY(!EventJson::parseEvent(json, Parser::Qt));
        QVERIFY(!JSONToEvent(json));

        // The feed is given a sync token beforehand, so the test can see that a refused input
        // changes neither the token nor the continuation URL.
        FeedData feed;
        feed.sourceUrl = QUrl(api + u"/x"_s);
        feed.newSyncToken = u"kept"_s;
        // A refused input gives an empty list from the public page entry.
        QVERIFY(parseEventJSONFeed(json, feed).isEmpty());
        QCOMPARE(feed.newSyncToken, u"kept"_s);
        QVERIFY(!feed.continuationUrl.isValid());
    }

    void malformedEventWarns()
    {
        LogCapture log(LogCapture::DefaultLevels);
        // Truncated JSON makes JSONToEvent return null and log a warning that starts with the
        // given prefix.
        QVERIFY(!JSONToEvent("{\"kind\": \"calendar#event\" "));
        QVERIFY(log.containsFragment(QtWarningMsg, u"Error parsing event JSON: "_s));
    }

    // The direct reading of the service's time stamps agrees with the general one.
    void timeStamps_data()
    {
        // The texts mix forms both readings take with ones they may refuse: a 30 February, the
        // hour 24, a one-digit offset hour, 60 offset minutes, a missing seconds field, a date
        // alone, a letter in the hour, empty text and a word.
        QTest::addColumn<QString>("text");
        for (const char *text : {"2024-05-08T10:00:00Z", "2024-05-08T10:00:00.123Z", "2024-05-08T10:00:00+02:00",
                                 "2024-05-08T10:00:00.000-05:30", "2024-05-08T10:00:00+00:00", "2024-05-08T10:00:00",
                                 "2024-02-30T10:00:00Z", "2024-05-08T24:00:00Z", "2024-05-08T10:00:00.1Z",
                                 "2024-05-08T10:00Z", "2024-05-08", "2024-05-08T1a:00:00Z", "2024-05-08T10:00:00+2:00",
                                 "2024-05-08T10:00:00+02:60", "", "yesterday"}) {
            QTest::newRow(text) << QString::fromLatin1(text);
        }
    }
    void timeStamps()
    {
        QFETCH(QString, text);
        // Both readings must agree on validity, instant, time spec and offset, so "Z" and "+00:00"
        // are told apart wherever the general reading tells them apart.
        const QDateTime direct = EventJson::readRfc3339(text);
        const QDateTime general = Utils::rfc3339DateFromString(text);
        QCOMPARE(direct.isValid(), general.isValid());
        QCOMPARE(direct, general);
        QCOMPARE(direct.timeSpec(), general.timeSpec());
        QCOMPARE(direct.offsetFromUtc(), general.offsetFromUtc());
    }

    // The members the event and its attendees do not model are kept as JSON text, the same from
    // both parsers, the named ones (read-only ones included) left out.
    void unmodelledMembers()
    {
        // "updated" is a member the event models, so it is left out of the kept text. The sequence
        // 9007199254740993 is a whole number a double cannot hold exactly, and it must survive
        // with its digits.
        const auto event = readBoth(eventWith(
            "\"visibility\": \"private\", \"colorId\": \"5\", \"sequence\": 9007199254740993, \"guestsCanModify\": true,"
            " \"source\": {\"url\": \"https:\\/\\/example.org\", \"title\": \"Caf\\u00e9 \\\"A\\\"\"},"
            " \"updated\": \"2024-04-02T09:30:00Z\", \"attachments\": [{\"fileId\": \"f1\"}, 12.5],"
            " \"attendees\": [{\"email\": \"ann@example.org\", \"comment\": \"late\\n\", \"additionalGuests\": 2},"
            " {\"email\": \"bob@example.org\"}, {\"email\": \"room@example.org\", \"resource\": true, \"id\": \"r1\"}]"));
        QVERIFY(event);
        const EventPrivate *kept = EventPrivate::get(*event);
        QCOMPARE(kept->unmodelled,
                 QByteArray("\"attachments\":[{\"fileId\":\"f1\"},12.5],\"colorId\":\"5\",\"guestsCanModify\":true,"
                            "\"sequence\":9007199254740993,\"source\":{\"title\":\"Caf\xc3\xa9 \\\"A\\\"\",\"url\":\"https:/"
                            "/example.org\"},\"visibility\":\"private\""));
        // Bob gives nothing beyond his address, so he gets no record; only Ann and the room, which
        // both have members the attendee does not model, get one.
        QCOMPARE(kept->attendeeMembers.size(), 2);
        QCOMPARE(kept->attendeeMembers.at(0).email, u"ann@example.org"_s);
        QCOMPARE(kept->attendeeMembers.at(0).unmodelled, QByteArray("\"additionalGuests\":2,\"comment\":\"late\\n\""));
        QCOMPARE(kept->attendeeMembers.at(1).email, u"room@example.org"_s);
        // The room's id is stored in its record beside its unmodelled text.
        QCOMPARE(kept->attendeeMembers.at(1).id, u"r1"_s);
        QCOMPARE(kept->attendeeMembers.at(1).unmodelled, QByteArray("\"resource\":true"));

        // An event built here keeps nothing; a copy keeps what its original kept.
        QVERIFY(EventPrivate::get(Event())->unmodelled.isEmpty());
        const Event copy(*event);
        QCOMPARE(EventPrivate::get(copy)->unmodelled, kept->unmodelled);
        QCOMPARE(EventPrivate::get(copy)->attendeeMembers.size(), 2);
    }

    // Kept members go back to the service exactly as they were read, whole numbers beyond 64 bits
    // (which simdjson refuses beyond 2^64 - 1 and Qt's reader holds as doubles) with their digits:
    // the event's, an attendee's and the organizer's, from either parser, for one event and for
    // a page.
    void keptMembersGoBackAsRead_data()
    {
        QTest::addColumn<QByteArray>("members"); // of the event read
        QTest::addColumn<QByteArray>("written"); // in the event written, byte for byte

        // The attendee object is left open, so that each row that uses it can add members and
        // close it.
        const QByteArray ann = R"("attendees": [{"email": "ann@example.org", "displayName": "Ann")";
        // A whole number past the 64-bit range must be written back with all of its digits.
        QTest::newRow("beyond 64 bits") << QByteArray(R"("sequence": 123456789012345678901234567890)")
                                        << QByteArray(R"("sequence":123456789012345678901234567890)");
        QTest::newRow("largest unsigned, nested")
            << QByteArray(R"("source": {"title": "T", "n": [18446744073709551615]})")
            << QByteArray(R"("source":{"n":[18446744073709551615],"title":"T"})");
        // One below the smallest signed 64-bit value, which must be kept as written.
        QTest::newRow("below 64 bits") << QByteArray(R"("sequence": -9223372036854775809)")
                                       << QByteArray(R"("sequence":-9223372036854775809)");
        QTest::newRow("attendee") << ann + R"(, "additionalGuests": 18446744073709551615}])"
                                  << QByteArray(R"("additionalGuests":18446744073709551615,"displayName":"Ann")");
        // The organizer's id, text holding many digits, is written back with the organizer's other
        // members in sorted order.
        QTest::newRow("organizer") << ann + R"(}], "organizer": {"email": "ann@example.org", "displayName": "Ann",
                                               "id": "123456789012345678901234567890", "self": true})"
                                   << QByteArray(R"("organizer":{"displayName":"Ann","email":"ann@example.org",)"
                                                 R"("id":"123456789012345678901234567890","self":true})");
        QTest::newRow("organizer's number")
            << ann + R"(}], "organizer": {"email": "ann@example.org", "displayName": "Ann", "x": 123456789012345678901234567890})"
            << QByteArray(R"("organizer":{"displayName":"Ann","email":"ann@example.org","x":123456789012345678901234567890})");
    }
    void keptMembersGoBackAsRead()
    {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, written);
        const QByteArray json = eventWith(members);
        // Each parser is checked twice: on the event alone and on the same event as the only item
        // of a page.
        for (const Parser parser : {Parser::Fast, Parser::Qt}) {
            const auto event = asEvent(EventJson::parseEvent(json, parser));
            QVERIFY(event);
            // The written text needs only to contain the expected bytes; the members around them
            // are not checked.
            const QByteArray text = eventToJSON(event);
            QVERIFY2(text.contains(written), text.constData());
            FeedData feed;
            const std::optional<ObjectsList> page = EventJson::parseEventPage(pageWith({}, '[' + json + ']'), feed, parser);
            QVERIFY(page && page->size() == 1);
            const QByteArray fromPage = eventToJSON(asEvent(page->at(0)));
            QVERIFY2(fromPage.contains(written), fromPage.constData());
        }
    }

    // Attendees and organizers with the same members in several events of a page are read once
    // and held by all of them; changing one event's leaves the others alone.
    void sameAttendeesInSeveralEvents()
    {
        // "%1" in this template is replaced to give the items ids e1 and e2, so both items are
        // alike apart from their id.
        const QByteArray item = R"({"id": "e%1", "organizer": {"email": "ann@example.org", "displayName": "Ann"},
            "attendees": [{"email": "ann@example.org", "displayName": "Ann", "responseStatus": "accepted",
                           "organizer": true},
                          {"email": "bob@example.org", "responseStatus": "tentative", "optional": true}]})";
        const PageRead read = readPage(pageWith({}, "[" + QByteArray(item).replace("%1", "1") + "," + QByteArray(item).replace("%1", "2") + "]"));
        QVERIFY(read.agree);
        QVERIFY(read.events && read.events->size() == 2);
        const auto first = asEvent(read.events->at(0));
        const auto second = asEvent(read.events->at(1));
        // Both events read the same attendee list, and the second one keeps the status and role of
        // each attendee.
        QCOMPARE(first->attendees(), second->attendees());
        QCOMPARE(second->attendees().at(0).status(), Almanor::Attendee::Accepted);
        QCOMPARE(second->attendees().at(1).role(), Almanor::Attendee::OptionalParticipant);
        QCOMPARE(second->organizer(), Almanor::Person(u"Ann"_s, u"ann@example.org"_s));
        // The attendee member "organizer" is not modelled, so it is kept as text for the second
        // event too.
        QCOMPARE(EventPrivate::get(*second)->attendeeMembers.at(0).unmodelled, QByteArray("\"organizer\":true"));

        // The first event's attendees are changed through a copy of the list and then put back in,
        // one by one, after clearing; its organizer is replaced with a renamed one.
        auto attendees = first->attendees();
        attendees[0].setStatus(Almanor::Attendee::Declined);
        attendees[1].setName(u"Bob"_s);
        first->clearAttendees();
        for (const auto &attendee : std::as_const(attendees)) {
            first->addAttendee(attendee);
        }
        Almanor::Person organizer = first->organizer();
        organizer.setName(u"Ann Other"_s);
        first->setOrganizer(organizer);
        // After those changes the second event still has Ann accepted, no name for Bob, and Ann as
        // its organizer's name.
        QCOMPARE(second->attendees().at(0).status(), Almanor::Attendee::Accepted);
        QVERIFY(second->attendees().at(1).name().isEmpty());
        QCOMPARE(second->organizer().name(), u"Ann"_s);
        // writeEvent still puts the kept "organizer": true into the second event's first attendee.
        const QJsonObject written = EventJson::writeEvent(second, EventSerializeFlags());
        QCOMPARE(written.value("attendees"_L1).toArray().at(0).toObject().value("organizer"_L1), QJsonValue(true));
    }

    // Pages that the fast parser cannot read as Qt's does are read by Qt's: nothing is lost, and
    // what Qt's refuses is refused.
    void pagesReadAsQtReadsThem_data()
    {
        // items gives the page's items array, and valid says whether the page must be read at all;
        // readPage checks that both parsers agree.
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<bool>("valid");
        QTest::newRow("integer beyond 64 bits")
            << QByteArray(R"([{"id": "e1", "sequence": 123456789012345678901234567890}])") << true;
        QTest::newRow("lone surrogate") << QByteArray("[{\"id\": \"e1\", \"summary\": \"a\\ud800\"}]") << true;
        QTest::newRow("raw control character") << QByteArray("[{\"id\": \"e1\", \"description\": \"a\x01\"}]") << true;
        QTest::newRow("exponent in minutes")
            << QByteArray(R"([{"id": "e1", "reminders": {"overrides": [{"method": "popup", "minutes": 1e5}]}}])") << true;
        QTest::newRow("minutes beyond a duration")
            << QByteArray(R"([{"id": "e1", "reminders": {"overrides": [{"method": "popup", "minutes": 40000000}]}}])")
            << true;
        QTest::newRow("1e308 in an integer field")
            << QByteArray(R"([{"id": "e1", "reminders": {"overrides": [{"method": "popup", "minutes": 1e308}]}}])")
            << true;
        // 1e-400 is too small for a double; the page is refused, and both parsers must refuse it
        // alike.
        QTest::newRow("too small for a double") << QByteArray(R"([{"id": "e1", "sequence": 1e-400}])") << false;
    }
    void pagesReadAsQtReadsThem()
    {
        QFETCH(QByteArray, items);
        QFETCH(bool, valid);
        const PageRead read = readPage(pageWith({}, items));
        QVERIFY(read.agree);
        QCOMPARE(bool(read.events), valid);
        if (valid) {
            QCOMPARE(read.events->size(), 1);
            QCOMPARE(asEvent(read.events->first())->id(), u"e1"_s);
        }
    }

    void reminderMinutes()
    {
        // The minutes are given as an exponent, as a number too large for a duration, and as a
        // negative number of the same size.
        const auto event = readBoth(eventWith(
            R"("reminders": {"overrides": [{"method": "popup", "minutes": 1e5}, {"method": "email", "minutes": 40000000},)"
            R"( {"method": "popup", "minutes": -40000000}]})"));
        QVERIFY(event);
        const auto alarms = event->alarms();
        QCOMPARE(alarms.size(), 3);
        // 1e5 minutes × 60 give 6,000,000 seconds before the start.
        QCOMPARE(alarms[0]->startOffset().asSeconds(), -6000000);
        // Beyond what a duration holds: as far as it holds.
        QCOMPARE(alarms[1]->startOffset().asSeconds(), std::numeric_limits<int>::min());
        QCOMPARE(alarms[2]->startOffset().asSeconds(), std::numeric_limits<int>::max());
    }

    void pages()
    {
        // The source holds an old pageToken, and its q value has "+" written as %2B, so the test
        // can see how the continuation URL treats both.
        const QUrl source(api + u"/calendar/v3/calendars/primary/events?showDeleted=true&pageToken=old&q=a%2Bb&eventTypes=default"_s);
        const PageRead read = readPage(
            pageWith(R"("nextPageToken": "next+token/==", "nextSyncToken": "sync1" )", R"([{"id": "e1"}, {"id": "e2", "kind": "other"}])"),
            source);
        QVERIFY(read.agree);
        QVERIFY(read.events);
        QCOMPARE(read.events->size(), 2);
        QCOMPARE(asEvent(read.events->at(1))->id(), u"e2"_s);
        QCOMPARE(read.feed.newSyncToken, u"sync1"_s);

        // One "pageToken", the new one, last; the other items stay in their order.
        const QUrlQuery query(read.feed.continuationUrl);
        const auto items = query.queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0].first, u"showDeleted"_s);
        // The encoded "+" in q survives the rebuilding of the URL and reads back as "a+b".
        QCOMPARE(items[1], (std::pair{u"q"_s, u"a+b"_s}));
        QCOMPARE(items[2].first, u"eventTypes"_s);
        // The new token's "+", "/" and "=" come back intact once the query is fully decoded.
        QCOMPARE(items[3], (std::pair{u"pageToken"_s, u"next+token/=="_s}));
        // Only the query changes, and the path stays that of the source.
        QCOMPARE(read.feed.continuationUrl.path(), source.path());

        // The last page names no next page.
        const PageRead last = readPage(pageWith(R"("nextSyncToken": "sync2" )"), source);
        QVERIFY(last.agree);
        QVERIFY(!last.feed.continuationUrl.isValid());
        QCOMPARE(last.feed.newSyncToken, u"sync2"_s);

        // A page with no items member is read as an empty list of events rather than refused.
        const PageRead empty = readPage("{\"kind\": \"calendar#events\"}");
        QVERIFY(empty.agree);
        QVERIFY(empty.events && empty.events->isEmpty());
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(EventJsonTest)
#include "tst_eventjson.moc"
