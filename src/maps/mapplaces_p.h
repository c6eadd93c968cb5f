// How places, colours and the query of a map request are written.
#pragma once

#include "cardel/address.h"
#include "cardel/geo.h"

#include <QColor>
#include <QString>

namespace Vantrel2::MapPlaces {

/// A free text (a place name, an address) with '%', '+', '&' and '#' percent-encoded, so that they
/// reach the service as written: in the query a '+' stands for a space, '&' and '#' end the value.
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

} // namespace Vantrel2::MapPlaces
