// A location of the signed-in account, as the Latitude service keeps it.
#pragma once

#include <vantrel/cardel/geo.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrellatitude_export.h>

#include <QSharedDataPointer>
#include <QSharedPointer>

namespace Vantrel2 {

/// One location of the account's history, or its current location: a position (the Cardel::Geo
/// base) at a time, with the accuracy and movement the device reported. The timestamp also
/// identifies the location in the history. Locations travel as QSharedPointer<Location>.
class VANTRELLATITUDE_EXPORT Location : public Object, public Cardel::Geo
{
public:
    Location();
    Location(const Location &other);
    /// A location at this position; everything else at its default.
    Location(float latitude, float longitude);
    ~Location() override;
    Location &operator=(const Location &other);

    /// Milliseconds since the epoch; 0 (the default) while unset.
    quint64 timestamp() const;
    void setTimestamp(quint64 timestamp);

    /// Accuracy of the position in metres; -1 (the default) while unset.
    int accuracy() const;
    void setAccuracy(int accuracy);

    /// Ground speed in metres per second; -1 (the default) while unset.
    int speed() const;
    void setSpeed(int speed);

    /// Direction of travel in degrees clockwise from north; -1 (the default) while unset.
    int heading() const;
    void setHeading(int heading);

    /// Altitude in metres; 0 by default.
    int altitude() const;
    void setAltitude(int altitude);

    /// Accuracy of the altitude in metres; -1 (the default) while unset.
    int altitudeAccuracy() const;
    void setAltitudeAccuracy(int altitudeAccuracy);

private:
    class Private;
    QSharedDataPointer<Private> d;
};

using LocationPtr = QSharedPointer<Location>;

} // namespace Vantrel2
