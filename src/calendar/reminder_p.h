// The record of a reminder on the core's JSON field engine: one element of a calendar's
// "defaultReminders" ({"method", "minutes"}).
#pragma once

#include <vantrel/calendar/reminder.h>

#include <jsonfields_p.h>

#include <vantrel/almanor/alarm.h>
#include <vantrel/almanor/duration.h>

#include <QLatin1StringView>

#include <algorithm>
#include <limits>
#include <tuple>

namespace Vantrel2 {

/// The offset of a reminder @p minutes before the start, in seconds; one too far for a duration
/// to hold is held as the farthest one it can.
inline Almanor::Duration reminderOffset(int minutes)
{
    const qint64 seconds = qint64(minutes) * -60;
    return Almanor::Duration(int(std::clamp<qint64>(seconds, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())),
                             Almanor::Duration::Seconds);
}

namespace ReminderJson {

/// "email" (exactly) is an e-mail, "popup" a pop-up, anything else Invalid.
struct AlarmMethod {
    template<typename V>
    static void read(const V &value, Almanor::Alarm::Type &field)
    {
        static constexpr QLatin1StringView texts[] = {QLatin1StringView("email"), QLatin1StringView("popup")};
        const int index = JsonFields::JsonSource<V>::indexOf(value, texts, 0);
        field = index == 0 ? Almanor::Alarm::Email : (index == 1 ? Almanor::Alarm::Display : Almanor::Alarm::Invalid);
    }
};

/// A number of minutes before the start (a number or its text; anything else 0).
struct OffsetMinutes {
    template<typename V>
    static void read(const V &value, Almanor::Duration &field)
    {
        field = reminderOffset(JsonFields::JsonSource<V>::scalarText(value).toInt());
    }
};

} // namespace ReminderJson

class ReminderPrivate
{
public:
    Almanor::Alarm::Type type = Almanor::Alarm::Invalid;
    Almanor::Duration startOffset;

    static constexpr auto fields()
    {
        using P = ReminderPrivate;
        return std::tuple{
            JsonFields::readOnly<ReminderJson::AlarmMethod>("method", &P::type),
            JsonFields::readOnly<ReminderJson::OffsetMinutes>("minutes", &P::startOffset),
        };
    }

    static ReminderPrivate *get(Reminder &reminder) { return reminder.d_func(); }
};

} // namespace Vantrel2
