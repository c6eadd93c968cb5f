#include "zonedescription_p.h"
#include "wallclock_p.h"

#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>

#include <algorithm>
#include <optional>

using namespace Almanor;

namespace {

// A zone's continuing rule is read from this many years of its changes: enough for a change that
// falls on a weekday on or after some day of the month to have fallen on each of the seven days.
constexpr int RuleYears = 12;
// Zone files list a zone's changes up to 2037 and give the rule that makes them for the years after;
// the last years of the list follow that rule, and Qt reads them from the list, quickly.
constexpr int ListEndYear = 2038;
// A zone whose changes follow no rule an RRULE can give is described change by change up to this
// year (or further, when the item reaches further): further than calendars commonly look ahead,
// and bounded, so that the text stays small.
constexpr int UnruledEndYear = 2050;

// One change of a zone's offset from UTC.
struct Change {
    QDateTime at;   // in UTC
    int before = 0; // the offset until the change, in seconds
    int after = 0;  // the offset from the change on
    QString name;
    bool daylight = false;

    // The change's wall-clock time in the offset before it, as an observance's DTSTART gives it:
    // a UTC value whose fields are that wall-clock time.
    QDateTime onset() const { return at.addSecs(before); }
    bool sameKind(const Change &other) const
    {
        return before == other.before && after == other.after && name == other.name && daylight == other.daylight;
    }
};

Change changeOf(const QTimeZone::OffsetData &data, int before)
{
    Change change;
    change.at = data.atUtc.toUTC();
    change.before = before;
    change.after = data.offsetFromUtc;
    change.name = data.abbreviation;
    change.daylight = data.daylightTimeOffset > 0;
    return change;
}

// The changes of @p zone from the one in effect at @p from up to the last one at or before @p to,
// oldest first. A change that keeps the offset (a new name alone) is left out, but for the first.
// When the zone has no change at or before @p from, the list starts with one that sets the offset
// of @p from, a day before it.
//
// Walked backwards: previousTransition() reports every zone's changes right, in the table of a zone
// file and in the years its rule alone gives, where nextTransition() misses some past the table.
QList<Change> changesBetween(const QTimeZone &zone, const QDateTime &from, const QDateTime &to)
{
    QList<QTimeZone::OffsetData> found;
    QDateTime before = to.addMSecs(1);
    for (;;) {
        const QTimeZone::OffsetData data = zone.previousTransition(before);
        if (!data.atUtc.isValid() || data.atUtc >= before) {
            break;
        }
        found.append(data);
        if (data.atUtc <= from) {
            break;
        }
        before = data.atUtc;
    }
    std::reverse(found.begin(), found.end());

    QList<Change> changes;
    changes.reserve(found.size() + 1);
    int previous = 0;
    if (found.isEmpty() || found.first().atUtc > from) {
        previous = zone.offsetFromUtc(from);
        Change start = changeOf(zone.offsetData(from), previous);
        start.at = from.toUTC().addDays(-1);
        changes.append(start);
    } else {
        previous = zone.offsetFromUtc(found.first().atUtc.addSecs(-1));
    }
    for (const QTimeZone::OffsetData &data : std::as_const(found)) {
        const Change change = changeOf(data, previous);
        previous = change.after;
        if (changes.isEmpty() || change.before != change.after) {
            changes.append(change);
        }
    }
    return changes;
}

// A yearly rule of changes, as an observance's RRULE gives it: a weekday of a month, at a time.
struct YearlyRule {
    Change kind; // the offsets and name of the rule's changes
    int month = 0;
    int weekday = 0; // 1 (Monday) to 7
    QTime time;
    int week = 0; // 1 to 4: the weekday of that week of the month; -1: the last one; 0: the one on or after firstDay
    int firstDay = 0;

    bool matches(const Change &change) const
    {
        const QDateTime onset = change.onset();
        const QDate date = onset.date();
        if (!change.sameKind(kind) || date.month() != month || date.dayOfWeek() != weekday || onset.time() != time) {
            return false;
        }
        if (week > 0) {
            return (date.day() - 1) / 7 + 1 == week;
        }
        if (week < 0) {
            return date.day() + 7 > date.daysInMonth();
        }
        return date.day() >= firstDay && date.day() < firstDay + 7;
    }

    QByteArray rrule() const
    {
        static constexpr const char *days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
        QByteArray text = "FREQ=YEARLY;BYMONTH=" + QByteArray::number(month) + ";BYDAY=";
        if (week != 0) {
            text += QByteArray::number(week);
        }
        text += days[weekday - 1];
        if (week == 0) {
            text += ";BYMONTHDAY=";
            for (int day = firstDay; day < firstDay + 7; ++day) {
                text += QByteArray::number(day) + (day + 1 < firstDay + 7 ? "," : "");
            }
        }
        return text;
    }
};

// The rule @p changes follow, changes of one kind one a year in consecutive years, or none when
// they follow no rule an RRULE can give (a change that moves into the next month, say). A rule is
// taken only when the changes fell on each of its seven possible days, so that it is the one rule
// they follow.
std::optional<YearlyRule> ruleOf(const QList<Change> &changes)
{
    if (changes.size() < RuleYears - 1) {
        return {};
    }
    YearlyRule rule;
    rule.kind = changes.first();
    const QDateTime first = rule.kind.onset();
    rule.month = first.date().month();
    rule.weekday = first.date().dayOfWeek();
    rule.time = first.time();
    int year = first.date().year() - 1;
    int lowDay = 31;
    int highDay = 0;
    int lowFromEnd = 31; // days after the change to the month's end
    int highFromEnd = 0;
    for (const Change &change : changes) {
        const QDateTime onset = change.onset();
        const QDate date = onset.date();
        if (!change.sameKind(rule.kind) || date.year() != year + 1 || date.month() != rule.month
            || date.dayOfWeek() != rule.weekday || onset.time() != rule.time) {
            return {};
        }
        year = date.year();
        lowDay = qMin(lowDay, date.day());
        highDay = qMax(highDay, date.day());
        lowFromEnd = qMin(lowFromEnd, date.daysInMonth() - date.day());
        highFromEnd = qMax(highFromEnd, date.daysInMonth() - date.day());
    }
    const int week = (lowDay - 1) / 7 + 1;
    if (week <= 4 && lowDay == 7 * week - 6 && highDay == 7 * week) {
        rule.week = week;
    } else if (lowFromEnd == 0 && highFromEnd == 6) {
        rule.week = -1;
    } else if (highDay - lowDay == 6 && highDay <= QDate(2001, rule.month, 1).daysInMonth()) {
        rule.firstDay = lowDay;
    } else {
        return {};
    }
    return rule;
}

// The index in @p changes from which every change follows one of @p rules in turn, one of each a
// year in consecutive years, up to the last change.
qsizetype ruleStart(const QList<Change> &changes, const YearlyRule (&rules)[2])
{
    qsizetype start = changes.size();
    int previousRule = -1;
    int expectedYear[2] = {0, 0};
    bool seen[2] = {false, false};
    for (qsizetype i = changes.size() - 1; i >= 0; --i) {
        const int rule = rules[0].matches(changes.at(i)) ? 0 : rules[1].matches(changes.at(i)) ? 1
                                                                                               : -1;
        if (rule < 0 || rule == previousRule) {
            break;
        }
        const int year = changes.at(i).onset().date().year();
        if (seen[rule] && year != expectedYear[rule]) {
            break;
        }
        seen[rule] = true;
        expectedYear[rule] = year - 1;
        previousRule = rule;
        start = i;
    }
    return start;
}

void addObservance(icalcomponent *vtimezone, const Change &change, const YearlyRule *rule)
{
    icalcomponent *observance = change.daylight ? icalcomponent_new_xdaylight() : icalcomponent_new_xstandard();
    icalcomponent_add_property(observance, icalproperty_new_dtstart(wallClockValue(change.onset())));
    icalcomponent_add_property(observance, icalproperty_new_tzoffsetfrom(change.before));
    icalcomponent_add_property(observance, icalproperty_new_tzoffsetto(change.after));
    if (!change.name.isEmpty()) {
        icalcomponent_add_property(observance, icalproperty_new_tzname(change.name.toUtf8().constData()));
    }
    if (rule) {
        const icalrecurrencetype recurrence = icalrecurrencetype_from_string(rule->rrule().constData());
        icalcomponent_add_property(observance, icalproperty_new_rrule(recurrence));
    }
    icalcomponent_add_component(vtimezone, observance);
}

// The VTIMEZONE of @p zone for times from @p first to @p last, or from @p first on without end.
//
// A short stretch gets the changes it holds, one observance each. A stretch without end, or one
// that reaches far, gets the zone's continuing rule (read from the years of changes before
// ListEndYear, or after @p first when later) as two RRULE observances from the first change that
// follows it on, and one observance for each change before. A zone that no longer changes needs no
// rule: its last change holds on. A zone whose changes follow no rule an RRULE can give is
// described change by change through UnruledEndYear (or the stretch's end, when later); past that
// a reader keeps the last offset.
icalcomponent *describe(const QTimeZone &zone, const QDateTime &first, const QDateTime &last, bool endless)
{
    const QDateTime ruleFrom(QDate(qMax(ListEndYear - RuleYears, first.date().year() + 1), 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime ruleTo = ruleFrom.addYears(RuleYears);
    QList<Change> changes;
    qsizetype start = 0;
    std::optional<YearlyRule> rules[2];
    if (!endless && last < ruleFrom && last.date().year() - first.date().year() <= RuleYears) {
        changes = changesBetween(zone, first, last);
    } else {
        changes = changesBetween(zone, first, ruleTo);
        const qsizetype window =
            std::find_if(changes.cbegin(), changes.cend(), [&ruleFrom](const Change &change) { return change.at >= ruleFrom; })
            - changes.cbegin();
        QList<Change> kinds[2];
        for (qsizetype i = window; i < changes.size(); ++i) {
            kinds[(i - window) % 2].append(changes.at(i));
        }
        rules[0] = ruleOf(kinds[0]);
        rules[1] = ruleOf(kinds[1]);
        if (rules[0] && rules[1]) {
            start = ruleStart(changes, {*rules[0], *rules[1]});
        } else {
            rules[0].reset();
            rules[1].reset();
            // Without changes in those years the zone has settled; with changes no rule gives, it is
            // described change by change.
            const QDateTime unruledEnd(QDate(UnruledEndYear, 1, 1), QTime(0, 0), Qt::UTC);
            const QDateTime end = endless ? unruledEnd : last;
            if (window < changes.size() && end > ruleTo) {
                changes = changesBetween(zone, first, end);
            }
        }
    }

    const bool ruled = rules[0] && start + 1 < changes.size();
    icalcomponent *vtimezone = icalcomponent_new_vtimezone();
    icalcomponent_add_property(vtimezone, icalproperty_new_tzid(zone.id().constData()));
    for (qsizetype i = 0; i < (ruled ? start : changes.size()); ++i) {
        addObservance(vtimezone, changes.at(i), nullptr);
    }
    if (ruled) {
        for (qsizetype i = start; i < start + 2; ++i) {
            const YearlyRule &rule = rules[0]->matches(changes.at(i)) ? *rules[0] : *rules[1];
            addObservance(vtimezone, changes.at(i), &rule);
        }
    }
    return vtimezone;
}

// Whether @p zone shows the wall-clock time of @p instant at another instant too: the instant is
// in an hour the zone repeats when it turns its clocks back.
bool showsTwice(const QTimeZone &zone, const QDateTime &instant)
{
    const int offset = zone.offsetFromUtc(instant);
    // An offset the zone has a day before or after is one under which the same wall-clock time
    // may come round again (or have come round already).
    for (const int days : {-1, 1}) {
        const int other = zone.offsetFromUtc(instant.addDays(days));
        if (other != offset && zone.offsetFromUtc(instant.addSecs(offset - other)) == other) {
            return true;
        }
    }
    return false;
}

} // namespace

ZoneDescriptions::Placed ZoneDescriptions::place(const QDateTime &dateTime, RepeatedHour repeatedHour)
{
    QTimeZone zone;
    if (dateTime.timeSpec() == Qt::TimeZone) {
        zone = dateTime.timeZone();
    } else if (dateTime.timeSpec() == Qt::LocalTime) {
        zone = QTimeZone::systemTimeZone();
    }
    // Qt's own zones (UTC and fixed offsets) have no changes: they need no description.
    if (!zone.isValid() || !zone.hasTransitions() || zone.id().isEmpty()) {
        return {};
    }
    const QDateTime instant = dateTime.toUTC();
    const bool repeated = showsTwice(zone, instant);
    if (repeated && repeatedHour == RepeatedHour::InUtc) {
        return {};
    }
    const QDateTime wall = instant.toTimeZone(zone);
    cover(instant);
    if (repeated) {
        cover(wallClockTime(wall.date(), wall.time(), zone).toUTC());
    }
    const QByteArray id = zone.id();
    if (std::none_of(m_zones.cbegin(), m_zones.cend(), [&id](const QTimeZone &known) { return known.id() == id; })) {
        m_zones.append(zone);
    }
    return {id, wall, repeated};
}

void ZoneDescriptions::cover(const Recurrence &recurrence)
{
    const QList<QDateTime> rDateTimes = recurrence.rDateTimes();
    const QList<QDateTime> exDateTimes = recurrence.exDateTimes();
    for (const QList<QDateTime> *list : {&rDateTimes, &exDateTimes}) {
        for (const QDateTime &given : *list) {
            if (const QDateTime dateTime = writableTime(given); dateTime.isValid()) {
                cover(dateTime.toUTC());
            }
        }
    }
    // A date is that day in whatever zone reads it: a day on either side covers them all.
    const QList<QDate> rDates = recurrence.rDates();
    const QList<QDate> exDates = recurrence.exDates();
    for (const QList<QDate> *list : {&rDates, &exDates}) {
        for (const QDate &date : *list) {
            if (date.isValid()) {
                cover(QDateTime(date.addDays(-1), QTime(0, 0), Qt::UTC));
                cover(QDateTime(date.addDays(2), QTime(0, 0), Qt::UTC));
            }
        }
    }
    const QList<RecurrenceRule *> rules = recurrence.rRules();
    for (const RecurrenceRule *rule : rules) {
        if (!rule->isValid()) {
            continue; // not written
        }
        // An end given as a date, or as a time without a zone, is read in the start's zone: two
        // days more cover it in any zone.
        if (rule->until().isValid()) {
            cover(rule->until().toUTC().addDays(2));
        } else {
            m_endless = true; // a count of occurrences, or none: the rule may run on for ever
        }
    }
}

void ZoneDescriptions::cover(const QDateTime &instant)
{
    if (!m_first.isValid() || instant < m_first) {
        m_first = instant;
    }
    if (!m_last.isValid() || instant > m_last) {
        m_last = instant;
    }
}

void ZoneDescriptions::addTo(icalcomponent *calendar) const
{
    for (const QTimeZone &zone : m_zones) {
        icalcomponent_add_component(calendar, describe(zone, m_first, m_last, m_endless));
    }
}
