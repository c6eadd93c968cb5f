// Reading and writing calendar data as iCalendar (RFC 5545) text.
#pragma once

#include <vantrel/almanor_export.h>

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimeZone>

namespace Almanor {

class Incidence;
class RecurrenceRule;

/// Converter between calendar objects and iCalendar text. It keeps no state between calls; any
/// number of converters may work in threads of their own at once.
class ALMANOR_EXPORT ICalFormat
{
public:
    ICalFormat();
    ~ICalFormat();

    /// Reads @p rule from the value of an RRULE or EXRULE property ("FREQ=WEEKLY;BYDAY=MO").
    /// Returns whether the text was understood; when it was not, the rule is invalid but keeps
    /// the text, so that toString() gives it back.
    bool fromString(RecurrenceRule *rule, const QString &text);
    /// The rule as one unfolded property line without line end: "RRULE:" or, for an exclusion
    /// rule, "EXRULE:", then the rule. An invalid rule gives the text it was read from; a rule
    /// never read gives an empty text.
    QString toString(RecurrenceRule *rule);

    /// The item as a complete iCalendar object (VCALENDAR holding one VEVENT or VTODO, with a
    /// VTIMEZONE for each zone its times use), lines folded and ended with "\r\n". Custom
    /// properties are written as the X-properties they name. An empty text for a null item.
    ///
    /// A time in a zone goes out as its wall-clock time with a TZID, any other in UTC; a wall-clock
    /// time Qt holds as invalid because its zone skips it goes out as the time after the gap. A
    /// time in an hour its zone repeats goes in UTC: iCalendar reads its wall-clock time as the
    /// hour's first run, libical 3.0 as the run in standard time. The start of an item with a rule
    /// (RRULE or EXRULE) stays on the wall clock all the same, as the rule is expanded from there,
    /// and reads back as the first run (as dateTimesFromString() reads it); the item's length then
    /// goes as a DURATION in place of DTEND or DUE, so that each occurrence lasts as long as the
    /// item whichever run a reader takes.
    QString toICalString(const QSharedPointer<Incidence> &incidence);

    /// The values of an RDATE or EXDATE property, given whole ("EXDATE;TZID=Europe/Berlin:
    /// 20240508T100000,20240509T100000") or as its value part alone. Dates ("20240508") come as
    /// the start of that day in local time; date-times in the zone of the TZID parameter when it
    /// names a zone Qt lists (or an IANA name of Qt's zone tables), in UTC with a trailing "Z",
    /// else in local time; a PERIOD value gives its start. A wall-clock time a zone skips when it
    /// puts its clocks forward is the time after the gap (02:30 in Berlin's spring gap is 03:30
    /// CEST), one it shows twice its first occurrence, on every machine.
    /// Extended forms ("2024-05-08T10:00:00Z") are read as well. Values that are no date are
    /// left out.
    QList<QDateTime> dateTimesFromString(const QString &property);
    /// As dateTimesFromString(), with the date-times that name no zone (floating ones, and those
    /// of a TZID that names no zone known here) on the wall clock of @p floatingZone, the zone of
    /// the item they belong to, instead of local time. An invalid zone leaves them in local time.
    QList<QDateTime> dateTimesFromString(const QString &property, const QTimeZone &floatingZone);
    /// The dates of dateTimesFromString(), each the date in its own zone.
    QList<QDate> datesFromString(const QString &property);
};

} // namespace Almanor
