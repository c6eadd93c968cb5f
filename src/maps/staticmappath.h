// A path on a static map.
#pragma once

#include <vantrel/cardel/address.h>
#include <vantrel/cardel/geo.h>
#include <vantrel/maps/staticmapurl.h>
#include <vantrel/vantrelmaps_export.h>

#include <QColor>
#include <QList>
#include <QSharedDataPointer>
#include <QString>

namespace Vantrel2 {

/// A line through places of one form (free texts, addresses or positions), with colour, weight
/// and an optional fill colour for the area it encloses. A StaticMapUrl sends each path as one
/// "path" item (toString()).
class VANTRELMAPS_EXPORT StaticMapPath
{
public:
    /// No places; colour blue, weight 5, no fill.
    StaticMapPath();
    StaticMapPath(const StaticMapPath &other);
    StaticMapPath(const QList<QString> &locations, quint8 weight, const QColor &color,
                  const QColor &fillColor);
    StaticMapPath(const QList<Cardel::Address> &locations, quint8 weight, const QColor &color,
                  const QColor &fillColor);
    StaticMapPath(const QList<Cardel::Geo> &locations, quint8 weight, const QColor &color,
                  const QColor &fillColor);
    ~StaticMapPath();
    StaticMapPath &operator=(const StaticMapPath &other);

    /// The form of the places; NoLocation while there are none.
    StaticMapUrl::LocationType locationType() const;
    QList<QString> locationsString() const;
    QList<Cardel::Address> locationsAddress() const;
    QList<Cardel::Geo> locationsGeo() const;
    void setLocations(const QList<QString> &locations);
    void setLocations(const QList<Cardel::Address> &locations);
    void setLocations(const QList<Cardel::Geo> &locations);

    QColor color() const;
    void setColor(const QColor &color);
    /// An invalid colour (the default) fills nothing.
    QColor fillColor() const;
    void setFillColor(const QColor &color);
    /// Line width in pixels.
    quint8 weight() const;
    void setWeight(quint8 weight);

    /// Whether the path has places of some form.
    bool isValid() const;

    /// The value of its "path" item: "color:0xrrggbb|weight:…|fillcolor:0xrrggbb|" where they
    /// differ from the defaults, then the places separated by '|', written as StaticMapUrl::url()
    /// writes places.
    QString toString() const;

private:
    class Private;
    QSharedDataPointer<Private> d;
};

} // namespace Vantrel2
