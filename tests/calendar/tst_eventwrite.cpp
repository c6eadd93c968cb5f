// Writing events as the service's JSON, and the zone names written for their times: what each
// member holds, when it is left out, and that reading what was written gives the event back.
#include <vantrel/calendar/calendarservice.h>
#include <vantrel/calendar/event.h>
#include "logcapture.h"
#include "scopedtimezone.h"
#include "timezones_p.h"
#include "eventtimes.h"

#include <vantrel/almanor/icalformat.h>
#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <limits>

using namespace Vantrel2;
using namespace Vantrel2::CalendarService;
using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

// Registers the flag type with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before EventSerializeFlags can be a data column.
Q_DECLARE_METATYPE(Vantrel2::CalendarService::EventSerializeFlags)

namespace {

// A named IANA zone shared by the rows, so the writer has a zone name to put in "timeZone" and in
// TZID parameters. Every expected "Europe/Berlin" in the file comes from times built in this zone.
const QTimeZone berlin("Europe/Berlin");

// Serializes with eventToJSON and parses the bytes back into an object. If the bytes do not parse,
// it returns an object whose only member is "not JSON". An empty object would give Undefined for
// every key and so would pass any row that expects a member to be absent.
QJsonObject written(const EventPtr &event, EventSerializeFlags flags = {})
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(eventToJSON(event, flags), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject{{"not JSON"_L1, true}};
}

// Builds a one-hour event from 10:00 to 11:00 Berlin time with uid "uid-1" and nothing else set.
// It has no service id, attendees, alarms or categories, so tests that start from it see what the
// writer does with those left unset.
EventPtr timedEvent()
{
    auto event = EventPtr::create();
    event->setUid(u"uid-1"_s);
    event->setDtStart(QDateTime(QDate(2024, 5, 8), QTime(10, 0), berlin));
    event->setDtEnd(QDateTime(QDate(2024, 5, 8), QTime(11, 0), berlin));
    return event;
}

// Every caller checks the result with QVERIFY before using it, so an event that cannot be read
// fails the row instead of being dereferenced.
EventPtr readEvent(const QByteArray &json)
{
    return JSONToEvent(json);
}

// Wraps a list of members in braces behind the "kind" member. The argument must not start or end
// with a comma. For example, withKind(`"id": "e1"`) gives `{"kind": "calendar#event", "id":
// "e1"}`.
QByteArray withKind(const QByteArray &members)
{
    return R"({"kind": "calendar#event", )" + members + "}";
}

} // namespace

// Each name_data slot fills a table of rows, and QTest runs the slot of the same name once per
// row, reading the columns with QFETCH.
class EventWriteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row sets the serialize flags, the service id, the event type and the expected "id" and
    // "eventType" values. An expected Undefined stands for a missing member, because
    // QJsonObject::value returns Undefined for a key it does not hold.
    void identifierOrType_data()
    {
        QTest::addColumn<EventSerializeFlags>("flags");
        QTest::addColumn<QString>("serviceId");
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QJsonValue>("eventType");

        const QJsonValue absent(QJsonValue::Undefined);
        // An update with a service id writes that id and leaves "eventType" out, even for a
        // FocusTime event.
        QTest::newRow("update: the service id") << EventSerializeFlags() << u"svc-1"_s << int(Event::FocusTime)
                                                << QJsonValue(u"svc-1"_s) << absent;
        // Without a service id, an update falls back to the uid, so "id" is "uid-1".
        QTest::newRow("update: the uid without one")
            << EventSerializeFlags() << QString() << int(Event::Default) << QJsonValue(u"uid-1"_s) << absent;
        // With NoID no "id" is written even though a service id is set, and the type, left at
        // Default, is written as "default".
        QTest::newRow("new: the default type") << EventSerializeFlags(NoID) << u"svc-1"_s << int(Event::Default)
                                               << absent << QJsonValue(u"default"_s);
        // A type set on a new event is written in the service's camel-case spelling.
        QTest::newRow("new: another type") << EventSerializeFlags(NoID) << QString() << int(Event::OutOfOffice)
                                           << absent << QJsonValue(u"outOfOffice"_s);
    }
    void identifierOrType()
    {
        QFETCH(EventSerializeFlags, flags);
        QFETCH(QString, serviceId);
        QFETCH(int, type);
        QFETCH(QJsonValue, id);
        QFETCH(QJsonValue, eventType);

        const auto event = timedEvent();
        event->setId(serviceId);
        // The type is set only when it differs from Default, so the Default rows check an event
        // whose type was never set.
        if (type != Event::Default) {
            event->setEventType(Event::EventType(type));
        }
        // Whatever the row, the object must carry "kind" and the uid as "iCalUID". An event with
        // no transparency set is written as "opaque".
        const QJsonObject object = written(event, flags);
        QCOMPARE(object.value("id"_L1), id);
        QCOMPARE(object.value("eventType"_L1), eventType);
        QCOMPARE(object.value("kind"_L1), QJsonValue(u"calendar#event"_s));
        QCOMPARE(object.value("iCalUID"_L1), QJsonValue(u"uid-1"_s));
        // Empty texts are written: an update replaces them.
        QCOMPARE(object.value("summary"_L1), QJsonValue(u""_s));
        QCOMPARE(object.value("transparency"_L1), QJsonValue(u"opaque"_s));
    }

    // The int is cast to Almanor::Incidence::Status. The rows expect values 1, 2 and 5 to map to
    // the three service statuses and 0, 3 and 4 to leave "status" out.
    void status_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("expected");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("none") << 0 << absent;
        QTest::newRow("tentative") << 1 << QJsonValue(u"tentative"_s);
        QTest::newRow("confirmed") << 2 << QJsonValue(u"confirmed"_s);
        QTest::newRow("3") << 3 << absent;
        QTest::newRow("4") << 4 << absent;
        QTest::newRow("cancelled") << 5 << QJsonValue(u"cancelled"_s);
    }
    void status()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, expected);
        const auto event = timedEvent();
        event->setStatus(Almanor::Incidence::Status(status));
        QCOMPARE(written(event).value("status"_L1), expected);
    }

    // Walks the organizer through three states: written together with attendees, dropped while
    // there are none, and dropped once it is an empty Person.
    void attendeesAndOrganizer()
    {
        const auto event = timedEvent();
        Almanor::Person organizer;
        organizer.setName(u"Ann"_s);
        organizer.setEmail(u"ann@example.org"_s);
        event->setOrganizer(organizer);
        // Without attendees, the organizer is not written either.
        QVERIFY(!written(event).contains("attendees"_L1));
        QVERIFY(!written(event).contains("organizer"_L1));

        // Constructor arguments are name, address, a flag, participation status, role and uid. The
        // optional role becomes "optional": true, and the uid "b1" becomes "id".
        Almanor::Attendee bob(u"Bob"_s, u"bob@example.org"_s, false, Almanor::Attendee::Accepted,
                              Almanor::Attendee::OptionalParticipant, u"b1"_s);
        // A Delegated status has no service equivalent here: the expected object writes it as
        // "needsAction".
        Almanor::Attendee cy(u"Cy"_s, u"cy@example.org"_s, false, Almanor::Attendee::Delegated,
                             Almanor::Attendee::RequiredParticipant, QString());
        Almanor::Attendee dee(u"Dee"_s, u"dee@example.org"_s, false, Almanor::Attendee::Tentative,
                              Almanor::Attendee::RequiredParticipant, QString());
        event->addAttendee(bob, true);
        event->addAttendee(cy, true);
        event->addAttendee(dee, true);
        const QJsonObject object = written(event);
        // Only the optional attendee with a uid carries "optional" and "id". Required attendees
        // with an empty uid have neither, and the array keeps the order in which they were added.
        const QJsonArray expected{
            QJsonObject{{"displayName"_L1, u"Bob"_s}, {"email"_L1, u"bob@example.org"_s}, {"responseStatus"_L1, u"accepted"_s}, {"optional"_L1, true}, {"id"_L1, u"b1"_s}},
            QJsonObject{{"displayName"_L1, u"Cy"_s}, {"email"_L1, u"cy@example.org"_s}, {"responseStatus"_L1, u"needsAction"_s}},
            QJsonObject{{"displayName"_L1, u"Dee"_s}, {"email"_L1, u"dee@example.org"_s}, {"responseStatus"_L1, u"tentative"_s}},
        };
        QCOMPARE(object.value("attendees"_L1).toArray(), expected);
        QCOMPARE(object.value("organizer"_L1).toObject(),
                 (QJsonObject{{"displayName"_L1, u"Ann"_s}, {"email"_L1, u"ann@example.org"_s}}));

        // Even with attendees present, an empty Person removes the "organizer" member.
        event->setOrganizer(Almanor::Person());
        QVERIFY(!written(event).contains("organizer"_L1));
    }

    // An update sends the organizer back with the members it was read with that the event does
    // not model, while it is the organizer read: the same address in any case, or, for one
    // without an address, the same name. Another organizer goes without them.
    void organizerKeepsWhatWasRead_data()
    {
        // The organizer as it was read. A null name means the organizer is left as read; otherwise
        // name and email replace it before writing.
        QTest::addColumn<QByteArray>("organizer"); // as read
        QTest::addColumn<QString>("name");         // set before writing, when not null
        QTest::addColumn<QString>("email");
        QTest::addColumn<QJsonObject>("expected");

        // "id" and "self" are members the event does not model. The expected annKept object shows
        // them written back unchanged.
        const QByteArray ann = R"({"email": "ann@example.org", "displayName": "Ann", "id": "p1", "self": true})";
        const QJsonObject annKept{{"displayName"_L1, u"Ann"_s}, {"email"_L1, u"ann@example.org"_s}, {"id"_L1, u"p1"_s}, {"self"_L1, true}};
        QTest::newRow("as read") << ann << QString() << QString() << annKept;
        // The new address differs from the one read only in letter case, so the organizer still
        // counts as the one read: the kept members stay, while the name and address are written as
        // given.
        QTest::newRow("renamed, address in capitals")
            << ann << u"Ann B"_s << u"Ann@Example.org"_s
            << QJsonObject{{"displayName"_L1, u"Ann B"_s}, {"email"_L1, u"Ann@Example.org"_s}, {"id"_L1, u"p1"_s}, {"self"_L1, true}};
        // A different address counts as a different organizer, so "id" and "self" are not carried
        // over.
        QTest::newRow("another organizer") << ann << u"Bob"_s << u"bob@example.org"_s
                                           << QJsonObject{{"displayName"_L1, u"Bob"_s}, {"email"_L1, u"bob@example.org"_s}};
        // An organizer without an address is matched by display name alone.
        const QByteArray team = R"({"displayName": "Team", "id": "g1"})";
        QTest::newRow("no address") << team << QString() << QString()
                                    << QJsonObject{{"displayName"_L1, u"Team"_s}, {"id"_L1, u"g1"_s}};
        // Renaming an organizer that has no address breaks the match, so its "id" is dropped.
        QTest::newRow("no address, renamed") << team << u"Team B"_s << QString()
                                             << QJsonObject{{"displayName"_L1, u"Team B"_s}};
    }
    void organizerKeepsWhatWasRead()
    {
        QFETCH(QByteArray, organizer);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QJsonObject, expected);
        // One attendee is part of the fixture because the organizer is written only while the
        // event has attendees.
        const auto event = readEvent(withKind(R"("id": "e1", "attendees": [{"email": "cy@example.org"}], "organizer": )"
                                              + organizer));
        QVERIFY(event);
        if (!name.isNull()) {
            event->setOrganizer(Almanor::Person(name, email));
        }
        // Only the organizer object is compared, so the attendee written alongside it does not
        // affect the row.
        QCOMPARE(written(event).value("organizer"_L1).toObject(), expected);
        // Without attendees no organizer is written, kept members and all.
        event->clearAttendees();
        QVERIFY(!written(event).contains("organizer"_L1));
    }

    // Two attendees share one address and neither was given an id. Both must come out without
    // "id", not with one made up from the address.
    void attendeeIdOnlyFromService()
    {
        // An attendee the service gave no id has none to send back: a made-up one would reach
        // the service as the attendee's profile id.
        const auto event = readEvent(withKind(R"("attendees": [
            {"email": "ann@example.org", "id": "a1"},
            {"email": "bob@example.org"},
            {"email": "bob@example.org", "displayName": "Bob again"}])"));
        QVERIFY(event);
        const QJsonArray attendees = written(event).value("attendees"_L1).toArray();
        // All three are written, the duplicate address included, in the order they were read.
        QCOMPARE(attendees.size(), 3);
        QCOMPARE(attendees.at(0).toObject().value("id"_L1), QJsonValue(u"a1"_s));
        QVERIFY(!attendees.at(1).toObject().contains("id"_L1));
        QVERIFY(!attendees.at(2).toObject().contains("id"_L1));
    }

    // An attendee known by its id alone (a room, a group) goes back without an address.
    void attendeeWithoutAddress()
    {
        // The room attendee has an id and no address. The organizer has only a display name, which
        // cannot be matched by address.
        const auto event = readEvent(withKind(R"("id": "e1", "attendees": [{"id": "room-7", "displayName": "Room 7"},
            {"email": "ann@example.org"}], "organizer": {"displayName": "Team"})"));
        QVERIFY(event);
        const QJsonObject object = written(event);
        // The room is written with its id and without an "email" member. The attendee read with
        // only an address gets a "displayName" member next to the address, and both get
        // "needsAction".
        QCOMPARE(object.value("attendees"_L1).toArray(),
                 (QJsonArray{QJsonObject{{"id"_L1, u"room-7"_s}, {"displayName"_L1, u"Room 7"_s}, {"responseStatus"_L1, u"needsAction"_s}},
                             QJsonObject{{"displayName"_L1, QString()}, {"email"_L1, u"ann@example.org"_s}, {"responseStatus"_L1, u"needsAction"_s}}}));
        // The organizer had no members beyond the display name, so only that member is written.
        QCOMPARE(object.value("organizer"_L1).toObject(), (QJsonObject{{"displayName"_L1, u"Team"_s}}));
    }

    // types is cast to Almanor::Alarm::Type. offsets are start offsets, counted in days when
    // inDays is set and in seconds otherwise.
    void reminders_data()
    {
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<bool>("inDays");
        QTest::addColumn<QJsonObject>("expected");

        // Builds the reminders object written when the event's own alarms are used: "useDefault"
        // false plus the override list.
        const auto overrides = [](const QJsonArray &list) {
            return QJsonObject{{"useDefault"_L1, false}, {"overrides"_L1, list}};
        };
        const QJsonObject defaults{{"useDefault"_L1, true}};
        const auto popup = [](int minutes) { return QJsonObject{{"method"_L1, u"popup"_s}, {"minutes"_L1, minutes}}; };
        // A new event with no alarms and no defaults still gets a "reminders" member, with an
        // empty override list. Contrast this with remindersOnlyWhereTheyWere, where an event read
        // without reminders gets none.
        QTest::newRow("none") << false << QList<int>() << QList<int>() << false << overrides({});
        // The expected objects show type 1 written as "popup" and type 3 as "email". Minus 600
        // seconds becomes 10 minutes and minus 3600 seconds becomes 60.
        QTest::newRow("whole minutes") << false << QList<int>{1, 3} << QList<int>{-600, -3600} << false
                                       << overrides({popup(10), QJsonObject{{"method"_L1, u"email"_s}, {"minutes"_L1, 60}}});
        // Seconds are cut toward zero; the service takes no alarm after the start.
        QTest::newRow("rounding") << false << QList<int>{1, 1, 1} << QList<int>{-90, -59, 150} << false
                                  << overrides({popup(1), popup(0)});
        // Types 0 and 4 give no override. The type 3 alarm two minutes before the start is written
        // as email with minutes 2.
        QTest::newRow("other kinds left out")
            << false << QList<int>{0, 4, 3} << QList<int>{-60, -60, -120} << false
            << overrides({QJsonObject{{"method"_L1, u"email"_s}, {"minutes"_L1, 2}}});
        // The service takes up to four weeks; farther offsets are neither cut nor wrapped around.
        QTest::newRow("four weeks and beyond")
            << false << QList<int>{1, 1, 1} << QList<int>{-40320 * 60, -40321 * 60, std::numeric_limits<int>::min()}
            << false << overrides({popup(40320)});
        // 28 days are 40320 minutes and are kept. 29 days (41760 minutes) and 30000 days are
        // beyond the limit and are dropped.
        QTest::newRow("in days") << false << QList<int>{1, 1, 1} << QList<int>{-28, -29, -30000} << true
                                 << overrides({popup(40320)});
        // The calendar's defaults hold only while the event has no alarm of its own.
        QTest::newRow("defaults") << true << QList<int>() << QList<int>() << false << defaults;
        // Once the event has an alarm of its own, the override list is written and "useDefault"
        // becomes false, even though defaults were requested.
        QTest::newRow("defaults and an alarm") << true << QList<int>{1} << QList<int>{-900} << false
                                               << overrides({popup(15)});
        // Neither alarm can be written (type 0 gives nothing; the other lies after the start), so
        // the event falls back to the calendar's defaults.
        QTest::newRow("defaults and alarms the service cannot hold")
            << true << QList<int>{0, 1} << QList<int>{-60, 60} << false << defaults;
    }
    void reminders()
    {
        QFETCH(bool, useDefault);
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, offsets);
        QFETCH(bool, inDays);
        QFETCH(QJsonObject, expected);
        const auto event = timedEvent();
        event->setUseDefaultReminders(useDefault);
        for (qsizetype i = 0; i < types.size(); ++i) {
            // Each alarm is created with the event as its parent and then attached with addAlarm.
            auto alarm = QSharedPointer<Almanor::Alarm>::create(event.data());
            alarm->setType(Almanor::Alarm::Type(types[i]));
            alarm->setStartOffset(
                Almanor::Duration(offsets[i], inDays ? Almanor::Duration::Days : Almanor::Duration::Seconds));
            event->addAlarm(alarm);
        }
        // Only the "reminders" object is compared. An absent member gives an empty object, which
        // matches no expected value in these rows.
        QCOMPARE(written(event).value("reminders"_L1).toObject(), expected);
    }

    // An alarm at a clock time goes off the minutes before the start its time makes; one the
    // service cannot hold (after the start, beyond four weeks, on an event without a start) is
    // left out with a warning.
    void alarmAtAClockTime_data()
    {
        // secondsBefore is how far the alarm's clock time lies before the event start. A negative
        // value puts it after the start.
        QTest::addColumn<int>("secondsBefore");
        QTest::addColumn<bool>("hasStart");
        QTest::addColumn<QJsonValue>("expected");
        const QJsonValue refused(QJsonValue::Undefined);
        // An alarm 3600 seconds before the start becomes 60 minutes.
        QTest::newRow("an hour before") << 3600 << true << QJsonValue(60);
        QTest::newRow("at the start") << 0 << true << QJsonValue(0);
        // 119 seconds is 1 minute 59 seconds, and the seconds are cut, giving 1.
        QTest::newRow("seconds cut") << 119 << true << QJsonValue(1);
        // Exactly four weeks, 40320 minutes, is the largest offset that is kept.
        QTest::newRow("four weeks") << 40320 * 60 << true << QJsonValue(40320);
        QTest::newRow("after the start") << -60 << true << refused;
        QTest::newRow("beyond four weeks") << 40321 * 60 << true << refused;
        // The alarm time is still an hour before the original start, but the event itself has no
        // start to measure from.
        QTest::newRow("no start") << 3600 << false << refused;
    }
    void alarmAtAClockTime()
    {
        QFETCH(int, secondsBefore);
        QFETCH(bool, hasStart);
        QFETCH(QJsonValue, expected);
        const auto event = timedEvent();
        // The start is saved before it may be cleared, so the alarm time can still be computed in
        // the no-start row.
        const QDateTime start = event->dtStart();
        if (!hasStart) {
            event->setDtStart(QDateTime());
        }
        auto alarm = QSharedPointer<Almanor::Alarm>::create(event.data());
        alarm->setType(Almanor::Alarm::Display);
        alarm->setTime(start.addSecs(-secondsBefore));
        event->addAlarm(alarm);
        // The capture object must exist before written() runs, so that the warning issued while
        // serializing is recorded.
        LogCapture log(LogCapture::DefaultLevels);
        const QJsonArray overrides = written(event).value("reminders"_L1).toObject().value("overrides"_L1).toArray();
        // A refused alarm leaves an empty override list and a warning containing "Reminder left
        // out". A kept one gives exactly one popup override.
        if (expected.isUndefined()) {
            QCOMPARE(overrides, QJsonArray());
            QVERIFY(log.containsFragment(QtWarningMsg, u"Reminder left out"_s));
        } else {
            QCOMPARE(overrides, (QJsonArray{QJsonObject{{"method"_L1, u"popup"_s}, {"minutes"_L1, expected}}}));
        }
    }

    // An event read without reminders is written without them: the calendar's defaults it had
    // stay on. Once it is given an alarm or the defaults, it says so.
    void remindersOnlyWhereTheyWere_data()
    {
        // The reminders text is appended to the event read. Each starts with a comma so that it
        // can follow the "start" member, and an empty byte array adds nothing.
        QTest::addColumn<QByteArray>("reminders");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QJsonValue>("expected");
        // Undefined means no "reminders" member at all, while noOverrides is the member with
        // "useDefault" false and an empty list.
        const QJsonValue none(QJsonValue::Undefined);
        const QJsonValue noOverrides(QJsonObject{{"useDefault"_L1, false}, {"overrides"_L1, QJsonArray()}});
        // An event read without a "reminders" member, and left unchanged, is written without one.
        QTest::newRow("none, unchanged") << QByteArray() << QString() << none;
        // An alarm added after reading, 600 seconds before the start, makes the event write its
        // overrides: one popup at 10 minutes.
        QTest::newRow("none, an alarm added")
            << QByteArray() << u"alarm"_s
            << QJsonValue(QJsonObject{{"useDefault"_L1, false},
                                      {"overrides"_L1, QJsonArray{QJsonObject{{"method"_L1, u"popup"_s}, {"minutes"_L1, 10}}}}});
        QTest::newRow("none, defaults set") << QByteArray() << u"defaults"_s
                                            << QJsonValue(QJsonObject{{"useDefault"_L1, true}});
        // An object read with "useDefault" false and no list is written back with an empty
        // "overrides" array.
        QTest::newRow("no overrides, unchanged") << QByteArray(R"(, "reminders": {"useDefault": false})") << QString()
                                                 << noOverrides;
    }
    void remindersOnlyWhereTheyWere()
    {
        QFETCH(QByteArray, reminders);
        QFETCH(QString, change);
        QFETCH(QJsonValue, expected);
        // The start is given so that an alarm relative to it can be turned into minutes.
        const auto event = readEvent(withKind(R"("id": "e1", "start": {"dateTime": "2024-05-08T10:00:00Z"})" + reminders));
        QVERIFY(event);
        if (change == "alarm"_L1) {
            auto alarm = QSharedPointer<Almanor::Alarm>::create(event.data());
            alarm->setType(Almanor::Alarm::Display);
            alarm->setStartOffset(Almanor::Duration(-600, Almanor::Duration::Seconds));
            event->addAlarm(alarm);
        } else if (change == "defaults"_L1) {
            event->setUseDefaultReminders(true);
        }
        QCOMPARE(written(event).value("reminders"_L1), expected);
        // A copy is the same event.
        QCOMPARE(written(EventPtr::create(*event)).value("reminders"_L1), expected);
    }

    // Reminder minutes read go back as they were, or, where the service cannot mean them, not at
    // all: never changed.
    void reminderMinutesBack_data()
    {
        QTest::addColumn<QByteArray>("minutes");
        QTest::addColumn<QJsonValue>("expected");
        const QJsonValue refused(QJsonValue::Undefined);
        // 0 minutes and 40320 minutes are the two ends of the range the service takes, and both
        // come back unchanged.
        QTest::newRow("at the start") << QByteArray("0") << QJsonValue(0);
        QTest::newRow("four weeks") << QByteArray("40320") << QJsonValue(40320);
        // Minutes given as the text "15" are read as the number 15 and written back as a number.
        QTest::newRow("as text") << QByteArray(R"("15")") << QJsonValue(15);
        QTest::newRow("beyond four weeks") << QByteArray("40321") << refused;
        QTest::newRow("after the start") << QByteArray("-5") << refused;
        // 35791395 minutes is 2147483700 seconds, just above the 32-bit maximum of 2147483647. The
        // override is expected to be dropped.
        QTest::newRow("seconds beyond 32 bits") << QByteArray("35791395") << refused;
        // 4294967306 is 2^32 + 10. Cut to 32 bits it would read as 10, a valid number of minutes,
        // but the row expects the override to be dropped.
        QTest::newRow("beyond 32 bits") << QByteArray("4294967306") << refused;
    }
    void reminderMinutesBack()
    {
        QFETCH(QByteArray, minutes);
        QFETCH(QJsonValue, expected);
        // The minutes text is spliced in unquoted, so each row can give a number, a quoted string
        // or an out-of-range literal.
        const auto event = readEvent(
            withKind(R"("id": "e1", "reminders": {"useDefault": false, "overrides": [{"method": "popup", "minutes": )"
                     + minutes + "}]}"));
        QVERIFY(event);
        const QJsonArray overrides = written(event).value("reminders"_L1).toObject().value("overrides"_L1).toArray();
        if (expected.isUndefined()) {
            QCOMPARE(overrides, QJsonArray());
        } else {
            QCOMPARE(overrides, (QJsonArray{QJsonObject{{"method"_L1, u"popup"_s}, {"minutes"_L1, expected}}}));
        }
    }

    // An update replaces the whole event: what was read must go back as it was.
    void modifyKeepsWhatWasRead()
    {
        // Both sets of extended properties carry "categories". The event reads "work", the shared
        // value, and keeps the other members to write back.
        const auto event = readEvent(withKind(R"("id": "e1", "reminders": {"useDefault": true},
            "extendedProperties": {"private": {"app-key": "1", "categories": "old"},
                                   "shared": {"color": "blue", "categories": "work"}})"));
        QVERIFY(event);
        QVERIFY(event->useDefaultReminders());
        QCOMPARE(event->categoriesStr(), u"work"_s);
        QJsonObject object = written(event);
        // Reminders read with "useDefault" true go back as exactly that object, with no
        // "overrides" member added.
        QCOMPARE(object.value("reminders"_L1).toObject(), (QJsonObject{{"useDefault"_L1, true}}));
        QCOMPARE(object.value("extendedProperties"_L1).toObject(),
                 (QJsonObject{{"private"_L1, QJsonObject{{"app-key"_L1, u"1"_s}, {"categories"_L1, u"old"_s}}},
                              {"shared"_L1, QJsonObject{{"color"_L1, u"blue"_s}, {"categories"_L1, u"work"_s}}}}));

        // Categories cleared: the other members stay.
        event->setCategories(QString());
        // Clearing the categories removes them from both sets, the private "old" value included.
        // "app-key" and "color" stay.
        object = written(event);
        QCOMPARE(object.value("extendedProperties"_L1).toObject(),
                 (QJsonObject{{"private"_L1, QJsonObject{{"app-key"_L1, u"1"_s}}},
                              {"shared"_L1, QJsonObject{{"color"_L1, u"blue"_s}}}}));
        // Nothing kept and no categories: no member.
        QVERIFY(!written(timedEvent()).contains("extendedProperties"_L1));
    }

    // Categories go back where they were read from; a new event's are shared.
    void categoriesStayWhereTheyWere_data()
    {
        // extended is the "extendedProperties" object as read. categories is applied through
        // setCategories only when change is set.
        QTest::addColumn<QByteArray>("extended");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QJsonValue>("expected");

        // Parses a JSON text into the expected value. Comparing parsed objects rather than texts
        // makes member order irrelevant.
        const auto object = [](const QByteArray &json) { return QJsonValue(QJsonDocument::fromJson(json).object()); };
        const QByteArray privateOnly = R"({"private": {"categories": "home", "k": "1"}})";
        // Categories read from the private set go back there, next to the other private member
        // "k".
        QTest::newRow("private, unchanged") << privateOnly << false << QString() << object(privateOnly);
        QTest::newRow("private, changed") << privateOnly << true << u"home,family"_s
                                          << object(R"({"private": {"categories": "home,family", "k": "1"}})");
        // Clearing them removes only the "categories" member. The private set stays because "k" is
        // still in it.
        QTest::newRow("private, cleared") << privateOnly << true << QString() << object(R"({"private": {"k": "1"}})");
        // The categories come from the shared set, and the private set, which has none, is kept as
        // it was.
        const QByteArray sharedOnly = R"({"shared": {"categories": "work"}, "private": {"k": "1"}})";
        QTest::newRow("shared, unchanged") << sharedOnly << false << QString() << object(sharedOnly);
        // Both: the shared ones are the event's; the private ones stay as they were until cleared.
        const QByteArray both = R"({"private": {"categories": "old"}, "shared": {"categories": "work"}})";
        // When both sets have categories and nothing changes, both go back as they were read.
        QTest::newRow("both, unchanged") << both << false << QString() << object(both);
        QTest::newRow("both, changed") << both << true << u"team"_s
                                       << object(R"({"private": {"categories": "old"}, "shared": {"categories": "team"}})");
        // Nothing else was kept in either set, so clearing the categories leaves no
        // "extendedProperties" member at all.
        QTest::newRow("both, cleared") << both << true << QString() << QJsonValue(QJsonValue::Undefined);
        // An empty object read means there is no earlier place for the categories, so new ones go
        // to the shared set.
        QTest::newRow("none, added") << QByteArray("{}") << true << u"new"_s
                                     << object(R"({"shared": {"categories": "new"}})");
        // Another application's text goes back as it was while the categories stay as read.
        for (const char *text : {"a, b", " lead", "Work,,Planning"}) {
            const QByteArray shared = "{\"shared\": {\"categories\": \"" + QByteArray(text) + "\"}}";
            const QByteArray privateText = "{\"private\": {\"categories\": \"" + QByteArray(text) + "\"}}";
            QTest::addRow("shared \"%s\", unchanged", text) << shared << false << QString() << object(shared);
            QTest::addRow("private \"%s\", unchanged", text) << privateText << false << QString() << object(privateText);
            QTest::addRow("shared \"%s\", set the same", text)
                << shared << true << QString::fromLatin1(text).remove(u' ') << object(shared);
        }
        // A real change replaces the text with the event's own form: setting "a, c" writes "a,c".
        QTest::newRow("text of its own, changed") << QByteArray(R"({"shared": {"categories": "a, b"}})") << true
                                                  << u"a, c"_s << object(R"({"shared": {"categories": "a,c"}})");
        // A member that is a number, not text, goes back as the number 7 while untouched.
        QTest::newRow("a number, unchanged") << QByteArray(R"({"shared": {"categories": 7}})") << false << QString()
                                             << object(R"({"shared": {"categories": 7}})");
    }
    void categoriesStayWhereTheyWere()
    {
        QFETCH(QByteArray, extended);
        QFETCH(bool, change);
        QFETCH(QString, categories);
        QFETCH(QJsonValue, expected);
        const auto event = readEvent(withKind(R"("id": "e1", "extendedProperties": )" + extended));
        QVERIFY(event);
        if (change) {
            event->setCategories(categories);
        }
        QCOMPARE(written(event).value("extendedProperties"_L1), expected);
        // What was written reads as the event's categories.
        const auto back = JSONToEvent(eventToJSON(event, {}));
        QVERIFY(back);
        QCOMPARE(back->categoriesStr(), event->categoriesStr());
    }

    // The service's event types the library has no value for go back as they were read.
    void eventTypeKept_data()
    {
        // member is an "eventType" fragment, or empty. setType is -1 when no type is set after
        // reading. type is the event type expected after reading and setting.
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<int>("setType");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // An unknown type reads as Default, yet the text "birthday" is written back when NoID is
        // set.
        QTest::newRow("unknown") << QByteArray(R"("eventType": "birthday", )") << -1 << int(Event::Default)
                                 << u"birthday"_s;
        // Setting a type after reading drops the kept text and writes the new type.
        QTest::newRow("unknown, then given a type")
            << QByteArray(R"("eventType": "birthday", )") << int(Event::FocusTime) << int(Event::FocusTime)
            << u"focusTime"_s;
        // Known names are matched regardless of case and written in the service's spelling.
        QTest::newRow("known, other case") << QByteArray(R"("eventType": "OUTOFOFFICE", )") << -1
                                           << int(Event::OutOfOffice) << u"outOfOffice"_s;
        QTest::newRow("default, other case") << QByteArray(R"("eventType": "Default", )") << -1 << int(Event::Default)
                                             << u"default"_s;
        // An empty type string is treated like an absent one and written as "default".
        QTest::newRow("empty") << QByteArray(R"("eventType": "", )") << -1 << int(Event::Default) << u"default"_s;
        QTest::newRow("absent") << QByteArray() << -1 << int(Event::Default) << u"default"_s;
    }
    void eventTypeKept()
    {
        QFETCH(QByteArray, member);
        QFETCH(int, setType);
        QFETCH(int, type);
        QFETCH(QString, expected);
        // The fragment ends with ", " so that it can be followed directly by the id member.
        const auto event = readEvent(withKind(member + R"("id": "e1")"));
        QVERIFY(event);
        if (setType >= 0) {
            event->setEventType(Event::EventType(setType));
        }
        // The type the event holds after reading, and after any setEventType, is checked before
        // any writing.
        QCOMPARE(int(event->eventType()), type);
        // Only writing with NoID carries "eventType", so the kept or set type shows up only here.
        QCOMPARE(written(event, NoID).value("eventType"_L1), QJsonValue(expected));
        // An update carries no type.
        QVERIFY(!written(event).contains("eventType"_L1));
    }

    void recurrenceLines()
    {
        const auto event = timedEvent();
        // The rule is parsed from its iCalendar text and added to the recurrence as an inclusion
        // rule.
        auto *rule = new Almanor::RecurrenceRule;
        Almanor::ICalFormat().fromString(rule, u"FREQ=WEEKLY;COUNT=3"_s);
        event->recurrence()->addRRule(rule);
        // A rule text the model keeps as it was read, folded.
        auto *folded = new Almanor::RecurrenceRule;
        // The text holds a CRLF followed by a space, the iCalendar line fold. The written EXRULE
        // line must contain neither character.
        Almanor::ICalFormat().fromString(folded, u"FREQ=MONTHLY;X-NAME=\r\n LONG"_s);
        event->recurrence()->addExRule(folded);
        // The invalid QDate in the middle is left out, so the written line lists only the two
        // valid dates.
        event->recurrence()->setRDates({QDate(2024, 5, 1), QDate(), QDate(2024, 5, 3)});
        event->recurrence()->setExDates({QDate(2024, 5, 15)});
        // The second run of the hour Berlin repeats has wall-clock digits that read as the first:
        // it goes as UTC. 02:30 in Berlin's spring gap, which Qt holds as invalid, is the time
        // after the gap.
        const QDateTime secondRun = QDateTime(QDate(2024, 10, 27), QTime(1, 30), Qt::UTC).toTimeZone(berlin);
        // The two Berlin 10:00 times and the gap time share the TZID line, with 02:30 written as
        // 03:30. The invalid time is dropped, and the UTC time joins secondRun on the Z line.
        event->recurrence()->setExDateTimes({QDateTime(QDate(2024, 5, 22), QTime(10, 0), berlin), QDateTime(),
                                             QDateTime(QDate(2024, 5, 29), QTime(8, 0), Qt::UTC),
                                             QDateTime(QDate(2024, 6, 5), QTime(10, 0), berlin), secondRun,
                                             QDateTime(QDate(2024, 3, 31), QTime(2, 30), berlin)});
        // A fixed +01:00 offset has no zone name, so 09:30 at +01:00 is written as 08:30 UTC.
        event->recurrence()->setRDateTimes({QDateTime(QDate(2024, 6, 1), QTime(9, 30), QTimeZone(3600))});

        const QJsonArray lines = written(event).value("recurrence"_L1).toArray();
        // Seven lines in this order: RRULE, EXRULE, date RDATE, timed RDATE, date EXDATE, Berlin
        // EXDATE, UTC EXDATE. The recurrence dates come before the exclusions, and within each,
        // dates come before times.
        QCOMPARE(lines.size(), 7);
        // The RRULE line is compared with ICalFormat's own text for the rule, so the expected
        // string is the library's formatting, not one spelled out here.
        QCOMPARE(lines.at(0).toString(), Almanor::ICalFormat().toString(rule));
        QVERIFY(!lines.at(1).toString().contains(u'\n'));
        QVERIFY(!lines.at(1).toString().contains(u'\r'));
        QVERIFY(lines.at(1).toString().startsWith("EXRULE:"_L1));
        QCOMPARE(lines.at(2).toString(), u"RDATE;VALUE=DATE:20240501,20240503"_s);
        // Timed dates keep their time and zone; an offset is no zone and goes as UTC.
        QCOMPARE(lines.at(3).toString(), u"RDATE:20240601T083000Z"_s);
        QCOMPARE(lines.at(4).toString(), u"EXDATE;VALUE=DATE:20240515"_s);
        QCOMPARE(lines.at(5).toString(), u"EXDATE;TZID=Europe/Berlin:20240522T100000,20240605T100000,20240331T033000"_s);
        QCOMPARE(lines.at(6).toString(), u"EXDATE:20240529T080000Z,20241027T013000Z"_s);

        // Read back: the same occurrences.
        const auto back = JSONToEvent(eventToJSON(event, {}));
        QVERIFY(back);
        // QDateTime equality compares instants. The gap time, written as 03:30 Berlin summer time,
        // is 01:30 UTC and so equals the UTC value listed. The order is the order of the lines
        // read: Berlin times first, then UTC.
        QCOMPARE(back->recurrence()->exDateTimes(),
                 (QList<QDateTime>{QDateTime(QDate(2024, 5, 22), QTime(10, 0), berlin),
                                   QDateTime(QDate(2024, 6, 5), QTime(10, 0), berlin),
                                   QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC),
                                   QDateTime(QDate(2024, 5, 29), QTime(8, 0), Qt::UTC), secondRun}));
        // The zone is checked separately because the list comparison above ignores it.
        QCOMPARE(back->recurrence()->exDateTimes().first().timeZone(), berlin);
        QCOMPARE(back->recurrence()->exDates(), QList<QDate>{QDate(2024, 5, 15)});
        QCOMPARE(back->recurrence()->rDates(), (QList<QDate>{QDate(2024, 5, 1), QDate(2024, 5, 3)}));
    }

    // Lines the model holds only in part come back as they were read, in the model's order.
    void recurrenceAsRead_data()
    {
        // periodType is the period type of the first RRULE after reading, or -1 when there is
        // none.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("periodType");

        // Two periods: one given by start and end, one by start and duration. This line is written
        // back as read.
        const QString period = u"RDATE;VALUE=PERIOD:20240501T100000Z/20240501T120000Z,20240502T100000Z/PT2H"_s;
        // "RRULE" without a colon or value holds no usable rule. It reads as a rule of type rNone,
        // and the line still goes back unchanged.
        QTest::newRow("bare rule") << QStringList{u"RRULE"_s} << QStringList{u"RRULE"_s} << int(Almanor::RecurrenceRule::rNone);
        // A rule with a parameter is read as daily and written back with the parameter intact.
        QTest::newRow("rule with a parameter") << QStringList{u"RRULE;X-SRC=1:FREQ=DAILY;COUNT=2"_s}
                                               << QStringList{u"RRULE;X-SRC=1:FREQ=DAILY;COUNT=2"_s}
                                               << int(Almanor::RecurrenceRule::rDaily);
        QTest::newRow("exclusion rule with a parameter")
            << QStringList{u"RRULE:FREQ=WEEKLY"_s, u"EXRULE;X=1:FREQ=MONTHLY"_s}
            << QStringList{u"RRULE:FREQ=WEEKLY"_s, u"EXRULE;X=1:FREQ=MONTHLY"_s} << int(Almanor::RecurrenceRule::rWeekly);
        // The input has the timed RDATE before the period line. The output has the period line
        // first, which is the model's order.
        QTest::newRow("periods") << QStringList{u"RRULE:FREQ=WEEKLY"_s, u"RDATE:20240601T083000Z"_s, period}
                                 << QStringList{u"RRULE:FREQ=WEEKLY"_s, period, u"RDATE:20240601T083000Z"_s}
                                 << int(Almanor::RecurrenceRule::rWeekly);
    }
    void recurrenceAsRead()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QFETCH(int, periodType);
        // The lines are turned into a JSON array text, which becomes the value of "recurrence".
        const auto event = readEvent(withKind(R"("id": "r1", "recurrence": )"
                                              + QJsonDocument(QJsonArray::fromStringList(lines)).toJson()));
        QVERIFY(event);
        // value(0) gives a null pointer when there are no rules, which this compares as -1.
        QCOMPARE(event->recurrence()->rRules().value(0) ? int(event->recurrence()->rRules().first()->periodType()) : -1,
                 periodType);
        QCOMPARE(written(event).value("recurrence"_L1).toArray(), QJsonArray::fromStringList(expected));
        // A copy of the event writes the same.
        QCOMPARE(written(EventPtr::create(*event)).value("recurrence"_L1).toArray(),
                 QJsonArray::fromStringList(expected));
    }

    // A recurrence changed after reading is written as the model has it.
    void changedRecurrenceAsTheModelHasIt()
    {
        const auto event = readEvent(withKind(R"("id": "r1", "recurrence": ["RRULE;X=1:FREQ=DAILY",
            "RDATE;VALUE=PERIOD:20240501T100000Z/20240501T120000Z"])"));
        QVERIFY(event);
        // The period line reads as one recurrence date-time, its start, at 10:00 UTC.
        QCOMPARE(event->recurrence()->rDateTimes(),
                 QList<QDateTime>{QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC)});
        // Parsing new text into the rule that was read counts as a change, so the rule is written
        // without its parameter and the period line disappears.
        Almanor::ICalFormat().fromString(event->recurrence()->rRules().first(), u"FREQ=WEEKLY"_s);
        event->recurrence()->setRDateTimes({QDateTime(QDate(2024, 5, 3), QTime(10, 0), Qt::UTC)});
        QCOMPARE(written(event).value("recurrence"_L1).toArray(),
                 (QJsonArray{u"RRULE:FREQ=WEEKLY"_s, u"RDATE:20240503T100000Z"_s}));
        // With no rules or dates left, no "recurrence" member is written.
        event->recurrence()->clear();
        QVERIFY(!written(event).contains("recurrence"_L1));
    }

    void dates_data()
    {
        // start is also used as the end when hasEnd is set. recurring adds a daily rule. The
        // expected objects are the written "start" and "end".
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<bool>("recurring");
        QTest::addColumn<bool>("hasEnd");
        QTest::addColumn<QJsonObject>("expectedStart");
        QTest::addColumn<QJsonObject>("expectedEnd");

        const QDateTime utc(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC);
        const QDateTime inBerlin(QDate(2024, 5, 8), QTime(12, 0), berlin);
        // A midnight time with no zone given. Only its date matters in the all-day rows.
        const QDateTime day(QDate(2024, 5, 1), QTime(0, 0));
        // A UTC time gets "timeZone" "UTC" next to its Z-suffixed date-time.
        QTest::newRow("single in UTC")
            << utc << false << false << true
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"UTC"_s}}
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"UTC"_s}};
        // 02:30 in Berlin's spring gap, which Qt holds as invalid, is the time after the gap.
        QTest::newRow("single in Berlin's gap")
            << QDateTime(QDate(2024, 3, 31), QTime(2, 30), berlin) << false << false << true
            << QJsonObject{{"dateTime"_L1, u"2024-03-31T01:30:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}}
            << QJsonObject{{"dateTime"_L1, u"2024-03-31T01:30:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}};
        // 12:00 in Berlin summer time is 10:00 UTC, written with the zone name.
        QTest::newRow("single in Berlin")
            << inBerlin << false << false << true
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}}
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}};
        QTest::newRow("recurring in Berlin")
            << inBerlin << false << true << true
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}}
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}};
        // Only IANA zone names go out. A fixed offset has none: a single event's date-time carries
        // the offset; a recurring one takes the "Etc" zone of the offset (its sign inverted), or
        // UTC when the offset is no whole number of hours.
        const QDateTime plusTwo(QDate(2024, 5, 8), QTime(12, 0), Qt::OffsetFromUTC, 2 * 3600);
        // 05:00 at -05:00 is 10:00 UTC. The expected Etc name has its sign inverted, GMT+5.
        const QDateTime minusFive(QDate(2024, 5, 8), QTime(5, 0), Qt::OffsetFromUTC, -5 * 3600);
        // 15:30 at +05:30 is also 10:00 UTC, but half an hour has no Etc zone, so the recurring
        // row names UTC.
        const QDateTime plusFiveThirty(QDate(2024, 5, 8), QTime(15, 30), Qt::OffsetFromUTC, 5 * 3600 + 1800);
        const QJsonObject tenUtc{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}};
        // Copies the 10:00 UTC date-time object and adds the given zone name.
        const auto withZone = [&tenUtc](const QString &zone) {
            QJsonObject object = tenUtc;
            object.insert("timeZone"_L1, zone);
            return object;
        };
        QTest::newRow("single at +02:00") << plusTwo << false << false << true << tenUtc << tenUtc;
        QTest::newRow("recurring at +02:00")
            << plusTwo << false << true << true << withZone(u"Etc/GMT-2"_s) << withZone(u"Etc/GMT-2"_s);
        QTest::newRow("recurring at -05:00")
            << minusFive << false << true << true << withZone(u"Etc/GMT+5"_s) << withZone(u"Etc/GMT+5"_s);
        QTest::newRow("recurring at +05:30")
            << plusFiveThirty << false << true << true << withZone(u"UTC"_s) << withZone(u"UTC"_s);
        // Qt takes any word as a POSIX zone rule; it is no zone name the service knows.
        const QDateTime posix(QDate(2024, 5, 8), QTime(10, 0), QTimeZone("Zagreb"));
        // Rows are added only when Qt accepts the word as a zone on the machine running the test.
        if (posix.isValid()) {
            QTest::newRow("single in a POSIX word") << posix << false << false << true << tenUtc << tenUtc;
            QTest::newRow("recurring in a POSIX word")
                << posix << false << true << true << withZone(u"UTC"_s) << withZone(u"UTC"_s);
        }
        // The service's end date of an all-day event is the day after.
        QTest::newRow("all day") << day << true << false << true << QJsonObject{{"date"_L1, u"2024-05-01"_s}}
                                 << QJsonObject{{"date"_L1, u"2024-05-02"_s}};
        QTest::newRow("all day, recurring") << day << true << true << true
                                            << QJsonObject{{"date"_L1, u"2024-05-01"_s}}
                                            << QJsonObject{{"date"_L1, u"2024-05-02"_s}};
        // Without an end a timed event ends at its start, an all-day one with its day.
        QTest::newRow("no end, timed")
            << inBerlin << false << false << false
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}}
            << QJsonObject{{"dateTime"_L1, u"2024-05-08T10:00:00Z"_s}, {"timeZone"_L1, u"Europe/Berlin"_s}};
        QTest::newRow("no end, all day") << day << true << false << false << QJsonObject{{"date"_L1, u"2024-05-01"_s}}
                                         << QJsonObject{{"date"_L1, u"2024-05-02"_s}};
    }
    void dates()
    {
        QFETCH(QDateTime, start);
        QFETCH(bool, allDay);
        QFETCH(bool, recurring);
        QFETCH(bool, hasEnd);
        QFETCH(QJsonObject, expectedStart);
        QFETCH(QJsonObject, expectedEnd);

        auto event = EventPtr::create();
        event->setDtStart(start);
        if (hasEnd) {
            // Because the end equals the start, a timed event ends at its own start, while an
            // all-day one is expected to end on the next date.
            event->setDtEnd(start);
        }
        event->setAllDay(allDay);
        if (recurring) {
            auto *rule = new Almanor::RecurrenceRule;
            Almanor::ICalFormat().fromString(rule, u"FREQ=DAILY"_s);
            event->recurrence()->addRRule(rule);
        }
        const QJsonObject object = written(event);
        QCOMPARE(object.value("start"_L1).toObject(), expectedStart);
        QCOMPARE(object.value("end"_L1).toObject(), expectedEnd);
        // Without a recurrence id the event is not an occurrence, so "originalStartTime" must be
        // missing.
        QVERIFY(!object.contains("originalStartTime"_L1));

        // Using the start as recurrence id, the written "originalStartTime" must take the same
        // form as "start", zone name included.
        event->setRecurrenceId(start);
        QCOMPARE(written(event).value("originalStartTime"_L1).toObject(), expectedStart);
    }

    // Times on a zone's change of offset, and times that named no zone, go back as they were
    // read, on every machine: valid, never wall-clock digits with "Z", a zone only where one was
    // read; and what was written reads back as the same event and is written the same again.
    void timesWrittenAsRead_data()
    {
        // The machine's local zone for the row. Every case runs under four different local zones,
        // so a result that leaked the local zone would differ between them.
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QJsonObject>("start");
        QTest::addColumn<QJsonObject>("end");
        // The column holds the expected "originalStartTime" object, and an empty object means the
        // event must have no recurrence id.
        QTest::addColumn<QJsonObject>("originalStartTime"); // empty: none written
        QTest::addColumn<QJsonArray>("recurrence");

        // One case in a plain struct, so the table below can list it once and repeat it for each
        // machine zone.
        struct Case {
            const char *name;
            QByteArray members;
            QJsonObject start;
            QJsonObject end;
            QJsonObject originalStartTime;
            QJsonArray recurrence;
        };
        const Case cases[] = {
            // 02:30 in Berlin's spring gap is 03:30 CEST, as late as 03:30 itself.
            {"in the spring gap",
             R"("start": {"dateTime": "2024-03-31T02:30:00", "timeZone": "Europe/Berlin"},
                "end": {"dateTime": "2024-03-31T03:30:00", "timeZone": "Europe/Berlin"},
                "originalStartTime": {"dateTime": "2024-03-31T02:30:00", "timeZone": "Europe/Berlin"})",
             eventTime("2024-03-31T01:30:00Z", "Europe/Berlin"),
             eventTime("2024-03-31T01:30:00Z", "Europe/Berlin"),
             eventTime("2024-03-31T01:30:00Z", "Europe/Berlin"),
             {}},
            {"in the repeated hour",
             R"("start": {"dateTime": "2024-10-27T02:30:00", "timeZone": "Europe/Berlin"},
                "end": {"dateTime": "2024-10-27T03:30:00", "timeZone": "Europe/Berlin"})",
             eventTime("2024-10-27T00:30:00Z", "Europe/Berlin"),
             eventTime("2024-10-27T02:30:00Z", "Europe/Berlin"),
             {},
             {}},
            // The occurrence of 31 March falls in the gap; its exclusion stays.
            {"daily, excluded in the gap",
             R"("start": {"dateTime": "2024-03-30T02:30:00", "timeZone": "Europe/Berlin"},
                "end": {"dateTime": "2024-03-30T03:30:00", "timeZone": "Europe/Berlin"},
                "recurrence": ["RRULE:FREQ=DAILY;COUNT=5", "EXDATE;TZID=Europe/Berlin:20240331T023000"])",
             eventTime("2024-03-30T01:30:00Z", "Europe/Berlin"),
             eventTime("2024-03-30T02:30:00Z", "Europe/Berlin"),
             {},
             QJsonArray{u"RRULE:FREQ=DAILY;COUNT=5"_s, u"EXDATE;TZID=Europe/Berlin:20240331T033000"_s}},
            // Values without a zone are the event's wall-clock time.
            {"weekly, floating dates",
             R"("start": {"dateTime": "2024-01-08T10:00:00+01:00", "timeZone": "Europe/Berlin"},
                "end": {"dateTime": "2024-01-08T11:00:00+01:00", "timeZone": "Europe/Berlin"},
                "recurrence": ["RRULE:FREQ=WEEKLY", "EXDATE:20240115T100000", "RDATE:20240117T100000"])",
             eventTime("2024-01-08T09:00:00Z", "Europe/Berlin"),
             eventTime("2024-01-08T10:00:00Z", "Europe/Berlin"),
             {},
             QJsonArray{u"RRULE:FREQ=WEEKLY"_s, u"RDATE;TZID=Europe/Berlin:20240117T100000"_s,
                        u"EXDATE;TZID=Europe/Berlin:20240115T100000"_s}},
            // From the first run of the hour Sydney repeats: its end, an hour later, is the second.
            {"weekly from a repeated hour",
             R"("start": {"dateTime": "2024-04-07T02:30:00+11:00", "timeZone": "Australia/Sydney"},
                "end": {"dateTime": "2024-04-07T03:30:00+11:00", "timeZone": "Australia/Sydney"},
                "recurrence": ["RRULE:FREQ=WEEKLY;BYDAY=SU"])",
             eventTime("2024-04-06T15:30:00Z", "Australia/Sydney"),
             eventTime("2024-04-06T16:30:00Z", "Australia/Sydney"),
             {},
             QJsonArray{u"RRULE:FREQ=WEEKLY;BYDAY=SU"_s}},
            // No zone was read: none is written, the first time and every time after.
            {"offsets without a zone",
             R"("start": {"dateTime": "2024-05-08T10:00:00+02:00"}, "end": {"dateTime": "2024-05-08T11:00:00+02:00"},
                "originalStartTime": {"dateTime": "2024-05-08T10:00:00+02:00"})",
             eventTime("2024-05-08T08:00:00Z"),
             eventTime("2024-05-08T09:00:00Z"),
             eventTime("2024-05-08T08:00:00Z"),
             {}},
            {"UTC without a zone",
             R"("start": {"dateTime": "2024-05-08T08:00:00Z"}, "end": {"dateTime": "2024-05-08T09:00:00.000+00:00"})",
             eventTime("2024-05-08T08:00:00Z"),
             eventTime("2024-05-08T09:00:00Z"),
             {},
             {}},
        };
        // Outer loop over machine zones, inner loop over cases. Each row is named after both.
        for (const char *machine : {"UTC", "Asia/Tokyo", "America/Los_Angeles", "Europe/Berlin"}) {
            for (const Case &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, machine) << QByteArray(machine) << c.members << c.start << c.end
                                                            << c.originalStartTime << c.recurrence;
            }
        }
    }
    void timesWrittenAsRead()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QByteArray, members);
        QFETCH(QJsonObject, start);
        QFETCH(QJsonObject, end);
        QFETCH(QJsonObject, originalStartTime);
        QFETCH(QJsonArray, recurrence);
        // The object is given the row's zone and lives until the end of the test body, so both the
        // reading and the writing below run under it.
        const ScopedTimeZone machine(machineZone);

        const auto event = readEvent(withKind(R"("id": "t1", "iCalUID": "t1@example.org", )" + members));
        QVERIFY(event);
        QVERIFY(event->dtStart().isValid());
        QVERIFY(event->dtEnd().isValid());
        // A recurrence id must be present exactly when the case expects an "originalStartTime".
        QCOMPARE(event->hasRecurrenceId(), !originalStartTime.isEmpty());
        const QByteArray text = eventToJSON(event, {});
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        QCOMPARE(object.value("start"_L1).toObject(), start);
        QCOMPARE(object.value("end"_L1).toObject(), end);
        QCOMPARE(object.value("originalStartTime"_L1).toObject(), originalStartTime);
        QCOMPARE(object.value("recurrence"_L1).toArray(), recurrence);
        // The calendar model holds the times too: its iCalendar text has them, a recurring event's
        // start on the wall clock of its zone, which its rule is expanded on; read back, the start.
        const QString iCalendar = Almanor::ICalFormat().toICalString(event.staticCast<Almanor::Incidence>());
        QVERIFY2(iCalendar.contains("\nDTSTART"_L1) && (iCalendar.contains("\nDTEND"_L1) || iCalendar.contains("\nDURATION"_L1)),
                 qPrintable(iCalendar));
        QCOMPARE(iCalendar.contains("\nRECURRENCE-ID"_L1), !originalStartTime.isEmpty());
        // Splits on CRLF, iCalendar's line ending. The search then starts at BEGIN:VEVENT, so
        // DTSTART lines inside the VTIMEZONE parts before it are not picked up.
        const QStringList lines = iCalendar.split("\r\n"_L1);
        const auto startLine = std::find_if(std::find(lines.cbegin(), lines.cend(), "BEGIN:VEVENT"_L1), lines.cend(),
                                            [](const QString &line) { return line.startsWith("DTSTART"_L1); });
        QVERIFY2(startLine != lines.cend(), qPrintable(iCalendar));
        if (!recurrence.isEmpty()) {
            // For a recurring event, DTSTART must carry a TZID equal to the written "timeZone", so
            // the rule is expanded on that zone's wall clock.
            QVERIFY2(startLine->startsWith("DTSTART;TZID="_L1 + start.value("timeZone"_L1).toString() + u':'), qPrintable(iCalendar));
        }
        // Parsing the DTSTART line back must give the event's own start.
        QCOMPARE(Almanor::ICalFormat().dateTimesFromString(*startLine), QList<QDateTime>{event->dtStart()});

        const auto again = readEvent(text);
        QVERIFY(again);
        QCOMPARE(again->dtStart(), event->dtStart());
        QCOMPARE(again->dtEnd(), event->dtEnd());
        QCOMPARE(again->recurrenceId(), event->recurrenceId());
        QCOMPARE(again->recurrence()->exDateTimes(), event->recurrence()->exDateTimes());
        QCOMPARE(again->recurrence()->rDateTimes(), event->recurrence()->rDateTimes());
        // The second write must be byte for byte the first, so repeated reading and writing cannot
        // drift.
        QCOMPARE(eventToJSON(again, {}), text);
    }

    // Times that named no zone when read, then given a zone by the application, are written
    // with it; a time given in none still names none. Invalid: the time read is kept.
    void timesGivenAfterReading_data()
    {
        // An invalid value in any of the first three columns means that time is left as read. The
        // last three columns are the expected written objects.
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QDateTime>("recurrenceId");
        QTest::addColumn<QJsonObject>("writtenStart");
        QTest::addColumn<QJsonObject>("writtenEnd");
        QTest::addColumn<QJsonObject>("writtenOriginalStart");

        // 10:00 in Berlin summer time is 08:00 UTC, a day after the time read.
        const QDateTime ten(QDate(2024, 5, 9), QTime(10, 0), berlin);
        const QDateTime eleven(QDate(2024, 5, 9), QTime(11, 0), berlin);
        // What "start", and "originalStartTime", look like when left as read: the instant with no
        // zone.
        const QJsonObject readStart = eventTime("2024-05-08T08:00:00Z");
        QTest::newRow("start and end in a zone")
            << ten << eleven << QDateTime() << eventTime("2024-05-09T08:00:00Z", "Europe/Berlin")
            << eventTime("2024-05-09T09:00:00Z", "Europe/Berlin") << readStart;
        // The end is untouched and stays as read, 09:00 UTC with no zone, while the new start
        // names Berlin.
        QTest::newRow("the start alone") << ten << QDateTime() << QDateTime()
                                         << eventTime("2024-05-09T08:00:00Z", "Europe/Berlin")
                                         << eventTime("2024-05-08T09:00:00Z") << readStart;
        // Only the recurrence id is replaced. It is written as "originalStartTime" with Berlin,
        // while start and end stay without a zone.
        QTest::newRow("the occurrence's original start") << QDateTime() << QDateTime() << ten << readStart
                                                         << eventTime("2024-05-08T09:00:00Z")
                                                         << eventTime("2024-05-09T08:00:00Z", "Europe/Berlin");
        // Times given in UTC name no zone, just as the times read named none.
        QTest::newRow("in UTC, no zone")
            << ten.toUTC() << eleven.toUTC() << QDateTime() << eventTime("2024-05-09T08:00:00Z")
            << eventTime("2024-05-09T09:00:00Z") << readStart;
    }
    void timesGivenAfterReading()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QDateTime, recurrenceId);
        QFETCH(QJsonObject, writtenStart);
        QFETCH(QJsonObject, writtenEnd);
        QFETCH(QJsonObject, writtenOriginalStart);

        // All three times are read at +02:00 with no "timeZone" member.
        const auto event = readEvent(withKind(R"("id": "t1", "start": {"dateTime": "2024-05-08T10:00:00+02:00"},
            "end": {"dateTime": "2024-05-08T11:00:00+02:00"}, "originalStartTime": {"dateTime": "2024-05-08T10:00:00+02:00"})"));
        QVERIFY(event);
        if (start.isValid()) {
            event->setDtStart(start);
        }
        if (end.isValid()) {
            event->setDtEnd(end);
        }
        if (recurrenceId.isValid()) {
            event->setRecurrenceId(recurrenceId);
        }
        const QJsonObject object = written(event);
        QCOMPARE(object.value("start"_L1).toObject(), writtenStart);
        QCOMPARE(object.value("end"_L1).toObject(), writtenEnd);
        QCOMPARE(object.value("originalStartTime"_L1).toObject(), writtenOriginalStart);
    }

    // Read, write, read again: the same event, and the same text written a second time; the
    // members listed in "kept" are written exactly as they were read.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("kept");
        // One event with members the event does not model (link, color, creator, conference data).
        // Those listed in the second column must be written exactly as read.
        QTest::newRow("meeting") << withKind(R"(
            "id": "m1", "iCalUID": "m1@example.org", "status": "confirmed", "summary": "Planning",
            "htmlLink": "https:\/\/www.example.org/event?eid=bTE", "colorId": "5", "visibility": "private",
            "guestsCanModify": true, "sequence": 3, "creator": {"email": "ann@example.org", "self": true},
            "conferenceData": {"entryPoints": [{"entryPointType": "video", "uri": "https:\/\/meet.example.org/x"}]},
            "description": "Agenda:\n1. Budget", "location": "Room B", "transparency": "transparent",
            "start": {"dateTime": "2024-05-08T10:00:00+02:00", "timeZone": "Europe/Berlin"},
            "end": {"dateTime": "2024-05-08T11:30:00+02:00", "timeZone": "Europe/Berlin"},
            "attendees": [{"email": "ann@example.org", "displayName": "Ann", "responseStatus": "accepted", "id": "a1",
                           "organizer": true, "self": true},
                          {"email": "bob@example.org", "responseStatus": "tentative", "optional": true,
                           "comment": "Late by 10 min", "additionalGuests": 1}],
            "organizer": {"email": "ann@example.org", "displayName": "Ann"},
            "reminders": {"useDefault": false, "overrides": [{"method": "popup", "minutes": 10},
                                                              {"method": "email", "minutes": 40320}]},
            "extendedProperties": {"shared": {"categories": "work,planning"}})")
                                 << QStringList{u"htmlLink"_s, u"colorId"_s, u"visibility"_s, u"guestsCanModify"_s,
                                                u"sequence"_s, u"creator"_s, u"conferenceData"_s, u"reminders"_s,
                                                u"extendedProperties"_s};
        QTest::newRow("weekly with exceptions") << withKind(R"(
            "id": "w1", "iCalUID": "w1@example.org", "summary": "Stand-up", "status": "tentative",
            "start": {"dateTime": "2024-05-06T09:00:00+02:00", "timeZone": "Europe/Berlin"},
            "end": {"dateTime": "2024-05-06T09:15:00+02:00", "timeZone": "Europe/Berlin"},
            "recurrence": ["RRULE:FREQ=WEEKLY;BYDAY=MO,WE", "EXDATE;TZID=Europe/Berlin:20240513T090000",
                           "EXDATE;TZID=Europe/Berlin:20240515T090000"],
            "reminders": {"useDefault": true}, "guestsCanSeeOtherGuests": false,
            "extendedProperties": {"private": {"x-sync": "42", "categories": "team"}})")
                                                << QStringList{u"reminders"_s, u"extendedProperties"_s,
                                                               u"guestsCanSeeOtherGuests"_s};
        // The service's all-day end is exclusive: an end on the 4th covers the 1st to the 3rd.
        QTest::newRow("all-day holiday") << withKind(R"(
            "id": "h1", "iCalUID": "h1@example.org", "summary": "Holiday", "transparency": "transparent",
            "start": {"date": "2024-05-01"}, "end": {"date": "2024-05-04"},
            "recurrence": ["RRULE:FREQ=YEARLY", "RDATE;VALUE=DATE:20250502"],
            "reminders": {"useDefault": false, "overrides": []}, "source": {"title": "Holidays", "url": "https:\/\/example.org/h"})")
                                         << QStringList{u"recurrence"_s, u"reminders"_s, u"source"_s};
        // A moved occurrence: its original start is in Berlin, its new start in UTC, and it refers
        // to the series by "recurringEventId".
        QTest::newRow("moved occurrence") << withKind(R"(
            "id": "w1_20240520T070000Z", "iCalUID": "w1@example.org", "summary": "Stand-up, moved",
            "start": {"dateTime": "2024-05-20T12:00:00Z", "timeZone": "UTC"},
            "end": {"dateTime": "2024-05-20T12:15:00Z", "timeZone": "UTC"},
            "originalStartTime": {"dateTime": "2024-05-20T09:00:00+02:00", "timeZone": "Europe/Berlin"},
            "status": "cancelled", "recurringEventId": "w1")")
                                          << QStringList{u"recurringEventId"_s};
        // A rule with a parameter and a period RDATE, which the model holds only in part, must go
        // back as the same lines.
        QTest::newRow("periods and a rule with a parameter") << withKind(R"(
            "id": "p1", "iCalUID": "p1@example.org", "summary": "Clinic hours",
            "start": {"dateTime": "2024-05-06T09:00:00Z", "timeZone": "UTC"},
            "end": {"dateTime": "2024-05-06T12:00:00Z", "timeZone": "UTC"},
            "recurrence": ["RRULE;X-NAME=clinic:FREQ=WEEKLY;COUNT=4",
                           "RDATE;VALUE=PERIOD:20240508T090000Z/20240508T120000Z"],
            "reminders": {"useDefault": true})")
                                                             << QStringList{u"recurrence"_s, u"reminders"_s};
        // Times with offsets on either side of the hour Berlin repeats when it leaves summer time.
        QTest::newRow("offsets across the change back") << withKind(R"(
            "id": "o1", "iCalUID": "o1@example.org", "summary": "Night shift",
            "start": {"dateTime": "2024-10-27T02:30:00+02:00", "timeZone": "Europe/Berlin"},
            "end": {"dateTime": "2024-10-27T02:30:00+01:00", "timeZone": "Europe/Berlin"},
            "reminders": {"useDefault": false, "overrides": [{"method": "popup", "minutes": 30}]})")
                                                        << QStringList{u"reminders"_s};
        // Zone names the tz database keeps as links, around a change of summer time; categories
        // in another application's text; no reminders at all.
        QTest::newRow("daily in a linked zone") << withKind(R"(
            "id": "d1", "iCalUID": "d1@example.org", "summary": "Daily call",
            "start": {"dateTime": "2024-03-08T17:00:00Z", "timeZone": "US/Pacific"},
            "end": {"dateTime": "2024-03-08T17:30:00Z", "timeZone": "US/Pacific"},
            "recurrence": ["RRULE:FREQ=DAILY;COUNT=5"],
            "extendedProperties": {"shared": {"categories": "Work,,Planning"}})")
                                                << QStringList{u"start"_s, u"end"_s, u"recurrence"_s,
                                                               u"extendedProperties"_s};
        // The zone name is a link name in the tz database. The row expects it written back
        // unchanged in "start" and "end", next to an attendee with only an id.
        QTest::newRow("across the change in a linked zone") << withKind(R"(
            "id": "g1", "iCalUID": "g1@example.org", "summary": "Early train",
            "start": {"dateTime": "2024-03-31T00:30:00Z", "timeZone": "GB"},
            "end": {"dateTime": "2024-03-31T01:30:00Z", "timeZone": "GB"},
            "attendees": [{"id": "room-7", "displayName": "Room 7", "responseStatus": "accepted"}],
            "reminders": {"useDefault": true})")
                                                            << QStringList{u"start"_s, u"end"_s, u"attendees"_s,
                                                                           u"reminders"_s};
    }
    void roundTrip()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, kept);
        const auto first = readEvent(json);
        QVERIFY(first);
        const QByteArray text = eventToJSON(first, {});
        const QJsonObject read = QJsonDocument::fromJson(json).object();
        const QJsonObject wrote = QJsonDocument::fromJson(text).object();
        // Every key listed must exist in the input, so a mistyped key fails instead of passing on
        // two Undefined values.
        for (const QString &key : kept) {
            QVERIFY2(read.contains(key), qPrintable(key));
            QCOMPARE(wrote.value(key), read.value(key));
        }
        const auto second = readEvent(text);
        QVERIFY(second);
        // Beyond the event's own equality, the fields are checked one by one below, so a failure
        // names the field that differs.
        QVERIFY(*second == *first);
        QCOMPARE(second->id(), first->id());
        QCOMPARE(second->summary(), first->summary());
        QCOMPARE(second->description(), first->description());
        QCOMPARE(second->location(), first->location());
        QCOMPARE(second->dtStart(), first->dtStart());
        // QDateTime equality compares instants only, so the zone is compared on its own.
        QCOMPARE(second->dtStart().timeZone(), first->dtStart().timeZone());
        QCOMPARE(second->dtEnd(), first->dtEnd());
        QCOMPARE(second->allDay(), first->allDay());
        QCOMPARE(second->attendees(), first->attendees());
        QCOMPARE(second->alarms().size(), first->alarms().size());
        QCOMPARE(second->useDefaultReminders(), first->useDefaultReminders());
        QCOMPARE(second->recurrence()->exDateTimes(), first->recurrence()->exDateTimes());
        QCOMPARE(*second->recurrence(), *first->recurrence());
        QCOMPARE(second->categoriesStr(), first->categoriesStr());
        // The second reading must produce the same text as the first writing.
        QCOMPARE(eventToJSON(second, {}), text);
        // Never written: the entity tag.
        QVERIFY(!QJsonDocument::fromJson(text).object().contains("etag"_L1));
    }

    // Time-zone names.

    void normalizeTimeZone_data()
    {
        // cdoValue is set as the event's custom property before the lookup, and a null string
        // stands for a missing value. expected is the zone name returned, and an empty string
        // means none.
        QTest::addColumn<QString>("zoneName");
        QTest::addColumn<QString>("cdoValue");
        QTest::addColumn<QString>("expected");

        // A valid IANA name is returned unchanged, whatever the property holds.
        QTest::newRow("valid name kept") << u"Europe/Berlin"_s << u"13"_s << u"Europe/Berlin"_s;
        // A name in the Windows table, with no property, is resolved through that table.
        QTest::newRow("Windows name") << u"W. Europe Standard Time"_s << QString() << u"Europe/Amsterdam"_s;
        // The table lookup is expected to depend on letter case: the lower-case spelling finds
        // nothing.
        QTest::newRow("Windows name, other case") << u"w. europe standard time"_s << QString() << QString();
        // A name that is neither a zone nor in the table, together with a property number, gives
        // the numbered table's zone.
        QTest::newRow("numbered zone") << u"Pacific Time (custom)"_s << u"13"_s << u"America/Los_Angeles"_s;
        // For number 2, the city named in the zone name decides the result, as the next row shows
        // with a different city.
        QTest::newRow("number 2, London") << u"(GMT) Greenwich Mean Time : Lisbon, London"_s << u"2"_s
                                          << u"Europe/London"_s;
        QTest::newRow("number 2, Warsaw") << u"Warsaw, Zagreb time"_s << u"2"_s << u"Europe/Sarajevo"_s;
        // Number 2 with no city in the name falls back to the Windows table entry for the name.
        QTest::newRow("number 2, no city: Windows table") << u"GMT Standard Time"_s << u"2"_s << u"Europe/London"_s;
        // A number with no row in the numbered table also falls back to the Windows table.
        QTest::newRow("number without row: Windows table") << u"Tokyo Standard Time"_s << u"52"_s << u"Asia/Tokyo"_s;
        // A property that is not a number reads as 0, which the row expects to give UTC.
        QTest::newRow("not a number: 0") << u"Mystery Standard Time"_s << u"abc"_s << u"UTC"_s;
        // "13:14" does not read as number 13. The name is resolved through the Windows table
        // instead.
        QTest::newRow("two colons: Windows table") << u"Tokyo Standard Time"_s << u"13:14"_s << u"Asia/Tokyo"_s;
        // A name no table gives names no zone.
        QTest::newRow("unknown name: none") << u"Nowhere Standard Time"_s << QString() << QString();
        QTest::newRow("fixed offset: none") << u"UTC+02:00"_s << QString() << QString();
        QTest::newRow("POSIX word: none") << u"Zagreb"_s << QString() << QString();
        // Names that are no zone become the zone Qt gives for the Windows name.
        QTest::newRow("Brazil") << u"E. South America Standard Time"_s << QString()
                                << QString::fromLatin1(
                                       QTimeZone::windowsIdToDefaultIanaId("E. South America Standard Time"));
        // Number 8 with a name that matches nothing is expected to give the same zone as the
        // Windows name in the row above.
        QTest::newRow("number 8") << u"x"_s << u"8"_s
                                  << QString::fromLatin1(
                                         QTimeZone::windowsIdToDefaultIanaId("E. South America Standard Time"));
    }
    void normalizeTimeZone()
    {
        QFETCH(QString, zoneName);
        QFETCH(QString, cdoValue);
        QFETCH(QString, expected);
        const auto event = timedEvent();
        // The custom property is set under an empty application key with the name
        // X-MICROSOFT-CDO-TZID, and a null cdoValue stands for a missing property.
        event->setCustomProperty(QByteArray(), "X-MICROSOFT-CDO-TZID", cdoValue);
        QCOMPARE(CalendarService::normalizeTimeZone(zoneName, event), expected);
    }

    void zoneTablesNameRealZones()
    {
        // The exact entry counts are pinned, so adding or removing an entry in either table fails
        // here.
        QCOMPARE(numberedZones().size(), 74);
        QCOMPARE(windowsZones().size(), 94);
        for (auto it = numberedZones().cbegin(); it != numberedZones().cend(); ++it) {
            // Every value must name a zone the local Qt accepts. The failure message gives the key
            // and the value.
            QVERIFY2(QTimeZone(it.value().toLatin1()).isValid(), qPrintable(u"%1 %2"_s.arg(it.key()).arg(*it)));
        }
        for (auto it = windowsZones().cbegin(); it != windowsZones().cend(); ++it) {
            QVERIFY2(QTimeZone(it.value().toLatin1()).isValid(), qPrintable(it.key() + u' ' + *it));
        }
        // The names that never were zones, by Qt's own mapping.
        QCOMPARE(windowsZones().value(u"Azores Standard Time"_s),
                 QString::fromLatin1(QTimeZone::windowsIdToDefaultIanaId("Azores Standard Time")));
        // Numbered entry 29 must agree with the Windows table entry, which in turn comes from Qt's
        // mapping.
        QCOMPARE(numberedZones().value(29), windowsZones().value(u"Azores Standard Time"_s));
        QCOMPARE(windowsZones().value(u"Greenland Standard Time"_s),
                 QString::fromLatin1(QTimeZone::windowsIdToDefaultIanaId("Greenland Standard Time")));
        QCOMPARE(numberedZones().value(60), windowsZones().value(u"Greenland Standard Time"_s));
        // Valid entries stay as they are, odd pairings included.
        QCOMPARE(numberedZones().value(23), u"Asia/Calcutta"_s);
        QCOMPARE(numberedZones().value(34), u"America/New_York"_s);
        // Number 2 has no entry. The normalizeTimeZone rows show it resolved from the city in the
        // name or from the Windows table.
        QVERIFY(!numberedZones().contains(2));
        QCOMPARE(windowsZones().value(u"Israel Standard Time"_s), u"Europe/Athens"_s);
        QCOMPARE(windowsZones().value(u"Greenwich Standard Time"_s), u"Africa/Casablanca"_s);
        QCOMPARE(windowsZones().value(u"Mexico Standard Time 2"_s), u"America/Chihuahua"_s);
    }
};

// Provides main() for a test that needs no GUI application. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(EventWriteTest)
#include "tst_eventwrite.moc"
