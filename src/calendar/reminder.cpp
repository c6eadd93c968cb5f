/*
 * Keeps a reminder's alarm kind and start offset in a ReminderPrivate owned through a unique_ptr.
 * Copying makes its own copy of that record, and toAlarm() turns the pair into a newly allocated
 * calendar-model alarm.
 */
#include <vantrel/calendar/reminder.h>
#include "reminder_p.h"

#include <vantrel/core/debug.h>

using namespace Vantrel2;

Reminder::Reminder()
    : d_ptr(std::make_unique<ReminderPrivate>())
{
}

// Delegates to the default constructor first, so that d_ptr exists before the two fields are set.
Reminder::Reminder(Almanor::Alarm::Type type, const Almanor::Duration &startOffset)
    : Reminder()
{
    d_ptr->type = type;
    d_ptr->startOffset = startOffset;
}

// Each copy gets its own ReminderPrivate, so a later setter on one reminder never changes the
// other.
Reminder::Reminder(const Reminder &other)
    : d_ptr(std::make_unique<ReminderPrivate>(*other.d_ptr))
{
}

Reminder::~Reminder() = default;

Almanor::Alarm::Type Reminder::type() const
{
    Q_D(const Reminder);
    return d->type;
}

void Reminder::setType(Almanor::Alarm::Type type)
{
    Q_D(Reminder);
    d->type = type;
}

Almanor::Duration Reminder::startOffset() const
{
    Q_D(const Reminder);
    return d->startOffset;
}

void Reminder::setStartOffset(const Almanor::Duration &offset)
{
    Q_D(Reminder);
    d->startOffset = offset;
}

bool Reminder::operator==(const Reminder &other) const
{
    Q_D(const Reminder);
    if (d->type != other.d_ptr->type) {
        qCDebug(logCategory) << "Types don't match";
        return false;
    }
    if (!(d->startOffset == other.d_ptr->startOffset)) {
        qCDebug(logCategory) << "Offsets don't match";
        return false;
    }
    return true;
}

Almanor::Alarm *Reminder::toAlarm(Almanor::Incidence *incidence) const
{
    Q_D(const Reminder);
    auto *alarm = new Almanor::Alarm(incidence);
    alarm->setType(d->type);
    alarm->setStartOffset(d->startOffset);
    return alarm;
}
