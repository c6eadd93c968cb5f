/*
 * Writes the places of a static map request as query text. Free texts are escaped with '|' turned
 * into a space, addresses take their postal lines, and positions become "latitude,longitude" in
 * plain decimals. compacted() then joins parts at ',' and '.' and turns the remaining spaces into
 * '+'. Places::withPlaces() puts a marker's or path's style items before its places, with '|'
 * between items, and compacts the result.
 */
#include "mapplaces_p.h"

#include <queryvalue_p.h>

#include <charconv>
#include <iterator>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Six significant digits would move a longitude of 151.2093 to 151.209, some 30 metres off.
QString coordinateText(float value)
{
    // Fixed notation never uses an exponent, so 0.00001f is written "0.00001" rather than "1e-05";
    // 64 chars hold even the 39 integer digits of the largest float.
    char text[64];
    const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    return QString::fromLatin1(text, result.ptr - text);
}

} // namespace

QString Vantrel2::MapPlaces::escapedText(const QString &text)
{
    // The service splits a value at every '|', escaped or not: inside one place it can only be a
    // space, or the place would become two.
    QString oneValue = text;
    oneValue.replace(u'|', u' ');
    return QueryValue::encoded(oneValue, QByteArrayLiteral(" ,\n"));
}

QString Vantrel2::MapPlaces::compacted(QString text, bool lineBreaks)
{
    // The ", " and ". " rules must run before spaces become '+', or "Rue A, 12" would give
    // "Rue+A,+12" instead of "Rue+A,12".
    text.replace(", "_L1, ","_L1);
    text.replace(". "_L1, "."_L1);
    text.replace(u' ', u'+');
    if (lineBreaks) {
        text.replace(u'\n', u',');
    }
    return text;
}

QString Vantrel2::MapPlaces::addressText(const Cardel::Address &address)
{
    return escapedText(address.formatted(Cardel::AddressFormatStyle::Postal, QString(), QString()));
}

QString Vantrel2::MapPlaces::geoText(const Cardel::Geo &position)
{
    return coordinateText(position.latitude()) + u',' + coordinateText(position.longitude());
}

QString Vantrel2::MapPlaces::colorText(const QColor &color)
{
    return color.name(QColor::HexRgb).replace(u'#', "0x"_L1);
}

QString Vantrel2::MapPlaces::Places::withPlaces(QString styles) const
{
    QString text = std::move(styles);
    switch (locationType) {
    case StaticMapUrl::StringLocation:
        for (const QString &place : locationsString) {
            text += escapedText(place) + u'|';
        }
        break;
    case StaticMapUrl::AddressLocation:
        for (const Cardel::Address &place : locationsAddress) {
            text += addressText(place) + u'|';
        }
        break;
    case StaticMapUrl::GeoLocation:
        for (const Cardel::Geo &place : locationsGeo) {
            text += geoText(place) + u'|';
        }
        break;
    case StaticMapUrl::NoLocation:
        break;
    }
    text = compacted(text, true);
    // Drops the separator after the last place, or after the last style item when no form is set.
    text.chop(text.endsWith(u'|') ? 1 : 0);
    return text;
}
