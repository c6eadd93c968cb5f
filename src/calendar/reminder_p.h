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
#include <optional>
#include <tuple>

namespace Vantrel2 {

/// The offset of a reminder @p minutes before the start, in seconds; one too far for a duration
/// to hold is held as the farthest one it can.
inline Almanor::Duration reminderOffset(qint64 minutes)
{
    // Bounded first, so that the product stays within 64 bits.
    constexpr qint64 farthest = qint64(std::numeric_limits<int>::max()) / 60 + 1;
    const qint64 seconds = std::clamp(minutes, -farthest, farthest) * -60;
    return Almanor::Duration(int(std::clamp<qint64>(seconds, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())),
                             Almanor::Duration::Seconds);
}

/// The most minutes before the start the service takes for a reminder (four weeks); it takes
/// none after the start.
inline constexpr qint64 maxReminderMinutes = 40320;

/// Whether @p minutes is a reminder time the service can mean.
constexpr bool isReminderMinutes(qint64 minutes)
{
    return minutes >= 0 && minutes <= maxReminderMinutes;
}

/// The whole minutes before the start of an alarm at @p offset (cut toward zero), or nothing when
/// the service cannot hold them.
inline std::optional<int> reminderMinutes(const Almanor::Duration &offset)
{
    const qint64 seconds = offset.type() == Almanor::Duration::Days ? qint64(offset.value()) * 86400 : offset.value();
    const qint64 minutes = seconds / -60;
    if (!isReminderMinutes(minutes)) {
        return std::nullopt;
    }
    return int(minutes);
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
