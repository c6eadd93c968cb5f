/*
 * Holds the settings of a static map request in shared data and writes them as an https url. Its
 * query carries centre, zoom, size, scale, format, map type, markers, paths, visible location and
 * sensor. The centre and the visible location are each a Place: the form named by its type is
 * filled, the other forms are cleared, and unsetPosition() stands in for the position. An unset
 * zoom, a non-positive size and settings left at their defaults (PNG, Roadmap, Normal scale) put
 * no item in the query. isValid() checks size and places separately from url().
 */
#include <vantrel/maps/staticmapurl.h>

#include "mapplaces_p.h"
#include <vantrel/maps/staticmapmarker.h>
#include <vantrel/maps/staticmappath.h>
#include "vantrel_hosts_p.h"

#include <QStringList>

#include <algorithm>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// Stored while no zoom is set. zoomLevel() narrows the stored value to qint8, so this value reads
// back as -1.
constexpr quint32 UnsetZoom = 0xffffffffu;

// The position a centre or visible location has while it is given in another form.
Cardel::Geo unsetPosition()
{
    return Cardel::Geo(91.0f, 181.0f);
}

} // namespace

class StaticMapUrl::Private : public QSharedData
{
public:
    // One place in its three forms, only the one named by type set.
    struct Place {
        void set(LocationType form, const QString &text, const Cardel::Address &postal, const Cardel::Geo &position)
        {
            type = form;
            string = text;
            address = postal;
            geo = position;
        }
        // The value of its query item; empty for NoLocation.
        QString text() const
        {
            switch (type) {
            case StringLocation:
                // Only address text has its line breaks turned into ','; a free text is compacted
                // with its own line breaks kept.
                return MapPlaces::compacted(MapPlaces::escapedText(string), false);
            case AddressLocation:
                return MapPlaces::compacted(MapPlaces::addressText(address), true);
            case GeoLocation:
                return MapPlaces::geoText(geo);
            case NoLocation:
                break;
            }
            return {};
        }

        LocationType type = NoLocation;
        QString string;
        Cardel::Address address;
        Cardel::Geo geo;
    };

    Place location;
    ImageFormat format = PNG;
    MapType mapType = Roadmap;
    QList<StaticMapMarker> markers;
    QList<StaticMapPath> paths;
    Scale scale = Normal;
    bool sensor = false;
    // The default size fails isValid() and writes no size item until a size is set.
    QSize size = QSize(-1, -1);
    Place visibleLocation;
    quint32 zoom = UnsetZoom;
};

StaticMapUrl::StaticMapUrl()
    : d(new Private)
{
}

StaticMapUrl::StaticMapUrl(const StaticMapUrl &other) = default;

StaticMapUrl::StaticMapUrl(const QString &location, const QSize &size, quint32 zoomLevel, bool sensor)
    : StaticMapUrl()
{
    // setLocation() fills the centre in the default Private; size, zoom and sensor are then stored
    // as given, so passing UnsetZoom leaves the zoom unset.
    setLocation(location);
    d->size = size;
    d->zoom = zoomLevel;
    d->sensor = sensor;
}

StaticMapUrl::StaticMapUrl(const Cardel::Address &address, const QSize &size, quint32 zoomLevel, bool sensor)
    : StaticMapUrl()
{
    setLocation(address);
    d->size = size;
    d->zoom = zoomLevel;
    d->sensor = sensor;
}

StaticMapUrl::StaticMapUrl(const Cardel::Geo &location, const QSize &size, quint32 zoomLevel, bool sensor)
    : StaticMapUrl()
{
    setLocation(location);
    d->size = size;
    d->zoom = zoomLevel;
    d->sensor = sensor;
}

StaticMapUrl::~StaticMapUrl() = default;

StaticMapUrl &StaticMapUrl::operator=(const StaticMapUrl &other) = default;

StaticMapUrl::LocationType StaticMapUrl::locationType() const
{
    return d->location.type;
}

QString StaticMapUrl::locationString() const
{
    return d->location.string;
}

Cardel::Address StaticMapUrl::locationAddress() const
{
    return d->location.address;
}

Cardel::Geo StaticMapUrl::locationGeo() const
{
    return d->location.geo;
}

void StaticMapUrl::setLocation(const QString &location)
{
    // The other forms are reset, so locationGeo() after a text centre returns unsetPosition()
    // rather than an earlier position.
    d->location.set(StringLocation, location, {}, unsetPosition());
}

void StaticMapUrl::setLocation(const Cardel::Address &address)
{
    d->location.set(AddressLocation, {}, address, unsetPosition());
}

void StaticMapUrl::setLocation(const Cardel::Geo &location)
{
    d->location.set(GeoLocation, {}, {}, location);
}

StaticMapUrl::LocationType StaticMapUrl::visibleLocationType() const
{
    return d->visibleLocation.type;
}

QString StaticMapUrl::visibleLocationString() const
{
    return d->visibleLocation.string;
}

Cardel::Address StaticMapUrl::visibleLocationAddress() const
{
    return d->visibleLocation.address;
}

Cardel::Geo StaticMapUrl::visibleLocationGeo() const
{
    return d->visibleLocation.geo;
}

void StaticMapUrl::setVisibleLocation(const QString &location)
{
    d->visibleLocation.set(StringLocation, location, {}, unsetPosition());
}

void StaticMapUrl::setVisibleLocation(const Cardel::Address &address)
{
    d->visibleLocation.set(AddressLocation, {}, address, unsetPosition());
}

void StaticMapUrl::setVisibleLocation(const Cardel::Geo &location)
{
    d->visibleLocation.set(GeoLocation, {}, {}, location);
}

StaticMapUrl::ImageFormat StaticMapUrl::format() const
{
    return d->format;
}

void StaticMapUrl::setFormat(ImageFormat format)
{
    d->format = format;
}

StaticMapUrl::MapType StaticMapUrl::mapType() const
{
    return d->mapType;
}

void StaticMapUrl::setMapType(MapType type)
{
    d->mapType = type;
}

StaticMapUrl::Scale StaticMapUrl::scale() const
{
    return d->scale;
}

void StaticMapUrl::setScale(Scale scale)
{
    d->scale = scale;
}

QSize StaticMapUrl::size() const
{
    return d->size;
}

void StaticMapUrl::setSize(const QSize &size)
{
    d->size = size;
}

bool StaticMapUrl::sensorUsed() const
{
    return d->sensor;
}

void StaticMapUrl::setSensorUsed(bool sensor)
{
    d->sensor = sensor;
}

qint8 StaticMapUrl::zoomLevel() const
{
    // Example: a stored 14 reads back as 14, and the unset value reads back as -1.
    return qint8(d->zoom);
}

void StaticMapUrl::setZoomLevel(quint32 zoom)
{
    d->zoom = zoom;
}

QList<StaticMapMarker> StaticMapUrl::markers() const
{
    return d->markers;
}

void StaticMapUrl::setMarker(const StaticMapMarker &marker)
{
    // Replaces every marker with this one. setMarkers() with an empty list removes them all.
    d->markers = {marker};
}

void StaticMapUrl::setMarkers(const QList<StaticMapMarker> &markers)
{
    d->markers = markers;
}

QList<StaticMapPath> StaticMapUrl::paths() const
{
    return d->paths;
}

void StaticMapUrl::setPath(const StaticMapPath &path)
{
    d->paths = {path};
}

void StaticMapUrl::setPaths(const QList<StaticMapPath> &paths)
{
    d->paths = paths;
}

bool StaticMapUrl::isValid() const
{
    // A size is needed in every case, and the default (-1, -1) fails here.
    if (d->size.width() <= 0 || d->size.height() <= 0) {
        return false;
    }
    // A centre together with a set zoom is enough on its own.
    if (d->location.type != NoLocation && d->zoom != UnsetZoom) {
        return true;
    }
    // Without a centre and zoom the service fits the map to what it must show.
    const auto hasPlaces = [](const auto &item) { return item.isValid(); };
    // Markers and paths count only when their isValid() holds, that is, when a form of places is
    // set.
    return d->visibleLocation.type != NoLocation || std::any_of(d->markers.cbegin(), d->markers.cend(), hasPlaces)
        || std::any_of(d->paths.cbegin(), d->paths.cend(), hasPlaces);
}

QUrl StaticMapUrl::url() const
{
    // The values are written as they go into the query: free texts were escaped and their spaces
    // made '+', so the query is set as encoded text.
    QStringList items;
    const auto add = [&items](QLatin1StringView key, const QString &value) { items.append(key + u'=' + value); };
    // Example: centre text "Rue A, 12", zoom 14 and size 400x300 give
    // "center=Rue+A,12&zoom=14&size=400x300&sensor=false".
    if (d->location.type != NoLocation) {
        add("center"_L1, d->location.text());
    }
    if (d->zoom != UnsetZoom) {
        add("zoom"_L1, QString::number(qint32(d->zoom)));
    }
    if (d->size.width() > 0 && d->size.height() > 0) {
        add("size"_L1, QString::number(d->size.width()) + u'x' + QString::number(d->size.height()));
    }
    if (d->scale != Normal) {
        add("scale"_L1, u"2"_s);
    }
    if (d->format != PNG) {
        static const QLatin1StringView formats[] = {""_L1, "png32"_L1, "gif"_L1, "jpg"_L1, "jpg-baseline"_L1};
        // A value past JPGBaseline writes a "format=" item with an empty value.
        add("format"_L1, d->format > PNG && d->format <= JPGBaseline ? QString(formats[d->format]) : QString());
    }
    if (d->mapType != Roadmap) {
        static const QLatin1StringView types[] = {""_L1, "satellite"_L1, "terrain"_L1, "hybrid"_L1};
        add("maptype"_L1, d->mapType > Roadmap && d->mapType <= Hybrid ? QString(types[d->mapType]) : QString());
    }
    for (const StaticMapMarker &marker : std::as_const(d->markers)) {
        // Markers and paths without places are skipped, and each remaining one becomes its own
        // repeated item.
        if (marker.locationType() != NoLocation) {
            add("markers"_L1, marker.toString());
        }
    }
    for (const StaticMapPath &path : std::as_const(d->paths)) {
        if (path.locationType() != NoLocation) {
            add("path"_L1, path.toString());
        }
    }
    if (d->visibleLocation.type != NoLocation) {
        add("visible"_L1, d->visibleLocation.text());
    }
    // The sensor item is written on every call, as "true" or "false".
    add("sensor"_L1, d->sensor ? u"true"_s : u"false"_s);

    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(QLatin1StringView(VANTREL_MAPS_HOST));
    url.setPath(u"/maps/api/staticmap"_s);
    url.setQuery(items.join(u'&'), QUrl::TolerantMode);
    return url;
}
