// A group of markers on a static map.
#pragma once

#include <vantrel/cardel/address.h>
#include <vantrel/cardel/geo.h>
#include <vantrel/maps/staticmapurl.h>
#include <vantrel/vantrelmaps_export.h>

#include <QChar>
#include <QColor>
#include <QList>
#include <QSharedDataPointer>
#include <QString>

namespace Vantrel2 {

/// Markers that share size, colour and label, at one or more places of one form (free texts,
/// addresses or positions): setting places of one form drops those of the others. A
/// StaticMapUrl sends each marker group as one "markers" item (toString()).
class VANTRELMAPS_EXPORT StaticMapMarker
{
public:
    enum MarkerSize {
        Tiny = 0,
        Small = 1,
        Mid = 2,
        Normal = 3, ///< the service's default
    };

    /// No places; size Normal, colour red, no label.
    StaticMapMarker();
    StaticMapMarker(const StaticMapMarker &other);
    StaticMapMarker(const QString &address, const QChar &label, MarkerSize size,
                    const QColor &color);
    StaticMapMarker(const Cardel::Address &address, QChar label, MarkerSize size,
                    const QColor &color);
    StaticMapMarker(const Cardel::Geo &address, QChar label, MarkerSize size,
                    const QColor &color);
    StaticMapMarker(const QList<QString> &locations, QChar label, MarkerSize size,
                    const QColor &color);
    StaticMapMarker(const QList<Cardel::Address> &locations, QChar label, MarkerSize size,
                    const QColor &color);
    StaticMapMarker(const QList<Cardel::Geo> &locations, QChar label, MarkerSize size,
                    const QColor &color);
    ~StaticMapMarker();
    StaticMapMarker &operator=(const StaticMapMarker &other);

    /// The form of the places; NoLocation while there are none.
    StaticMapUrl::LocationType locationType() const;
    QList<QString> locationsString() const;
    QList<Cardel::Address> locationsAddress() const;
    QList<Cardel::Geo> locationsGeo() const;
    /// One place.
    void setLocation(const QString &location);
    void setLocation(const Cardel::Address &location);
    void setLocation(const Cardel::Geo &location);
    void setLocations(const QList<QString> &locations);
    void setLocations(const QList<Cardel::Address> &locations);
    void setLocations(const QList<Cardel::Geo> &locations);

    MarkerSize size() const;
    void setSize(MarkerSize size);
    QColor color() const;
    void setColor(const QColor &color);
    /// Shown (in upper case) only when it is a letter or a digit and the size is Mid or Normal.
    QChar label() const;
    void setLabel(QChar label);

    /// Whether the marker has places of some form.
    bool isValid() const;

    /// The value of its "markers" item: "size:…|color:0xrrggbb|label:…|" where they differ from
    /// the defaults, then the places separated by '|', written as StaticMapUrl::url() writes places.
    QString toString() const;

private:
    class Private;
    QSharedDataPointer<Private> d;
};

} // namespace Vantrel2
