// Events, reminders, the service's URLs and its request preparation.
#include <vantrel/calendar/calendar.h>
#include <vantrel/calendar/calendarservice.h>
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/reminder.h>
#include "logcapture.h"

#include <vantrel/almanor/icalformat.h>

#include <QTest>
#include <QUrlQuery>

#include <functional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

class CalendarResourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An event with no id of its own reports its uid as its id, has no hangout link and has the
    // Default type.
    void eventIdFallsBackToUid()
    {
        Event event;
        event.setUid(u"uid-1@example.org"_s);
        QCOMPARE(event.id(), u"uid-1@example.org"_s);
        QCOMPARE(event.hangoutLink(), QString());
        QCOMPARE(event.eventType(), Event::Default);

        // setId leaves the uid alone and writes the id into the LIBVANTREL EventId custom
        // property, the same value that id() then returns.
        event.setId(u"abc"_s);
        QCOMPARE(event.id(), u"abc"_s);
        QCOMPARE(event.uid(), u"uid-1@example.org"_s);
        QCOMPARE(event.customProperty("LIBVANTREL", "EventId"), u"abc"_s);
        // Clearing the id with a null string makes id() fall back to the uid again instead of
        // returning an empty value.
        event.setId(QString());
        QCOMPARE(event.id(), u"uid-1@example.org"_s);
    }

    // Each row pairs a stored EventType text with the enum it must map to. The three out-of-office
    // spellings show that case does not matter; unknown or empty text maps to Default.
    void eventType_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("type");
        QTest::newRow("written form") << u"outOfOffice"_s << int(Event::OutOfOffice);
        QTest::newRow("lower case") << u"outofoffice"_s << int(Event::OutOfOffice);
        QTest::newRow("capitals") << u"OUTOFOFFICE"_s << int(Event::OutOfOffice);
        QTest::newRow("focus") << u"FocusTime"_s << int(Event::FocusTime);
        QTest::newRow("working location") << u"workingLocation"_s << int(Event::WorkingLocation);
        QTest::newRow("unknown") << u"birthday"_s << int(Event::Default);
        QTest::newRow("empty") << QString() << int(Event::Default);
    }
    void eventType()
    {
        QFETCH(QString, stored);
        QFETCH(int, type);
        Event event;
        // The type is set only as a raw custom property, so eventType() must parse the stored
        // text.
        event.setCustomProperty("LIBVANTREL", "EventType", stored);
        QCOMPARE(int(event.eventType()), type);
        // The event and the service's parser are checked against the same row, so both must use
        // one mapping from text to enum.
        QCOMPARE(int(CalendarService::eventTypeFromString(stored)), type);
    }

    void eventTypeIsStoredAsItsText()
    {
        Event event;
        // setEventType writes the camel-case text, so OutOfOffice is stored as "outOfOffice", a
        // spelling the parser also accepts.
        event.setEventType(Event::OutOfOffice);
        QCOMPARE(event.customProperty("LIBVANTREL", "EventType"), u"outOfOffice"_s);
        event.setHangoutLink(u"https://meet.example.org/x"_s);
        QCOMPARE(event.customProperty("LIBVANTREL", "EventHangoutLink"), u"https://meet.example.org/x"_s);
    }

    // Id, hangout link and type must appear as X-LIBVANTREL custom properties beside ordinary
    // ones. They must survive iCalendar output and carry over when converting between Event and
    // its model base.
    void serviceFactsShowAsProperties()
    {
        Event event;
        event.setUid(u"uid-1"_s);
        event.setId(u"abc"_s);
        event.setHangoutLink(u"https://meet.example.org/x"_s);
        event.setEventType(Event::FocusTime);
        event.setCustomProperty("LIBVANTREL", "Note", u"n"_s);
        // The keys that customProperties() returns carry the X- prefix and the vendor name. The
        // four entries are the three service facts plus one unrelated property.
        const QMap<QByteArray, QString> expected{{"X-LIBVANTREL-EventId", u"abc"_s},
                                                 {"X-LIBVANTREL-EventHangoutLink", u"https://meet.example.org/x"_s},
                                                 {"X-LIBVANTREL-EventType", u"focusTime"_s},
                                                 {"X-LIBVANTREL-Note", u"n"_s}};
        QCOMPARE(event.customProperties(), expected);
        // The event is copied through its model base into a plain model event before formatting.
        // The id must therefore live in the properties, not only in Event's own state, for it to
        // reach the text.
        const QString text = Almanor::ICalFormat().toICalString(
            QSharedPointer<Almanor::Incidence>(new Almanor::Event(static_cast<const Almanor::Event &>(event))));
        QVERIFY(text.contains(u"X-LIBVANTREL-EventId:abc"_s));

        // A model event made from it, and an event made from that, keep them; so does one made
        // from a model event that holds them as properties.
        const Almanor::Event &model = event;
        // Building an Event from the model reference keeps all four properties and reparses id and
        // type from them.
        const Event fromEvent(model);
        QCOMPARE(fromEvent.id(), u"abc"_s);
        QCOMPARE(fromEvent.eventType(), Event::FocusTime);
        QCOMPARE(fromEvent.customProperties(), expected);
        Almanor::Event plain;
        plain.setCustomProperty("LIBVANTREL", "EventId", u"p1"_s);
        plain.setCustomProperty("LIBVANTREL", "EventType", u"outOfOffice"_s);
        // A plain model event has only the two properties. The constructor derives id and type
        // from them and adds no properties of its own, so the count stays 2.
        const Event fromPlain(plain);
        QCOMPARE(fromPlain.id(), u"p1"_s);
        QCOMPARE(fromPlain.eventType(), Event::OutOfOffice);
        QCOMPARE(fromPlain.customProperties().size(), 2);

        // They count in equality, and removing one clears it.
        Event other(event);
        // Equality takes the custom properties into account, so changing the id alone makes the
        // two events differ.
        QVERIFY(other == event);
        other.setId(u"xyz"_s);
        QVERIFY(!(other == event));
        // Removing the EventId property has the same effect as clearing the id: id() falls back to
        // the uid "uid-1".
        other.removeCustomProperty("LIBVANTREL", "EventId");
        QCOMPARE(other.id(), u"uid-1"_s);
    }

    // The copy constructor carries etag, deleted, default reminders and alarms. The copied alarm
    // is re-parented to the copy.
    void eventCopies()
    {
        Event event;
        event.setEtag(u"\"e1\""_s);
        event.setId(u"abc"_s);
        event.setSummary(u"Lunch"_s);
        event.setDeleted(true);
        event.setUseDefaultReminders(true);
        // The alarm is created with the original as its parent; the check after copying shows that
        // the copy's alarm points at the copy instead.
        event.addAlarm(QSharedPointer<Almanor::Alarm>::create(&event));

        const Event copy(event);
        QCOMPARE(copy.etag(), event.etag());
        QVERIFY(copy.deleted());
        QVERIFY(copy.useDefaultReminders());
        QVERIFY(copy == event);
        QCOMPARE(copy.alarms().size(), 1);
        QCOMPARE(copy.alarms().first()->parentIncidence(), static_cast<const Almanor::Incidence *>(&copy));

        // From the model base alone: the custom properties come along, the flags and tag do not.
        const Event fromModel(static_cast<const Almanor::Event &>(event));
        QCOMPARE(fromModel.id(), u"abc"_s);
        QCOMPARE(fromModel.summary(), u"Lunch"_s);
        QVERIFY(!fromModel.deleted());
        QVERIFY(!fromModel.useDefaultReminders());
        QCOMPARE(fromModel.etag(), QString());
    }

    // Assigned through its model base, an event takes the other's service facts with the rest,
    // whether the other holds them as properties (a plain model event) or in fields; facts the
    // other lacks are cleared, and the other's other properties come along.
    void assignmentThroughModelBase_data()
    {
        // Each row chooses whether the source is a service Event or a plain model event, and which
        // facts it carries. An empty id means all three facts are left unset.
        QTest::addColumn<bool>("sourceIsServiceEvent");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("type");
        QTest::newRow("plain event with the facts") << false << u"p1"_s << u"https://meet.example.org/p"_s
                                                    << int(Event::OutOfOffice);
        QTest::newRow("plain event without them") << false << QString() << QString() << int(Event::Default);
        QTest::newRow("service event") << true << u"s1"_s << u"https://meet.example.org/s"_s
                                       << int(Event::WorkingLocation);
        QTest::newRow("service event without them") << true << QString() << QString() << int(Event::Default);
    }
    void assignmentThroughModelBase()
    {
        QFETCH(bool, sourceIsServiceEvent);
        QFETCH(QString, id);
        QFETCH(QString, link);
        QFETCH(int, type);
        Event serviceSource;
        Almanor::Event plainSource;
        // The source is a model-event reference to either object, so every setter below goes
        // through the base-class API in both cases.
        Almanor::Event &source = sourceIsServiceEvent ? static_cast<Almanor::Event &>(serviceSource) : plainSource;
        source.setUid(u"source-uid"_s);
        source.setSummary(u"Source"_s);
        source.setCustomProperty("LIBVANTREL", "Note", u"n"_s);
        source.setDtStart(QDateTime(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC));
        // The organizer of the event it was read as, by address.
        source.setOrganizer(Almanor::Person(u"Org"_s, u"org@example.com"_s));
        source.addAttendee(Almanor::Attendee(u"Ann"_s, u"ann@example.org"_s, false, Almanor::Attendee::Accepted,
                                             Almanor::Attendee::RequiredParticipant, QString()));
        // The facts are written only for a non-empty id, so the "without them" rows leave the
        // source without any of the three properties.
        if (!id.isEmpty()) {
            source.setCustomProperty("LIBVANTREL", "EventId", id);
            source.setCustomProperty("LIBVANTREL", "EventHangoutLink", link);
            // The type goes through eventTypeToString, so WorkingLocation is stored as
            // "workingLocation".
            source.setCustomProperty("LIBVANTREL", "EventType", CalendarService::eventTypeToString(Event::EventType(type)));
        }

        // Read from the service, with members the event and its organizer do not model, and no
        // reminders.
        const EventPtr read = CalendarService::JSONToEvent(
            "{\"kind\": \"calendar#event\", \"id\": \"t1\", \"iCalUID\": \"target-uid\","
            " \"hangoutLink\": \"https:\\/\\/meet.example.org/t\", \"eventType\": \"focusTime\", \"colorId\": \"5\","
            " \"organizer\": {\"email\": \"org@example.com\", \"self\": true},"
            " \"attendees\": [{\"email\": \"org@example.com\", \"organizer\": true, \"self\": true}],"
            " \"start\": {\"dateTime\": \"2024-05-08T10:00:00Z\"}}");
        // The JSON has kind calendar#event and an id, so JSONToEvent returns an event whose own
        // facts must all be replaced: t1, its hangout link and focusTime.
        QVERIFY(read);
        Event &target = *read;
        // This is assignment through the base-class operator. The checks below show that Event
        // still takes the source's facts and drops everything it had read from JSON.
        static_cast<Almanor::Event &>(target) = source;

        QCOMPARE(target.uid(), u"source-uid"_s);
        QCOMPARE(target.summary(), u"Source"_s);
        // When the source has no id, id() falls back to the assigned uid "source-uid" instead of
        // keeping "t1".
        QCOMPARE(target.id(), id.isEmpty() ? u"source-uid"_s : id);
        QCOMPARE(target.hangoutLink(), link);
        QCOMPARE(int(target.eventType()), type);
        QCOMPARE(target.customProperties(), source.customProperties());
        // The events are compared as IncidenceBase, so only the model content is checked, not
        // Event's service flags.
        QVERIFY(static_cast<const Almanor::IncidenceBase &>(target) == source);
        // Nothing of the event it was read as goes to the service with the new content.
        const QByteArray written = CalendarService::eventToJSON(read, {});
        // colorId and the organizer's self flag came from the JSON that was read. Their absence
        // shows that members kept from reading are dropped once the content is replaced.
        QVERIFY2(!written.contains("colorId"), written.constData());
        QVERIFY2(!written.contains("\"self\""), written.constData());
        // The start read named no zone; the start given does, as a time in UTC does.
        QVERIFY2(written.contains("\"start\":{\"dateTime\":\"2024-06-01T09:00:00Z\",\"timeZone\":\"UTC\"}"),
                 written.constData());
        // The organizer is written from the assigned source: its name and address, with no members
        // carried over from the read organizer.
        QVERIFY2(written.contains("\"organizer\":{\"displayName\":\"Org\",\"email\":\"org@example.com\"}"),
                 written.constData());
        // The source had no reminders of its own, yet a reminders member is still written.
        QVERIFY2(written.contains("\"reminders\""), written.constData());
        // The facts are fields of the event, not properties of the model's besides.
        target.setId(u"changed"_s);
        // After assignment, setId still updates the property, so the field and the property stay
        // in step.
        QCOMPARE(target.customProperty("LIBVANTREL", "EventId"), u"changed"_s);
        QCOMPARE(target.customProperties().value("X-LIBVANTREL-EventId"), u"changed"_s);

        // A plain model event assigned from a service event holds the facts as properties.
        Almanor::Event plain;
        // Assigning a service event to a plain model event copies the properties, which is how the
        // plain event keeps facts it has no fields for.
        plain = target;
        QCOMPARE(plain.customProperty("LIBVANTREL", "EventId"), u"changed"_s);
        QCOMPARE(plain.customProperties(), target.customProperties());
    }

    // LogCapture records the debug message that operator== emits for the first difference it
    // finds.
    void eventEquality()
    {
        Event a;
        a.setSummary(u"Lunch"_s);
        Event b(a);
        QVERIFY(a == b);

        LogCapture log;
        // The deleted flag belongs to Event rather than to the model, yet it is compared and named
        // in the log.
        b.setDeleted(true);
        QVERIFY(!(a == b));
        QVERIFY(log.contains(QtDebugMsg, u"Deleted does not match"_s));

        log.clear();
        Event c(a);
        c.setUseDefaultReminders(true);
        QVERIFY(!(a == c));
        QVERIFY(log.contains(QtDebugMsg, u"UseDefaultReminders does not match"_s));

        // The entity tag is compared first: a model difference is not looked at.
        log.clear();
        // An etag mismatch is reported on its own. The log holds exactly one debug line, so the
        // deleted flag set next is never reached.
        Event d(a);
        d.setEtag(u"other"_s);
        d.setDeleted(true);
        QVERIFY(!(a == d));
        QCOMPARE(log.debugs(), QStringList{u"ETags don't match"_s});

        Event e(a);
        e.setSummary(u"Dinner"_s);
        // A difference only in the model part, the summary, also makes the events unequal.
        QVERIFY(!(a == e));
    }

    // Reminders compare type first and then offset, logging which one differs. Copies are
    // independent, and toAlarm builds a new, unattached alarm on each call.
    void reminders()
    {
        // A default Reminder equals one built with the Invalid type and a default duration.
        QVERIFY(Reminder() == Reminder(Almanor::Alarm::Invalid, Almanor::Duration()));
        LogCapture log;
        QVERIFY(!(Reminder(Almanor::Alarm::Display, {}) == Reminder(Almanor::Alarm::Email, {})));
        QVERIFY(log.contains(QtDebugMsg, u"Types don't match"_s));
        log.clear();
        // -600 and -300 seconds are ten and five minutes before the start. The types match, so
        // only the offset check fails.
        QVERIFY(!(Reminder(Almanor::Alarm::Display, Almanor::Duration(-600, Almanor::Duration::Seconds))
                  == Reminder(Almanor::Alarm::Display, Almanor::Duration(-300, Almanor::Duration::Seconds))));
        QVERIFY(log.contains(QtDebugMsg, u"Offsets don't match"_s));

        Reminder reminder(Almanor::Alarm::Email, Almanor::Duration(-1800, Almanor::Duration::Seconds));
        // The copy keeps Email after the original is changed to Display, so a Reminder holds its
        // own value.
        const Reminder copy(reminder);
        reminder.setType(Almanor::Alarm::Display);
        QCOMPARE(copy.type(), Almanor::Alarm::Email);

        Event event;
        // Each toAlarm call returns a separate alarm that the caller owns, here held in a
        // unique_ptr.
        std::unique_ptr<Almanor::Alarm> first(copy.toAlarm(&event));
        std::unique_ptr<Almanor::Alarm> second(copy.toAlarm(&event));
        QVERIFY(first.get() != second.get());
        QCOMPARE(first->type(), Almanor::Alarm::Email);
        QCOMPARE(first->startOffset().asSeconds(), -1800);
        // The alarm's parent is set to the event, yet the event's alarm list stays empty, so
        // toAlarm does not attach the alarm to it.
        QCOMPARE(first->parentIncidence(), static_cast<Almanor::Incidence *>(&event));
        // The alarm comes back disabled and without an absolute time; only its type and start
        // offset are set.
        QVERIFY(!first->enabled());
        QVERIFY(!first->time().isValid());
        QVERIFY(event.alarms().isEmpty());
    }

    // Each row gives a built URL, its expected path and its fully encoded query. An empty query
    // means no query at all.
    void urls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("create calendar") << CalendarService::createCalendarUrl() << u"/calendar/v3/calendars"_s << QString();
        QTest::newRow("update calendar") << CalendarService::updateCalendarUrl(u"work"_s)
                                         << u"/calendar/v3/calendars/work"_s << QString();
        QTest::newRow("remove calendar") << CalendarService::removeCalendarUrl(u"work"_s)
                                         << u"/calendar/v3/calendars/work"_s << QString();
        QTest::newRow("calendar list") << CalendarService::fetchCalendarsUrl() << u"/calendar/v3/users/me/calendarList"_s
                                       << QString();
        QTest::newRow("calendar list entry") << CalendarService::fetchCalendarUrl(u"a@example.org"_s)
                                             << u"/calendar/v3/users/me/calendarList/a@example.org"_s << QString();
        QTest::newRow("events") << CalendarService::fetchEventsUrl(u"primary"_s) << u"/calendar/v3/calendars/primary/events"_s
                                << QString();
        QTest::newRow("event") << CalendarService::fetchEventUrl(u"primary"_s, u"abc"_s)
                               << u"/calendar/v3/calendars/primary/events/abc"_s << QString();
        // The sendUpdates policy becomes a query item: All gives "all" and ExternalOnly gives
        // "externalOnly". None adds nothing, as the import row shows.
        QTest::newRow("update") << CalendarService::updateEventUrl(u"primary"_s, u"abc"_s, Vantrel2::All)
                                << u"/calendar/v3/calendars/primary/events/abc"_s << u"sendUpdates=all"_s;
        QTest::newRow("create") << CalendarService::createEventUrl(u"primary"_s, Vantrel2::ExternalOnly)
                                << u"/calendar/v3/calendars/primary/events"_s << u"sendUpdates=externalOnly"_s;
        QTest::newRow("import") << CalendarService::importEventUrl(u"primary"_s, Vantrel2::None)
                                << u"/calendar/v3/calendars/primary/events/import"_s << QString();
        QTest::newRow("remove") << CalendarService::removeEventUrl(u"primary"_s, u"abc"_s)
                                << u"/calendar/v3/calendars/primary/events/abc"_s << QString();
        // The arguments are source calendar, destination calendar and event id. The destination
        // goes in the query, not in the path.
        QTest::newRow("move") << CalendarService::moveEventUrl(u"a"_s, u"b"_s, u"e1"_s)
                              << u"/calendar/v3/calendars/a/events/e1/move"_s << u"destination=b"_s;
        // The '+' and '@' of the destination are percent-encoded as %2B and %40, so the '+' is not
        // read back as a space.
        QTest::newRow("move to a plus address")
            << CalendarService::moveEventUrl(u"a"_s, u"ann+work@example.org"_s, u"e1"_s)
            << u"/calendar/v3/calendars/a/events/e1/move"_s << u"destination=ann%2Bwork%40example.org"_s;
        QTest::newRow("free/busy") << CalendarService::freeBusyQueryUrl() << u"/calendar/v3/freeBusy"_s << QString();
    }
    // Every URL must use https on the API host, carry the expected path and query, and have no
    // fragment.
    void urls()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QCOMPARE(url.scheme(), u"https"_s);
        QCOMPARE(url.host(), u"www.googleapis.com"_s);
        QCOMPARE(url.path(), path);
        // FullyEncoded gives the exact text that is sent, so the escapes in the rows are compared
        // as written.
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        QVERIFY(!url.hasFragment());
    }

    // Identifiers from third parties (an event's id falls back to an invitation's uid) must not
    // reach another resource: each is one path segment, whatever it holds.
    void identifiersAreOneSegment_data()
    {
        // encodedPath is the path as sent. Each row holds an identifier with characters that could
        // otherwise end the segment, split it or start a query.
        QTest::addColumn<QString>("calendarId");
        QTest::addColumn<QString>("eventId");
        QTest::addColumn<QByteArray>("encodedPath");
        // Every '/' becomes %2F, so the ".." parts stay inside one segment and cannot climb to
        // another calendar.
        QTest::newRow("climbing event id")
            << u"primary"_s << u"../../../calendars/work"_s
            << QByteArray("/calendar/v3/calendars/primary/events/..%2F..%2F..%2Fcalendars%2Fwork");
        QTest::newRow("query and fragment")
            << u"primary"_s << u"a?showDeleted=true#x"_s << QByteArray("/calendar/v3/calendars/primary/events/a%3FshowDeleted%3Dtrue%23x");
        // The '#' of the calendar id becomes %23 and its '@' becomes %40, so the id neither starts
        // a fragment nor splits the path.
        QTest::newRow("hash in calendar id")
            << u"team#holidays@example.org"_s << u"e1"_s << QByteArray("/calendar/v3/calendars/team%23holidays%40example.org/events/e1");
        // The id's own '%' is escaped to %25, so "100%2Fx" cannot turn into a slash when the
        // server decodes it.
        QTest::newRow("percent")
            << u"primary"_s << u"100%2Fx"_s << QByteArray("/calendar/v3/calendars/primary/events/100%252Fx");
        QTest::newRow("slash in calendar id")
            << u"a/b"_s << u"e1"_s << QByteArray("/calendar/v3/calendars/a%2Fb/events/e1");
    }
    void identifiersAreOneSegment()
    {
        QFETCH(QString, calendarId);
        QFETCH(QString, eventId);
        QFETCH(QByteArray, encodedPath);
        // The three builders that take both identifiers must encode them identically.
        for (const QUrl &url : {CalendarService::fetchEventUrl(calendarId, eventId),
                                CalendarService::removeEventUrl(calendarId, eventId),
                                CalendarService::updateEventUrl(calendarId, eventId, Vantrel2::None)}) {
            QCOMPARE(url.path(QUrl::FullyEncoded).toLatin1(), encodedPath);
            QVERIFY(!url.hasFragment());
            // The '?' and '#' of an id are escaped, so no query item or fragment escapes from it.
            QVERIFY(!url.query().contains(u"showDeleted"_s));
            // The decoded path still holds the identifier as its text.
            QVERIFY(url.path().endsWith(u"/events/"_s + eventId));
        }
    }

    // An identifier that names nothing gives no URL: an empty one would name the collection, "."
    // and ".." a step of the path.
    void namelessIdentifiersGiveNoUrl_data()
    {
        // Each row's URL is built from an empty, "." or ".." identifier; every one of them must
        // come back as an empty URL.
        QTest::addColumn<QUrl>("url");
        QTest::newRow("calendar update, empty") << CalendarService::updateCalendarUrl(QString());
        QTest::newRow("calendar remove, empty") << CalendarService::removeCalendarUrl(u""_s);
        QTest::newRow("event remove, empty calendar") << CalendarService::removeEventUrl(QString(), u"e1"_s);
        QTest::newRow("event remove, empty event") << CalendarService::removeEventUrl(u"primary"_s, QString());
        QTest::newRow("events of an empty calendar") << CalendarService::fetchEventsUrl(QString());
        QTest::newRow("event ..") << CalendarService::removeEventUrl(u"primary"_s, u".."_s);
        QTest::newRow("event .") << CalendarService::fetchEventUrl(u"primary"_s, u"."_s);
        QTest::newRow("calendar ..") << CalendarService::fetchEventsUrl(u".."_s);
        QTest::newRow("calendar update ..") << CalendarService::updateCalendarUrl(u".."_s);
        // Only the event id is bad here; one such identifier is enough for no URL to be built.
        QTest::newRow("move ..") << CalendarService::moveEventUrl(u"a"_s, u"b"_s, u".."_s);
        // createEventUrl refuses ".." as a calendar even when a policy would add a query.
        QTest::newRow("create in ..") << CalendarService::createEventUrl(u".."_s, Vantrel2::All);
    }
    void namelessIdentifiersGiveNoUrl()
    {
        QFETCH(QUrl, url);
        QVERIFY(url.isEmpty());
    }

    // prepareRequest keeps the URL, sets exactly one raw header, GData-Version, to the value
    // APIVersion returns, and leaves the content type unset.
    void prepareRequest()
    {
        const QUrl url = CalendarService::fetchEventsUrl(u"primary"_s);
        const QNetworkRequest request = CalendarService::prepareRequest(url);
        QCOMPARE(request.url(), url);
        QCOMPARE(request.rawHeaderList(), QList<QByteArray>{"GData-Version"});
        QCOMPARE(request.rawHeader("GData-Version"), QByteArray("3"));
        QVERIFY(!request.header(QNetworkRequest::ContentTypeHeader).isValid());
        QCOMPARE(CalendarService::APIVersion(), u"3"_s);
    }

    // A calendar sends back the members it does not model exactly as they were read, whole
    // numbers beyond 64 bits (which Qt's reader holds as doubles) with their digits, read as a
    // calendar or as an entry of the calendar list.
    void keptMembersGoBackAsRead_data()
    {
        QTest::addColumn<QByteArray>("members"); // of the calendar read
        QTest::addColumn<QByteArray>("written"); // in the calendar written, byte for byte

        // Thirty digits do not fit in 64 bits. The number is written compactly, as the writer
        // drops the spaces, with every digit intact.
        QTest::newRow("beyond 64 bits") << QByteArray(R"("x": 123456789012345678901234567890)")
                                        << QByteArray(R"("x":123456789012345678901234567890)");
        // The first value is the largest unsigned 64-bit number and the second is one below the
        // smallest signed one. Both must come back digit for digit, even nested in an array inside
        // an object.
        QTest::newRow("largest unsigned, nested")
            << QByteArray(R"("conferenceProperties": {"n": [18446744073709551615, -9223372036854775809]})")
            << QByteArray(R"("conferenceProperties":{"n":[18446744073709551615,-9223372036854775809]})");
    }
    void keptMembersGoBackAsRead()
    {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, written);
        // The extra members are spliced in before the closing brace, after the modelled id and
        // summary.
        const QByteArray json = R"({"kind": "calendar#calendar", "id": "c1", "summary": "Team", )" + members + '}';
        // JSONToCalendar returns a generic pointer; for kind calendar#calendar the cast to
        // Calendar must succeed.
        const auto calendar = CalendarService::JSONToCalendar(json).dynamicCast<Calendar>();
        QVERIFY(calendar);
        const QByteArray text = CalendarService::calendarToJSON(calendar);
        QVERIFY2(text.contains(written), text.constData());

        FeedData feed;
        // The same object is relabelled calendar#calendarListEntry and wrapped as the single item
        // of a calendarList feed. This checks that the list reader keeps the members too.
        const ObjectsList entries = CalendarService::parseCalendarJSONFeed(
            R"({"kind": "calendar#calendarList", "items": [)" + QByteArray(json).replace("calendar#calendar", "calendar#calendarListEntry") + "]}",
            feed);
        QCOMPARE(entries.size(), 1);
        const QByteArray entry = CalendarService::calendarToJSON(entries.at(0).dynamicCast<Calendar>());
        QVERIFY2(entry.contains(written), entry.constData());
    }

    // Each row is a writer called with a null pointer; every one of them must return an empty byte
    // array.
    void nullRecordsWriteNothing_data()
    {
        using Write = std::function<QByteArray()>;
        QTest::addColumn<Write>("write");
        QTest::newRow("calendar") << Write([] { return CalendarService::calendarToJSON(CalendarPtr()); });
        QTest::newRow("event") << Write([] { return CalendarService::eventToJSON(EventPtr()); });
        // Writing without the id does not change the result for a null event.
        QTest::newRow("event without id") << Write([] { return CalendarService::eventToJSON(EventPtr(), CalendarService::NoID); });
    }
    void nullRecordsWriteNothing()
    {
        QFETCH(std::function<QByteArray()>, write);
        QCOMPARE(write(), QByteArray());
    }

    // SendUpdatesPolicy must be registered with Qt's meta-type system under its qualified name.
    // The type texts come back in camel case.
    void policyMetaType()
    {
        QVERIFY(QMetaType::fromName("Vantrel2::SendUpdatesPolicy").isValid());
        QCOMPARE(CalendarService::eventTypeToString(Event::FocusTime), u"focusTime"_s);
        QCOMPARE(CalendarService::eventTypeToString(Event::WorkingLocation), u"workingLocation"_s);
    }
};

// Provides a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(CalendarResourcesTest)
#include "tst_calendarresources.moc"
