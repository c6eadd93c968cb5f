#include <vantrel/almanor/icalformat.h>

#include "almanor_p.h"
#include "knownzone_p.h"
#include "wallclock_p.h"
#include "zonedescription_p.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QTimeZone>

#include <libical/ical.h>

#include <algorithm>
#include <optional>

using namespace Almanor;
using namespace Qt::Literals::StringLiterals;

namespace {

// Owns a libical component tree.
struct ComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

RecurrenceRule::PeriodType periodType(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE: return RecurrenceRule::rSecondly;
    case ICAL_MINUTELY_RECURRENCE: return RecurrenceRule::rMinutely;
    case ICAL_HOURLY_RECURRENCE: return RecurrenceRule::rHourly;
    case ICAL_DAILY_RECURRENCE: return RecurrenceRule::rDaily;
    case ICAL_WEEKLY_RECURRENCE: return RecurrenceRule::rWeekly;
    case ICAL_MONTHLY_RECURRENCE: return RecurrenceRule::rMonthly;
    case ICAL_YEARLY_RECURRENCE: return RecurrenceRule::rYearly;
    default: return RecurrenceRule::rNone;
    }
}

QDateTime fromIcalTime(const icaltimetype &time)
{
    if (icaltime_is_null_time(time)) {
        return {};
    }
    const QDate date(time.year, time.month, time.day);
    if (time.is_date) {
        return date.startOfDay();
    }
    const QTime clock(time.hour, time.minute, time.second);
    if (icaltime_is_utc(time)) {
        return QDateTime(date, clock, Qt::UTC);
    }
    return QDateTime(date, clock);
}

// Parses the value text of a rule; false when libical does not understand it.
bool parseRule(const QString &text, icalrecurrencetype *rule)
{
    const QByteArray utf8 = text.trimmed().toUtf8();
    *rule = icalrecurrencetype_from_string(utf8.constData());
    const bool ok = rule->freq != ICAL_NO_RECURRENCE;
    icalerror_clear_errno();
    return ok;
}

QString printRule(const icalrecurrencetype &rule)
{
    auto copy = rule;
    char *text = icalrecurrencetype_as_string_r(&copy);
    const QString result = QString::fromUtf8(text);
    icalmemory_free_buffer(text);
    return result;
}

icaltimetype dateValue(QDate date)
{
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

// A time that goes out in UTC; @p dateTime is one as written (writableTime()), valid.
icaltimetype utcValue(const QDateTime &dateTime)
{
    icaltimetype time = wallClockValue(dateTime.toUTC());
    time.zone = icaltimezone_get_utc_timezone();
    return time;
}

// A length of @p seconds, exact: in hours, minutes and seconds, never in days, which iCalendar
// counts on the wall clock (a day across a change of offset is not 24 hours).
icaldurationtype exactDuration(qint64 seconds)
{
    icaldurationtype duration = icaldurationtype_null_duration();
    duration.is_neg = seconds < 0;
    const qint64 length = seconds < 0 ? -seconds : seconds;
    duration.hours = uint(length / 3600);
    duration.minutes = uint(length / 60 % 60);
    duration.seconds = uint(length % 60);
    return duration;
}

// An alarm's offset as given: in seconds exactly, or in days on the wall clock.
icaldurationtype durationValue(const Duration &offset)
{
    if (offset.type() != Duration::Days) {
        return exactDuration(offset.value());
    }
    icaldurationtype duration = icaldurationtype_null_duration();
    duration.is_neg = offset.value() < 0;
    duration.days = uint(offset.value() < 0 ? -qint64(offset.value()) : offset.value());
    return duration;
}

// Builds the VCALENDAR of one item: collects the zones its times use and adds their VTIMEZONEs.
class Writer
{
public:
    using RepeatedHour = ZoneDescriptions::RepeatedHour;

    Writer()
        : m_calendar(icalcomponent_new_vcalendar())
    {
        icalcomponent_add_property(m_calendar.get(), icalproperty_new_prodid("-//Vantrel//Almanor//EN"));
        icalcomponent_add_property(m_calendar.get(), icalproperty_new_version("2.0"));
    }

    icalcomponent *calendar() const { return m_calendar.get(); }

    // A date property of an all-day value; nothing for an invalid date.
    static void addDate(icalcomponent *component, icalproperty_kind kind, QDate date)
    {
        if (!date.isValid()) {
            return;
        }
        icalproperty *property = icalproperty_new(kind);
        icalproperty_set_value(property, icalvalue_new_date(dateValue(date)));
        icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
        icalcomponent_add_property(component, property);
    }

    // A date-time property of @p given as written (writableTime()): a wall-clock time with its
    // TZID when its zone is described, else the same instant in UTC (ZoneDescriptions::place()).
    // Gives how it was placed; nothing when there is no time to write.
    std::optional<ZoneDescriptions::Placed> addTime(icalcomponent *component, icalproperty_kind kind, const QDateTime &given,
                                                    RepeatedHour repeatedHour)
    {
        const QDateTime dateTime = writableTime(given);
        if (!dateTime.isValid()) {
            return {};
        }
        icalproperty *property = icalproperty_new(kind);
        const ZoneDescriptions::Placed placed = m_zones.place(dateTime, repeatedHour);
        if (placed.tzid.isEmpty()) {
            icalproperty_set_value(property, icalvalue_new_datetime(utcValue(dateTime)));
        } else {
            icalproperty_set_value(property, icalvalue_new_datetime(wallClockValue(placed.wall)));
            icalproperty_add_parameter(property, icalparameter_new_tzid(placed.tzid.constData()));
        }
        icalcomponent_add_property(component, property);
        return placed;
    }

    // A DURATION of @p seconds, exact (exactDuration()).
    static void addDuration(icalcomponent *component, qint64 seconds)
    {
        icalcomponent_add_property(component, icalproperty_new_duration(exactDuration(seconds)));
    }

    // The zone descriptions cover the occurrences of the item's @p recurrence too.
    void coverRecurrence(const Recurrence &recurrence) { m_zones.cover(recurrence); }
    // Adds the VTIMEZONEs of the zones the item's times are written in.
    void addZones() { m_zones.addTo(m_calendar.get()); }

    static void addText(icalcomponent *component, icalproperty *(*make)(const char *), const QString &text)
    {
        if (!text.isEmpty()) {
            icalcomponent_add_property(component, make(text.toUtf8().constData()));
        }
    }

private:
    ComponentPtr m_calendar;
    ZoneDescriptions m_zones;
};

icalproperty_status statusValue(Incidence::Status status)
{
    switch (status) {
    case Incidence::StatusTentative: return ICAL_STATUS_TENTATIVE;
    case Incidence::StatusConfirmed: return ICAL_STATUS_CONFIRMED;
    case Incidence::StatusCompleted: return ICAL_STATUS_COMPLETED;
    case Incidence::StatusNeedsAction: return ICAL_STATUS_NEEDSACTION;
    case Incidence::StatusCanceled: return ICAL_STATUS_CANCELLED;
    case Incidence::StatusInProcess: return ICAL_STATUS_INPROCESS;
    case Incidence::StatusNone: break;
    }
    return ICAL_STATUS_NONE;
}

icalparameter_partstat partStatValue(Attendee::PartStat status)
{
    switch (status) {
    case Attendee::NeedsAction: return ICAL_PARTSTAT_NEEDSACTION;
    case Attendee::Accepted: return ICAL_PARTSTAT_ACCEPTED;
    case Attendee::Declined: return ICAL_PARTSTAT_DECLINED;
    case Attendee::Tentative: return ICAL_PARTSTAT_TENTATIVE;
    case Attendee::Delegated: return ICAL_PARTSTAT_DELEGATED;
    case Attendee::Completed: return ICAL_PARTSTAT_COMPLETED;
    case Attendee::InProcess: return ICAL_PARTSTAT_INPROCESS;
    case Attendee::NoStatus: break;
    }
    return ICAL_PARTSTAT_NONE;
}

icalparameter_role roleValue(Attendee::Role role)
{
    switch (role) {
    case Attendee::OptionalParticipant: return ICAL_ROLE_OPTPARTICIPANT;
    case Attendee::NonParticipant: return ICAL_ROLE_NONPARTICIPANT;
    case Attendee::Chair: return ICAL_ROLE_CHAIR;
    case Attendee::RequiredParticipant: break;
    }
    return ICAL_ROLE_REQPARTICIPANT;
}

QByteArray mailto(const QString &email)
{
    return "mailto:" + email.toUtf8();
}

void addPeople(icalcomponent *component, const Incidence &incidence)
{
    const Person organizer = incidence.organizer();
    if (!organizer.isEmpty()) {
        icalproperty *property = icalproperty_new_organizer(mailto(organizer.email()).constData());
        if (!organizer.name().isEmpty()) {
            icalproperty_add_parameter(property, icalparameter_new_cn(organizer.name().toUtf8().constData()));
        }
        icalcomponent_add_property(component, property);
    }
    const QList<Attendee> attendees = incidence.attendees();
    for (const Attendee &attendee : attendees) {
        icalproperty *property = icalproperty_new_attendee(mailto(attendee.email()).constData());
        if (!attendee.name().isEmpty()) {
            icalproperty_add_parameter(property, icalparameter_new_cn(attendee.name().toUtf8().constData()));
        }
        icalproperty_add_parameter(property, icalparameter_new_role(roleValue(attendee.role())));
        const icalparameter_partstat partStat = partStatValue(attendee.status());
        if (partStat != ICAL_PARTSTAT_NONE) {
            icalproperty_add_parameter(property, icalparameter_new_partstat(partStat));
        }
        if (attendee.RSVP()) {
            icalproperty_add_parameter(property, icalparameter_new_rsvp(ICAL_RSVP_TRUE));
        }
        if (!attendee.uid().isEmpty()) {
            icalparameter *uid = icalparameter_new_x(attendee.uid().toUtf8().constData());
            icalparameter_set_xname(uid, "X-UID");
            icalproperty_add_parameter(property, uid);
        }
        icalcomponent_add_property(component, property);
    }
}

void addRecurrence(icalcomponent *component, const Recurrence &recurrence)
{
    const auto addRules = [component](const QList<RecurrenceRule *> &rules, bool exclusion) {
        for (const RecurrenceRule *rule : rules) {
            // A rule whose text libical does not understand cannot be written as iCalendar.
            if (!rule->isValid()) {
                continue;
            }
            const QString line = ICalFormat().toString(const_cast<RecurrenceRule *>(rule));
            icalrecurrencetype parsed;
            if (!parseRule(line.mid(line.indexOf(u':') + 1), &parsed)) {
                continue;
            }
            icalcomponent_add_property(component, exclusion ? icalproperty_new_exrule(parsed) : icalproperty_new_rrule(parsed));
        }
    };
    addRules(recurrence.rRules(), false);
    addRules(recurrence.exRules(), true);
    const QList<QDate> rDates = recurrence.rDates();
    for (const QDate &date : rDates) {
        if (!date.isValid()) {
            continue;
        }
        icaldatetimeperiodtype value = {};
        value.time = dateValue(date);
        value.period = icalperiodtype_null_period();
        icalproperty *property = icalproperty_new_rdate(value);
        icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
        icalcomponent_add_property(component, property);
    }
    const QList<QDate> exDates = recurrence.exDates();
    for (const QDate &date : exDates) {
        if (!date.isValid()) {
            continue;
        }
        icalproperty *property = icalproperty_new_exdate(dateValue(date));
        icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
        icalcomponent_add_property(component, property);
    }
    // Occurrences with a time of day go out in UTC: the same instants, whatever their zones.
    const QList<QDateTime> rDateTimes = recurrence.rDateTimes();
    for (const QDateTime &given : rDateTimes) {
        const QDateTime dateTime = writableTime(given);
        if (!dateTime.isValid()) {
            continue;
        }
        icaldatetimeperiodtype value = {};
        value.time = utcValue(dateTime);
        value.period = icalperiodtype_null_period();
        icalcomponent_add_property(component, icalproperty_new_rdate(value));
    }
    const QList<QDateTime> exDateTimes = recurrence.exDateTimes();
    for (const QDateTime &given : exDateTimes) {
        if (const QDateTime dateTime = writableTime(given); dateTime.isValid()) {
            icalcomponent_add_property(component, icalproperty_new_exdate(utcValue(dateTime)));
        }
    }
}

void addAlarms(icalcomponent *component, const Incidence &incidence)
{
    const QList<QSharedPointer<Alarm>> alarms = incidence.alarms();
    for (const auto &alarm : alarms) {
        icalproperty_action action;
        switch (alarm->type()) {
        case Alarm::Display: action = ICAL_ACTION_DISPLAY; break;
        case Alarm::Procedure: action = ICAL_ACTION_PROCEDURE; break;
        case Alarm::Email: action = ICAL_ACTION_EMAIL; break;
        case Alarm::Audio: action = ICAL_ACTION_AUDIO; break;
        case Alarm::Invalid:
        default: continue; // no action to write
        }
        icaltriggertype trigger = {};
        trigger.time = icaltime_null_time();
        if (alarm->hasStartOffset()) {
            trigger.duration = durationValue(alarm->startOffset());
        } else if (const QDateTime time = writableTime(alarm->time()); time.isValid()) {
            trigger.duration = icaldurationtype_null_duration();
            trigger.time = utcValue(time);
        } else {
            continue; // an alarm that never goes off
        }
        icalcomponent *valarm = icalcomponent_new_valarm();
        icalcomponent_add_property(valarm, icalproperty_new_action(action));
        icalproperty *triggerProperty = icalproperty_new_trigger(trigger);
        if (!alarm->hasStartOffset()) {
            icalproperty_add_parameter(triggerProperty, icalparameter_new_value(ICAL_VALUE_DATETIME));
        }
        icalcomponent_add_property(valarm, triggerProperty);
        const QString text = incidence.summary().isEmpty() ? u"Reminder"_s : incidence.summary();
        if (action == ICAL_ACTION_DISPLAY || action == ICAL_ACTION_EMAIL) {
            Writer::addText(valarm, icalproperty_new_description, text);
        }
        if (action == ICAL_ACTION_EMAIL) {
            Writer::addText(valarm, icalproperty_new_summary, text);
        }
        icalcomponent_add_component(component, valarm);
    }
}

// The zones TZIDs have named. Each QTimeZone made from a name holds data of its own, which every
// value in it keeps; values in one zone share one. Only names of zones Qt knows enter, so the
// table holds one entry per zone at most; the lock makes it safe from any thread.
struct ZoneTable {
    QMutex mutex;
    QHash<QString, QTimeZone> zones;
};
Q_GLOBAL_STATIC(ZoneTable, zoneTable)

// A wall-clock time in @p zone, or, for none, on the machine's clock.
QDateTime onWallClock(QDate date, QTime time, const QTimeZone &zone)
{
    return zone.isValid() ? wallClockTime(date, time, zone) : localWallClockTime(date, time);
}

// One date or date-time value in iCalendar's basic form ("20240508", "20240508T100000",
// "20240508T100000Z") or in ISO 8601's extended form; an invalid value when it is neither. A
// date-time without "Z" is on the wall clock of @p zone, else of @p floatingZone, else local.
QDateTime readDateValue(QStringView text, const QTimeZone &zone, const QTimeZone &floatingZone)
{
    const auto digits = [](QStringView part) {
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') {
                return false;
            }
        }
        return true;
    };
    // Digits only, checked above: each number is read straight from them.
    const auto number = [&text](qsizetype at, qsizetype length) {
        int value = 0;
        for (qsizetype i = at; i < at + length; ++i) {
            value = value * 10 + (text.at(i).unicode() - u'0');
        }
        return value;
    };
    if (text.size() == 8 && digits(text)) {
        return QDate(number(0, 4), number(4, 2), number(6, 2)).startOfDay();
    }
    const QTimeZone &wallZone = zone.isValid() ? zone : floatingZone;
    const bool utc = text.endsWith(u'Z') || text.endsWith(u'z');
    const QStringView body = utc ? text.chopped(1) : text;
    if (body.size() == 15 && (body.at(8) == u'T' || body.at(8) == u't') && digits(body.first(8))
        && digits(body.sliced(9))) {
        const QDate date(number(0, 4), number(4, 2), number(6, 2));
        const int hour = number(9, 2);
        const int minute = number(11, 2);
        const int second = number(13, 2);
        const QTime time = QTime::isValid(hour, minute, second) ? QTime(hour, minute, second) : QTime();
        if (!date.isValid() || !time.isValid()) {
            return {};
        }
        if (utc) {
            return QDateTime(date, time, Qt::UTC);
        }
        return onWallClock(date, time, wallZone);
    }
    // A date alone is that day.
    if (!text.contains(u'T', Qt::CaseInsensitive)) {
        const QDate date = QDate::fromString(text.toString(), Qt::ISODate);
        return date.isValid() ? date.startOfDay() : QDateTime();
    }
    // The extended form carries its own offset when it has one; without, the parsed date and
    // time are the wall clock's (local time, which Qt leaves invalid in the machine's own gaps).
    const QDateTime extended = QDateTime::fromString(text.toString(), Qt::ISODate);
    if (extended.timeSpec() == Qt::LocalTime) {
        return onWallClock(extended.date(), extended.time(), wallZone);
    }
    return extended;
}

// Whether @p id is formed as the tz database forms its names: parts of ASCII letters, digits,
// '_', '-' and '+' joined by single '/', none of them "." or "..", not too long. Such a name read
// below a zone directory stays inside it: no climbing, no absolute path.
bool isZoneName(QStringView id)
{
    if (id.isEmpty() || id.size() > 64) {
        return false;
    }
    qsizetype partStart = 0;
    for (qsizetype i = 0; i <= id.size(); ++i) {
        if (i == id.size() || id.at(i) == u'/') {
            if (i == partStart) {
                return false; // an empty part: a leading, trailing or doubled '/'
            }
            partStart = i + 1;
            continue;
        }
        const char16_t c = id.at(i).unicode();
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'
            || c == u'-' || c == u'+';
        if (!ok) {
            return false;
        }
    }
    // Without '.', no part can be "." or "..".
    return true;
}

// Whether a zone directory Qt reads holds a zone file named @p id, a name isZoneName() took.
// Qt reads any other text as a POSIX rule ("Foo" would become a zone with no offset), so a name
// Qt does not list counts only with a file of its own (a link such as "US/Pacific" or "GB").
// Only the file's kind is looked at: nothing is opened here.
bool hasZoneFile(const QString &id)
{
    QStringList directories;
    const QString tzdir = qEnvironmentVariable("TZDIR");
    if (!tzdir.isEmpty()) {
        directories.append(tzdir);
    }
    directories << u"/usr/share/zoneinfo"_s << u"/usr/lib/zoneinfo"_s << u"/usr/share/lib/zoneinfo"_s;
    for (const QString &directory : std::as_const(directories)) {
        if (QFileInfo(directory + u'/' + id).isFile()) {
            return true;
        }
    }
    return false;
}

} // namespace

QTimeZone Almanor::knownTimeZone(const QString &id)
{
    ZoneTable *const table = zoneTable();
    if (table) {
        const QMutexLocker lock(&table->mutex);
        const auto found = table->zones.constFind(id);
        if (found != table->zones.cend()) {
            return *found;
        }
    }
    const QByteArray name = id.toUtf8();
    if (!QTimeZone::isTimeZoneIdAvailable(name) && QTimeZone::ianaIdToWindowsId(name).isEmpty()
        && !(isZoneName(id) && hasZoneFile(id))) {
        return {};
    }
    // Made outside the lock: the first time, Qt reads the zone's file.
    const QTimeZone zone(name);
    if (!zone.isValid() || !table) {
        return zone;
    }
    const QMutexLocker lock(&table->mutex);
    return *table->zones.insert(id, zone);
}

ICalFormat::ICalFormat() = default;
ICalFormat::~ICalFormat() = default;

bool ICalFormat::fromString(RecurrenceRule *rule, const QString &text)
{
    if (!rule) {
        return false;
    }
    RecurrenceRulePrivate *const d = rule->d_func();
    icalrecurrencetype parsed;
    d->valid = parseRule(text, &parsed);
    if (!d->valid) {
        qCDebug(lcAlmanor) << "Recurrence rule not understood:" << text;
        d->value = text;
        d->periodType = RecurrenceRule::rNone;
        d->interval = 1;
        d->count = 0;
        d->until = QDateTime();
        return false;
    }
    d->value = printRule(parsed);
    d->periodType = periodType(parsed.freq);
    d->interval = parsed.interval > 0 ? parsed.interval : 1;
    d->count = parsed.count;
    d->until = fromIcalTime(parsed.until);
    return true;
}

QString ICalFormat::toString(RecurrenceRule *rule)
{
    if (!rule) {
        return {};
    }
    const RecurrenceRulePrivate *const d = rule->d_func();
    if (d->value.isEmpty()) {
        return {};
    }
    // Folding would break the line up; a single value never needs it here, and line ends that
    // came in with unparsed text are taken out so the property stays one line.
    QString value = d->value;
    value.remove(u'\r');
    value.remove(u'\n');
    return (d->exclusion ? u"EXRULE:"_s : u"RRULE:"_s) + value;
}

QString ICalFormat::toICalString(const QSharedPointer<Incidence> &incidence)
{
    if (!incidence) {
        return {};
    }
    Writer writer;
    const bool isEvent = incidence->type() == IncidenceBase::TypeEvent;
    icalcomponent *component = isEvent ? icalcomponent_new_vevent() : icalcomponent_new_vtodo();
    icalcomponent_add_component(writer.calendar(), component);

    Writer::addText(component, icalproperty_new_uid, incidence->uid());
    const QDateTime lastModified = writableTime(incidence->lastModified());
    const QDateTime created = writableTime(incidence->created());
    const QDateTime stamp = lastModified.isValid() ? lastModified : QDateTime::currentDateTimeUtc();
    icalcomponent_add_property(component, icalproperty_new_dtstamp(utcValue(stamp)));
    if (created.isValid()) {
        icalcomponent_add_property(component, icalproperty_new_created(utcValue(created)));
    }
    if (lastModified.isValid()) {
        icalcomponent_add_property(component, icalproperty_new_lastmodified(utcValue(lastModified)));
    }
    // A rule is expanded on the wall clock of the time it starts from, so that time goes out on
    // the wall clock in an hour its zone repeats too. A reader takes such a start for one run of
    // the hour or the other (iCalendar the first, libical the one in standard time), and an end
    // then for a longer or shorter item: the item's length goes out as a DURATION instead, which
    // each reader adds to each occurrence's start. Every other time goes out as the instant it is.
    const auto written = [](const QList<RecurrenceRule *> &rules) {
        return std::any_of(rules.cbegin(), rules.cend(), [](const RecurrenceRule *rule) { return rule->isValid(); });
    };
    const Recurrence &recurrence = *incidence->recurrence();
    const bool recurring = written(recurrence.rRules()) || written(recurrence.exRules());
    const Writer::RepeatedHour startForm = recurring ? Writer::RepeatedHour::WallClock : Writer::RepeatedHour::InUtc;
    const bool allDay = incidence->allDay();
    const QDateTime start = writableTime(incidence->dtStart());
    std::optional<ZoneDescriptions::Placed> placedStart;
    if (allDay) {
        Writer::addDate(component, ICAL_DTSTART_PROPERTY, incidence->dtStart().date());
    } else {
        placedStart = writer.addTime(component, ICAL_DTSTART_PROPERTY, start, startForm);
    }
    const auto addEnd = [&](icalproperty_kind kind, const QDateTime &given) {
        const QDateTime end = writableTime(given);
        if (allDay) {
            Writer::addDate(component, kind, given.date());
        } else if (placedStart && placedStart->repeated && end.isValid() && start.secsTo(end) >= 0) {
            Writer::addDuration(component, start.secsTo(end));
        } else {
            // Without a start, a to-do's rule starts from its due time.
            writer.addTime(component, kind, end, placedStart ? Writer::RepeatedHour::InUtc : startForm);
        }
    };
    if (isEvent) {
        const auto *event = static_cast<const Event *>(incidence.data());
        // iCalendar's end of an all-day event is the day after the last one.
        addEnd(ICAL_DTEND_PROPERTY, allDay ? event->dtEnd().date().addDays(1).startOfDay() : event->dtEnd());
        icalcomponent_add_property(component, icalproperty_new_transp(event->transparency() == Event::Transparent ? ICAL_TRANSP_TRANSPARENT : ICAL_TRANSP_OPAQUE));
    } else {
        const auto *todo = static_cast<const Todo *>(incidence.data());
        addEnd(ICAL_DUE_PROPERTY, todo->dtDue());
        const QDateTime completed = writableTime(todo->completed());
        if (completed.isValid()) {
            icalcomponent_add_property(component, icalproperty_new_completed(utcValue(completed)));
        }
    }
    if (incidence->hasRecurrenceId()) {
        if (allDay) {
            Writer::addDate(component, ICAL_RECURRENCEID_PROPERTY, incidence->recurrenceId().date());
        } else {
            writer.addTime(component, ICAL_RECURRENCEID_PROPERTY, incidence->recurrenceId(), Writer::RepeatedHour::InUtc);
        }
    }
    Writer::addText(component, icalproperty_new_summary, incidence->summary());
    Writer::addText(component, icalproperty_new_description, incidence->description());
    Writer::addText(component, icalproperty_new_location, incidence->location());
    const icalproperty_status status = statusValue(incidence->status());
    if (status != ICAL_STATUS_NONE) {
        icalcomponent_add_property(component, icalproperty_new_status(status));
    }
    const QStringList categories = incidence->categories();
    for (const QString &category : categories) {
        Writer::addText(component, icalproperty_new_categories, category);
    }
    const struct {
        Incidence::RelType type;
        icalparameter_reltype value;
    } relations[] = {{Incidence::RelTypeParent, ICAL_RELTYPE_PARENT},
                     {Incidence::RelTypeChild, ICAL_RELTYPE_CHILD},
                     {Incidence::RelTypeSibling, ICAL_RELTYPE_SIBLING}};
    for (const auto &relation : relations) {
        const QString uid = incidence->relatedTo(relation.type);
        if (!uid.isEmpty()) {
            icalproperty *property = icalproperty_new_relatedto(uid.toUtf8().constData());
            icalproperty_add_parameter(property, icalparameter_new_reltype(relation.value));
            icalcomponent_add_property(component, property);
        }
    }
    addPeople(component, *incidence);
    addRecurrence(component, recurrence);
    writer.coverRecurrence(recurrence);
    const QMap<QByteArray, QString> custom = incidence->customProperties();
    for (auto it = custom.cbegin(); it != custom.cend(); ++it) {
        icalproperty *property = icalproperty_new_x(it.value().toUtf8().constData());
        icalproperty_set_x_name(property, it.key().constData());
        icalcomponent_add_property(component, property);
    }
    addAlarms(component, *incidence);
    writer.addZones();

    char *text = icalcomponent_as_ical_string_r(writer.calendar());
    const QString result = QString::fromUtf8(text);
    icalmemory_free_buffer(text);
    icalerror_clear_errno();
    return result;
}

QList<QDateTime> ICalFormat::dateTimesFromString(const QString &property)
{
    return dateTimesFromString(property, QTimeZone());
}

QList<QDateTime> ICalFormat::dateTimesFromString(const QString &property, const QTimeZone &floatingZone)
{
    // Splits "NAME;PARAM=VALUE;...:V1,V2" outside double quotes, one character at a time.
    enum class State {
        Name,
        ParamName,
        ParamValue,
        Quoted,
        Values
    } state = State::Name;
    QString paramName;
    QString paramValue;
    QTimeZone zone;
    QStringList values;
    QString current;
    bool sawColon = false;

    const auto endParam = [&] {
        const QString name = paramName.trimmed().toUpper();
        // VALUE needs no look: the form of each value tells a date from a date-time.
        if (name == "TZID"_L1) {
            QString id = paramValue.trimmed();
            while (id.startsWith(u'/')) {
                id.remove(0, 1);
            }
            zone = knownTimeZone(id);
        }
        paramName.clear();
        paramValue.clear();
    };
    for (const QChar c : property) {
        switch (state) {
        case State::Name:
            // What came so far was the property name, unless the text ends without a colon.
            if (c == u';') {
                current.clear();
                state = State::ParamName;
            } else if (c == u':') {
                current.clear();
                sawColon = true;
                state = State::Values;
            } else {
                current.append(c);
            }
            break;
        case State::ParamName:
            if (c == u'=') {
                state = State::ParamValue;
            } else if (c == u';' || c == u':') {
                endParam();
                sawColon = c == u':';
                state = sawColon ? State::Values : State::ParamName;
            } else {
                paramName.append(c);
            }
            break;
        case State::ParamValue:
            if (c == u'"') {
                state = State::Quoted;
            } else if (c == u';' || c == u':') {
                endParam();
                sawColon = c == u':';
                state = sawColon ? State::Values : State::ParamName;
            } else {
                paramValue.append(c);
            }
            break;
        case State::Quoted:
            if (c == u'"') {
                state = State::ParamValue;
            } else {
                paramValue.append(c);
            }
            break;
        case State::Values:
            if (c == u',') {
                values.append(current);
                current.clear();
            } else {
                current.append(c);
            }
            break;
        }
    }
    if (!sawColon) {
        // No property name: the text is the value part alone (a list of values).
        if (state != State::Name) {
            return {};
        }
        values = current.split(u',');
    } else {
        values.append(current);
    }

    QList<QDateTime> result;
    for (const QString &raw : std::as_const(values)) {
        QStringView value = QStringView(raw).trimmed();
        // A period starts at its first value; its end or duration is of no use here.
        const qsizetype slash = value.indexOf(u'/');
        if (slash >= 0) {
            value = value.first(slash);
        }
        if (value.isEmpty()) {
            continue;
        }
        const QDateTime dateTime = readDateValue(value, zone, floatingZone);
        if (dateTime.isValid()) {
            result.append(dateTime);
        } else {
            qCDebug(lcAlmanor) << "Not a date in a date list:" << value;
        }
    }
    return result;
}

QList<QDate> ICalFormat::datesFromString(const QString &property)
{
    QList<QDate> dates;
    const QList<QDateTime> dateTimes = dateTimesFromString(property);
    dates.reserve(dateTimes.size());
    for (const QDateTime &dateTime : dateTimes) {
        dates.append(dateTime.date());
    }
    return dates;
}
