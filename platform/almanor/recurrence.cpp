#include "almanor_p.h"

#include <algorithm>
#include <vector>

using namespace Almanor;

// RecurrenceRule

RecurrenceRule::RecurrenceRule()
    : d_ptr(std::make_unique<RecurrenceRulePrivate>())
{
}

RecurrenceRule::RecurrenceRule(const RecurrenceRule &other)
    : d_ptr(std::make_unique<RecurrenceRulePrivate>(*other.d_ptr))
{
}

RecurrenceRule::~RecurrenceRule() = default;

RecurrenceRule &RecurrenceRule::operator=(const RecurrenceRule &other)
{
    if (this != &other) {
        *d_ptr = *other.d_ptr;
    }
    return *this;
}

QString RecurrenceRule::rrule() const
{
    return d_func()->rrule;
}
void RecurrenceRule::setRRule(const QString &rrule)
{
    d_func()->rrule = rrule;
}
bool RecurrenceRule::isExclusion() const
{
    return d_func()->exclusion;
}
bool RecurrenceRule::isValid() const
{
    return d_func()->valid;
}
RecurrenceRule::PeriodType RecurrenceRule::periodType() const
{
    return d_func()->periodType;
}
int RecurrenceRule::interval() const
{
    return d_func()->interval;
}
int RecurrenceRule::count() const
{
    return d_func()->count;
}
QDateTime RecurrenceRule::until() const
{
    return d_func()->until;
}

bool RecurrenceRule::operator==(const RecurrenceRule &other) const
{
    Q_D(const RecurrenceRule);
    const RecurrenceRulePrivate *const o = other.d_func();
    // Everything read is derived from the value text, so the text stands for it.
    return d->exclusion == o->exclusion && d->valid == o->valid && d->value == o->value && d->rrule == o->rrule;
}

// Recurrence

namespace Almanor {
class RecurrencePrivate
{
public:
    std::vector<std::unique_ptr<RecurrenceRule>> rRules;
    std::vector<std::unique_ptr<RecurrenceRule>> exRules;
    QList<QDate> rDates;
    QList<QDate> exDates;
    QList<QDateTime> rDateTimes;
    QList<QDateTime> exDateTimes;
};
} // namespace Almanor

namespace {

using Rules = std::vector<std::unique_ptr<RecurrenceRule>>;

Rules copyRules(const Rules &rules)
{
    Rules copies;
    copies.reserve(rules.size());
    for (const auto &rule : rules) {
        copies.push_back(std::make_unique<RecurrenceRule>(*rule));
    }
    return copies;
}

QList<RecurrenceRule *> rulePointers(const Rules &rules)
{
    QList<RecurrenceRule *> pointers;
    pointers.reserve(qsizetype(rules.size()));
    for (const auto &rule : rules) {
        pointers.append(rule.get());
    }
    return pointers;
}

bool sameRules(const Rules &a, const Rules &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto &x, const auto &y) { return *x == *y; });
}

} // namespace

Recurrence::Recurrence()
    : d_ptr(std::make_unique<RecurrencePrivate>())
{
}

Recurrence::Recurrence(const Recurrence &other)
    : d_ptr(std::make_unique<RecurrencePrivate>())
{
    *this = other;
}

Recurrence::~Recurrence() = default;

Recurrence &Recurrence::operator=(const Recurrence &other)
{
    if (this != &other) {
        Q_D(Recurrence);
        const RecurrencePrivate *const o = other.d_func();
        d->rRules = copyRules(o->rRules);
        d->exRules = copyRules(o->exRules);
        d->rDates = o->rDates;
        d->exDates = o->exDates;
        d->rDateTimes = o->rDateTimes;
        d->exDateTimes = o->exDateTimes;
    }
    return *this;
}

bool Recurrence::holds(const RecurrenceRule *rule) const
{
    Q_D(const Recurrence);
    const auto same = [rule](const auto &held) { return held.get() == rule; };
    return std::any_of(d->rRules.begin(), d->rRules.end(), same)
        || std::any_of(d->exRules.begin(), d->exRules.end(), same);
}

void Recurrence::addRRule(RecurrenceRule *rule)
{
    if (!rule || holds(rule)) {
        return;
    }
    rule->d_func()->exclusion = false;
    d_func()->rRules.emplace_back(rule);
}

void Recurrence::addExRule(RecurrenceRule *rule)
{
    if (!rule || holds(rule)) {
        return;
    }
    rule->d_func()->exclusion = true;
    d_func()->exRules.emplace_back(rule);
}

QList<RecurrenceRule *> Recurrence::rRules() const
{
    return rulePointers(d_func()->rRules);
}
QList<RecurrenceRule *> Recurrence::exRules() const
{
    return rulePointers(d_func()->exRules);
}
void Recurrence::setRDates(const QList<QDate> &dates)
{
    d_func()->rDates = dates;
}
QList<QDate> Recurrence::rDates() const
{
    return d_func()->rDates;
}
void Recurrence::setExDates(const QList<QDate> &dates)
{
    d_func()->exDates = dates;
}
QList<QDate> Recurrence::exDates() const
{
    return d_func()->exDates;
}
void Recurrence::setRDateTimes(const QList<QDateTime> &dateTimes)
{
    d_func()->rDateTimes = dateTimes;
}
QList<QDateTime> Recurrence::rDateTimes() const
{
    return d_func()->rDateTimes;
}
void Recurrence::setExDateTimes(const QList<QDateTime> &dateTimes)
{
    d_func()->exDateTimes = dateTimes;
}
QList<QDateTime> Recurrence::exDateTimes() const
{
    return d_func()->exDateTimes;
}

bool Recurrence::recurs() const
{
    Q_D(const Recurrence);
    return !d->rRules.empty() || !d->rDates.isEmpty() || !d->rDateTimes.isEmpty();
}

void Recurrence::clear()
{
    Q_D(Recurrence);
    d->rRules.clear();
    d->exRules.clear();
    d->rDates.clear();
    d->exDates.clear();
    d->rDateTimes.clear();
    d->exDateTimes.clear();
}

bool Recurrence::operator==(const Recurrence &other) const
{
    Q_D(const Recurrence);
    const RecurrencePrivate *const o = other.d_func();
    return sameRules(d->rRules, o->rRules) && sameRules(d->exRules, o->exRules) && d->rDates == o->rDates
        && d->exDates == o->exDates && d->rDateTimes == o->rDateTimes && d->exDateTimes == o->exDateTimes;
}
