// One recurrence rule of a calendar item (an RRULE or an EXRULE).
#pragma once

#include <vantrel/almanor_export.h>

#include <QDateTime>
#include <QString>
#include <memory>

namespace Almanor {

class RecurrenceRulePrivate;

/// A rule that repeats an incidence (or, as an exclusion rule, removes occurrences).
///
/// ICalFormat::fromString() reads the rule from its iCalendar text and ICalFormat::toString()
/// writes it back. setRRule() keeps the text the rule came from, unchanged, beside what was read.
class ALMANOR_EXPORT RecurrenceRule
{
public:
    /// How often the rule repeats.
    enum PeriodType {
        rNone = 0, ///< no rule was read
        rSecondly,
        rMinutely,
        rHourly,
        rDaily,
        rWeekly,
        rMonthly,
        rYearly,
    };

    RecurrenceRule();
    /// A deep copy, exclusion flag included.
    RecurrenceRule(const RecurrenceRule &other);
    ~RecurrenceRule();
    RecurrenceRule &operator=(const RecurrenceRule &other);

    /// The text the rule came from, as given to setRRule().
    QString rrule() const;
    void setRRule(const QString &rrule);

    /// Whether the rule is an exclusion rule; set when it is added with Recurrence::addExRule().
    bool isExclusion() const;

    /// Whether ICalFormat::fromString() understood the rule text.
    bool isValid() const;
    PeriodType periodType() const;
    /// Every how many periods the rule repeats (1 when the text gives no interval).
    int interval() const;
    /// The number of occurrences; 0 when the rule is not limited by a count.
    int count() const;
    /// The last possible occurrence; invalid when the rule has none. Dates alone come as the
    /// start of that day in local time.
    QDateTime until() const;

    /// Equal when both hold the same rule, exclusion flag and source text.
    bool operator==(const RecurrenceRule &other) const;
    bool operator!=(const RecurrenceRule &other) const { return !operator==(other); }

private:
    friend class ICalFormat;
    friend class Recurrence;

    std::unique_ptr<RecurrenceRulePrivate> d_ptr;
    Q_DECLARE_PRIVATE(RecurrenceRule)
};

} // namespace Almanor
