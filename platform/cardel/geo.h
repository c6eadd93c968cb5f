// A geographic position of a contact.
#pragma once

#include <vantrel/cardel_export.h>

namespace Cardel {

/// A position on the earth as latitude and longitude in degrees. The values are kept as given,
/// outside the valid ranges too (callers use such values to mark a position as unset). A default
/// position is at latitude 0 and longitude 0.
class CARDEL_EXPORT Geo
{
public:
    Geo() = default;
    Geo(float latitude, float longitude)
        : m_latitude(latitude)
        , m_longitude(longitude)
    {
    }

    float latitude() const { return m_latitude; }
    void setLatitude(float latitude) { m_latitude = latitude; }
    float longitude() const { return m_longitude; }
    void setLongitude(float longitude) { m_longitude = longitude; }

    bool operator==(const Geo &other) const = default;

private:
    float m_latitude = 0;
    float m_longitude = 0;
};

} // namespace Cardel
