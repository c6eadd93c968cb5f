/*
 * Holds a marker group's places and style in shared data and writes them as the value of one
 * "markers" query item. Every constructor that takes places first builds the default marker
 * (Normal, red, no label), then applies places, label, size and colour through the public setters.
 * The single-place constructors wrap their place in a one-item list. Places::setPlaces() stores
 * the places of one form and empties the lists of the other two. toString() writes only the styles
 * that differ from the defaults and hands them to Places::withPlaces().
 */
#include <vantrel/maps/staticmapmarker.h>

#include "mapplaces_p.h"

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

// QSharedData lets copies of a marker share this data until a setter changes one of them;
// QSharedDataPointer's non-const access then detaches a private copy for that marker.
class StaticMapMarker::Private : public QSharedData, public MapPlaces::Places
{
public:
    MarkerSize size = Normal;
    QColor color = Qt::red;
    QChar label;
};

namespace {

// The marker at @p locations, in any of their forms, drawn as the other arguments say.
template<typename Locations>
void setUp(StaticMapMarker &marker, const Locations &locations, QChar label, StaticMapMarker::MarkerSize size,
           const QColor &color)
{
    marker.setLocations(locations);
    marker.setLabel(label);
    marker.setSize(size);
    marker.setColor(color);
}

} // namespace

StaticMapMarker::StaticMapMarker()
    : d(new Private)
{
}

StaticMapMarker::StaticMapMarker(const StaticMapMarker &other) = default;

StaticMapMarker::StaticMapMarker(const QString &address, const QChar &label, MarkerSize size, const QColor &color)
    : StaticMapMarker(QList<QString>{address}, label, size, color)
{
}

StaticMapMarker::StaticMapMarker(const Cardel::Address &address, QChar label, MarkerSize size, const QColor &color)
    : StaticMapMarker(QList<Cardel::Address>{address}, label, size, color)
{
}

StaticMapMarker::StaticMapMarker(const Cardel::Geo &address, QChar label, MarkerSize size, const QColor &color)
    : StaticMapMarker(QList<Cardel::Geo>{address}, label, size, color)
{
}

StaticMapMarker::StaticMapMarker(const QList<QString> &locations, QChar label, MarkerSize size, const QColor &color)
    : StaticMapMarker()
{
    // Delegating to the default constructor first gives d a Private for the setters to write into.
    setUp(*this, locations, label, size, color);
}

StaticMapMarker::StaticMapMarker(const QList<Cardel::Address> &locations, QChar label, MarkerSize size,
                                 const QColor &color)
    : StaticMapMarker()
{
    setUp(*this, locations, label, size, color);
}

StaticMapMarker::StaticMapMarker(const QList<Cardel::Geo> &locations, QChar label, MarkerSize size, const QColor &color)
    : StaticMapMarker()
{
    setUp(*this, locations, label, size, color);
}

StaticMapMarker::~StaticMapMarker() = default;

StaticMapMarker &StaticMapMarker::operator=(const StaticMapMarker &other) = default;

StaticMapUrl::LocationType StaticMapMarker::locationType() const
{
    return d->locationType;
}

QList<QString> StaticMapMarker::locationsString() const
{
    return d->locationsString;
}

QList<Cardel::Address> StaticMapMarker::locationsAddress() const
{
    return d->locationsAddress;
}

QList<Cardel::Geo> StaticMapMarker::locationsGeo() const
{
    return d->locationsGeo;
}

void StaticMapMarker::setLocation(const QString &location)
{
    setLocations(QList<QString>{location});
}

void StaticMapMarker::setLocation(const Cardel::Address &location)
{
    setLocations(QList<Cardel::Address>{location});
}

void StaticMapMarker::setLocation(const Cardel::Geo &location)
{
    setLocations(QList<Cardel::Geo>{location});
}

void StaticMapMarker::setLocations(const QList<QString> &locations)
{
    d->setPlaces(locations, {}, {}, StaticMapUrl::StringLocation);
}

void StaticMapMarker::setLocations(const QList<Cardel::Address> &locations)
{
    d->setPlaces({}, locations, {}, StaticMapUrl::AddressLocation);
}

void StaticMapMarker::setLocations(const QList<Cardel::Geo> &locations)
{
    d->setPlaces({}, {}, locations, StaticMapUrl::GeoLocation);
}

StaticMapMarker::MarkerSize StaticMapMarker::size() const
{
    return d->size;
}

void StaticMapMarker::setSize(MarkerSize size)
{
    d->size = size;
}

QColor StaticMapMarker::color() const
{
    return d->color;
}

void StaticMapMarker::setColor(const QColor &color)
{
    d->color = color;
}

QChar StaticMapMarker::label() const
{
    return d->label;
}

void StaticMapMarker::setLabel(QChar label)
{
    d->label = label;
}

bool StaticMapMarker::isValid() const
{
    // Only the form is checked, so setLocations() with an empty list still makes the marker valid.
    return d->locationType != StaticMapUrl::NoLocation;
}

QString StaticMapMarker::toString() const
{
    QString text;
    switch (d->size) {
    case Tiny:
        text += "size:tiny|"_L1;
        break;
    case Small:
        text += "size:small|"_L1;
        break;
    case Mid:
        text += "size:mid|"_L1;
        break;
    case Normal:
        break;
    }
    // Any colour other than red is written, for example blue as "color:0x0000ff|".
    if (d->color != QColor(Qt::red)) {
        text += "color:"_L1 + MapPlaces::colorText(d->color) + u'|';
    }
    // Example: label 'a' at size Mid writes "label:A|". The same label at Small or Tiny is
    // dropped, and so is a label such as '?' at any size.
    if (d->label.isLetterOrNumber() && d->size >= Mid) {
        text += "label:"_L1 + d->label.toUpper() + u'|';
    }
    // Example: size Small, colour red and one position 48.5, 2.25 give "size:small|48.5,2.25".
    return d->withPlaces(text);
}
