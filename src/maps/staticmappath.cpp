/*
 * Holds a path's places and style in shared data and writes them as the value of one "path" query
 * item. The constructors that take places build the default path (blue, weight 5, no fill), then
 * apply places, weight, colour and fill colour through the public setters. Places::setPlaces()
 * replaces places of one form with those of another. toString() hands the styles that differ from
 * the defaults to Places::withPlaces().
 */
#include <vantrel/maps/staticmappath.h>

#include "mapplaces_p.h"

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

// Copies of a path share this data until one of them is changed; QSharedDataPointer then detaches
// a copy for that path.
class StaticMapPath::Private : public QSharedData, public MapPlaces::Places
{
public:
    QColor color = Qt::blue;
    // A default-constructed QColor is invalid, which toString() reads as no fill.
    QColor fillColor;
    quint8 weight = 5;
};

namespace {

// The path through @p locations, in any of their forms, drawn as the other arguments say.
template<typename Locations>
void setUp(StaticMapPath &path, const Locations &locations, quint8 weight, const QColor &color, const QColor &fillColor)
{
    path.setLocations(locations);
    path.setWeight(weight);
    path.setColor(color);
    path.setFillColor(fillColor);
}

} // namespace

StaticMapPath::StaticMapPath()
    : d(new Private)
{
}

StaticMapPath::StaticMapPath(const StaticMapPath &other) = default;

StaticMapPath::StaticMapPath(const QList<QString> &locations, quint8 weight, const QColor &color, const QColor &fillColor)
    : StaticMapPath()
{
    // setUp() runs after the delegated default constructor, so a fillColor argument of QColor()
    // leaves the path unfilled.
    setUp(*this, locations, weight, color, fillColor);
}

StaticMapPath::StaticMapPath(const QList<Cardel::Address> &locations, quint8 weight, const QColor &color,
                             const QColor &fillColor)
    : StaticMapPath()
{
    setUp(*this, locations, weight, color, fillColor);
}

StaticMapPath::StaticMapPath(const QList<Cardel::Geo> &locations, quint8 weight, const QColor &color,
                             const QColor &fillColor)
    : StaticMapPath()
{
    setUp(*this, locations, weight, color, fillColor);
}

StaticMapPath::~StaticMapPath() = default;

StaticMapPath &StaticMapPath::operator=(const StaticMapPath &other) = default;

StaticMapUrl::LocationType StaticMapPath::locationType() const
{
    return d->locationType;
}

QList<QString> StaticMapPath::locationsString() const
{
    return d->locationsString;
}

QList<Cardel::Address> StaticMapPath::locationsAddress() const
{
    return d->locationsAddress;
}

QList<Cardel::Geo> StaticMapPath::locationsGeo() const
{
    return d->locationsGeo;
}

void StaticMapPath::setLocations(const QList<QString> &locations)
{
    d->setPlaces(locations, {}, {}, StaticMapUrl::StringLocation);
}

void StaticMapPath::setLocations(const QList<Cardel::Address> &locations)
{
    d->setPlaces({}, locations, {}, StaticMapUrl::AddressLocation);
}

void StaticMapPath::setLocations(const QList<Cardel::Geo> &locations)
{
    d->setPlaces({}, {}, locations, StaticMapUrl::GeoLocation);
}

QColor StaticMapPath::color() const
{
    return d->color;
}

void StaticMapPath::setColor(const QColor &color)
{
    d->color = color;
}

QColor StaticMapPath::fillColor() const
{
    return d->fillColor;
}

void StaticMapPath::setFillColor(const QColor &color)
{
    d->fillColor = color;
}

quint8 StaticMapPath::weight() const
{
    return d->weight;
}

void StaticMapPath::setWeight(quint8 weight)
{
    d->weight = weight;
}

bool StaticMapPath::isValid() const
{
    // Only the form is checked, so an empty list set through setLocations() still counts as
    // places.
    return d->locationType != StaticMapUrl::NoLocation;
}

QString StaticMapPath::toString() const
{
    QString text;
    if (d->color != QColor(Qt::blue)) {
        text += "color:"_L1 + MapPlaces::colorText(d->color) + u'|';
    }
    // Example: weight 3 and colour red with no fill write "color:0xff0000|weight:3|" before the
    // places. Weight 5 writes no weight item.
    if (d->weight != 5) {
        text += "weight:"_L1 + QString::number(d->weight) + u'|';
    }
    if (d->fillColor.isValid()) {
        text += "fillcolor:"_L1 + MapPlaces::colorText(d->fillColor) + u'|';
    }
    return d->withPlaces(text);
}
