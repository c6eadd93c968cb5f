// A span of time, as an alarm's offset from the start of its incidence.
#pragma once

#include <vantrel/almanor_export.h>

namespace Almanor {

/// A signed length of time in seconds or in whole days; negative values lie before the point
/// they are measured from.
class ALMANOR_EXPORT Duration
{
public:
    /// The unit a duration was given in.
    enum Type {
        Seconds = 0,
        Days = 1,
    };

    /// A zero duration in seconds.
    Duration() = default;
    Duration(int value, Type type);

    /// The value in the unit of type().
    int value() const { return m_value; }
    Type type() const { return m_type; }
    /// The length in seconds (a day counts 86400 seconds).
    int asSeconds() const;

    /// Equal when unit and value are equal: one day and 86400 seconds differ, as they do across a
    /// change of daylight-saving time.
    bool operator==(const Duration &other) const = default;

private:
    int m_value = 0;
    Type m_type = Seconds;
};

} // namespace Almanor
