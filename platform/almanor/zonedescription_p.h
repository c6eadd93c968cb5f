// The VTIMEZONEs of an iCalendar text, described from the system's zone data.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <libical/ical.h>

namespace Almanor {

class Recurrence;

/// The date and time of day of @p dateTime as they stand, as an iCalendar date-time of no zone.
inline icaltimetype wallClockValue(const QDateTime &dateTime)
{
    icaltimetype time = icaltime_null_time();
    time.year = dateTime.date().year();
    time.month = dateTime.date().month();
    time.day = dateTime.date().day();
    time.hour = dateTime.time().hour();
    time.minute = dateTime.time().minute();
    time.second = dateTime.time().second();
    return time;
}

/// The zones one item's iCalendar text writes its times in, and the stretch of time their
/// descriptions cover.
///
/// Each zone is described from Qt's zone data (the system's zone files), never from libical's own:
/// the two differ for whole seasons in many zones. A description covers the change of offset in
/// effect at the item's first time and every change up to its last one. An item that repeats
/// without end (a count of occurrences counts as none) or reaches far ahead gets the zone's
/// continuing yearly rule as RRULEs from the year it holds on, so that a reader of any later
/// occurrence finds the zone's offset; a zone whose changes no RRULE can give is described change
/// by change through 2050 instead, and a zone that no longer changes keeps its last offset.
/// Every zone of the text shares the one stretch, that of the whole item.
class ZoneDescriptions
{
public:
    /// How a wall-clock time that its zone shows twice (in an hour repeated when the clocks go
    /// back) is written.
    enum class RepeatedHour {
        /// In UTC: the instant, as every reader reads it.
        InUtc,
        /// On the wall clock: for a time a rule is expanded from, whose occurrences keep their
        /// wall-clock time only so. iCalendar reads it as the hour's first run, libical 3.0 as its
        /// run in standard time (the second, for a zone going back from summer time).
        WallClock,
    };

    /// How one time is written: as the wall-clock time @c wall under @c tzid, or (no tzid) in UTC;
    /// @c repeated when that wall-clock time is one the zone shows twice.
    struct Placed {
        QByteArray tzid;
        QDateTime wall;
        bool repeated = false;
    };

    /// Where @p dateTime goes: a time in a zone of the zone files (a zoned time, or a local time in
    /// the machine's zone) as its wall-clock time there, with the zone's name as given; a time in
    /// UTC, at a fixed offset or in one of Qt's own zones without changes (UTC, "UTC+01:00") as
    /// UTC. A wall-clock time the zone shows twice goes as @p repeatedHour says. The zone's
    /// description then covers the time, and the first run of its wall-clock time.
    Placed place(const QDateTime &dateTime, RepeatedHour repeatedHour);

    /// Widens the covered stretch to the occurrences of @p recurrence: its extra and excluded
    /// times, the ends of its rules, and no end at all for a rule without an end.
    void cover(const Recurrence &recurrence);

    /// Adds a VTIMEZONE for each zone place() gave a TZID to @p calendar.
    void addTo(icalcomponent *calendar) const;

private:
    void cover(const QDateTime &instant);

    QList<QTimeZone> m_zones;
    QDateTime m_first;
    QDateTime m_last;
    bool m_endless = false;
};

} // namespace Almanor
