// One reminder of an event or a calendar.
#pragma once

#include <vantrel/vantrelcalendar_export.h>

#include <vantrel/almanor/alarm.h>
#include <vantrel/almanor/duration.h>

#include <QSharedPointer>

#include <memory>

namespace Almanor {
class Incidence;
}

namespace Vantrel2 {

class ReminderPrivate;

/// A reminder: an alarm kind and an offset from the start of the event (negative: before it).
/// A calendar's default reminders are held as QSharedPointer<Reminder>; toAlarm() makes the
/// calendar-model alarm of one.
class VANTRELCALENDAR_EXPORT Reminder
{
public:
    /// Type Invalid, a zero offset.
    Reminder();
    /// @p type: Almanor::Alarm::Display for a pop-up, Almanor::Alarm::Email for an e-mail.
    Reminder(Almanor::Alarm::Type type, const Almanor::Duration &startOffset);
    Reminder(const Reminder &other);
    Reminder &operator=(const Reminder &other) = delete;
    virtual ~Reminder();

    Almanor::Alarm::Type type() const;
    void setType(Almanor::Alarm::Type type);
    /// The offset from the event's start; negative seconds lie before it.
    Almanor::Duration startOffset() const;
    void setStartOffset(const Almanor::Duration &offset);

    /// Equal when type and offset are equal; the first difference is written as a debug line.
    bool operator==(const Reminder &other) const;

    /// A new alarm of @p incidence with this type and offset and nothing else set (it is neither
    /// enabled nor given a time). The caller owns it.
    Almanor::Alarm *toAlarm(Almanor::Incidence *incidence) const;

private:
    std::unique_ptr<ReminderPrivate> d_ptr;
    Q_DECLARE_PRIVATE(Reminder)
};

using ReminderPtr = QSharedPointer<Reminder>;

} // namespace Vantrel2
