// Wall-clock times in a zone, read the same on every machine (wallclock_p.h).
#include "wallclock_p.h"

#include <QList>

#include <limits>
#include <optional>

using namespace Almanor;

namespace {

// Far enough on either side of a wall-clock time to hold every instant that can show it (no zone
// is more than a day away from UTC) and the zone's changes around them.
constexpr qint64 windowMSecs = 2 * 24 * 3600 * qint64(1000);

qint64 offsetMSecsAt(const QTimeZone &zone, qint64 msecs)
{
    return qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC))) * 1000;
}

// The instant at which the clocks of @p zone show @p wall (milliseconds since the epoch of the
// wall-clock time read as UTC), by the rule of wallClockTime().
qint64 instantOf(const QTimeZone &zone, qint64 wall)
{
    if (!zone.hasTransitions()) {
        return wall - offsetMSecsAt(zone, wall);
    }
    // The spans of one offset around the wall-clock time: each starts at a change of the zone's
    // offset (the first one before the window).
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(wall - windowMSecs, Qt::UTC);
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(wall + windowMSecs, Qt::UTC);
    struct Span {
        qint64 start;
        qint64 offset;
    };
    QList<Span> spans{{std::numeric_limits<qint64>::min(), offsetMSecsAt(zone, wall - windowMSecs)}};
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to);
    for (const QTimeZone::OffsetData &change : changes) {
        spans.append({change.atUtc.toMSecsSinceEpoch(), qint64(change.offsetFromUtc) * 1000});
    }
    // The earliest instant at which the clocks show the time: the first of a repeated hour.
    std::optional<qint64> first;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const qint64 instant = wall - spans.at(i).offset;
        const bool inSpan = instant >= spans.at(i).start && (i + 1 == spans.size() || instant < spans.at(i + 1).start);
        if (inSpan && (!first || instant < *first)) {
            first = instant;
        }
    }
    if (first) {
        return *first;
    }
    // No instant shows it: the clocks skipped it when they went forward, at the change whose
    // wall-clock span, from the old offset to the new, holds it. It is read with the old offset.
    for (qsizetype i = 1; i < spans.size(); ++i) {
        const qint64 before = spans.at(i - 1).offset;
        const qint64 after = spans.at(i).offset;
        if (wall >= spans.at(i).start + before && wall < spans.at(i).start + after) {
            return wall - before;
        }
    }
    return wall - spans.constFirst().offset;
}

} // namespace

QDateTime Almanor::wallClockTime(QDate date, QTime time, const QTimeZone &zone)
{
    if (!date.isValid() || !time.isValid() || !zone.isValid()) {
        return {};
    }
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(instantOf(zone, wall), zone);
}

QDateTime Almanor::localWallClockTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    const QDateTime inSystemZone = wallClockTime(date, time, QTimeZone::systemTimeZone());
    return inSystemZone.isValid() ? inSystemZone.toLocalTime() : QDateTime(date, time);
}

QDateTime Almanor::writableTime(const QDateTime &dateTime)
{
    if (dateTime.isValid() || !dateTime.date().isValid() || !dateTime.time().isValid()) {
        return dateTime;
    }
    if (dateTime.timeSpec() == Qt::TimeZone) {
        return wallClockTime(dateTime.date(), dateTime.time(), dateTime.timeZone());
    }
    return dateTime.timeSpec() == Qt::LocalTime ? localWallClockTime(dateTime.date(), dateTime.time()) : dateTime;
}
