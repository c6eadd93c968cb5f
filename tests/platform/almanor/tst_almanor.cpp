/*
 * Tests the calendar item classes against their own accessors and against libical, which parses
 * the iCalendar text they write. Covered are copying and equality of events and to-dos, custom
 * properties, recurrence rules and their text, reading date lists, and turning wall-clock times
 * into instants in gaps and repeated hours. Data-driven cases pair a _data function, which fills a
 * table of rows, with a test function that QTest runs once per row. The wall-clock and date-list
 * tables are repeated for each machine zone, and each row holds its machine zone for its whole
 * run. Cases whose reading could block on a FIFO run in a forked child, and the parent waits for
 * it with a limit.
 */
#include <vantrel/almanor/event.h>
#include <vantrel/almanor/icalformat.h>
#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>
#include <vantrel/almanor/todo.h>
#include "forkedchild.h"
#include "scopedtimezone.h"
#include "wallclock_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by richEvent and the tables. In 2024 Berlin skips 02:00–03:00 on 31 March and repeats
// 02:00–03:00 on 27 October, which are the gaps and repeated hours the cases use.
const QTimeZone berlin("Europe/Berlin");
// The machine zones the wall-clock cases run under: UTC, one east, one west, and one whose
// changes the cases fall on.
const char *const machineZones[] = {"UTC", "Asia/Tokyo", "America/Los_Angeles", "Europe/Berlin"};

// Every expected instant in the wall-clock tables is built this way, so a row compares against
// read.toUTC() and gives the same answer whatever the machine zone.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Lets std::unique_ptr free a whole parsed libical tree with icalcomponent_free, so each calendar
// is released when its Component goes out of scope, also when a QVERIFY returns early.
struct ComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// An event holding a bit of everything the calendar service fills in.
QSharedPointer<Almanor::Event> richEvent()
{
    // Held by a shared pointer because the text tests hand it straight to toICalString.
    auto event = QSharedPointer<Almanor::Event>::create();
    event->setUid(u"uid-1@example.com"_s);
    // The comma and semicolon must be escaped in an iCalendar TEXT value, so
    // iCalendarTextReadsBack checks that escaping survives a round trip.
    event->setSummary(u"Planning, part 1; room \"B\""_s);
    // Long enough to be folded, with characters of several bytes around the fold.
    event->setDescription(u"Line one\nLine two: Grüße aus München, ünïcödé ünïcödé ünïcödé ünïcödé — 東京 東京 東京"_s);
    // Location and status are read back as LOCATION and STATUS:CONFIRMED by
    // iCalendarTextReadsBack.
    event->setLocation(u"Room B"_s);
    event->setStatus(Almanor::Incidence::StatusConfirmed);
    event->setCreated(QDateTime(QDate(2024, 4, 1), QTime(8, 0), Qt::UTC));
    event->setLastModified(QDateTime(QDate(2024, 4, 2), QTime(9, 30), Qt::UTC));
    // Start and end are one Berlin hour apart. The text test expects TZID=Europe/Berlin on DTSTART
    // and an end hour of 11.
    event->setDtStart(QDateTime(QDate(2024, 5, 8), QTime(10, 0), berlin));
    event->setDtEnd(QDateTime(QDate(2024, 5, 8), QTime(11, 0), berlin));
    event->setTransparency(Almanor::Event::Transparent);
    // Given as one comma-separated string. setCategories splits it, and the written text then
    // carries two CATEGORIES properties.
    event->setCategories(u"work, planning"_s);
    // Ann is accepted and required, Bob has no status and is optional. The text test checks Ann's
    // PARTSTAT and Bob's ROLE, and the "attendee status" equality row changes Bob's status.
    event->addAttendee(Almanor::Attendee(u"Ann"_s, u"ann@example.com"_s, false, Almanor::Attendee::Accepted,
                                         Almanor::Attendee::RequiredParticipant, u"17"_s));
    event->addAttendee(Almanor::Attendee(u"Bob"_s, u"bob@example.com"_s, false, Almanor::Attendee::NoStatus,
                                         Almanor::Attendee::OptionalParticipant));
    event->setOrganizer(Almanor::Person(u"Ann"_s, u"ann@example.com"_s));

    Almanor::ICalFormat format;
    auto *rule = new Almanor::RecurrenceRule;
    // fromString fills the rule's parsed fields, and setRRule then stores its raw line. Equality
    // weighs both (the "rule" and "rule text" rows change one each), so a rule built with only one
    // of the two calls would not compare equal to this one.
    format.fromString(rule, u"FREQ=WEEKLY;COUNT=10;BYDAY=WE"_s);
    rule->setRRule(u"RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=WE"_s);
    event->recurrence()->addRRule(rule);
    // addExRule is what marks this rule as an exclusion: copyIsDeep checks isExclusion on the
    // copy, and the text holds it as one EXRULE rather than a second RRULE.
    auto *exclusion = new Almanor::RecurrenceRule;
    format.fromString(exclusion, u"FREQ=MONTHLY;BYMONTHDAY=1"_s);
    exclusion->setRRule(u"EXRULE:FREQ=MONTHLY;BYMONTHDAY=1"_s);
    event->recurrence()->addExRule(exclusion);
    // One date-only and one timed value of each list, so the written text has two EXDATE and two
    // RDATE properties. The date-only exception on the 15th is the one the text test reads first.
    event->recurrence()->setExDates({QDate(2024, 5, 15)});
    event->recurrence()->setRDates({QDate(2024, 5, 9)});
    event->recurrence()->setExDateTimes({QDateTime(QDate(2024, 5, 22), QTime(10, 0), berlin)});
    event->recurrence()->setRDateTimes({QDateTime(QDate(2024, 5, 23), QTime(10, 0), berlin)});

    // The alarm's parent is the event. Because setStartOffset comes after setTime, only the offset
    // remains (categoriesAndAlarms shows that setting an offset clears the time), so the trigger
    // written is 600 seconds before the start.
    auto alarm = QSharedPointer<Almanor::Alarm>::create(event.data());
    alarm->setType(Almanor::Alarm::Display);
    alarm->setTime(event->dtStart());
    alarm->setStartOffset(Almanor::Duration(-600, Almanor::Duration::Seconds));
    alarm->setEnabled(true);
    event->addAlarm(alarm);
    // A second alarm, an email one hour before and left disabled. With two alarms copyIsDeep can
    // check each index, and the "alarm offset" equality row changes this last one.
    auto mail = QSharedPointer<Almanor::Alarm>::create(event.data());
    mail->setType(Almanor::Alarm::Email);
    mail->setStartOffset(Almanor::Duration(-3600, Almanor::Duration::Seconds));
    event->addAlarm(mail);

    // Stored under the full names X-LIBVANTREL-EventId and X-LIBVANTREL-EventHangoutLink. The
    // link's semicolon, "?" and "=" must come back unchanged from the text.
    event->setCustomProperty("LIBVANTREL", "EventId", u"evt-1"_s);
    event->setCustomProperty("LIBVANTREL", "EventHangoutLink", u"https://meet.example.com/a?b=c;d"_s);
    return event;
}

// Walks with libical's per-component property iterator. Each call restarts it at the first
// property of the kind and leaves it at the end, so a caller's own get_next walk on the same
// component must not follow a call to this.
int countProperties(icalcomponent *component, icalproperty_kind kind)
{
    int n = 0;
    for (icalproperty *p = icalcomponent_get_first_property(component, kind); p;
         p = icalcomponent_get_next_property(component, kind)) {
        ++n;
    }
    return n;
}

// Whether libical flagged anything it could not read, anywhere in the tree.
bool hasParseErrors(icalcomponent *component)
{
    // X-LIC-ERROR properties are what libical's parser inserts where it could not read a line. A
    // bad line inside a VEVENT, VALARM or VTIMEZONE sits on that child, hence the recursion.
    if (icalcomponent_count_properties(component, ICAL_XLICERROR_PROPERTY) > 0) {
        return true;
    }
    // Each child is checked with its own iterators, so the recursion does not disturb this level's
    // component walk.
    for (icalcomponent *c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (hasParseErrors(c)) {
            return true;
        }
    }
    return false;
}

// Returns the first X-property whose full name, e.g. X-LIBVANTREL-EventId, matches exactly, or
// null when none does. qstrcmp also accepts a null name.
icalproperty *xProperty(icalcomponent *component, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), name) == 0) {
            return p;
        }
    }
    return nullptr;
}

Component parse(const QString &text)
{
    // The UTF-8 buffer is a temporary that lives until the end of the full expression, which
    // covers the parse call. Tests check that the returned Component is non-null before they use
    // it.
    return Component(icalparser_parse_string(text.toUtf8().constData()));
}

} // namespace

// Each private slot is a test case. Slots ending in _data fill the rows of the case with the same
// name.
class AlmanorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Copy-constructs richEvent and checks three things: each owned alarm and rule is a new object
    // tied to the copy, edits to the copy never reach the original, and assignment yields an event
    // that stays sound after its source is destroyed.
    void copyIsDeep()
    {
        const auto original = richEvent();
        // The copy is made on the heap so that reset() can destroy it further down while assigned
        // must go on working.
        auto copy = std::make_unique<Almanor::Event>(*original);
        QVERIFY(*copy == *original);

        // Alarms are new objects that belong to the copy.
        QCOMPARE(copy->alarms().size(), 2);
        for (qsizetype i = 0; i < copy->alarms().size(); ++i) {
            // Pointer comparisons: a copy that shared alarm objects would fail the first check,
            // and one that left the parent pointer at the original would fail the second.
            QVERIFY(copy->alarms().at(i) != original->alarms().at(i));
            QCOMPARE(copy->alarms().at(i)->parentIncidence(), copy.get());
            QCOMPARE(original->alarms().at(i)->parentIncidence(), original.data());
        }
        // Rules are new objects too, the exclusion rule still one.
        QVERIFY(copy->recurrence() != original->recurrence());
        QCOMPARE(copy->recurrence()->rRules().size(), 1);
        QCOMPARE(copy->recurrence()->exRules().size(), 1);
        // If the rule object were shared, the DAILY re-parse below would turn the original's rule
        // daily too.
        QVERIFY(copy->recurrence()->rRules().first() != original->recurrence()->rRules().first());
        QVERIFY(copy->recurrence()->exRules().first()->isExclusion());
        QCOMPARE(copy->recurrence()->exDateTimes(), original->recurrence()->exDateTimes());
        QCOMPARE(copy->recurrence()->rDateTimes(), original->recurrence()->rDateTimes());

        // Changing the copy's parts leaves the original alone.
        copy->alarms().first()->setStartOffset(Almanor::Duration(-60, Almanor::Duration::Seconds));
        // Re-parses the copy's rule as daily while the original's must stay weekly.
        Almanor::ICalFormat().fromString(copy->recurrence()->rRules().first(), u"FREQ=DAILY"_s);
        copy->setCustomProperty("LIBVANTREL", "EventId", u"other"_s);
        QCOMPARE(original->alarms().first()->startOffset().asSeconds(), -600);
        QCOMPARE(original->recurrence()->rRules().first()->periodType(), Almanor::RecurrenceRule::rWeekly);
        QCOMPARE(original->customProperty("LIBVANTREL", "EventId"), u"evt-1"_s);
        // After these three edits the two events must no longer compare equal.
        QVERIFY(*copy != *original);

        // Assignment copies as deeply, and the copy outlives its source.
        Almanor::Event assigned;
        // The source is destroyed right after assignment. Reading the assigned event's alarm
        // parent, offset and rule afterwards would go wrong if it still pointed into the copy.
        assigned = *copy;
        copy.reset();
        QCOMPARE(assigned.alarms().first()->parentIncidence(), &assigned);
        // -60 seconds and daily are the copy's edited values, so assignment took the copy's state
        // and not the original's.
        QCOMPARE(assigned.alarms().first()->startOffset().asSeconds(), -60);
        QCOMPARE(assigned.recurrence()->rRules().first()->periodType(), Almanor::RecurrenceRule::rDaily);

        Almanor::Todo todo;
        todo.setUid(u"t1"_s);
        todo.setDtDue(QDateTime(QDate(2024, 1, 1), QTime(1, 0), berlin));
        todo.setRelatedTo(u"parent-1"_s, Almanor::Incidence::RelTypeParent);
        todo.addAlarm(QSharedPointer<Almanor::Alarm>::create(&todo));
        const Almanor::Todo todoCopy(todo);
        QVERIFY(todoCopy == todo);
        QCOMPARE(todoCopy.alarms().first()->parentIncidence(), &todoCopy);
        QCOMPARE(todoCopy.relatedTo(Almanor::Incidence::RelTypeParent), u"parent-1"_s);
    }

    // Rows are matched to the switch by position: the i-th name becomes change i. A new row
    // therefore needs its name appended here and a case with the same number added below.
    void equalityComparesEveryProperty_data()
    {
        QTest::addColumn<int>("change");
        const char *names[] = {"summary", "attendee status", "alarm offset", "custom property", "end",
                               "transparency", "exception date", "rule", "rule text", "organizer", "categories",
                               "exception date-time", "extra date-time", "recurrence id", "related item", "start"};
        for (int i = 0; i < int(std::size(names)); ++i) {
            QTest::newRow(names[i]) << i;
        }
    }

    void equalityComparesEveryProperty()
    {
        // Each row changes exactly one thing on a copy of richEvent. Both orders of != are
        // checked, so the result must not depend on which operand is on the left.
        QFETCH(int, change);
        const auto original = richEvent();
        Almanor::Event other(*original);
        switch (change) {
        case 0: other.setSummary(u"Other"_s); break;
        // Rebuilds the attendee list in the same order from the original's, with only the second
        // attendee (Bob) set to Declined, so that one status is the only difference.
        case 1: {
            other.clearAttendees();
            auto attendees = original->attendees();
            attendees[1].setStatus(Almanor::Attendee::Declined);
            for (const auto &attendee : std::as_const(attendees)) {
                other.addAttendee(attendee);
            }
            break;
        }
        // The last alarm is the email one at -3600 seconds, moved to one day before.
        case 2: other.alarms().last()->setStartOffset(Almanor::Duration(-1, Almanor::Duration::Days)); break;
        // Adds a property under a key the original does not have.
        case 3: other.setCustomProperty("LIBVANTREL", "EventType", u"focusTime"_s); break;
        case 4: other.setDtEnd(other.dtEnd().addSecs(60)); break;
        case 5: other.setTransparency(Almanor::Event::Opaque); break;
        // richEvent has one date-only exception, which is removed here.
        case 6: other.recurrence()->setExDates({}); break;
        case 7:
            // The parsed count becomes 11 while the stored raw text still says COUNT=10, so
            // equality has to compare the parsed fields.
            Almanor::ICalFormat().fromString(other.recurrence()->rRules().first(), u"FREQ=WEEKLY;COUNT=11"_s);
            break;
        // The raw text changes while the parsed fields stay the same, so equality has to compare
        // the text as well.
        case 8: other.recurrence()->rRules().first()->setRRule(u"RRULE:FREQ=WEEKLY"_s); break;
        // Only the ending of the address differs.
        case 9: other.setOrganizer(Almanor::Person(u"Ann"_s, u"ann@example.org"_s)); break;
        case 10: other.setCategories(u"work"_s); break;
        case 11: other.recurrence()->setExDateTimes({}); break;
        case 12:
            // Moves the one extra date-time by an hour.
            other.recurrence()->setRDateTimes({other.recurrence()->rDateTimes().first().addSecs(3600)});
            break;
        // The original has no recurrence id, so setting one counts as a difference even though it
        // equals the start.
        case 13: other.setRecurrenceId(other.dtStart()); break;
        // richEvent sets no related item, so this adds one.
        case 14: other.setRelatedTo(u"parent-1"_s, Almanor::Incidence::RelTypeParent); break;
        case 15: other.setDtStart(other.dtStart().addSecs(-60)); break;
        }
        QVERIFY(other != *original);
        QVERIFY(*original != other);
    }

    void eventAndTodoDiffer()
    {
        Almanor::Event event;
        Almanor::Todo todo;
        QVERIFY(static_cast<const Almanor::IncidenceBase &>(event) != todo);
        QVERIFY(Almanor::Event() == event);
        QVERIFY(event.uid().isEmpty());
        QVERIFY(todo.uid().isEmpty());
    }

    void customProperties()
    {
        Almanor::Event event;
        QCOMPARE(event.customProperty("LIBVANTREL", "EventId"), QString());
        event.setCustomProperty("LIBVANTREL", "EventId", u"abc"_s);
        QCOMPARE(event.customProperty("LIBVANTREL", "EventId"), u"abc"_s);
        QCOMPARE(event.customProperty("LIBVANTREL", "EventType"), QString());
        QCOMPARE(event.customProperty("OTHERAPP", "EventId"), QString());
        // Properties of other programs go by their whole name.
        event.setCustomProperty(QByteArray(), "X-MICROSOFT-CDO-TZID", u"13"_s);
        QCOMPARE(event.customProperty(QByteArray(), "X-MICROSOFT-CDO-TZID"), u"13"_s);
        // Keys are full names: "X-", the application, "-", then the key. An empty application
        // takes the key as the whole name. QMap keeps the keys sorted.
        QCOMPARE(event.customProperties(),
                 (QMap<QByteArray, QString>{{"X-LIBVANTREL-EventId", u"abc"_s}, {"X-MICROSOFT-CDO-TZID", u"13"_s}}));

        // An empty value counts as absent.
        event.setCustomProperty("LIBVANTREL", "EventId", QString());
        QCOMPARE(event.customProperty("LIBVANTREL", "EventId"), QString());
        QVERIFY(!event.customProperties().contains("X-LIBVANTREL-EventId"));
        event.removeCustomProperty(QByteArray(), "X-MICROSOFT-CDO-TZID");
        QVERIFY(event.customProperties().isEmpty());
        QVERIFY(event == Almanor::Event());

        // A property is its whole name, however application and key split it; the order of
        // setting makes no difference.
        Almanor::Event split;
        // ("A", "B-C") and ("A-B", "C") both name X-A-B-C. So reading with either split or with
        // the whole name gives "1", and setting X-A-B-C replaces the value with "3" instead of
        // adding a second entry.
        split.setCustomProperty("A", "B-C", u"1"_s);
        split.setCustomProperty("Z", "Key", u"2"_s);
        QCOMPARE(split.customProperty("A-B", "C"), u"1"_s);
        QCOMPARE(split.customProperty(QByteArray(), "X-A-B-C"), u"1"_s);
        split.setCustomProperty(QByteArray(), "X-A-B-C", u"3"_s);
        QCOMPARE(split.customProperties(), (QMap<QByteArray, QString>{{"X-A-B-C", u"3"_s}, {"X-Z-Key", u"2"_s}}));
        Almanor::Event other;
        other.setCustomProperty(QByteArray(), "X-Z-Key", u"2"_s);
        other.setCustomProperty("A-B", "C", u"3"_s);
        // other was filled in the reverse order and with different splits, yet it equals split.
        QVERIFY(other == split);
        other.removeCustomProperty("A", "B-C");
        other.removeCustomProperty("Z", "Key");
        QVERIFY(other == Almanor::Event());

        // A name that is no iCalendar name would break the text it is written into.
        for (const QByteArray &key : {QByteArray("Event:Id"), QByteArray("Event\r\nUID"), QByteArray()}) {
            // Each ignoreMessage is armed once, before its refused call. QTest fails the case if
            // an ignored warning does not appear.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Refusing a custom property"_s));
            event.setCustomProperty("LIBVANTREL", key, u"x"_s);
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Refusing a custom property"_s));
        // A whole name without the X- prefix is refused as well.
        event.setCustomProperty(QByteArray(), "MICROSOFT-CDO-TZID", u"13"_s);
        // None of the refused names was stored; the map had been emptied by the removal above.
        QVERIFY(event.customProperties().isEmpty());
    }

    // An item gives its start and end back as they were set: the same instant, the same kind of
    // time, zone and offset, the repeated hour of a change back included. A time with a date and
    // a time of day is set, also one in a gap, which Qt holds as invalid.
    void timesKeepTheirZone_data()
    {
        QTest::addColumn<QDateTime>("time");
        // A plain zone time, away from any change.
        QTest::newRow("zone") << QDateTime(QDate(2024, 5, 8), QTime(10, 0), berlin);
        // 02:30 comes twice on 27 October in Berlin: the second time is 01:30 UTC.
        QTest::newRow("repeated hour, second time")
            << QDateTime(QDate(2024, 10, 27), QTime(1, 30), Qt::UTC).toTimeZone(berlin);
        QTest::newRow("repeated hour, first time")
            << QDateTime(QDate(2024, 10, 27), QTime(0, 30), Qt::UTC).toTimeZone(berlin);
        // UTC and a fixed offset of +02:00 must keep their own kind of time and not be turned into
        // a zone.
        QTest::newRow("UTC") << QDateTime(QDate(2024, 5, 8), QTime(8, 0), Qt::UTC);
        QTest::newRow("offset") << QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::OffsetFromUTC, 7200);
        // Local time with no zone, on the machine's clock.
        QTest::newRow("local time") << QDateTime(QDate(2024, 5, 8), QTime(10, 0));
        // Berlin has no 02:30 on 31 March, so Qt holds this as invalid yet keeps its date, time
        // and zone.
        QTest::newRow("in a gap") << QDateTime(QDate(2024, 3, 31), QTime(2, 30), berlin);
        // An invalid date with a valid time and a zone.
        QTest::newRow("invalid in a zone") << QDateTime(QDate(), QTime(10, 0), berlin);
        QTest::newRow("null") << QDateTime();
    }
    // Validity, kind of time and zone are always compared. Instant, offset and ISO text are
    // compared only for valid times. Date and time of day are always compared, so the gap row
    // checks that its 02:30 digits survive.
    void timesKeepTheirZone()
    {
        QFETCH(QDateTime, time);
        Almanor::Event event;
        event.setDtStart(time);
        event.setDtEnd(time);
        // A const copy checks that copying keeps the same values as the setters did.
        const Almanor::Event copy(event);
        for (const QDateTime &held : {event.dtStart(), event.dtEnd(), copy.dtStart(), copy.dtEnd()}) {
            QCOMPARE(held.isValid(), time.isValid());
            QCOMPARE(held.timeSpec(), time.timeSpec());
            QCOMPARE(held.timeZone(), time.timeZone());
            if (time.isValid()) {
                QCOMPARE(held.toMSecsSinceEpoch(), time.toMSecsSinceEpoch());
                QCOMPARE(held.offsetFromUtc(), time.offsetFromUtc());
                QCOMPARE(held.toString(Qt::ISODate), time.toString(Qt::ISODate));
            }
            QCOMPARE(held.date(), time.date());
            QCOMPARE(held.time(), time.time());
        }
        // A time counts as set when both its date and its time of day are valid, even if the
        // QDateTime is invalid. So the gap row counts as set, while the null row and the
        // invalid-date row do not. hasEndDate, hasRecurrenceId and hasDueDate must all follow this
        // rule.
        const bool set = time.date().isValid() && time.time().isValid();
        QCOMPARE(event.hasEndDate(), set);
        event.setRecurrenceId(time);
        QCOMPARE(event.hasRecurrenceId(), set);
        Almanor::Todo todo;
        todo.setDtDue(time);
        QCOMPARE(todo.hasDueDate(), set);
    }

    // A wall-clock time in a zone is read the same on every machine: one the zone skips is the
    // time after the gap (read with the offset before it), one it shows twice is the first.
    void wallClockTimes_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QTimeZone>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("instant"); // invalid: no time
        // The expected offset after reading, which for a gap is the offset after it. Santiago's
        // 00:30 is read at -4 (04:30 UTC) and shows -3. Apia's skipped noon is read at -10 (22:00
        // UTC) and shows +14. Rows with an invalid instant check only validity, so their 0 is
        // never compared.
        QTest::addColumn<int>("offset");

        struct Case {
            const char *name;
            QTimeZone zone;
            QDate date;
            QTime time;
            QDateTime instant;
            int offset;
        };
        // New York's 02:30 in the March gap is read at -5, giving 07:30 UTC and then offset -4.
        // 01:30 on 3 November is taken at its first run, -4, which is 05:30 UTC.
        const QTimeZone newYork("America/New_York");
        // Lord Howe is at +10:30 in winter and +11 in summer. 02:15 in its October gap is read at
        // +10:30, which is 15:45 UTC the day before. 01:45 in April's repeat is taken at +11,
        // which is 14:45 UTC the day before.
        const QTimeZone lordHowe("Australia/Lord_Howe");
        // Worked Berlin cases: 02:30 in the gap is read at +1, giving 01:30 UTC, which shows as
        // 03:30 with offset 7200. Its first minute, 02:00, lands on 01:00 UTC, the same instant as
        // 03:00. In the repeated hour, 02:30 is taken at +2 (00:30 UTC), and 03:00 afterwards is
        // at +1 (02:00 UTC, offset 3600). A fixed +05:30 zone has no gap, so 02:30 is 21:00 UTC
        // the day before.
        const Case cases[] = {
            {"ordinary", berlin, QDate(2024, 5, 8), QTime(10, 0), utc(2024, 5, 8, 8, 0), 7200},
            {"spring gap", berlin, QDate(2024, 3, 31), QTime(2, 30), utc(2024, 3, 31, 1, 30), 7200},
            {"spring gap, its first minute", berlin, QDate(2024, 3, 31), QTime(2, 0), utc(2024, 3, 31, 1, 0), 7200},
            {"after the spring gap", berlin, QDate(2024, 3, 31), QTime(3, 0), utc(2024, 3, 31, 1, 0), 7200},
            {"repeated hour", berlin, QDate(2024, 10, 27), QTime(2, 30), utc(2024, 10, 27, 0, 30), 7200},
            {"repeated hour, its first minute", berlin, QDate(2024, 10, 27), QTime(2, 0), utc(2024, 10, 27, 0, 0), 7200},
            {"after the repeated hour", berlin, QDate(2024, 10, 27), QTime(3, 0), utc(2024, 10, 27, 2, 0), 3600},
            // Beyond the zone's table of changes, where its rule gives them.
            {"spring gap, years ahead", berlin, QDate(2040, 3, 25), QTime(2, 30), utc(2040, 3, 25, 1, 30), 7200},
            {"repeated hour, years ahead", berlin, QDate(2040, 10, 28), QTime(2, 30), utc(2040, 10, 28, 0, 30), 7200},
            {"spring gap, west", newYork, QDate(2024, 3, 10), QTime(2, 30), utc(2024, 3, 10, 7, 30), -4 * 3600},
            {"repeated hour, west", newYork, QDate(2024, 11, 3), QTime(1, 30), utc(2024, 11, 3, 5, 30), -4 * 3600},
            // A zone that changes by half an hour.
            {"half-hour gap", lordHowe, QDate(2024, 10, 6), QTime(2, 15), utc(2024, 10, 5, 15, 45), 11 * 3600},
            {"half-hour repeat", lordHowe, QDate(2024, 4, 7), QTime(1, 45), utc(2024, 4, 6, 14, 45), 11 * 3600},
            // Chile puts its clocks forward at midnight.
            {"gap at midnight", QTimeZone("America/Santiago"), QDate(2024, 9, 8), QTime(0, 30), utc(2024, 9, 8, 4, 30),
             -3 * 3600},
            // Samoa skipped 30 December 2011 as it crossed the date line.
            {"a day skipped", QTimeZone("Pacific/Apia"), QDate(2011, 12, 30), QTime(12, 0), utc(2011, 12, 30, 22, 0),
             14 * 3600},
            {"fixed offset", QTimeZone(5 * 3600 + 1800), QDate(2024, 3, 31), QTime(2, 30), utc(2024, 3, 30, 21, 0),
             5 * 3600 + 1800},
            {"UTC", QTimeZone::utc(), QDate(2024, 3, 31), QTime(2, 30), utc(2024, 3, 31, 2, 30), 0},
            {"no zone", QTimeZone(), QDate(2024, 5, 8), QTime(10, 0), QDateTime(), 0},
            {"no date", berlin, QDate(), QTime(10, 0), QDateTime(), 0},
            {"no time", berlin, QDate(2024, 5, 8), QTime(), QDateTime(), 0},
        };
        // Each of the 20 cases runs under each of the 4 machine zones, giving 80 rows named
        // "<case>, TZ=<zone>". With TZ=Europe/Berlin, Berlin's cases also fall on the machine's
        // own changes.
        for (const char *machine : machineZones) {
            for (const Case &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, machine)
                    << QByteArray(machine) << c.zone << c.date << c.time << c.instant << c.offset;
            }
        }
    }
    void wallClockTimes()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QTimeZone, zone);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, instant);
        QFETCH(int, offset);
        // Kept for the whole row, so the reading below runs under that row's machine zone.
        const VantrelTest::ScopedTimeZone machine(machineZone);

        // Expected invalid when the zone, the date or the time is missing.
        const QDateTime read = Almanor::wallClockTime(date, time, zone);
        QCOMPARE(read.isValid(), instant.isValid());
        if (instant.isValid()) {
            QCOMPARE(read.toUTC(), instant);
            // The result is held in the zone that was passed, even for UTC and for a fixed offset,
            // and is never turned into another kind of time.
            QCOMPARE(read.timeSpec(), Qt::TimeZone);
            QCOMPARE(read.timeZone(), zone);
            QCOMPARE(read.offsetFromUtc(), offset);
        }
    }

    // A time that names no zone is on the machine's clock, by the same rule: valid in the
    // machine's own gap, the first of its repeated hour.
    void localWallClockTimes_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("instant");
        // Under Berlin the machine's own gap and repeated hour follow the same rule: 02:30 becomes
        // 01:30 UTC, and the repeated 02:30 is its first run, 00:30 UTC.
        QTest::newRow("Berlin's gap, TZ=Europe/Berlin") << QByteArray("Europe/Berlin") << QDate(2024, 3, 31) << QTime(2, 30)
                                                        << utc(2024, 3, 31, 1, 30);
        QTest::newRow("Berlin's repeated hour, TZ=Europe/Berlin")
            << QByteArray("Europe/Berlin") << QDate(2024, 10, 27) << QTime(2, 30) << utc(2024, 10, 27, 0, 30);
        // On other machines Berlin's gap is an ordinary time. Under UTC 02:30 stays 02:30, under
        // Tokyo's +9 it is 17:30 the day before, and under Los Angeles' -7 on 31 March it is
        // 09:30.
        QTest::newRow("Berlin's gap, TZ=UTC") << QByteArray("UTC") << QDate(2024, 3, 31) << QTime(2, 30)
                                              << utc(2024, 3, 31, 2, 30);
        QTest::newRow("Berlin's gap, TZ=Asia/Tokyo") << QByteArray("Asia/Tokyo") << QDate(2024, 3, 31) << QTime(2, 30)
                                                     << utc(2024, 3, 30, 17, 30);
        QTest::newRow("Berlin's gap, TZ=America/Los_Angeles")
            << QByteArray("America/Los_Angeles") << QDate(2024, 3, 31) << QTime(2, 30) << utc(2024, 3, 31, 9, 30);
        // Los Angeles' own gap on 10 March: 02:30 is read at the offset before it, -8, giving
        // 10:30 UTC.
        QTest::newRow("the west's gap, TZ=America/Los_Angeles")
            << QByteArray("America/Los_Angeles") << QDate(2024, 3, 10) << QTime(2, 30) << utc(2024, 3, 10, 10, 30);
    }
    void localWallClockTimes()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, instant);
        const VantrelTest::ScopedTimeZone machine(machineZone);

        // Held as LocalTime rather than converted to a zone.
        const QDateTime read = Almanor::localWallClockTime(date, time);
        QVERIFY(read.isValid());
        QCOMPARE(read.timeSpec(), Qt::LocalTime);
        QCOMPARE(read.toUTC(), instant);
        // A floating value of a date list is read so too.
        const QList<QDateTime> values = Almanor::ICalFormat().dateTimesFromString(
            u"EXDATE:"_s + QDateTime(date, time, Qt::UTC).toString(u"yyyyMMdd'T'HHmmss"_s));
        // The value text came from a UTC QDateTime only to get the digits: UTC has no gap, so
        // 02:30 prints as T023000 whatever the machine zone. Without Z or TZID the reader treats
        // the value as floating.
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().timeSpec(), Qt::LocalTime);
        QCOMPARE(values.first().toUTC(), instant);
    }

    void categoriesAndAlarms()
    {
        Almanor::Event event;
        QVERIFY(event.categories().isEmpty());
        // Split on commas, each part trimmed and empty parts dropped: " work ,, home," gives work
        // and home. categoriesStr joins them back with a bare comma.
        event.setCategories(u" work ,, home,"_s);
        QCOMPARE(event.categories(), (QStringList{u"work"_s, u"home"_s}));
        QCOMPARE(event.categoriesStr(), u"work,home"_s);
        // An empty string clears the list.
        event.setCategories(QString());
        QVERIFY(event.categories().isEmpty());

        // The later of a fixed time and an offset decides when the alarm goes off.
        Almanor::Alarm alarm(&event);
        // A new alarm has type Invalid and is disabled until it is set up.
        QCOMPARE(alarm.type(), Almanor::Alarm::Invalid);
        QVERIFY(!alarm.enabled());
        const QDateTime at(QDate(2024, 5, 8), QTime(9, 0), Qt::UTC);
        alarm.setTime(at);
        QVERIFY(!alarm.hasStartOffset());
        QCOMPARE(alarm.time(), at);
        // Setting an offset clears the fixed time, as the next check shows.
        alarm.setStartOffset(Almanor::Duration(-600, Almanor::Duration::Seconds));
        QVERIFY(alarm.hasStartOffset());
        QVERIFY(!alarm.time().isValid());
        // Setting the time again resets the offset to a default Duration.
        alarm.setTime(at);
        QCOMPARE(alarm.startOffset(), Almanor::Duration());
        // Two days are 2 × 86400 = 172800 seconds.
        QCOMPARE(Almanor::Duration(2, Almanor::Duration::Days).asSeconds(), 172800);
        // Equality tells units apart: one day does not equal 86400 seconds, even though the two
        // are the same length.
        QVERIFY(Almanor::Duration(1, Almanor::Duration::Days) != Almanor::Duration(86400, Almanor::Duration::Seconds));
    }

    void recurrenceOwnsItsRules()
    {
        Almanor::Recurrence recurrence;
        QVERIFY(!recurrence.recurs());
        // Handed to the recurrence with new; this test never deletes it.
        auto *rule = new Almanor::RecurrenceRule;
        recurrence.addRRule(rule);
        recurrence.addRRule(rule);  // held already: not taken twice
        recurrence.addExRule(rule); // nor as an exclusion as well
        // A null rule is ignored.
        recurrence.addRRule(nullptr);
        // After all four calls the rule is held once, as a normal rule.
        QCOMPARE(recurrence.rRules(), QList<Almanor::RecurrenceRule *>{rule});
        QVERIFY(recurrence.exRules().isEmpty());
        QVERIFY(!rule->isExclusion());
        QVERIFY(recurrence.recurs());
        // setExDates replaces the list instead of adding to it.
        recurrence.setExDates({QDate(2024, 1, 1), QDate(2024, 1, 2)});
        recurrence.setExDates({QDate(2024, 2, 1)});
        QCOMPARE(recurrence.exDates(), QList<QDate>{QDate(2024, 2, 1)});
        // The copy makes its own rule objects, so the pointers differ while the two still compare
        // equal.
        const Almanor::Recurrence copy(recurrence);
        QVERIFY(copy == recurrence);
        QVERIFY(copy.rRules().first() != rule);
        // clear drops rules and dates alike; the copy made before stays as it was.
        recurrence.clear();
        QVERIFY(!recurrence.recurs());
        QVERIFY(recurrence.exDates().isEmpty());
        QVERIFY(recurrence == Almanor::Recurrence());
        QVERIFY(copy != recurrence);
        // Setting an empty list on a cleared recurrence keeps it equal to a default one, so an
        // empty list counts the same as none.
        recurrence.setExDates({});
        QVERIFY(recurrence == Almanor::Recurrence());
    }

    void ruleTextRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exclusion");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("periodType");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDateTime>("until");

        // When a part is absent, interval is 1 and count is 0.
        QTest::newRow("weekly count") << u"FREQ=WEEKLY;COUNT=10;BYDAY=WE"_s << false << true
                                      << u"RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=WE"_s
                                      << int(Almanor::RecurrenceRule::rWeekly) << 1 << 10 << QDateTime();
        // Parts are written in a fixed order, FREQ, INTERVAL, BYDAY, whatever order they came in.
        QTest::newRow("parts in any order") << u"BYDAY=MO,FR;INTERVAL=2;FREQ=WEEKLY"_s << false << true
                                            << u"RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR"_s
                                            << int(Almanor::RecurrenceRule::rWeekly) << 2 << 0 << QDateTime();
        QTest::newRow("until UTC") << u"FREQ=DAILY;UNTIL=20240601T000000Z"_s << false << true
                                   << u"RRULE:FREQ=DAILY;UNTIL=20240601T000000Z"_s
                                   << int(Almanor::RecurrenceRule::rDaily) << 1 << 0
                                   << QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC);
        // A date-only UNTIL becomes the start of that day in local time.
        QTest::newRow("until date") << u"FREQ=YEARLY;UNTIL=20300101"_s << false << true
                                    << u"RRULE:FREQ=YEARLY;UNTIL=20300101"_s
                                    << int(Almanor::RecurrenceRule::rYearly) << 1 << 0
                                    << QDate(2030, 1, 1).startOfDay();
        // The stored raw text keeps its "RRULE:" prefix, while the written line starts with
        // EXRULE.
        QTest::newRow("exclusion") << u"FREQ=MONTHLY;BYMONTHDAY=1"_s << true << true
                                   << u"EXRULE:FREQ=MONTHLY;BYMONTHDAY=1"_s
                                   << int(Almanor::RecurrenceRule::rMonthly) << 1 << 0 << QDateTime();
        // Longer than an iCalendar line may be: still one line.
        QTest::newRow("long")
            << u"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,2,3,-1,-2;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12"_s << false
            << true
            << u"RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;BYSETPOS=1,2,3,-1,-2"_s
            << int(Almanor::RecurrenceRule::rMonthly) << 1 << 0 << QDateTime();
        // Not understood: given back as it came rather than lost.
        QTest::newRow("unknown part") << u"FREQ=WEEKLY;X-NAME=1"_s << false << false << u"RRULE:FREQ=WEEKLY;X-NAME=1"_s
                                      << int(Almanor::RecurrenceRule::rNone) << 1 << 0 << QDateTime();
        // Not understood, so it is written back raw, with the prefix taken from the exclusion
        // flag.
        QTest::newRow("unknown exclusion") << u"NONSENSE"_s << true << false << u"EXRULE:NONSENSE"_s
                                           << int(Almanor::RecurrenceRule::rNone) << 1 << 0 << QDateTime();
        // Empty text writes an empty string, so the read-back step is skipped.
        QTest::newRow("empty") << QString() << false << false << QString()
                               << int(Almanor::RecurrenceRule::rNone) << 1 << 0 << QDateTime();
    }

    void ruleTextRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, exclusion);
        QFETCH(bool, valid);
        QFETCH(QString, line);

        Almanor::Recurrence recurrence;
        auto *rule = new Almanor::RecurrenceRule;
        Almanor::ICalFormat format;
        // fromString returns whether the text parsed.
        QCOMPARE(format.fromString(rule, text), valid);
        // The raw text is always stored behind "RRULE:", even for exclusion rows, as the rrule()
        // check below shows.
        rule->setRRule(u"RRULE:"_s + text);
        // Adding the rule to the recurrence is what sets its exclusion flag, which is checked
        // next.
        exclusion ? recurrence.addExRule(rule) : recurrence.addRRule(rule);
        QCOMPARE(rule->isExclusion(), exclusion);
        QCOMPARE(rule->isValid(), valid);
        QCOMPARE(rule->rrule(), u"RRULE:"_s + text);
        QFETCH(int, periodType);
        QFETCH(int, interval);
        QFETCH(int, count);
        QFETCH(QDateTime, until);
        QCOMPARE(int(rule->periodType()), periodType);
        QCOMPARE(rule->interval(), interval);
        QCOMPARE(rule->count(), count);
        QCOMPARE(rule->until(), until);

        // A valid rule is written from its parsed fields in the fixed order. Otherwise the raw
        // text is written behind EXRULE or RRULE according to the flag.
        const QString written = format.toString(rule);
        QCOMPARE(written, line);
        // One line even when it is longer than an iCalendar line may be.
        QVERIFY(!written.contains(u'\r') && !written.contains(u'\n'));

        // What was written reads back as the same rule.
        if (!written.isEmpty()) {
            Almanor::RecurrenceRule again;
            // The value after the first colon is parsed again and must give the same validity.
            QCOMPARE(format.fromString(&again, written.mid(written.indexOf(u':') + 1)), valid);
            // Given the same raw text, since rule equality compares the text too.
            again.setRRule(rule->rrule());
            Almanor::Recurrence other;
            // The copy is put into a recurrence so that addExRule sets its exclusion flag the way
            // the original's was set, and only then compared.
            auto *copy = new Almanor::RecurrenceRule(again);
            exclusion ? other.addExRule(copy) : other.addRRule(copy);
            QVERIFY(*copy == *rule);
        }
    }

    void dateLists_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QList<QDateTime>>("dateTimes");

        // Values with no zone are read as local time on the machine's clock.
        const QDateTime local(QDate(2024, 5, 8), QTime(10, 0));
        QTest::newRow("basic date-time") << u"EXDATE:20240508T100000"_s << QList<QDateTime>{local};
        // A TZID applies to every value in the list.
        QTest::newRow("with zone") << u"EXDATE;TZID=America/New_York:20240508T100000,20240509T230000"_s
                                   << QList<QDateTime>{
                                          QDateTime(QDate(2024, 5, 8), QTime(10, 0), QTimeZone("America/New_York")),
                                          QDateTime(QDate(2024, 5, 9), QTime(23, 0), QTimeZone("America/New_York"))};
        // A quoted TZID is accepted.
        QTest::newRow("quoted zone") << u"RDATE;TZID=\"America/New_York\":20240508T100000"_s
                                     << QList<QDateTime>{QDateTime(QDate(2024, 5, 8), QTime(10, 0),
                                                                   QTimeZone("America/New_York"))};
        QTest::newRow("UTC") << u"EXDATE:20240508T233000Z"_s
                             << QList<QDateTime>{QDateTime(QDate(2024, 5, 8), QTime(23, 30), Qt::UTC)};
        // DATE values become the start of each day in local time.
        QTest::newRow("dates") << u"EXDATE;VALUE=DATE:20240508,20240510"_s
                               << QList<QDateTime>{QDate(2024, 5, 8).startOfDay(), QDate(2024, 5, 10).startOfDay()};
        // For a period only its start is kept, whether the period ends with a time or a duration.
        QTest::newRow("periods") << u"RDATE;VALUE=PERIOD:20240508T100000Z/20240508T120000Z,20240509T100000Z/PT2H"_s
                                 << QList<QDateTime>{QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC),
                                                     QDateTime(QDate(2024, 5, 9), QTime(10, 0), Qt::UTC)};
        // The extended form with dashes and colons is accepted as well.
        QTest::newRow("extended form") << u"EXDATE:2024-05-08T10:00:00Z"_s
                                       << QList<QDateTime>{QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC)};
        // Only the value part, with no name or colon. Each value is read in its own form, so a
        // date can sit among date-times.
        QTest::newRow("value part alone") << u"20240508T100000,20240510"_s
                                          << QList<QDateTime>{local, QDate(2024, 5, 10).startOfDay()};
        // A TZID naming no known zone falls back to local wall-clock time.
        QTest::newRow("unknown zone: wall clock") << u"EXDATE;TZID=W. Europe Standard Time:20240508T100000"_s
                                                  << QList<QDateTime>{local};
        // Qt would take any word for a zone of its own making.
        QTest::newRow("a word: wall clock") << u"EXDATE;TZID=Zagreb:20240508T100000"_s << QList<QDateTime>{local};
        // The older name stays as the zone's own id and is not swapped for another.
        QTest::newRow("older zone name") << u"EXDATE;TZID=Asia/Calcutta:20240508T100000"_s
                                         << QList<QDateTime>{
                                                QDateTime(QDate(2024, 5, 8), QTime(10, 0), QTimeZone("Asia/Calcutta"))};
        // Names the tz database keeps as links are zones of that name.
        for (const char *name : {"US/Pacific", "US/Eastern", "GB"}) {
            // Two dates, in May and December, so both sides of each zone's change are read.
            QTest::addRow("linked zone %s", name)
                << u"EXDATE;TZID=%1:20240508T100000,20241215T100000"_s.arg(QLatin1StringView(name))
                << QList<QDateTime>{QDateTime(QDate(2024, 5, 8), QTime(10, 0), QTimeZone(name)),
                                    QDateTime(QDate(2024, 12, 15), QTime(10, 0), QTimeZone(name))};
        }
        // Qt would read a directory of the zone files as a rule of its own making.
        QTest::newRow("zone directory: wall clock") << u"EXDATE;TZID=Europe:20240508T100000"_s
                                                    << QList<QDateTime>{local};
        // Every value here is invalid: letters, an empty item, month 13, and hour 25. Each one is
        // dropped, which leaves an empty list.
        QTest::newRow("no dates") << u"EXDATE;VALUE=DATE:2024xx08,,20241340,20240508T250000"_s << QList<QDateTime>{};
        // 30 February, minute 60, second 60, and 29 February 2023 (not a leap year) are each
        // dropped.
        QTest::newRow("impossible days and times")
            << u"EXDATE:20240230T100000,20240508T106000,20240508T100060,20230229"_s << QList<QDateTime>{};
        // 2024 is a leap year, so 29 February is valid both timed and as a date.
        QTest::newRow("leap day") << u"EXDATE:20240229T100000Z,20240229"_s
                                  << QList<QDateTime>{QDateTime(QDate(2024, 2, 29), QTime(10, 0), Qt::UTC),
                                                      QDate(2024, 2, 29).startOfDay()};
        // With no colon there is no value to read.
        QTest::newRow("parameters only") << u"EXDATE;VALUE=DATE"_s << QList<QDateTime>{};
        QTest::newRow("empty") << QString() << QList<QDateTime>{};
    }

    void dateLists()
    {
        QFETCH(QString, property);
        QFETCH(QList<QDateTime>, dateTimes);
        Almanor::ICalFormat format;
        const QList<QDateTime> read = format.dateTimesFromString(property);
        // QDateTime's == compares instants, so the loop also compares kind of time, time of day
        // and zone id, which equal instants in different zones would otherwise pass.
        QCOMPARE(read, dateTimes);
        for (qsizetype i = 0; i < read.size(); ++i) {
            QCOMPARE(read.at(i).timeSpec(), dateTimes.at(i).timeSpec());
            QCOMPARE(read.at(i).time(), dateTimes.at(i).time());
            QCOMPARE(read.at(i).timeZone().id(), dateTimes.at(i).timeZone().id());
        }
        QList<QDate> dates;
        for (const QDateTime &dateTime : std::as_const(dateTimes)) {
            dates.append(dateTime.date());
        }
        // datesFromString must give the date parts of the same values, in the same order.
        QCOMPARE(format.datesFromString(property), dates);
    }

    // The values of a date list on a wall clock (their TZID's, else the item's zone given for
    // them) are read by the one rule, on every machine: none is lost in a gap or moved to the
    // second run of a repeated hour.
    void dateListsOnTheWallClock_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QString>("property");
        // The zone for values with no TZID or with an unknown TZID. It is left default where each
        // value carries a known TZID.
        QTest::addColumn<QTimeZone>("floatingZone");
        QTest::addColumn<QDateTime>("instant"); // of the only value
        QTest::addColumn<QByteArray>("zone");   // of the value; empty for UTC

        struct Case {
            const char *name;
            const char *property;
            QTimeZone floatingZone;
            QDateTime instant;
            QByteArray zone;
        };
        // Worked cases: floating 15 January 10:00 in Berlin (+1) is 09:00 UTC. New York's own TZID
        // wins over the item's zone, and 10:00 at -5 is 15:00 UTC. The gap's 02:30 is 01:30 UTC,
        // and the repeated 02:30 is its first run, 00:30 UTC. A Z value stays in UTC.
        const Case cases[] = {
            {"gap", "EXDATE;TZID=Europe/Berlin:20240331T023000", {}, utc(2024, 3, 31, 1, 30), "Europe/Berlin"},
            {"gap, extended form", "RDATE;TZID=Europe/Berlin:2024-03-31T02:30:00", {}, utc(2024, 3, 31, 1, 30), "Europe/Berlin"},
            {"repeated hour", "RDATE;TZID=Europe/Berlin:20241027T023000", {}, utc(2024, 10, 27, 0, 30), "Europe/Berlin"},
            {"floating, the item's zone", "EXDATE:20240115T100000", berlin, utc(2024, 1, 15, 9, 0), "Europe/Berlin"},
            {"floating in the item's gap", "EXDATE:20240331T023000", berlin, utc(2024, 3, 31, 1, 30), "Europe/Berlin"},
            {"floating, extended form", "RDATE:2024-01-15T10:00:00", berlin, utc(2024, 1, 15, 9, 0), "Europe/Berlin"},
            {"unknown zone, the item's", "EXDATE;TZID=Mars/Olympus:20240115T100000", berlin, utc(2024, 1, 15, 9, 0),
             "Europe/Berlin"},
            {"own zone before the item's", "EXDATE;TZID=America/New_York:20240115T100000", berlin,
             utc(2024, 1, 15, 15, 0), "America/New_York"},
            {"UTC, whatever the item's zone", "EXDATE:20240115T100000Z", berlin, utc(2024, 1, 15, 10, 0), ""},
        };
        // 9 cases × 4 machine zones give 36 rows.
        for (const char *machine : machineZones) {
            for (const Case &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, machine) << QByteArray(machine) << QString::fromLatin1(c.property)
                                                            << c.floatingZone << c.instant << c.zone;
            }
        }
    }
    void dateListsOnTheWallClock()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QString, property);
        QFETCH(QTimeZone, floatingZone);
        QFETCH(QDateTime, instant);
        QFETCH(QByteArray, zone);
        const VantrelTest::ScopedTimeZone machine(machineZone);

        // floatingZone is the item's zone, passed for values that name none of their own.
        const QList<QDateTime> values = Almanor::ICalFormat().dateTimesFromString(property, floatingZone);
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().toUTC(), instant);
        // An empty zone column expects a UTC value; otherwise a zone value with that id.
        QCOMPARE(values.first().timeSpec(), zone.isEmpty() ? Qt::UTC : Qt::TimeZone);
        if (!zone.isEmpty()) {
            QCOMPARE(values.first().timeZone().id(), zone);
        }
    }

    void readingInTwoThreads()
    {
        // A program may read events in threads of its own. Two threads, started together, give
        // their events properties of more names than one would keep and read date lists in more
        // zones than a small cache would hold; each value comes out as it went in.
        const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        QStringList properties;
        QList<QDateTime> expected;
        // Steps by 3 through the ids to collect up to 150 spread over the whole list. The expected
        // values are built here, before the threads start, and the threads only read them.
        for (qsizetype i = 0; i < ids.size() && properties.size() < 150; i += 3) {
            properties.append(u"EXDATE;TZID=\"%1\":20240508T100000"_s.arg(QString::fromLatin1(ids.at(i))));
            expected.append(QDateTime(QDate(2024, 5, 8), QTime(10, 0), QTimeZone(ids.at(i))));
        }
        // Starts at 2. Each thread counts itself down and then spins until the other has too, so
        // their work overlaps instead of one running after the other.
        std::atomic<int> waiting = 2;
        // Atomic because both threads increment it.
        std::atomic<int> wrong = 0;
        const auto read = [&](int thread) {
            --waiting;
            while (waiting.load() > 0) {
            }
            for (int round = 0; round < 20; ++round) {
                Almanor::Event event;
                for (int app = 0; app < 50; ++app) {
                    // Names such as APP1-0 to APP1-49 differ between the two threads. That makes
                    // 50 properties per event, in each of 20 rounds.
                    const QByteArray name = "APP" + QByteArray::number(thread) + '-' + QByteArray::number(app);
                    event.setCustomProperty(name, "Key", QString::number(app));
                    if (event.customProperty(name, "Key") != QString::number(app)) {
                        ++wrong;
                    }
                }
                Almanor::ICalFormat format;
                for (qsizetype i = 0; i < properties.size(); ++i) {
                    const QList<QDateTime> values = format.dateTimesFromString(properties.at(i));
                    // != on QDateTime compares the instant only, so the zone is compared on its
                    // own.
                    if (values.size() != 1 || values.first() != expected.at(i)
                        || values.first().timeZone() != expected.at(i).timeZone()) {
                        ++wrong;
                    }
                }
            }
        };
        std::thread first(read, 1);
        std::thread second(read, 2);
        // Both threads are joined before the count is read.
        first.join();
        second.join();
        QCOMPARE(wrong.load(), 0);
    }

    void zoneNameOpensNoFile_data()
    {
        QTest::addColumn<QString>("prefix");
        // From the zone directory, "../" climbs to the root whatever its depth.
        QTest::newRow("climbing") << QString(u"../"_s).repeated(24);
        // A leading quote; its closing quote is added in the test once the path is known.
        QTest::newRow("climbing, quoted") << u"\""_s + QString(u"../"_s).repeated(24);
        // "/" put before the path, whose own leading slash is removed in the test, makes it
        // absolute again.
        QTest::newRow("absolute") << u"/"_s;
    }

    void zoneNameOpensNoFile()
    {
        // A TZID that reaches a FIFO would block the reader for good if it were opened. The
        // reading runs in a child process, so that a reader that blocks fails the test instead
        // of hanging it.
        QFETCH(QString, prefix);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // An absolute path inside the temporary directory.
        const QByteArray fifo = QFile::encodeName(dir.filePath(u"zone"_s));
        // Owner read and write; mkfifo returns 0 on success.
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        // mid(1) drops the leading '/'. With "/" this gives back the absolute path, and with
        // twenty-four "../" it climbs from the zone directory to the root and then down to the
        // FIFO.
        QString tzid = prefix + QFile::decodeName(fifo.mid(1));
        if (tzid.startsWith(u'"')) {
            tzid += u'"';
        }
        const QString property = u"EXDATE;TZID=%1:20240508T100000"_s.arg(tzid);

        // The child does the reading. _exit skips exit handlers and destructors, so the child
        // neither runs QTest's teardown nor removes the temporary directory the parent still owns.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const QList<QDateTime> values = Almanor::ICalFormat().dateTimesFromString(property);
            // An unknown zone: the wall-clock time in local time.
            const bool ok = values.size() == 1 && values.first().timeSpec() == Qt::LocalTime
                && values.first() == QDateTime(QDate(2024, 5, 8), QTime(10, 0));
            _exit(ok ? 0 : 1);
        }
        // An empty result means the child did not end within the limit, which is taken to mean it
        // blocked on the FIFO.
        const std::optional<int> exitCode = VantrelTest::waitForChild(child, 10000);
        QVERIFY2(exitCode.has_value(), "reading the TZID opened the FIFO and blocked");
        // Exit code 0 means every check in the child held.
        QCOMPARE(*exitCode, 0);
    }

    void zoneFileThatIsNoFileIsNotOpened()
    {
        // A well-formed name is taken only for a zone file: a FIFO of that name in the zone
        // directory is not one, and opening it would block the reader for good. The reading runs
        // in a child process, so that a reader that blocks fails the test instead of hanging it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // "Lab/Pipe" has the area/location shape of a real zone name.
        QVERIFY(QDir(dir.path()).mkdir(u"Lab"_s));
        const QByteArray fifo = QFile::encodeName(dir.filePath(u"Lab/Pipe"_s));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Points the zone directory at the temporary directory for the child only, so the
            // parent's environment stays unchanged.
            qputenv("TZDIR", QFile::encodeName(dir.path()));
            const QList<QDateTime> values =
                Almanor::ICalFormat().dateTimesFromString(u"EXDATE;TZID=Lab/Pipe:20240508T100000"_s);
            // Read as local time, which shows the FIFO was not taken for a zone.
            const bool ok = values.size() == 1 && values.first().timeSpec() == Qt::LocalTime;
            _exit(ok ? 0 : 1);
        }
        const std::optional<int> exitCode = VantrelTest::waitForChild(child, 10000);
        QVERIFY2(exitCode.has_value(), "reading the TZID opened the FIFO and blocked");
        QCOMPARE(*exitCode, 0);
    }

    void linkedZoneInICalendarText()
    {
        // Written with the name it was read with, and read back as the same times.
        const QList<QDateTime> read =
            Almanor::ICalFormat().dateTimesFromString(u"EXDATE;TZID=US/Pacific:20240310T100000"_s);
        // 10 March 2024 10:00 falls after that morning's gap, so the value is in summer time.
        QCOMPARE(read.size(), 1);
        auto event = QSharedPointer<Almanor::Event>::create();
        event->setUid(u"u1"_s);
        event->setDtStart(read.first());
        event->setDtEnd(read.first().addSecs(3600));
        const QString text = Almanor::ICalFormat().toICalString(event);
        // The TZID is written as the name it was read with, not another name for the same zone.
        QVERIFY2(text.contains(u"DTSTART;TZID=US/Pacific:20240310T100000"_s), qPrintable(text));
        const Component calendar = parse(text);
        QVERIFY(calendar);
        QVERIFY(!hasParseErrors(calendar.get()));
        icalcomponent *vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QVERIFY(vevent);
        const icaltimetype start = icalcomponent_get_dtstart(vevent);
        // The instant libical computes from the written start, using the zone it attached, must be
        // the instant that was read.
        QCOMPARE(qint64(icaltime_as_timet_with_zone(start, start.zone)), read.first().toSecsSinceEpoch());
    }

    void iCalendarTextReadsBack()
    {
        auto event = richEvent();
        // A newline, a comma and a colon, which the writer must escape and libical must unescape.
        event->setCustomProperty("LIBVANTREL", "Note", u"two\nlines, with: colon"_s);
        const QString text = Almanor::ICalFormat().toICalString(event);
        // Lines end in CRLF.
        QVERIFY(text.startsWith(u"BEGIN:VCALENDAR\r\n"_s));

        const Component calendar = parse(text);
        QVERIFY(calendar);
        QCOMPARE(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
        QVERIFY(!hasParseErrors(calendar.get()));
        QCOMPARE(QByteArray(icalproperty_get_version(
                     icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY))),
                 "2.0");
        icalcomponent *vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QVERIFY(vevent);

        // libical unfolds the long description and undoes the escaping, so the multi-byte
        // characters near the fold and the summary's punctuation come back equal.
        QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(vevent)), event->uid());
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(vevent)), event->summary());
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(vevent)), event->description());
        QCOMPARE(QString::fromUtf8(icalcomponent_get_location(vevent)), event->location());
        QCOMPARE(icalcomponent_get_status(vevent), ICAL_STATUS_CONFIRMED);
        QCOMPARE(icalproperty_get_transp(icalcomponent_get_first_property(vevent, ICAL_TRANSP_PROPERTY)),
                 ICAL_TRANSP_TRANSPARENT);
        // One CATEGORIES property per category.
        QCOMPARE(countProperties(vevent, ICAL_CATEGORIES_PROPERTY), 2);

        // The start is Berlin wall-clock time with a zone description libical resolves.
        icalproperty *dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
        icalparameter *tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER);
        QVERIFY(tzid);
        QCOMPARE(QByteArray(icalparameter_get_tzid(tzid)), "Europe/Berlin");
        // The calendar carries a VTIMEZONE for Berlin.
        QVERIFY(icalcomponent_get_timezone(calendar.get(), "Europe/Berlin"));
        icaltimetype start = icalproperty_get_dtstart(dtstart);
        // The zone is attached explicitly before the instant is computed.
        start.zone = icalcomponent_get_timezone(calendar.get(), "Europe/Berlin");
        QCOMPARE(qint64(icaltime_as_timet_with_zone(start, start.zone)), event->dtStart().toSecsSinceEpoch());
        const icaltimetype end = icalcomponent_get_dtend(vevent);
        // The end stays 11:00 on the Berlin wall clock.
        QCOMPARE(end.hour, 11);

        // Repetition: one rule, one exclusion rule (never a second RRULE), the dates.
        QCOMPARE(countProperties(vevent, ICAL_RRULE_PROPERTY), 1);
        QCOMPARE(countProperties(vevent, ICAL_EXRULE_PROPERTY), 1);
        const icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY));
        QCOMPARE(rule.freq, ICAL_WEEKLY_RECURRENCE);
        QCOMPARE(rule.count, 10);
        const icalrecurrencetype exclusion =
            icalproperty_get_exrule(icalcomponent_get_first_property(vevent, ICAL_EXRULE_PROPERTY));
        QCOMPARE(exclusion.freq, ICAL_MONTHLY_RECURRENCE);
        // The first EXDATE, the date-only one. The get_next below continues libical's iterator
        // from here, so no other walk of vevent's properties may come between the two.
        const icaltimetype exdate =
            icalproperty_get_exdate(icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY));
        QVERIFY(exdate.is_date);
        QCOMPARE(exdate.day, 15);
        // The timed exception and extra occurrence keep their time, as the same instant in UTC.
        const icaltimetype exTime = icalproperty_get_exdate(
            icalcomponent_get_next_property(vevent, ICAL_EXDATE_PROPERTY));
        QVERIFY(!exTime.is_date);
        QCOMPARE(countProperties(vevent, ICAL_EXDATE_PROPERTY), 2);
        // The timed exception is written in UTC and read as a UTC instant.
        QCOMPARE(qint64(icaltime_as_timet_with_zone(exTime, icaltimezone_get_utc_timezone())),
                 event->recurrence()->exDateTimes().first().toSecsSinceEpoch());
        // One date-only and one timed RDATE.
        QCOMPARE(countProperties(vevent, ICAL_RDATE_PROPERTY), 2);

        // People.
        QCOMPARE(countProperties(vevent, ICAL_ATTENDEE_PROPERTY), 2);
        icalproperty *ann = icalcomponent_get_first_property(vevent, ICAL_ATTENDEE_PROPERTY);
        // The address is written as a mailto: URI.
        QCOMPARE(QByteArray(icalproperty_get_attendee(ann)), "mailto:ann@example.com");
        QCOMPARE(QByteArray(icalparameter_get_cn(icalproperty_get_first_parameter(ann, ICAL_CN_PARAMETER))), "Ann");
        QCOMPARE(icalparameter_get_partstat(icalproperty_get_first_parameter(ann, ICAL_PARTSTAT_PARAMETER)),
                 ICAL_PARTSTAT_ACCEPTED);
        // Continues the ATTENDEE iterator left by the first call. Only parameter reads on ann came
        // in between, and they do not move it.
        icalproperty *bob = icalcomponent_get_next_property(vevent, ICAL_ATTENDEE_PROPERTY);
        QCOMPARE(icalparameter_get_role(icalproperty_get_first_parameter(bob, ICAL_ROLE_PARAMETER)),
                 ICAL_ROLE_OPTPARTICIPANT);
        QCOMPARE(QByteArray(icalproperty_get_organizer(
                     icalcomponent_get_first_property(vevent, ICAL_ORGANIZER_PROPERTY))),
                 "mailto:ann@example.com");

        // Alarms, relative to the start.
        QCOMPARE(icalcomponent_count_components(vevent, ICAL_VALARM_COMPONENT), 2);
        icalcomponent *valarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
        QCOMPARE(icalproperty_get_action(icalcomponent_get_first_property(valarm, ICAL_ACTION_PROPERTY)),
                 ICAL_ACTION_DISPLAY);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY));
        // A relative trigger of -600 seconds.
        QCOMPARE(icaldurationtype_as_int(trigger.duration), -600);

        // Custom properties as X-properties, values escaped so they cannot end their line.
        QCOMPARE(QByteArray(icalproperty_get_x(xProperty(vevent, "X-LIBVANTREL-EventId"))), "evt-1");
        // Newline, comma and colon come back as they were set.
        QCOMPARE(QString::fromUtf8(icalproperty_get_x(xProperty(vevent, "X-LIBVANTREL-Note"))),
                 u"two\nlines, with: colon"_s);
        QCOMPARE(QString::fromUtf8(icalproperty_get_x(xProperty(vevent, "X-LIBVANTREL-EventHangoutLink"))),
                 u"https://meet.example.com/a?b=c;d"_s);
    }

    void iCalendarTextCarriesZoneProperty()
    {
        // The line a reader of the event's text looks for: one per line, split at "\n".
        auto event = QSharedPointer<Almanor::Event>::create();
        event->setDtStart(QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC));
        event->setCustomProperty(QByteArray(), "X-MICROSOFT-CDO-TZID", u"13"_s);
        // Splitting on '\n' leaves each line's trailing '\r', which trimmed() removes.
        const QStringList lines = Almanor::ICalFormat().toICalString(event).split(u'\n');
        QStringList found;
        for (const QString &line : lines) {
            if (line.startsWith(u"X-MICROSOFT-CDO-TZID"_s)) {
                found.append(line.trimmed());
            }
        }
        QCOMPARE(found, QStringList{u"X-MICROSOFT-CDO-TZID:13"_s});
        // The uid was never set, so no UID line is written.
        QVERIFY(!lines.join(u'\n').contains(u"UID:"_s)); // no identifier is made up
    }

    void iCalendarTextOfAllDayAndTodo()
    {
        auto event = QSharedPointer<Almanor::Event>::create();
        event->setAllDay(true);
        // Start and end on the same day.
        event->setDtStart(QDate(2024, 5, 1).startOfDay());
        event->setDtEnd(QDate(2024, 5, 1).startOfDay());
        Component calendar = parse(Almanor::ICalFormat().toICalString(event));
        QVERIFY(calendar && !hasParseErrors(calendar.get()));
        icalcomponent *vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        const icaltimetype start = icalcomponent_get_dtstart(vevent);
        const icaltimetype end = icalcomponent_get_dtend(vevent);
        QVERIFY(start.is_date && end.is_date);
        QCOMPARE(start.day, 1);
        QCOMPARE(end.day, 2); // iCalendar ends an all-day event on the following day

        // A day whose midnight its zone skips (Chile puts its clocks forward at midnight): Qt holds
        // its start as invalid, and the day is written all the same.
        const QDateTime skippedMidnight(QDate(2024, 9, 8), QTime(0, 0), QTimeZone("America/Santiago"));
        // Qt holds Santiago's skipped midnight as invalid.
        QVERIFY(!skippedMidnight.isValid());
        event->setDtStart(skippedMidnight);
        event->setDtEnd(skippedMidnight);
        // Reassigning the Component frees the previous tree.
        calendar = parse(Almanor::ICalFormat().toICalString(event));
        QVERIFY(calendar && !hasParseErrors(calendar.get()));
        vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QVERIFY(icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY));
        QVERIFY(icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY));
        // Written from the date itself: start on the 8th, end the following day.
        QCOMPARE(icalcomponent_get_dtstart(vevent).day, 8);
        QCOMPARE(icalcomponent_get_dtend(vevent).day, 9);

        auto todo = QSharedPointer<Almanor::Todo>::create();
        todo->setUid(u"task-1"_s);
        todo->setSummary(u"Buy milk"_s);
        todo->setStatus(Almanor::Incidence::StatusCompleted);
        // 01:00 at a fixed +01:00 offset is 00:00 UTC, hence the hour 0 checked below.
        todo->setDtDue(QDateTime(QDate(2024, 1, 1), QTime(1, 0), QTimeZone(3600)));
        todo->setCompleted(QDateTime(QDate(2024, 1, 2), QTime(8, 0), Qt::UTC));
        todo->setRelatedTo(u"task-0"_s, Almanor::Incidence::RelTypeParent);
        calendar = parse(Almanor::ICalFormat().toICalString(todo));
        QVERIFY(calendar && !hasParseErrors(calendar.get()));
        icalcomponent *vtodo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
        QVERIFY(vtodo);
        QCOMPARE(QByteArray(icalcomponent_get_uid(vtodo)), "task-1");
        QCOMPARE(icalcomponent_get_status(vtodo), ICAL_STATUS_COMPLETED);
        const icaltimetype due = icalcomponent_get_due(vtodo);
        QVERIFY(icaltime_is_utc(due)); // a fixed offset is no zone libical can describe: the instant in UTC
        QCOMPARE(due.hour, 0);
        icalproperty *related = icalcomponent_get_first_property(vtodo, ICAL_RELATEDTO_PROPERTY);
        // The relation is written as RELATED-TO with RELTYPE=PARENT.
        QCOMPARE(QByteArray(icalproperty_get_relatedto(related)), "task-0");
        QCOMPARE(icalparameter_get_reltype(icalproperty_get_first_parameter(related, ICAL_RELTYPE_PARAMETER)),
                 ICAL_RELTYPE_PARENT);

        // A null item gives an empty string.
        QCOMPARE(Almanor::ICalFormat().toICalString(nullptr), QString());
    }
};

// Provides main with a QCoreApplication and no GUI. The moc include compiles the meta-object for
// the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(AlmanorTest)
#include "tst_almanor.moc"
