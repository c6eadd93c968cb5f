// How places, colours and the query of a map request are written, and the places a marker or a
// path holds.
#pragma once

#include <vantrel/cardel/address.h>
#include <vantrel/cardel/geo.h>
#include <vantrel/maps/staticmapurl.h>

#include <QColor>
#include <QList>
#include <QString>

namespace Vantrel2::MapPlaces {

/// A free text (a place name, an address) encoded as a query value (the core's query-value
/// encoder), so that it reaches the service as written; spaces, ',' and line breaks stay for
/// compacted() to write as the service takes them. A '|' becomes a space: the service takes it
/// as the separator of places, however it is escaped.
QString escapedText(const QString &text);

/// @p text with ", " made ",", ". " made "." and every space '+'; with @p lineBreaks also every
/// line break ','.
QString compacted(QString text, bool lineBreaks);

/// The lines of @p address (postal layout), escaped; line breaks kept.
QString addressText(const Cardel::Address &address);

/// "latitude,longitude", each with the fewest digits that read back as the same float.
QString geoText(const Cardel::Geo &position);

/// "0xrrggbb".
QString colorText(const QColor &color);

/// The places of a marker or a path, in one of the three forms.
struct Places {
    // Only the list of the form in use holds places.
    void setPlaces(const QList<QString> &texts, const QList<Cardel::Address> &addresses,
                   const QList<Cardel::Geo> &positions, StaticMapUrl::LocationType type)
    {
        locationType = type;
        locationsString = texts;
        locationsAddress = addresses;
        locationsGeo = positions;
    }

    /// @p styles (items that each end in '|') followed by the places, each ended by '|', then
    /// compacted() with line breaks, without the last '|'.
    QString withPlaces(QString styles) const;

    StaticMapUrl::LocationType locationType = StaticMapUrl::NoLocation;
    QList<QString> locationsString;
    QList<Cardel::Address> locationsAddress;
    QList<Cardel::Geo> locationsGeo;
};

} // namespace Vantrel2::MapPlaces
