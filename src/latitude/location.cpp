/*
 * Keeps Location's own fields in an implicitly shared Private, while latitude and longitude live
 * in the Cardel::Geo base. Copies share one record until a setter writes through the non-const d,
 * which detaches and copies it first.
 */
#include <vantrel/latitude/location.h>

using namespace Vantrel2;

class Location::Private : public QSharedData
{
public:
    quint64 timestamp = 0;
    // -1 marks accuracy, speed, heading and altitude accuracy as unset; the JSON writer leaves
    // them out while they hold it.
    int accuracy = -1;
    int speed = -1;
    int heading = -1;
    // altitude has no unset marker, so 0 is both the default and a real value.
    int altitude = 0;
    int altitudeAccuracy = -1;
};

Location::Location()
    : d(new Private)
{
}

Location::Location(const Location &other) = default;

// Geo takes the position, and Private starts at its defaults.
Location::Location(float latitude, float longitude)
    : Cardel::Geo(latitude, longitude)
    , d(new Private)
{
}

Location::~Location() = default;

Location &Location::operator=(const Location &other) = default;

quint64 Location::timestamp() const
{
    return d->timestamp;
}

void Location::setTimestamp(quint64 timestamp)
{
    // Writing through d detaches first, so other copies of this location keep their old timestamp.
    d->timestamp = timestamp;
}

int Location::accuracy() const
{
    return d->accuracy;
}

void Location::setAccuracy(int accuracy)
{
    d->accuracy = accuracy;
}

int Location::speed() const
{
    return d->speed;
}

void Location::setSpeed(int speed)
{
    d->speed = speed;
}

int Location::heading() const
{
    return d->heading;
}

void Location::setHeading(int heading)
{
    d->heading = heading;
}

int Location::altitude() const
{
    return d->altitude;
}

void Location::setAltitude(int altitude)
{
    d->altitude = altitude;
}

int Location::altitudeAccuracy() const
{
    return d->altitudeAccuracy;
}

void Location::setAltitudeAccuracy(int altitudeAccuracy)
{
    d->altitudeAccuracy = altitudeAccuracy;
}
