// The event create, modify, delete and move jobs against the loopback fake service: where each
// request goes, what it carries, one request at a time, errors and restarts.
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventcreatejob.h>
#include <vantrel/calendar/eventdeletejob.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/calendar/eventmodifyjob.h>
#include <vantrel/calendar/eventmovejob.h>
#include <vantrel/core/account.h>
#include "logcapture.h"
#include "loopbackfixture.h"
#include "scopedtimezone.h"
#include "jobtesting.h"
#include "eventtimes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <vector>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Path of the primary calendar's event collection on the loopback service; routes and expected
// request paths are built from it by appending "/" and an event id, "/import" or nothing.
const QString eventsPath = u"/calendar/v3/calendars/primary/events"_s;

using VantrelTest::account;

using VantrelTest::runToEnd;

// Builds the smallest event reply the jobs accept, with the id and the summary "Event <id>". The
// id is pasted into the JSON text as it is, so callers pass ids with no quote or backslash in
// them.
QByteArray eventReply(const QString &id)
{
    return "{\"kind\": \"calendar#event\", \"id\": \"" + id.toUtf8() + "\", \"summary\": \"Event " + id.toUtf8() + "\"}";
}

EventPtr makeEvent(const QString &uid, const QString &organizerEmail = {}, int attendees = 0,
                   const QString &organizerName = {})
{
    auto event = EventPtr::create();
    event->setUid(uid);
    event->setSummary(u"Event "_s + uid);
    event->setDtStart(QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC));
    event->setDtEnd(QDateTime(QDate(2024, 5, 8), QTime(11, 0), Qt::UTC));
    for (int i = 0; i < attendees; ++i) {
        event->addAttendee(Almanor::Attendee(u"A"_s, u"a%1@example.org"_s.arg(i), false, Almanor::Attendee::NoStatus,
                                             Almanor::Attendee::RequiredParticipant, QString()),
                           true);
    }
    // With both arguments empty no organizer is set at all. This lets the "no organizer" row
    // differ from "organizer without an address", where only a name is set.
    if (!organizerEmail.isEmpty() || !organizerName.isEmpty()) {
        Almanor::Person organizer;
        organizer.setName(organizerName);
        organizer.setEmail(organizerEmail);
        event->setOrganizer(organizer);
    }
    return event;
}

// Runs jobs that started together until each has finished once.
bool runAllToEnd(const QList<Job *> &jobs)
{
    // The spies are all made before any waiting. A job that finishes while an earlier spy is being
    // waited on is then still counted.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Job *job : jobs) {
        spies.push_back(std::make_unique<QSignalSpy>(job, &Job::finished));
    }
    for (const auto &spy : spies) {
        // A spy that already caught its signal is not waited on; each of the others may take up to
        // 15 s.
        if (spy->isEmpty() && !spy->wait(15000)) {
            return false;
        }
    }
    // The short pause lets a second, stray finished signal arrive. For example, a job that emitted
    // finished twice then has size() 2, and the check below fails.
    QTest::qWait(20);
    return std::all_of(spies.begin(), spies.end(), [](const auto &spy) { return spy->size() == 1; });
}

// Maps result items to their service ids. An item that is not an Event shows as a placeholder
// string, so a comparison fails and prints it instead of dereferencing a null pointer.
QStringList ids(const ObjectsList &items)
{
    QStringList list;
    for (const ObjectPtr &item : items) {
        const auto e = item.dynamicCast<Event>();
        list.append(e ? e->id() : u"<not an event>"_s);
    }
    return list;
}

// A body that is not JSON, or not a JSON object, gives an empty object, so contains() checks on it
// are false and value() checks give empty strings.
QJsonObject body(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Gives an empty string when the request has no sendUpdates item, so comparing against "all" also
// tells whether the item was sent.
QString sendUpdatesOf(const FakeRequest &request)
{
    return QUrlQuery(request.url).queryItemValue(u"sendUpdates"_s);
}

} // namespace

class EventJobsTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // Declared after m_loopback, so it is bound only once the fixture has been constructed.
    FakeService &m_service = *m_loopback.service();

    // Serves @p stored as the event @p id of the primary calendar, with an update route, and
    // fetches it through the job; null when the fetch fails.
    EventPtr fetchedForUpdate(const QString &id, const QByteArray &stored)
    {
        // Requests are counted per test from the GET below, so the GET is request 0 and the
        // caller's update is request 1. That is why callers read requests().value(1).
        m_service.addRoute("GET", eventsPath + u'/' + id, FakeResponse::json(stored));
        m_service.addRoute("PUT", eventsPath + u'/' + id, FakeResponse::json(eventReply(id)));
        EventFetchJob fetch(id, u"primary"_s, account());
        if (!runToEnd(&fetch) || fetch.error() != NoFailure) {
            return {};
        }
        // value(0) on an empty item list gives a null pointer, and dynamicCast gives null for a
        // non-event, so the caller's QVERIFY catches both cases.
        return fetch.items().value(0).dynamicCast<Event>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every test talks to this server, so the whole run stops here if it is not listening.
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        // Qt Test calls init() before each test function and once for each of its data rows.
        m_loopback.beginTest();
    }

    // An event of another organizer's meeting is imported; the rest is created.
    void createOrImport_data()
    {
        QTest::addColumn<QString>("organizer");
        QTest::addColumn<QString>("organizerName");
        QTest::addColumn<int>("attendees");
        QTest::addColumn<QString>("path");

        // The organizer is the account itself, so even with attendees the event is created, not
        // imported.
        QTest::newRow("own meeting") << VantrelTest::TestAccountName << QString() << 2 << eventsPath;
        // Addresses are the same in either case: still your own meeting.
        QTest::newRow("own meeting, other case") << u"User@Example.com"_s << u"User"_s << 2 << eventsPath;
        // This is the only row that expects an import: a foreign organizer combined with at least
        // one attendee. The next row shows that a foreign organizer with no attendees is still a
        // plain create.
        QTest::newRow("someone else's meeting") << u"boss@example.org"_s << QString() << 1 << eventsPath + u"/import"_s;
        QTest::newRow("no attendees") << u"boss@example.org"_s << QString() << 0 << eventsPath;
        QTest::newRow("no organizer") << QString() << QString() << 2 << eventsPath;
        QTest::newRow("organizer without an address") << QString() << u"Boss"_s << 2 << eventsPath;
    }
    void createOrImport()
    {
        QFETCH(QString, organizer);
        QFETCH(QString, organizerName);
        QFETCH(int, attendees);
        QFETCH(QString, path);
        // The reply is registered at the path the row expects, with the id new-1 that the items
        // are checked for.
        m_service.addRoute("POST", path, FakeResponse::json(eventReply(u"new-1"_s)));

        auto created = makeEvent(u"uid-1"_s, organizer, attendees, organizerName);
        // A stale service id is set so the check below can show that a create sends no "id".
        created->setId(u"old-id"_s);
        EventCreateJob job(created, u"primary"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(ids(job.items()), QStringList{u"new-1"_s});
        // value(0) gives a default request when nothing was sent, so the comparisons after it fail
        // instead of reading out of range.
        const FakeRequest sent = m_service.requests().value(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.url.path(), path);
        // An import notifies nobody: the method takes no "sendUpdates".
        QCOMPARE(QUrlQuery(sent.url).hasQueryItem(u"sendUpdates"_s), !path.endsWith(u"/import"_s));
        // Each event write carries this protocol version header.
        QCOMPARE(sent.header("GData-Version"), QByteArray("3"));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        QVERIFY(!body(sent).contains("id"_L1));
        // A new event is sent with the type "default", and its uid goes as iCalUID.
        QCOMPARE(body(sent).value("eventType"_L1).toString(), u"default"_s);
        QCOMPARE(body(sent).value("iCalUID"_L1).toString(), u"uid-1"_s);
    }

    void sendUpdatesPolicy_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("emitted");
        // All is the value the jobs start with, so setting it again emits nothing. The other
        // policies emit exactly once even though each is set twice.
        QTest::newRow("all (unchanged)") << int(SendUpdatesPolicy::All) << u"all"_s << 0;
        QTest::newRow("externalOnly") << int(SendUpdatesPolicy::ExternalOnly) << u"externalOnly"_s << 1;
        QTest::newRow("none") << int(SendUpdatesPolicy::None) << u"none"_s << 1;
    }
    void sendUpdatesPolicy()
    {
        QFETCH(int, policy);
        QFETCH(QString, text);
        QFETCH(int, emitted);
        m_service.addRoute("POST", eventsPath, FakeResponse::json(eventReply(u"c"_s)));
        m_service.addRoute("PUT", eventsPath + u"/m"_s, FakeResponse::json(eventReply(u"m"_s)));

        EventCreateJob create(makeEvent(u"c"_s), u"primary"_s, account());
        EventModifyJob modify(makeEvent(u"m"_s), u"primary"_s, account());
        QSignalSpy createSpy(&create, &EventCreateJob::sendUpdatesChanged);
        QSignalSpy modifySpy(&modify, &EventModifyJob::sendUpdatesChanged);
        // Each policy is set twice in a row, so one emission proves that the signal fires only on
        // a real change.
        create.setSendUpdates(SendUpdatesPolicy(policy));
        create.setSendUpdates(SendUpdatesPolicy(policy));
        modify.setSendUpdates(SendUpdatesPolicy(policy));
        modify.setSendUpdates(SendUpdatesPolicy(policy));
        QCOMPARE(createSpy.size(), emitted);
        QCOMPARE(modifySpy.size(), emitted);
        if (emitted) {
            // The signal carries the new policy as its argument.
            QCOMPARE(createSpy.first().first().value<SendUpdatesPolicy>(), SendUpdatesPolicy(policy));
        }
        QCOMPARE(create.sendUpdates(), SendUpdatesPolicy(policy));
        // Both jobs start on the same loop turn, so they run side by side, and each must finish
        // exactly once.
        QVERIFY(runAllToEnd({&create, &modify}));
        const auto sent = m_service.requests();
        // Both the create and the modify put the policy's text into the sendUpdates query item.
        QCOMPARE(sent.size(), 2);
        for (const FakeRequest &request : sent) {
            QCOMPARE(sendUpdatesOf(request), text);
        }
    }

    // An event read with members the library does not model sends them back with its update, and
    // each attendee its own, paired by e-mail address after the list was re-ordered and edited.
    void modifySendsBackUnmodelledMembers()
    {
        // Ann carries a comment and extra guests, the room carries resource, and Bob carries
        // neither. These members are what the attendee checks below look for after the
        // re-ordering.
        const QByteArray stored = R"({"kind": "calendar#event", "id": "m", "etag": "e1", "summary": "Old",
            "visibility": "private", "colorId": "11", "guestsCanModify": true, "guestsCanInviteOthers": false,
            "guestsCanSeeOtherGuests": false, "anyoneCanAddSelf": true, "sequence": 9007199254740993,
            "source": {"url": "https:\/\/tracker.example.org/1", "title": "Ticket \u00e9"},
            "start": {"dateTime": "2024-05-08T10:00:00Z"}, "end": {"dateTime": "2024-05-08T11:00:00Z"},
            "attendees": [
                {"email": "ann@example.org", "responseStatus": "accepted", "comment": "Bringing slides", "additionalGuests": 2},
                {"email": "room@example.org", "displayName": "Room", "resource": true},
                {"email": "bob@example.org", "responseStatus": "needsAction"}
            ]})";
        // The fetch is request 0 and the update below is request 1.
        const EventPtr event = fetchedForUpdate(u"m"_s, stored);
        QVERIFY(event);

        // Re-ordered, one renamed (Ann's address in capitals), one added.
        const auto attendees = event->attendees();
        event->clearAttendees();
        Almanor::Attendee ann = attendees.at(0);
        ann.setName(u"Ann"_s);
        ann.setEmail(u"Ann@Example.org"_s);
        // The new order is Bob, renamed Ann, new Cy, the room. This is the index order checked in
        // the sent attendee list.
        for (const Almanor::Attendee &attendee :
             {attendees.at(2), ann, Almanor::Attendee(u"Cy"_s, u"cy@example.org"_s), attendees.at(1)}) {
            event->addAttendee(attendee);
        }
        event->setSummary(u"New"_s);
        EventModifyJob modify(event, u"primary"_s, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), NoFailure);

        const FakeRequest request = m_service.requests().value(1);
        QCOMPARE(request.method, QByteArray("PUT"));
        const QJsonObject sent = body(request);
        const QJsonObject original = QJsonDocument::fromJson(stored).object();
        // Each member the library does not model must come back equal to the stored JSON, nested
        // "source" object included.
        for (const char *member : {"visibility", "colorId", "guestsCanModify", "guestsCanInviteOthers",
                                   "guestsCanSeeOtherGuests", "anyoneCanAddSelf", "source", "sequence"}) {
            QCOMPARE(sent.value(QLatin1StringView(member)), original.value(QLatin1StringView(member)));
        }
        // The body text itself must carry the exact digits, not just a value that compares equal
        // after parsing.
        QVERIFY(request.body.contains("\"sequence\":9007199254740993"));
        QCOMPARE(sent.value("summary"_L1).toString(), u"New"_s);
        // The etag read from the service is not put into the body.
        QVERIFY(!sent.contains("etag"_L1));

        const QJsonArray sentAttendees = sent.value("attendees"_L1).toArray();
        QCOMPARE(sentAttendees.size(), 4);
        // The service gave Bob no id: none goes back.
        QCOMPARE(sentAttendees.at(0).toObject().keys(),
                 (QStringList{u"displayName"_s, u"email"_s, u"responseStatus"_s}));
        // Ann is paired with her stored entry although her address now has capitals. Her comment
        // and extra guests come back with the address as edited.
        const QJsonObject sentAnn = sentAttendees.at(1).toObject();
        QCOMPARE(sentAnn.value("email"_L1).toString(), u"Ann@Example.org"_s);
        QCOMPARE(sentAnn.value("comment"_L1).toString(), u"Bringing slides"_s);
        QCOMPARE(sentAnn.value("additionalGuests"_L1).toInt(), 2);
        // Cy has no stored counterpart, so nothing is borrowed for him from another attendee.
        QVERIFY(!sentAttendees.at(2).toObject().contains("comment"_L1));
        // The room moved from index 1 to index 3 and still keeps its resource flag.
        QCOMPARE(sentAttendees.at(3).toObject().value("resource"_L1), QJsonValue(true));
        QVERIFY(!sentAttendees.at(3).toObject().contains("comment"_L1));
    }

    // The update carries the kept members as the service wrote them: numbers beyond 64 bits with
    // their digits (one that simdjson refuses, one it holds), and the organizer's own members.
    void modifySendsKeptMembersAsRead()
    {
        const QByteArray stored = R"({"kind": "calendar#event", "id": "k", "summary": "Old",
            "sequence": 123456789012345678901234567890,
            "start": {"dateTime": "2024-05-08T10:00:00Z"}, "end": {"dateTime": "2024-05-08T11:00:00Z"},
            "attendees": [{"email": "ann@example.org", "displayName": "Ann", "additionalGuests": 18446744073709551615}],
            "organizer": {"email": "ann@example.org", "displayName": "Ann", "id": "p7", "self": true}})";
        // Request 0 is the fetch and request 1 the update, as in the test above.
        const EventPtr event = fetchedForUpdate(u"k"_s, stored);
        QVERIFY(event);
        event->setSummary(u"New"_s);
        EventModifyJob modify(event, u"primary"_s, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), NoFailure);

        const FakeRequest request = m_service.requests().value(1);
        QCOMPARE(request.method, QByteArray("PUT"));
        // The fragments are written compact and with members in alphabetical order. For them to
        // match, the body must be written the same way, with the long numbers as unrounded digits.
        for (const QByteArray &sent : {QByteArray(R"("sequence":123456789012345678901234567890)"),
                                       QByteArray(R"("additionalGuests":18446744073709551615,"displayName":"Ann")"),
                                       QByteArray(R"("organizer":{"displayName":"Ann","email":"ann@example.org","id":"p7","self":true})")}) {
            // On failure the whole body is printed, to show how the number or member came out.
            QVERIFY2(request.body.contains(sent), request.body.constData());
        }
    }

    // Each request goes only after the previous reply, in list order; items come in that order.
    // An event fetched from the service, given an alarm, goes back with what it was read with:
    // private categories, recurrence lines, its type, an end; the alarm replaces the defaults.
    void writesKeepWhatWasFetched()
    {
        // The stored event is all-day, with a start date and no end, a default-reminder flag, and
        // private extended properties. The alarm added below must change only the reminders.
        const QByteArray stored = R"({"kind": "calendar#event", "id": "b", "summary": "Birthday: Ann",
            "eventType": "birthday", "start": {"date": "2024-05-08"},
            "recurrence": ["RRULE;X-ORIGIN=contacts:FREQ=YEARLY", "RDATE;VALUE=PERIOD:20250601T100000Z/PT1H"],
            "reminders": {"useDefault": true},
            "extendedProperties": {"private": {"categories": "family", "contact": "c1"}}})";
        // This route is registered before the fetch, so request 0 is the GET, 1 the PUT and 2 this
        // POST.
        m_service.addRoute("POST", u"/calendar/v3/calendars/other/events"_s, FakeResponse::json(eventReply(u"c"_s)));
        const EventPtr event = fetchedForUpdate(u"b"_s, stored);
        QVERIFY(event);
        auto alarm = QSharedPointer<Almanor::Alarm>::create(event.data());
        alarm->setType(Almanor::Alarm::Display);
        // An offset of -15 × 60 = -900 seconds, 15 minutes before the start, is expected to go out
        // as a popup override of 15 minutes, with useDefault turned off.
        alarm->setStartOffset(Almanor::Duration(-15 * 60, Almanor::Duration::Seconds));
        event->addAlarm(alarm);

        EventModifyJob modify(event, u"primary"_s, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), NoFailure);
        const QJsonObject sent = body(m_service.requests().value(1));
        const QJsonObject original = QJsonDocument::fromJson(stored).object();
        QCOMPARE(sent.value("recurrence"_L1), original.value("recurrence"_L1));
        QCOMPARE(sent.value("extendedProperties"_L1), original.value("extendedProperties"_L1));
        // With no end read, the end sent is the day after the start date: start 2024-05-08, end
        // 2024-05-09.
        QCOMPARE(sent.value("end"_L1).toObject(), (QJsonObject{{"date"_L1, u"2024-05-09"_s}}));
        QCOMPARE(sent.value("reminders"_L1).toObject(),
                 (QJsonObject{{"useDefault"_L1, false},
                              {"overrides"_L1, QJsonArray{QJsonObject{{"method"_L1, u"popup"_s}, {"minutes"_L1, 15}}}}}));

        EventCreateJob create(event, u"other"_s, account());
        QVERIFY(runToEnd(&create));
        QCOMPARE(create.error(), NoFailure);
        // Created into another calendar, the fetched event keeps its own type "birthday" rather
        // than the "default" a new event gets.
        QCOMPARE(body(m_service.requests().value(2)).value("eventType"_L1).toString(), u"birthday"_s);
    }

    // An event listed on a page of another zone and modified goes back with the instants it was
    // read with, on every machine, and with nothing the user did not change rewritten: no
    // reminders where it had none, its categories' own text, no empty address for an attendee
    // known by id only, and its zone names as read.
    void modifyOfListedEventSendsItBackAsRead_data()
    {
        QTest::addColumn<QByteArray>("localZone");
        // The rows put the machine's zone east of, west of, on and equal to the page's zone, so a
        // result that leans on the local zone fails in at least one of them.
        QTest::newRow("east of UTC") << QByteArray("Asia/Tokyo");
        QTest::newRow("west of UTC") << QByteArray("America/New_York");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("the page's zone") << QByteArray("Europe/Berlin");
    }
    void modifyOfListedEventSendsItBackAsRead()
    {
        QFETCH(QByteArray, localZone);
        const ScopedTimeZone local(localZone);
        // The start falls in the hour that repeats when Berlin leaves summer time, its second run.
        const QByteArray page = R"({"kind": "calendar#events", "timeZone": "Europe/Berlin", "items": [
            {"kind": "calendar#event", "id": "x", "summary": "Old",
             "start": {"dateTime": "2024-10-27T02:30:00+01:00"},
             "end": {"dateTime": "2024-10-26T19:30:00", "timeZone": "US/Pacific"},
             "attendees": [{"id": "room-7", "displayName": "Room 7", "resource": true}],
             "extendedProperties": {"shared": {"categories": "Work,,Planning"}}}]})";
        m_service.addRoute("GET", eventsPath, FakeResponse::json(page));
        m_service.addRoute("PUT", eventsPath + u"/x"_s, FakeResponse::json(eventReply(u"x"_s)));
        // Built without an event id, the fetch reads the listing page with a GET on the
        // collection, so the update is request 1.
        EventFetchJob fetch(u"primary"_s, account());
        QVERIFY(runToEnd(&fetch));
        QCOMPARE(fetch.error(), NoFailure);
        const auto event = fetch.items().value(0).dynamicCast<Event>();
        QVERIFY(event);
        // 02:30 at +01:00 is 01:30 UTC, the second run of Berlin's repeated hour.
        QCOMPARE(event->dtStart(), QDateTime(QDate(2024, 10, 27), QTime(1, 30), Qt::UTC));
        // 19:30 on 26 October in US/Pacific, seven hours behind UTC that day, is 02:30 UTC on the
        // 27th.
        QCOMPARE(event->dtEnd(), QDateTime(QDate(2024, 10, 27), QTime(2, 30), Qt::UTC));

        event->setSummary(u"New"_s);
        EventModifyJob modify(event, u"primary"_s, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), NoFailure);
        const QJsonObject sent = body(m_service.requests().value(1));
        // The start named no zone of its own, so it goes back in UTC with the page's zone. The end
        // keeps the zone it named.
        QCOMPARE(sent.value("start"_L1).toObject(),
                 (QJsonObject{{"dateTime"_L1, u"2024-10-27T01:30:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}}));
        QCOMPARE(sent.value("end"_L1).toObject(),
                 (QJsonObject{{"dateTime"_L1, u"2024-10-27T02:30:00Z"_s}, {"timeZone"_L1, u"US/Pacific"_s}}));
        // The event was read with no reminders, so the update sends no reminders member at all.
        QVERIFY(!sent.contains("reminders"_L1));
        // The categories text goes back byte for byte, including the empty item between the two
        // commas.
        QCOMPARE(sent.value("extendedProperties"_L1).toObject(),
                 (QJsonObject{{"shared"_L1, QJsonObject{{"categories"_L1, u"Work,,Planning"_s}}}}));
        // The attendee known only by id goes back with no "email" member. A needsAction status is
        // added beside the members it was read with.
        QCOMPARE(sent.value("attendees"_L1).toArray(),
                 (QJsonArray{QJsonObject{{"id"_L1, u"room-7"_s}, {"displayName"_L1, u"Room 7"_s}, {"responseStatus"_L1, u"needsAction"_s}, {"resource"_L1, true}}}));
    }

    // Times on a zone's change of offset and times that named no zone go to the service as
    // they were read, on every machine, and stay so through a second update of the event the
    // service answered with (it answers with what it stored): an exclusion in a gap or without
    // a zone of its own is kept, no zone is added where none was read.
    void updatesSendTimesAsRead_data()
    {
        QTest::addColumn<QByteArray>("localZone");
        QTest::addColumn<bool>("listed"); // read from a listing page, else fetched alone
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QJsonObject>("sent"); // members of the update

        // One event case: the listing or single event the service serves, and the members its
        // update must carry.
        struct Case {
            const char *name;
            bool listed;
            QByteArray stored;
            QJsonObject sent;
        };
        const Case cases[] = {
            {"daily, excluded in the spring gap", false,
             R"({"kind": "calendar#event", "id": "x", "summary": "Night shift",
                 "start": {"dateTime": "2024-03-30T02:30:00", "timeZone": "Europe/Berlin"},
                 "end": {"dateTime": "2024-03-30T03:30:00", "timeZone": "Europe/Berlin"},
                 "recurrence": ["RRULE:FREQ=DAILY;COUNT=5", "EXDATE;TZID=Europe/Berlin:20240331T023000"]})",
             QJsonObject{{"start"_L1, eventTime("2024-03-30T01:30:00Z", "Europe/Berlin")},
                         {"recurrence"_L1,
                          QJsonArray{u"RRULE:FREQ=DAILY;COUNT=5"_s, u"EXDATE;TZID=Europe/Berlin:20240331T033000"_s}}}},
            {"weekly, excluded without a zone", false,
             R"({"kind": "calendar#event", "id": "x", "summary": "Stand-up",
                 "start": {"dateTime": "2024-01-08T10:00:00+01:00", "timeZone": "Europe/Berlin"},
                 "end": {"dateTime": "2024-01-08T10:15:00+01:00", "timeZone": "Europe/Berlin"},
                 "recurrence": ["RRULE:FREQ=WEEKLY", "EXDATE:20240115T100000"]})",
             QJsonObject{{"recurrence"_L1,
                          QJsonArray{u"RRULE:FREQ=WEEKLY"_s, u"EXDATE;TZID=Europe/Berlin:20240115T100000"_s}}}},
            {"in the spring gap", false,
             R"({"kind": "calendar#event", "id": "x", "summary": "Early",
                 "start": {"dateTime": "2024-03-31T02:30:00", "timeZone": "Europe/Berlin"},
                 "end": {"dateTime": "2024-03-31T04:00:00", "timeZone": "Europe/Berlin"}})",
             QJsonObject{{"start"_L1, eventTime("2024-03-31T01:30:00Z", "Europe/Berlin")},
                         {"end"_L1, eventTime("2024-03-31T02:00:00Z", "Europe/Berlin")}}},
            {"in the page zone's gap", true,
             R"({"kind": "calendar#events", "timeZone": "America/New_York", "items": [
                 {"kind": "calendar#event", "id": "x", "summary": "Early",
                  "start": {"dateTime": "2024-03-10T02:30:00"}, "end": {"dateTime": "2024-03-10T04:00:00"}}]})",
             QJsonObject{{"start"_L1, eventTime("2024-03-10T07:30:00Z", "America/New_York")},
                         {"end"_L1, eventTime("2024-03-10T08:00:00Z", "America/New_York")}}},
            {"offset without a zone", false,
             R"({"kind": "calendar#event", "id": "x", "summary": "Call",
                 "start": {"dateTime": "2024-05-08T10:00:00+02:00"}, "end": {"dateTime": "2024-05-08T11:00:00+02:00"}})",
             QJsonObject{{"start"_L1, eventTime("2024-05-08T08:00:00Z")}, {"end"_L1, eventTime("2024-05-08T09:00:00Z")}}},
        };
        // Four local zones times five cases gives twenty rows, each named after its case and its
        // zone.
        for (const char *local : {"UTC", "Asia/Tokyo", "America/New_York", "Europe/Berlin"}) {
            for (const Case &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, local) << QByteArray(local) << c.listed << c.stored << c.sent;
            }
        }
    }
    void updatesSendTimesAsRead()
    {
        QFETCH(QByteArray, localZone);
        QFETCH(bool, listed);
        QFETCH(QByteArray, stored);
        QFETCH(QJsonObject, sent);
        const ScopedTimeZone local(localZone);
        // A listed case is served as the collection's page; otherwise the single event is served
        // at its own path.
        m_service.addRoute("GET", listed ? eventsPath : eventsPath + u"/x"_s, FakeResponse::json(stored));
        // The PUT reply echoes the request body, so the second round updates exactly what the
        // first round sent.
        m_service.addRoute("PUT", eventsPath + u"/x"_s,
                           [](const FakeRequest &request) { return FakeResponse::json(request.body); });
        // The constructor with an event id fetches one event; the other reads the listing page.
        const auto fetch = listed ? std::make_unique<EventFetchJob>(u"primary"_s, account())
                                  : std::make_unique<EventFetchJob>(u"x"_s, u"primary"_s, account());
        QVERIFY(runToEnd(fetch.get()));
        QCOMPARE(fetch->error(), NoFailure);
        EventPtr event = fetch->items().value(0).dynamicCast<Event>();
        QVERIFY(event);

        // Request 0 is the fetch, so round 1's update is request 1 and round 2's is request 2.
        for (int round = 1; round <= 2; ++round) {
            event->setSummary(u"Round %1"_s.arg(round));
            EventModifyJob modify(event, u"primary"_s, account());
            QVERIFY(runToEnd(&modify));
            QCOMPARE(modify.error(), NoFailure);
            const QJsonObject update = body(m_service.requests().value(round));
            // Only the members named by the row are compared; the rest of the update is not
            // checked here.
            for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
                QCOMPARE(update.value(it.key()), it.value());
            }
            // The next round starts from the event parsed out of the echoed reply, not from the
            // one fetched.
            event = modify.items().value(0).dynamicCast<Event>();
            QVERIFY(event);
        }
    }

    void oneRequestInFlight()
    {
        // Each of the three POSTs has its own reply, in order n1, n2, n3. Only the first is held
        // back for 300 ms.
        m_service.addRoute("POST", eventsPath, FakeResponse::json(eventReply(u"n1"_s)).delayed(300));
        m_service.addRoute("POST", eventsPath, FakeResponse::json(eventReply(u"n2"_s)));
        m_service.addRoute("POST", eventsPath, FakeResponse::json(eventReply(u"n3"_s)));
        EventCreateJob job(EventsList{makeEvent(u"a"_s), makeEvent(u"b"_s), makeEvent(u"c"_s)}, u"primary"_s, account());
        QVERIFY(m_service.waitForRequests(1));
        // 150 ms is still inside the first reply's delay, so a second request seen by now would
        // have gone before the first reply.
        QTest::qWait(150);
        QCOMPARE(m_service.requests().size(), 1);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The items come back in list order, each matched with the reply to its own request.
        QCOMPARE(ids(job.items()), (QStringList{u"n1"_s, u"n2"_s, u"n3"_s}));
        QStringList uids;
        for (const FakeRequest &request : m_service.requests()) {
            uids.append(body(request).value("iCalUID"_L1).toString());
        }
        QCOMPARE(uids, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    }

    // An error stops the rest; restart() goes on from the event that failed.
    void errorStopsAndRestartResumes()
    {
        m_service.addRoute("PUT", eventsPath + u"/a"_s, FakeResponse::json(eventReply(u"a"_s)));
        // Event b's first PUT gets a 500 and its second PUT succeeds, so the restart below can get
        // past it.
        m_service.addRoute("PUT", eventsPath + u"/b"_s,
                           QList<FakeResponse>{FakeResponse::json(R"({"error": {"message": "busy"}})", 500),
                                               FakeResponse::json(eventReply(u"b"_s))});
        m_service.addRoute("PUT", eventsPath + u"/c"_s, FakeResponse::json(eventReply(u"c"_s)));
        EventModifyJob job(EventsList{makeEvent(u"a"_s), makeEvent(u"b"_s), makeEvent(u"c"_s)}, u"primary"_s, account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        // The 500 reply ends the job with a server error, and only a's result is kept.
        QCOMPARE(job.error(), HttpServerError);
        QCOMPARE(ids(job.items()), QStringList{u"a"_s});
        // The pause leaves time for a request for c to show up. Only two, a and b, may have been
        // sent.
        QTest::qWait(50);
        QCOMPARE(m_service.requests().size(), 2);

        // The restart goes on from b, the event that failed. Its items hold only this run's
        // results.
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(ids(job.items()), (QStringList{u"b"_s, u"c"_s}));
        QStringList paths;
        for (const FakeRequest &request : m_service.requests()) {
            paths.append(request.url.path());
            QCOMPARE(request.method, QByteArray("PUT"));
            // Each update asks for an unconditional write with If-Match "*".
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
            // An update names the event and leaves its type alone.
            QCOMPARE(body(request).value("id"_L1).toString(), request.url.path().section(u'/', -1));
            QVERIFY(!body(request).contains("eventType"_L1));
        }
        // Across both runs the paths are a, b, b, c: b once failed, once retried, and a is not
        // sent again.
        QCOMPARE(paths, (QStringList{eventsPath + u"/a"_s, eventsPath + u"/b"_s, eventsPath + u"/b"_s, eventsPath + u"/c"_s}));
    }

    void unusableReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("not JSON") << QByteArray("<html/>") << QByteArray("text/html");
        QTest::newRow("not an event") << QByteArray("{\"kind\": \"calendar#calendar\"}")
                                      << QByteArray("application/json");
    }
    void unusableReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        // The same unusable reply is registered for both events' POSTs.
        m_service.addRoute("POST", eventsPath, FakeResponse::text(body, 200, contentType));
        EventCreateJob job(EventsList{makeEvent(u"a"_s), makeEvent(u"b"_s)}, u"primary"_s, account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        // No item comes out of the unusable reply, and event b is never sent.
        QVERIFY(job.items().isEmpty());
        QTest::qWait(50);
        QCOMPARE(m_service.requests().size(), 1);
    }

    void deleteInOrder()
    {
        for (const QString &id : {u"e1"_s, u"e2"_s, u"e3"_s}) {
            // Each delete is answered 204 with an empty body.
            m_service.addRoute("DELETE", eventsPath + u'/' + id, FakeResponse::text({}, 204));
        }
        // The first two events carry only a uid, which their expected paths use. The third's path
        // uses its service id e3, not uid-3.
        auto withServiceId = makeEvent(u"uid-3"_s);
        withServiceId->setId(u"e3"_s);
        EventDeleteJob job(EventsList{makeEvent(u"e1"_s), makeEvent(u"e2"_s), withServiceId}, u"primary"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QStringList paths;
        for (const FakeRequest &request : m_service.requests()) {
            paths.append(request.url.path());
            QCOMPARE(request.method, QByteArray("DELETE"));
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
            // A delete carries no query at all, so there is no sendUpdates item either.
            QVERIFY(!request.url.hasQuery());
        }
        QCOMPARE(paths, (QStringList{eventsPath + u"/e1"_s, eventsPath + u"/e2"_s, eventsPath + u"/e3"_s}));
    }

    void moveIsAnEmptyPost()
    {
        m_service.addRoute("POST", u"/calendar/v3/calendars/work/events/e1/move"_s,
                           FakeResponse::json(eventReply(u"e1"_s)));
        // The arguments are the event id, the source calendar and the destination calendar.
        EventMoveJob job(u"e1"_s, u"work"_s, u"team+1@group.example.org"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(ids(job.items()), QStringList{u"e1"_s});
        const FakeRequest sent = m_service.requests().value(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        // The move sends no body. It has no If-Match and no Content-Type header, and its
        // Content-Length is 0.
        QVERIFY(sent.body.isEmpty());
        QVERIFY(!sent.hasHeader("If-Match"));
        QVERIFY(!sent.hasHeader("Content-Type"));
        QCOMPARE(sent.header("Content-Length"), QByteArray("0"));
        // The destination is compared fully decoded, so however "+" and "@" were encoded in the
        // query, the text must come back unchanged.
        QCOMPARE(QUrlQuery(sent.url).queryItemValue(u"destination"_s, QUrl::FullyDecoded),
                 u"team+1@group.example.org"_s);
    }

    void emptyListsSendNothing()
    {
        // The four jobs get empty lists and run side by side. Each ends without error and without
        // sending a request.
        EventCreateJob create(EventsList{}, u"primary"_s, account());
        EventModifyJob modify(EventsList{}, u"primary"_s, account());
        EventDeleteJob remove(QList<QString>{}, u"primary"_s, account());
        EventMoveJob move(QList<QString>{}, u"a"_s, u"b"_s, account());
        QVERIFY(runAllToEnd({&create, &modify, &remove, &move}));
        for (Job *job : std::initializer_list<Job *>{&create, &modify, &remove, &move}) {
            QCOMPARE(job->error(), NoFailure);
        }
        QVERIFY(m_service.requests().isEmpty());
    }

    // Identifiers are one path segment each; "." and ".." are refused before anything is sent.
    void identifiersInPaths()
    {
        m_service.setOffApi(u"identifiers with characters a path must escape"_s);
        // Any request gets the same event reply, whatever its path.
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json(eventReply(u"x"_s)); });
        // With no service id set, the path takes the uid, which holds "?", "/" and "..".
        auto odd = makeEvent(u"x?y/../z"_s);
        EventModifyJob modify(odd, u"a/b#c"_s, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), NoFailure);
        const FakeRequest sent = m_service.requests().value(0);
        // Each identifier becomes one path segment: "/" becomes %2F, "#" %23 and "?" %3F. The ".."
        // inside the segment stays as it is.
        QCOMPARE(sent.url.path(QUrl::FullyEncoded), u"/calendar/v3/calendars/a%2Fb%23c/events/x%3Fy%2F..%2Fz"_s);
        // A modify with no policy set sends sendUpdates=all.
        QCOMPARE(sendUpdatesOf(sent), u"all"_s);

        // "." and ".." are refused as an event id for a delete and as a calendar id for a move and
        // a create.
        for (const QString &dots : {u"."_s, u".."_s}) {
            EventDeleteJob remove(dots, u"primary"_s, account());
            QVERIFY(runToEnd(&remove));
            QCOMPARE(remove.error(), Unclassified);
            EventMoveJob move(u"e"_s, dots, u"b"_s, account());
            QVERIFY(runToEnd(&move));
            QCOMPARE(move.error(), Unclassified);
            EventCreateJob create(makeEvent(u"n"_s), dots, account());
            QVERIFY(runToEnd(&create));
            QCOMPARE(create.error(), Unclassified);
        }
        // The only request sent is the modify's; none of the six refused jobs sent one.
        QCOMPARE(m_service.requests().size(), 1);
        m_service.setOffApi({});
    }

    // A null event, or an event without identifier where one is needed, is refused before anything
    // is sent; it is never dereferenced, and no request goes to the event collection itself.
    void nullAndEmptyEventsAreRefused()
    {
        const EventPtr none;
        // The event has neither uid nor service id, so a modify has no identifier to put in its
        // path.
        const auto unnamed = makeEvent(QString());
        unnamed->setUid(QString());
        // Each job starts on the loop turn after its construction: make them one at a time.
        const std::vector<std::function<Job *()>> makers{
            [&] { return new EventCreateJob(none, u"primary"_s, account()); },
            [&] { return new EventModifyJob(none, u"primary"_s, account()); },
            [&] { return new EventModifyJob(unnamed, u"primary"_s, account()); },
            [&] { return new EventDeleteJob(none, u"primary"_s, account()); },
            [&] { return new EventDeleteJob(EventsList{none}, u"primary"_s, account()); },
            [&] { return new EventDeleteJob(QString(), u"primary"_s, account()); },
            [&] { return new EventMoveJob(none, u"a"_s, u"b"_s, account()); },
        };
        for (const auto &make : makers) {
            // Each job is deleted before the next is made, so only one is ever pending.
            const std::unique_ptr<Job> job(make());
            QVERIFY(runToEnd(job.get()));
            QCOMPARE(job->error(), Unclassified);
        }
        // None of the seven jobs sent anything.
        QCOMPARE(m_service.requests().size(), 0);
    }
};

// The test runs without a GUI, with its own event loop for the jobs and the loopback service.
QTEST_GUILESS_MAIN(EventJobsTest)
#include "tst_eventjobs.moc"
