// The repetition of a calendar item: its rules and extra or excluded dates.
#pragma once

#include <vantrel/almanor_export.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <memory>

namespace Almanor {

class RecurrencePrivate;
class RecurrenceRule;

/// The recurrence of an incidence, owned by it (Incidence::recurrence()).
///
/// The recurrence owns its rules and deletes them with itself; a copy holds copies of them.
class ALMANOR_EXPORT Recurrence
{
public:
    Recurrence();
    /// A deep copy: every rule is copied.
    Recurrence(const Recurrence &other);
    ~Recurrence();
    Recurrence &operator=(const Recurrence &other);

    /// Adds a repetition rule and takes ownership of it. A null rule, or one the recurrence
    /// already holds, is ignored.
    void addRRule(RecurrenceRule *rule);
    /// Adds an exclusion rule (written back as EXRULE) and takes ownership of it; as addRRule().
    void addExRule(RecurrenceRule *rule);
    /// The repetition rules in the order added; the recurrence keeps owning them.
    QList<RecurrenceRule *> rRules() const;
    QList<RecurrenceRule *> exRules() const;

    /// Replaces the extra dates of occurrences.
    void setRDates(const QList<QDate> &dates);
    QList<QDate> rDates() const;
    /// Replaces the excluded dates.
    void setExDates(const QList<QDate> &dates);
    QList<QDate> exDates() const;
    /// Replaces the extra occurrences given with a time of day (each in its own zone).
    void setRDateTimes(const QList<QDateTime> &dateTimes);
    QList<QDateTime> rDateTimes() const;
    /// Replaces the excluded occurrences given with a time of day.
    void setExDateTimes(const QList<QDateTime> &dateTimes);
    QList<QDateTime> exDateTimes() const;

    /// Whether any rule or extra date (or date-time) is set.
    bool recurs() const;
    /// Removes every rule and date.
    void clear();

    /// Equal when rules (in order), dates and date-times are equal.
    bool operator==(const Recurrence &other) const;
    bool operator!=(const Recurrence &other) const { return !operator==(other); }

private:
    bool holds(const RecurrenceRule *rule) const;

    std::unique_ptr<RecurrencePrivate> d_ptr;
    Q_DECLARE_PRIVATE(Recurrence)
};

} // namespace Almanor
