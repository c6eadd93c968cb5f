// The zones of the calendar model's iCalendar text: every time the text holds, read back through
// libical with the text's own VTIMEZONEs, is the instant the item holds.
#include <vantrel/almanor/alarm.h>
#include <vantrel/almanor/event.h>
#include <vantrel/almanor/icalformat.h>
#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>
#include <vantrel/almanor/todo.h>
#include "scopedtimezone.h"

#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

struct IteratorDeleter {
    void operator()(icalrecur_iterator *iterator) const { icalrecur_iterator_free(iterator); }
};

// The machine zones every case runs under: UTC, one east, one west and Berlin.
const char *const machineZones[] = {"UTC", "Asia/Tokyo", "America/Los_Angeles", "Europe/Berlin"};

Component parse(const QString &text)
{
    return Component(icalparser_parse_string(text.toUtf8().constData()));
}

QString tzidOf(icalproperty *property)
{
    icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return tzid ? QString::fromUtf8(icalparameter_get_tzid(tzid)) : QString();
}

// The zone the text describes under @p tzid (never libical's own description of a zone so named).
icaltimezone *textZone(icalcomponent *calendar, const QString &tzid)
{
    return icalcomponent_get_timezone(calendar, tzid.toUtf8().constData());
}

// The instant of the time @p property holds as libical reads it, the time of a TZID read with the
// text's VTIMEZONE of that name. On a failure, @p why says what went wrong.
std::optional<qint64> instantOf(icalcomponent *calendar, icalproperty *property, QString *why)
{
    icaltimetype time = icalvalue_get_datetime(icalproperty_get_value(property));
    const QString tzid = tzidOf(property);
    if (tzid.isEmpty()) {
        if (!icaltime_is_utc(time)) {
            *why = u"a floating time"_s;
            return {};
        }
        return qint64(icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone()));
    }
    icaltimezone *zone = textZone(calendar, tzid);
    if (!zone) {
        *why = u"no VTIMEZONE for "_s + tzid;
        return {};
    }
    const qint64 instant = icaltime_as_timet_with_zone(time, zone);
    // A TZID's wall-clock time means its first run: a reader that goes by that gets the same
    // instant only when the zone showed that wall-clock time no earlier.
    time.zone = nullptr;
    for (int quarter = 1; quarter <= 12; ++quarter) {
        const icaltimetype earlier = icaltime_from_timet_with_zone(instant - quarter * 900, 0, zone);
        if (icaltime_compare(earlier, time) == 0) {
            *why = u"the wall-clock time also shows %1 minutes earlier"_s.arg(quarter * 15);
            return {};
        }
    }
    return instant;
}

// The property as a line of text, for the model's own reader.
QString lineOf(icalproperty *property)
{
    char *text = icalproperty_as_ical_string_r(property);
    const QString line = QString::fromUtf8(text);
    icalmemory_free_buffer(text);
    return line;
}

// The one time the model's reader reads from the date-time @p property holds, or an invalid one.
QDateTime readBack(icalproperty *property)
{
    const QList<QDateTime> read = Almanor::ICalFormat().dateTimesFromString(lineOf(property));
    return read.size() == 1 ? read.first() : QDateTime();
}

// The instants, up to three hours from @p instant, at which @p zone shows the wall-clock time it
// shows at @p instant, earliest first: two in a repeated hour.
QList<QDateTime> showings(const QDateTime &instant, const QTimeZone &zone)
{
    const QDateTime wall = instant.toTimeZone(zone);
    QList<QDateTime> found;
    for (int quarter = -12; quarter <= 12; ++quarter) {
        const QDateTime other = instant.addSecs(quarter * 900).toTimeZone(zone);
        if (other.date() == wall.date() && other.time() == wall.time()) {
            found.append(other);
        }
    }
    return found;
}

// The time iCalendar reads @p duration as from @p from: its weeks and days on the wall clock of
// @p from's zone, the rest exactly.
QDateTime shifted(const QDateTime &from, const icaldurationtype &duration)
{
    const int sign = duration.is_neg ? -1 : 1;
    return from.addDays(sign * (qint64(duration.weeks) * 7 + duration.days))
        .addSecs(sign * (qint64(duration.hours) * 3600 + duration.minutes * 60 + duration.seconds));
}

// Gives @p event a display alarm at @p offset from its start.
void addAlarm(const QSharedPointer<Almanor::Event> &event, const Almanor::Duration &offset)
{
    auto alarm = QSharedPointer<Almanor::Alarm>::create(event.data());
    alarm->setType(Almanor::Alarm::Display);
    alarm->setStartOffset(offset);
    event->addAlarm(alarm);
}

struct Occurrence {
    qint64 start;
    qint64 end;
};

// The occurrences libical expands @p component to, in the year from a day before @p from.
QList<Occurrence> expand(icalcomponent *component, const QDateTime &from)
{
    QList<Occurrence> occurrences;
    const auto utc = [](const QDateTime &time) {
        return icaltime_from_timet_with_zone(time_t(time.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    };
    icalcomponent_foreach_recurrence(
        component, utc(from.addDays(-1)), utc(from.addYears(1)),
        [](icalcomponent *, icaltime_span *span, void *data) {
            static_cast<QList<Occurrence> *>(data)->append({qint64(span->start), qint64(span->end)});
        },
        &occurrences);
    return occurrences;
}

// The number of the VTIMEZONE's observances with a rule.
int rulesOf(icalcomponent *description)
{
    int rules = 0;
    for (icalcomponent *c = icalcomponent_get_first_component(description, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(description, ICAL_ANY_COMPONENT)) {
        rules += icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) ? 1 : 0;
    }
    return rules;
}

// The number of the VTIMEZONE's observances that start at or before @p instant.
int startedBy(icalcomponent *description, qint64 instant)
{
    int started = 0;
    for (icalcomponent *c = icalcomponent_get_first_component(description, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(description, ICAL_ANY_COMPONENT)) {
        const int from = icalproperty_get_tzoffsetfrom(icalcomponent_get_first_property(c, ICAL_TZOFFSETFROM_PROPERTY));
        const qint64 onset = icaltime_as_timet_with_zone(icalcomponent_get_dtstart(c), icaltimezone_get_utc_timezone()) - from;
        started += onset <= instant ? 1 : 0;
    }
    return started;
}

// A one-off event from @p start to @p end that stands for the occurrence of a series at
// @p start, and a to-do due at @p start: every single time an item writes.
struct OneOffItems {
    QSharedPointer<Almanor::Event> event = QSharedPointer<Almanor::Event>::create();
    QSharedPointer<Almanor::Todo> todo = QSharedPointer<Almanor::Todo>::create();

    OneOffItems(const QDateTime &start, const QDateTime &end)
    {
        event->setUid(u"e1"_s);
        event->setDtStart(start);
        event->setDtEnd(end);
        event->setRecurrenceId(start);
        todo->setUid(u"t1"_s);
        todo->setDtDue(start);
    }
    QList<QSharedPointer<Almanor::Incidence>> both() const
    {
        return {event.staticCast<Almanor::Incidence>(), todo.staticCast<Almanor::Incidence>()};
    }
};

} // namespace

class ZoneTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Single times in zones and years where libical's built-in descriptions differ from the zone
    // files, linked names, a zone given as a rule (which libical has no description of), the
    // repeated hour and its edges, and local times.
    void timesReadBackAsTheirInstant_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QByteArray>("zone"); // "local": the machine's local time
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<bool>("utc"); // written in UTC rather than as wall-clock time

        const auto at = [](const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); };
        const struct {
            const char *name;
            const char *zone;
            const char *time;
            bool utc;
        } cases[] = {
            {"Jerusalem, summer 2014", "Asia/Jerusalem", "2014-07-01T12:00:00+03:00", false},
            {"Sao Paulo, winter 2014", "America/Sao_Paulo", "2014-06-01T12:00:00-03:00", false},
            {"London, winter 1977", "Europe/London", "1977-12-01T12:00:00+00:00", false},
            {"Dublin, winter 1977", "Europe/Dublin", "1977-12-01T12:00:00+00:00", false},
            {"GB, linked name, winter 1977", "GB", "1977-12-01T12:00:00+00:00", false},
            {"Tehran, winter 1993", "Asia/Tehran", "1993-01-10T12:00:00+03:30", false},
            {"Tehran, summer 2018", "Asia/Tehran", "2018-07-01T12:00:00+04:30", false},
            {"Cairo, winter 1985", "Africa/Cairo", "1985-01-10T12:00:00+02:00", false},
            {"Santiago, winter 1990", "America/Santiago", "1990-06-01T12:00:00-04:00", false},
            {"Havana, summer 1982", "America/Havana", "1982-07-01T12:00:00-04:00", false},
            {"Moscow, winter 1982", "Europe/Moscow", "1982-12-01T12:00:00+03:00", false},
            {"US/Pacific, linked name", "US/Pacific", "2024-07-01T10:00:00-07:00", false},
            {"zone given as a rule", "CET-1CEST,M3.5.0,M10.5.0/3", "2024-07-01T12:00:00+02:00", false},
            {"zone file without changes", "Etc/GMT+5", "2024-07-01T12:00:00-05:00", false},
            {"Qt's UTC", "UTC", "2024-07-01T12:00:00Z", true},
            {"Qt's fixed offset", "UTC+01:00", "2024-07-01T12:00:00+01:00", true},
            {"Berlin, repeated hour, first run", "Europe/Berlin", "2024-10-27T02:30:00+02:00", true},
            {"Berlin, repeated hour, second run", "Europe/Berlin", "2024-10-27T02:30:00+01:00", true},
            {"Berlin, before the repeated hour, ending in it", "Europe/Berlin", "2024-10-27T01:59:59+02:00", false},
            {"Berlin, after the repeated hour", "Europe/Berlin", "2024-10-27T03:00:00+01:00", false},
            {"Berlin, after the skipped hour", "Europe/Berlin", "2024-03-31T03:00:00+02:00", false},
            {"Dublin, repeated hour, second run", "Europe/Dublin", "2024-10-27T01:30:00+00:00", true},
            {"local time, summer 2014", "local", "2014-07-01T09:00:00Z", false},
            {"local time, winter 1977", "local", "1977-12-01T12:00:00Z", false},
        };
        for (const char *machineZone : machineZones) {
            for (const auto &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, machineZone)
                    << QByteArray(machineZone) << QByteArray(c.zone) << at(c.time) << c.utc;
            }
        }
    }
    void timesReadBackAsTheirInstant()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, time);
        QFETCH(bool, utc);
        const VantrelTest::ScopedTimeZone inZone(machineZone);
        const bool local = zone == "local";
        const QDateTime start = local ? time.toLocalTime() : time.toTimeZone(QTimeZone(zone));
        QVERIFY(start.isValid());
        if (!local) {
            QCOMPARE(start.offsetFromUtc(), time.offsetFromUtc()); // the zone files agree with the case
        }
        // The zone the text names: the item's, or for local time the machine's (UTC is no zone).
        const QByteArray tzid = local ? (machineZone == "UTC" ? QByteArray() : machineZone) : zone;

        const OneOffItems items(start, start.addSecs(1800));
        // An alarm 24 hours before the event, read as iCalendar reads its offset from the start.
        addAlarm(items.event, Almanor::Duration(-86400, Almanor::Duration::Seconds));
        for (const QSharedPointer<Almanor::Incidence> &item : items.both()) {
            const QString text = Almanor::ICalFormat().toICalString(item);
            const Component calendar = parse(text);
            QVERIFY(calendar);
            icalcomponent *component = icalcomponent_get_first_real_component(calendar.get());
            QVERIFY(component);
            if (item == items.event) {
                icalcomponent *valarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT);
                QVERIFY2(valarm, qPrintable(text));
                const icaldurationtype offset = icalproperty_get_trigger(icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY)).duration;
                QCOMPARE(shifted(utc || tzid.isEmpty() ? start.toUTC() : start, offset), start.addSecs(-86400));
            }
            int times = 0;
            for (const icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_RECURRENCEID_PROPERTY, ICAL_DUE_PROPERTY}) {
                icalproperty *property = icalcomponent_get_first_property(component, kind);
                if (!property) {
                    continue;
                }
                ++times;
                const QDateTime expected = kind == ICAL_DTEND_PROPERTY ? start.addSecs(1800) : start;
                QString why;
                const std::optional<qint64> instant = instantOf(calendar.get(), property, &why);
                QVERIFY2(instant, qPrintable(why + u'\n' + text));
                QCOMPARE(*instant, expected.toSecsSinceEpoch());
                if (kind == ICAL_DTSTART_PROPERTY || kind == ICAL_DUE_PROPERTY) {
                    QCOMPARE(tzidOf(property).toUtf8(), utc ? QByteArray() : tzid);
                }
            }
            QCOMPARE(times, item == items.event ? 3 : 1);
            // A description of the stretch the item needs: the change in effect at its time, and
            // none of the zone's history before it.
            if (!utc && !tzid.isEmpty()) {
                icalcomponent *description = icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
                QVERIFY(description);
                QCOMPARE(icalcomponent_count_components(calendar.get(), ICAL_VTIMEZONE_COMPONENT), 1);
                QVERIFY2(startedBy(description, start.toSecsSinceEpoch()) == 1, qPrintable(text));
            }
        }
    }

    // Wall-clock times a zone skips, which Qt holds as invalid, go out as the time after the gap
    // (the time they are read as), none left out: the start, end, recurrence id and due time of
    // one-off items, an alarm's time, and the extra and excluded times of a series.
    void skippedTimesWritten_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QByteArray>("zone"); // "local": the machine's local time
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("instant"); // the time after the gap

        const auto utc = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC);
        };
        const struct {
            const char *name;
            const char *zone;
            QDate date;
            QTime time;
            QDateTime instant;
        } cases[] = {
            {"Berlin", "Europe/Berlin", QDate(2024, 3, 31), QTime(2, 30), utc(3, 31, 1, 30)},
            {"New York", "America/New_York", QDate(2024, 3, 10), QTime(2, 30), utc(3, 10, 7, 30)},
            {"Lord Howe, half an hour", "Australia/Lord_Howe", QDate(2024, 10, 6), QTime(2, 15), utc(10, 5, 15, 45)},
        };
        for (const char *machineZone : machineZones) {
            for (const auto &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, machineZone)
                    << QByteArray(machineZone) << QByteArray(c.zone) << c.date << c.time << c.instant;
            }
        }
        // A local time in the machine's own gap.
        QTest::newRow("local, TZ=Europe/Berlin") << QByteArray("Europe/Berlin") << QByteArray("local") << QDate(2024, 3, 31)
                                                 << QTime(2, 30) << utc(3, 31, 1, 30);
        QTest::newRow("local, TZ=America/Los_Angeles") << QByteArray("America/Los_Angeles") << QByteArray("local")
                                                       << QDate(2024, 3, 10) << QTime(2, 30) << utc(3, 10, 10, 30);
    }
    void skippedTimesWritten()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, instant);
        const VantrelTest::ScopedTimeZone inZone(machineZone);
        const auto at = [&zone](QDate day, QTime clock) {
            return zone == "local" ? QDateTime(day, clock) : QDateTime(day, clock, QTimeZone(zone));
        };
        // Two skipped times, ten minutes apart.
        const QDateTime skipped = at(date, time);
        const QDateTime later = at(date, time.addSecs(600));
        QVERIFY(!skipped.isValid());
        QVERIFY(!later.isValid());

        const OneOffItems items(skipped, later);
        auto alarm = QSharedPointer<Almanor::Alarm>::create(items.event.data());
        alarm->setType(Almanor::Alarm::Display);
        alarm->setTime(later);
        items.event->addAlarm(alarm);
        for (const QSharedPointer<Almanor::Incidence> &item : items.both()) {
            const QString text = Almanor::ICalFormat().toICalString(item);
            const Component calendar = parse(text);
            QVERIFY(calendar);
            icalcomponent *component = icalcomponent_get_first_real_component(calendar.get());
            QVERIFY(component);
            const QList<icalproperty_kind> kinds = item == items.event
                ? QList<icalproperty_kind>{ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_RECURRENCEID_PROPERTY}
                : QList<icalproperty_kind>{ICAL_DUE_PROPERTY};
            for (const icalproperty_kind kind : kinds) {
                icalproperty *property = icalcomponent_get_first_property(component, kind);
                QVERIFY2(property, qPrintable(text));
                const QDateTime expected = kind == ICAL_DTEND_PROPERTY ? instant.addSecs(600) : instant;
                QString why;
                const std::optional<qint64> read = instantOf(calendar.get(), property, &why);
                QVERIFY2(read, qPrintable(why + u'\n' + text));
                QCOMPARE(*read, expected.toSecsSinceEpoch());
                QCOMPARE(readBack(property), expected);
            }
            if (item == items.event) {
                icalcomponent *valarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT);
                QVERIFY2(valarm, qPrintable(text));
                const icaltriggertype trigger = icalproperty_get_trigger(icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY));
                QCOMPARE(qint64(icaltime_as_timet_with_zone(trigger.time, icaltimezone_get_utc_timezone())),
                         instant.addSecs(600).toSecsSinceEpoch());
            }
        }

        // A weekly series from a week before at that wall-clock time: its occurrence in the gap
        // excluded, the later skipped time an extra occurrence.
        auto series = QSharedPointer<Almanor::Event>::create();
        series->setUid(u"s1"_s);
        series->setDtStart(at(date.addDays(-7), time));
        series->setDtEnd(series->dtStart().addSecs(300));
        auto *rule = new Almanor::RecurrenceRule;
        QVERIFY(Almanor::ICalFormat().fromString(rule, u"FREQ=WEEKLY;COUNT=3"_s));
        series->recurrence()->addRRule(rule);
        series->recurrence()->setExDateTimes({skipped});
        series->recurrence()->setRDateTimes({later});
        const QString text = Almanor::ICalFormat().toICalString(series);
        const Component calendar = parse(text);
        QVERIFY(calendar);
        icalcomponent *vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QVERIFY(vevent);
        for (const auto &[kind, expected] : {std::pair{ICAL_EXDATE_PROPERTY, instant}, std::pair{ICAL_RDATE_PROPERTY, instant.addSecs(600)}}) {
            icalproperty *property = icalcomponent_get_first_property(vevent, kind);
            QVERIFY2(property, qPrintable(text));
            QCOMPARE(readBack(property), expected);
        }
        QList<qint64> starts;
        for (const Occurrence &occurrence : expand(vevent, series->dtStart())) {
            starts.append(occurrence.start);
        }
        QVERIFY2(!starts.contains(instant.toSecsSinceEpoch()), qPrintable(text));
        QVERIFY2(starts.contains(instant.addSecs(600).toSecsSinceEpoch()), qPrintable(text));
        QCOMPARE(starts.size(), 3); // the first, the extra one and the third

        // Without a rule, the zone's description reaches as far as the extra time, after the gap.
        series->recurrence()->clear();
        series->recurrence()->setRDateTimes({later});
        const QString single = Almanor::ICalFormat().toICalString(series);
        const Component singleCalendar = parse(single);
        QVERIFY(singleCalendar);
        icalcomponent *description = icalcomponent_get_first_component(singleCalendar.get(), ICAL_VTIMEZONE_COMPONENT);
        QVERIFY2(description, qPrintable(single));
        QVERIFY2(startedBy(description, instant.addSecs(600).toSecsSinceEpoch()) == 2, qPrintable(single));
    }

    // Repeating items across changes of offset: each occurrence libical makes of the rule, read
    // with the text's VTIMEZONE, is the instant of its wall-clock time in the zone.
    void occurrencesReadBackAsTheirInstant_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("start"); // wall-clock time in the zone; with an offset, that run of it
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("throughYear"); // occurrences checked until the end of this year
        QTest::addColumn<int>("rules");       // observances with a rule in the description
        QTest::addColumn<qint64>("length");   // of the item, in seconds

        const struct {
            const char *name;
            const char *zone;
            QDateTime start;
            const char *rule;
            int throughYear;
            int rules;
            int hours = 1; // the item's length
        } cases[] = {
            // Ended by a date: the changes up to it, one observance each.
            {"Jerusalem to 2016", "Asia/Jerusalem", QDateTime(QDate(2013, 1, 4), QTime(12, 0)), "FREQ=WEEKLY;UNTIL=20170101T000000Z", 2017, 0},
            {"Sao Paulo in 2014", "America/Sao_Paulo", QDateTime(QDate(2014, 1, 5), QTime(12, 0)), "FREQ=WEEKLY;UNTIL=20150101T000000Z", 2015, 0},
            {"London 1977/78", "Europe/London", QDateTime(QDate(1977, 10, 1), QTime(12, 0)), "FREQ=DAILY;UNTIL=19780401T000000Z", 1978, 0},
            // Ended by a count, or not at all: the zone's rule carries on.
            {"Jerusalem, counted", "Asia/Jerusalem", QDateTime(QDate(2014, 1, 3), QTime(12, 0)), "FREQ=WEEKLY;COUNT=200", 2017, 2},
            {"Jerusalem, no end", "Asia/Jerusalem", QDateTime(QDate(2014, 1, 3), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"Santiago since 1990", "America/Santiago", QDateTime(QDate(1990, 1, 6), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"Dublin since 1977", "Europe/Dublin", QDateTime(QDate(1977, 6, 1), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"Berlin since 1977", "Europe/Berlin", QDateTime(QDate(1977, 6, 1), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"New York since 2005", "America/New_York", QDateTime(QDate(2005, 1, 2), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"Havana since 1982", "America/Havana", QDateTime(QDate(1982, 1, 3), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"zone given as a rule", "CET-1CEST,M3.5.0,M10.5.0/3", QDateTime(QDate(2024, 1, 3), QTime(12, 0)), "FREQ=WEEKLY", 2070, 2},
            {"Berlin, far end", "Europe/Berlin", QDateTime(QDate(2020, 1, 1), QTime(12, 0)), "FREQ=WEEKLY;UNTIL=20700101T000000Z", 2070, 2},
            // A zone that keeps no summer time any more: its last change holds on.
            {"Tehran since 2017", "Asia/Tehran", QDateTime(QDate(2017, 1, 6), QTime(12, 0)), "FREQ=WEEKLY", 2070, 0},
            {"Moscow since 1982", "Europe/Moscow", QDateTime(QDate(1982, 1, 3), QTime(12, 0)), "FREQ=WEEKLY", 2070, 0},
            // A zone whose October change can fall on the 1st of November follows no RRULE: it is
            // described change by change, through the years a rule would have been read from.
            {"Cairo since 1985", "Africa/Cairo", QDateTime(QDate(1985, 1, 6), QTime(12, 0)), "FREQ=WEEKLY", 2049, 0},
            // From an hour the zone repeats, in either run: every occurrence at that wall-clock time.
            {"New York, from a repeated hour's first run", "America/New_York",
             QDateTime(QDate(2024, 11, 3), QTime(1, 30), Qt::OffsetFromUTC, -4 * 3600), "FREQ=WEEKLY;COUNT=30", 2025, 2},
            {"New York, from a repeated hour's second run", "America/New_York",
             QDateTime(QDate(2024, 11, 3), QTime(1, 30), Qt::OffsetFromUTC, -5 * 3600), "FREQ=WEEKLY;COUNT=30", 2025, 2},
            {"New York, ending in a repeated hour", "America/New_York",
             QDateTime(QDate(2024, 11, 3), QTime(0, 45), Qt::OffsetFromUTC, -4 * 3600), "FREQ=WEEKLY;COUNT=30", 2025, 2},
            // A day or more from a repeated hour: the night the clock goes back lasts an hour
            // longer than a day of 24 hours.
            {"New York, 25 hours from a repeated hour's first run", "America/New_York",
             QDateTime(QDate(2024, 11, 3), QTime(1, 30), Qt::OffsetFromUTC, -4 * 3600), "FREQ=WEEKLY;COUNT=30", 2025, 2, 25},
            {"Berlin, 24 hours from a repeated hour's first run", "Europe/Berlin",
             QDateTime(QDate(2024, 10, 27), QTime(2, 30), Qt::OffsetFromUTC, 2 * 3600), "FREQ=WEEKLY;COUNT=20", 2025, 2, 24},
            {"Berlin, daily from a repeated hour", "Europe/Berlin",
             QDateTime(QDate(2024, 10, 27), QTime(2, 30), Qt::OffsetFromUTC, 2 * 3600), "FREQ=DAILY;COUNT=60", 2024, 2},
            // East of UTC the start falls on the day before in UTC. Counted to end before the
            // spring gap, after whose skipped 02:30 libical puts the next occurrence at 03:30 too.
            {"Sydney, Sundays from a repeated hour", "Australia/Sydney",
             QDateTime(QDate(2024, 4, 7), QTime(2, 30), Qt::OffsetFromUTC, 11 * 3600), "FREQ=WEEKLY;BYDAY=SU;COUNT=26", 2024, 2},
            {"Lord Howe, from a repeated half hour", "Australia/Lord_Howe",
             QDateTime(QDate(2024, 4, 7), QTime(1, 45), Qt::OffsetFromUTC, 11 * 3600), "FREQ=WEEKLY;COUNT=20", 2024, 2},
        };
        for (const char *machineZone : machineZones) {
            for (const auto &c : cases) {
                QTest::addRow("%s, TZ=%s", c.name, machineZone) << QByteArray(machineZone) << QByteArray(c.zone) << c.start
                                                                << QString::fromLatin1(c.rule) << c.throughYear << c.rules
                                                                << qint64(c.hours) * 3600;
            }
        }
    }
    void occurrencesReadBackAsTheirInstant()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, start);
        QFETCH(QString, rule);
        QFETCH(int, throughYear);
        QFETCH(int, rules);
        QFETCH(qint64, length);
        const VantrelTest::ScopedTimeZone inZone(machineZone);
        const QTimeZone timeZone(zone);

        const QDateTime begin = start.timeSpec() == Qt::OffsetFromUTC ? start.toTimeZone(timeZone)
                                                                      : QDateTime(start.date(), start.time(), timeZone);
        QCOMPARE(begin.time(), start.time());

        auto event = QSharedPointer<Almanor::Event>::create();
        event->setUid(u"e1"_s);
        event->setDtStart(begin);
        event->setDtEnd(begin.addSecs(length));
        auto *recurrenceRule = new Almanor::RecurrenceRule;
        QVERIFY(Almanor::ICalFormat().fromString(recurrenceRule, rule));
        event->recurrence()->addRRule(recurrenceRule);
        // Two alarms a day before each occurrence: 24 hours before, and at its time of day the day
        // before.
        addAlarm(event, Almanor::Duration(-86400, Almanor::Duration::Seconds));
        addAlarm(event, Almanor::Duration(-1, Almanor::Duration::Days));
        const QString text = Almanor::ICalFormat().toICalString(event);
        const Component calendar = parse(text);
        QVERIFY(calendar);
        icalcomponent *vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QVERIFY(vevent);
        icaltimezone *described = textZone(calendar.get(), QString::fromLatin1(zone));
        QVERIFY2(described, qPrintable(text));

        // The rule is expanded on the start's wall clock: the start goes out on it, with its
        // TZID, in a repeated hour too, and the model's reader reads it as iCalendar does, as the
        // first instant that shows it. The end goes as the instant it is (in UTC in a repeated
        // hour); after a start the zone shows twice, which readers take for different runs, the
        // item's length goes as a DURATION instead. Every occurrence lasts as long as the item.
        icalproperty *startProperty = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
        icalproperty *endProperty = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY);
        icalproperty *durationProperty = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY);
        QCOMPARE(tzidOf(startProperty), QString::fromLatin1(zone));
        const QList<QDateTime> runs = showings(begin, timeZone);
        const QDateTime end = begin.addSecs(length);
        QVERIFY2(runs.size() == 1 ? endProperty && !durationProperty : durationProperty && !endProperty, qPrintable(text));
        if (durationProperty) {
            const QDateTime lasts = shifted(begin.toTimeZone(timeZone), icalproperty_get_duration(durationProperty));
            QVERIFY2(lasts == end, qPrintable(u"the item ends at %1, not %2\n%3"_s.arg(lasts.toString(Qt::ISODate), end.toString(Qt::ISODate), text)));
        } else {
            QCOMPARE(tzidOf(endProperty), showings(end, timeZone).size() == 1 ? QString::fromLatin1(zone) : QString());
        }
        // (A zone given as a rule has no name the model's reader takes for a zone.)
        if (QTimeZone::isTimeZoneIdAvailable(zone)) {
            QCOMPARE(readBack(startProperty), runs.first());
            if (endProperty) {
                QCOMPARE(readBack(endProperty), end);
            }
        }
        for (const Occurrence &occurrence : expand(vevent, begin)) {
            QCOMPARE(occurrence.end - occurrence.start, length);
        }
        // libical reads a wall-clock time the zone shows twice as its run in standard time.
        if (runs.size() == 1) {
            QString why;
            const std::optional<qint64> instant = instantOf(calendar.get(), startProperty, &why);
            QVERIFY2(instant, qPrintable(why));
            QCOMPARE(*instant, begin.toSecsSinceEpoch());
        }
        // The zone's description reaches back to the instant the start reads as.
        QVERIFY2(startedBy(icaltimezone_get_component(described), runs.first().toSecsSinceEpoch()) > 0, qPrintable(text));
        // A to-do without a start repeats from its due time: it goes out as the start does.
        auto todo = QSharedPointer<Almanor::Todo>::create();
        todo->setUid(u"t1"_s);
        todo->setDtDue(begin);
        todo->recurrence()->addRRule(new Almanor::RecurrenceRule(*recurrenceRule));
        const QString todoText = Almanor::ICalFormat().toICalString(todo);
        const Component todoCalendar = parse(todoText);
        QVERIFY(todoCalendar);
        icalproperty *due = icalcomponent_get_first_property(icalcomponent_get_first_real_component(todoCalendar.get()), ICAL_DUE_PROPERTY);
        QVERIFY2(due, qPrintable(todoText));
        QCOMPARE(tzidOf(due), QString::fromLatin1(zone));

        QList<icaldurationtype> triggers;
        for (icalcomponent *valarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT); valarm;
             valarm = icalcomponent_get_next_component(vevent, ICAL_VALARM_COMPONENT)) {
            triggers.append(icalproperty_get_trigger(icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY)).duration);
        }
        QCOMPARE(triggers.size(), 2);

        const icaltimetype dtstart = icalcomponent_get_dtstart(vevent);
        const icalrecurrencetype recurrence = icalproperty_get_rrule(icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY));
        const std::unique_ptr<icalrecur_iterator, IteratorDeleter> occurrences(icalrecur_iterator_new(recurrence, dtstart));
        QVERIFY(occurrences);
        int count = 0;
        for (icaltimetype occurrence = icalrecur_iterator_next(occurrences.get());
             !icaltime_is_null_time(occurrence) && occurrence.year <= throughYear;
             occurrence = icalrecur_iterator_next(occurrences.get())) {
            const QDateTime wall(QDate(occurrence.year, occurrence.month, occurrence.day),
                                 QTime(occurrence.hour, occurrence.minute, occurrence.second));
            QCOMPARE(wall.time(), start.time());
            if (count == 0) {
                QCOMPARE(wall.date(), start.date());
            }
            const QDateTime read = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(occurrence, described), Qt::UTC);
            const QDateTime shown = read.toTimeZone(timeZone);
            if (shown.date() != wall.date() || shown.time() != wall.time()) {
                QFAIL(qPrintable(u"%1 reads back as %2, which the zone shows as %3\n%4"_s.arg(
                    wall.toString(Qt::ISODate), read.toString(Qt::ISODate), shown.toString(Qt::ISODate), text)));
            }
            // Every occurrence has the same alarms: those of the first two years meet each change
            // of offset.
            if (wall.date().year() - start.date().year() < 2) {
                for (const auto &[trigger, expected] :
                     {std::pair{triggers.at(0), read.addSecs(-86400)}, std::pair{triggers.at(1), shown.addDays(-1)}}) {
                    const QDateTime alarm = shifted(shown, trigger);
                    if (alarm != expected) {
                        QFAIL(qPrintable(u"the alarm of %1 reads as %2, not %3\n%4"_s.arg(
                            wall.toString(Qt::ISODate), alarm.toString(Qt::ISODate), expected.toString(Qt::ISODate), text)));
                    }
                }
            }
            ++count;
        }
        QVERIFY(count > 1);
        QCOMPARE(rulesOf(icaltimezone_get_component(described)), rules);
    }
};

QTEST_GUILESS_MAIN(ZoneTextTest)
#include "tst_zonetext.moc"
