// The one rule by which the calendar model and the libraries on it turn a wall-clock time (a date
// and a time of day read in a zone) into a time, and a time they are given into one they write.
// In-tree only: reached through Vantrel::AlmanorPrivate.
#pragma once

#include <vantrel/almanor_export.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace Almanor {

/// The time at which the clocks of @p zone show @p date and @p time, in @p zone; the same on every
/// machine. A wall-clock time the zone skips (when it puts its clocks forward) is read with the
/// offset the zone had before: 02:30 in Berlin's spring gap is 01:30 UTC, 03:30 CEST, the time
/// after the gap, as iCalendar reads it. A wall-clock time the zone shows twice (when it puts its
/// clocks back) is its first occurrence: 02:30 in Berlin on 2024-10-27 is 02:30 CEST, 00:30 UTC.
/// Invalid for an invalid date, time or zone.
ALMANOR_EXPORT QDateTime wallClockTime(QDate date, QTime time, const QTimeZone &zone);

/// The same rule for a wall-clock time that names no zone at all (a floating time): read on the
/// machine's own clock, as a local time (Qt::LocalTime), valid whenever the date and time are.
ALMANOR_EXPORT QDateTime localWallClockTime(QDate date, QTime time);

/// @p dateTime as it is written: itself when valid; a wall-clock time that Qt holds as invalid
/// because its zone (for a local time, the machine's zone) skips it is read by the rule above, so
/// that 02:30 in Berlin's spring gap is written as 03:30 CEST, 01:30 UTC, and reads back as the
/// time given. Invalid only without a valid date and time.
ALMANOR_EXPORT QDateTime writableTime(const QDateTime &dateTime);

} // namespace Almanor
