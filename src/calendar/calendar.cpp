/*
 * Implements Calendar over a private record owned through a unique pointer: each getter returns a
 * field of that record and each setter overwrites it, with no checks or notifications. The copy
 * constructor duplicates the record and then points its back pointer at the new object, which the
 * record's etag reader depends on. Equality walks the fields in a fixed order and logs only the
 * first mismatch before returning false.
 */
#include <vantrel/calendar/calendar.h>
#include "calendar_p.h"

#include <vantrel/core/debug.h>

using namespace Vantrel2;

Calendar::Calendar()
    : d_ptr(std::make_unique<CalendarPrivate>(this))
{
}

// The record's implicit copy constructor copies every field, including q_ptr, which still names
// the other calendar until the body resets it; the reminder list holds shared pointers, so both
// calendars refer to the same Reminder objects.
Calendar::Calendar(const Calendar &other)
    : Object(other)
    , d_ptr(std::make_unique<CalendarPrivate>(*other.d_ptr))
{
    d_ptr->q_ptr = this;
}

// Defined here, where CalendarPrivate is a complete type, because destroying the unique pointer
// needs it.
Calendar::~Calendar() = default;

QString Calendar::uid() const
{
    return d_ptr->uid;
}

void Calendar::setUid(const QString &uid)
{
    d_ptr->uid = uid;
}

QString Calendar::title() const
{
    return d_ptr->title;
}

void Calendar::setTitle(const QString &title)
{
    d_ptr->title = title;
}

QString Calendar::details() const
{
    return d_ptr->details;
}

void Calendar::setDetails(const QString &details)
{
    d_ptr->details = details;
}

QString Calendar::location() const
{
    return d_ptr->location;
}

void Calendar::setLocation(const QString &location)
{
    d_ptr->location = location;
}

QString Calendar::timezone() const
{
    return d_ptr->timezone;
}

void Calendar::setTimezone(const QString &timezone)
{
    d_ptr->timezone = timezone;
}

bool Calendar::editable() const
{
    return d_ptr->editable;
}

void Calendar::setEditable(bool editable)
{
    d_ptr->editable = editable;
}

QColor Calendar::backgroundColor() const
{
    return d_ptr->backgroundColor;
}

void Calendar::setBackgroundColor(const QColor &color)
{
    d_ptr->backgroundColor = color;
}

QColor Calendar::foregroundColor() const
{
    return d_ptr->foregroundColor;
}

void Calendar::setForegroundColor(const QColor &color)
{
    d_ptr->foregroundColor = color;
}

QList<ReminderPtr> Calendar::defaultReminders() const
{
    return d_ptr->defaultReminders;
}

void Calendar::setDefaultReminders(const QList<ReminderPtr> &reminders)
{
    d_ptr->defaultReminders = reminders;
}

// Appends even a reminder equal to one already in the list.
void Calendar::addDefaultReminer(const ReminderPtr &reminder)
{
    d_ptr->defaultReminders.append(reminder);
}

bool Calendar::operator==(const Calendar &other) const
{
    Q_D(const Calendar);
    const CalendarPrivate *const o = other.d_ptr.get();
    if (d->uid != o->uid) {
        qCDebug(logCategory) << "UIDs don't match";
        return false;
    }
    if (d->title != o->title) {
        qCDebug(logCategory) << "Titles don't match";
        return false;
    }
    if (d->details != o->details) {
        qCDebug(logCategory) << "Details don't match";
        return false;
    }
    if (d->timezone != o->timezone) {
        qCDebug(logCategory) << "Timezones don't match";
        return false;
    }
    if (d->location != o->location) {
        qCDebug(logCategory) << "Locations don't match";
        return false;
    }
    if (d->editable != o->editable) {
        qCDebug(logCategory) << "Editable doesn't match";
        return false;
    }
    if (d->backgroundColor != o->backgroundColor) {
        qCDebug(logCategory) << "BackgroundColors don't match";
        return false;
    }
    if (d->foregroundColor != o->foregroundColor) {
        qCDebug(logCategory) << "ForegroundColors don't match";
        return false;
    }
    // Reminder order and count are ignored: this [A, A] against other [A, B] is equal, while this
    // [A, B] against other [A] is not, because B finds no match. The unmodelled JSON members are
    // not compared.
    for (const ReminderPtr &reminder : d->defaultReminders) {
        const bool found = std::any_of(o->defaultReminders.cbegin(), o->defaultReminders.cend(),
                                       [&reminder](const ReminderPtr &candidate) { return *reminder == *candidate; });
        if (!found) {
            qCDebug(logCategory) << "Reminders don't match";
            return false;
        }
    }
    return true;
}
