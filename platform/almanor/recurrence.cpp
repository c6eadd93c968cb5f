/*
 * Implements RecurrenceRule and Recurrence. A RecurrenceRule keeps its data in a private object
 * that copying and assignment duplicate whole. A Recurrence owns its rules through unique_ptr
 * inside a private object. That object stays null until a rule or a non-empty date list is given,
 * and clear() drops it again. Adding a rule hands it over and sets its exclusion flag from the
 * method used. Equality compares rules one by one, by value and in order, and treats a null
 * private object as an empty one.
 */
#include "almanor_p.h"

#include <algorithm>
#include <vector>

using namespace Almanor;

// RecurrenceRule

RecurrenceRule::RecurrenceRule()
    : d_ptr(std::make_unique<RecurrenceRulePrivate>())
{
}

// Each copy gets its own private data, so a setter called on one copy leaves the other unchanged.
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

// Each rule is duplicated into a new owned object, in the same order. The copy and the source
// never share a rule, and operator== depends on that order.
Rules copyRules(const Rules &rules)
{
    Rules copies;
    copies.reserve(rules.size());
    for (const auto &rule : rules) {
        copies.push_back(std::make_unique<RecurrenceRule>(*rule));
    }
    return copies;
}

// The pointers stay owned by the recurrence. They dangle once clear(), an assignment or
// destruction replaces the rules.
QList<RecurrenceRule *> rulePointers(const Rules &rules)
{
    QList<RecurrenceRule *> pointers;
    pointers.reserve(qsizetype(rules.size()));
    for (const auto &rule : rules) {
        pointers.append(rule.get());
    }
    return pointers;
}

// The four-iterator std::equal returns false for lists of different length. Rules are compared by
// value and in order, so [A, B] and [B, A] are unequal.
bool sameRules(const Rules &a, const Rules &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto &x, const auto &y) { return *x == *y; });
}

// The data of a recurrence, made when it is first given something to hold.
RecurrencePrivate *ensure(std::unique_ptr<RecurrencePrivate> &d)
{
    if (!d) {
        d = std::make_unique<RecurrencePrivate>();
    }
    return d.get();
}

} // namespace

// A recurrence without rules or dates holds no data: most items never repeat.
Recurrence::Recurrence() = default;

// d_ptr starts null, so copying a recurrence that holds no data leaves this one without data too.
Recurrence::Recurrence(const Recurrence &other)
{
    *this = other;
}

Recurrence::~Recurrence() = default;

// The copy is built in full before d_ptr is replaced. Only then are the old rules deleted, and any
// pointers handed out by rRules() or exRules() with them.
Recurrence &Recurrence::operator=(const Recurrence &other)
{
    if (this == &other) {
        return *this;
    }
    const RecurrencePrivate *const o = other.d_func();
    // A source without data makes this recurrence drop its own data as well.
    if (!o) {
        d_ptr.reset();
        return *this;
    }
    auto copy = std::make_unique<RecurrencePrivate>();
    copy->rRules = copyRules(o->rRules);
    copy->exRules = copyRules(o->exRules);
    copy->rDates = o->rDates;
    copy->exDates = o->exDates;
    copy->rDateTimes = o->rDateTimes;
    copy->exDateTimes = o->exDateTimes;
    d_ptr = std::move(copy);
    return *this;
}

// Compares addresses, not values, so a second unique_ptr never owns the same rule. A distinct rule
// equal in value is still accepted.
bool Recurrence::holds(const RecurrenceRule *rule) const
{
    Q_D(const Recurrence);
    if (!d) {
        return false;
    }
    const auto same = [rule](const auto &held) { return held.get() == rule; };
    return std::any_of(d->rRules.begin(), d->rRules.end(), same)
        || std::any_of(d->exRules.begin(), d->exRules.end(), same);
}

void Recurrence::addRRule(RecurrenceRule *rule)
{
    if (!rule || holds(rule)) {
        return;
    }
    // The flag follows the list the rule is put in, whatever it was before.
    rule->d_func()->exclusion = false;
    // emplace_back wraps the raw pointer in a unique_ptr, so the recurrence now deletes it.
    ensure(d_ptr)->rRules.emplace_back(rule);
}

void Recurrence::addExRule(RecurrenceRule *rule)
{
    if (!rule || holds(rule)) {
        return;
    }
    rule->d_func()->exclusion = true;
    ensure(d_ptr)->exRules.emplace_back(rule);
}

QList<RecurrenceRule *> Recurrence::rRules() const
{
    Q_D(const Recurrence);
    return d ? rulePointers(d->rRules) : QList<RecurrenceRule *>();
}
QList<RecurrenceRule *> Recurrence::exRules() const
{
    Q_D(const Recurrence);
    return d ? rulePointers(d->exRules) : QList<RecurrenceRule *>();
}

// Setting nothing where there is nothing makes no data.
void Recurrence::setRDates(const QList<QDate> &dates)
{
    // Calling setRDates({}) on a recurrence without data keeps d_ptr null. On one with data it
    // empties the list but keeps the private object.
    if (d_ptr || !dates.isEmpty()) {
        ensure(d_ptr)->rDates = dates;
    }
}
QList<QDate> Recurrence::rDates() const
{
    Q_D(const Recurrence);
    return d ? d->rDates : QList<QDate>();
}
void Recurrence::setExDates(const QList<QDate> &dates)
{
    if (d_ptr || !dates.isEmpty()) {
        ensure(d_ptr)->exDates = dates;
    }
}
QList<QDate> Recurrence::exDates() const
{
    Q_D(const Recurrence);
    return d ? d->exDates : QList<QDate>();
}
void Recurrence::setRDateTimes(const QList<QDateTime> &dateTimes)
{
    if (d_ptr || !dateTimes.isEmpty()) {
        ensure(d_ptr)->rDateTimes = dateTimes;
    }
}
QList<QDateTime> Recurrence::rDateTimes() const
{
    Q_D(const Recurrence);
    return d ? d->rDateTimes : QList<QDateTime>();
}
void Recurrence::setExDateTimes(const QList<QDateTime> &dateTimes)
{
    if (d_ptr || !dateTimes.isEmpty()) {
        ensure(d_ptr)->exDateTimes = dateTimes;
    }
}
QList<QDateTime> Recurrence::exDateTimes() const
{
    Q_D(const Recurrence);
    return d ? d->exDateTimes : QList<QDateTime>();
}

// Exclusion rules and excluded dates alone do not make a recurrence recur.
bool Recurrence::recurs() const
{
    Q_D(const Recurrence);
    return d && (!d->rRules.empty() || !d->rDates.isEmpty() || !d->rDateTimes.isEmpty());
}

void Recurrence::clear()
{
    d_ptr.reset();
}

bool Recurrence::operator==(const Recurrence &other) const
{
    Q_D(const Recurrence);
    const RecurrencePrivate *const o = other.d_func();
    // An empty private object stands in for a null one. A recurrence without data therefore equals
    // one whose lists were all emptied.
    static const RecurrencePrivate none;
    const RecurrencePrivate &a = d ? *d : none;
    const RecurrencePrivate &b = o ? *o : none;
    return sameRules(a.rRules, b.rRules) && sameRules(a.exRules, b.exRules) && a.rDates == b.rDates
        && a.exDates == b.exDates && a.rDateTimes == b.rDateTimes && a.exDateTimes == b.exDateTimes;
}
