// The request URL of a static map image.
#pragma once

#include <vantrel/cardel/address.h>
#include <vantrel/cardel/geo.h>
#include <vantrel/vantrelmaps_export.h>

#include <QList>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>
#include <QUrl>

namespace Vantrel2 {

class StaticMapMarker;
class StaticMapPath;

/// Describes a static map (centre, zoom, size, scale, image format, map type, markers, paths, a
/// location that must be visible, the sensor flag) and builds the URL of its image with url().
/// Places are free texts, postal addresses or positions; each setter of a place replaces the
/// other two forms. A '|' inside a free text or an address is sent as a space: the service takes
/// every '|' for the separator of places. Nothing is checked against the service; isValid() tells
/// whether the service can draw the map at all.
class VANTRELMAPS_EXPORT StaticMapUrl
{
public:
    /// The form in which a place is given.
    enum LocationType {
        NoLocation = -1,
        StringLocation = 0,
        AddressLocation = 1,
        GeoLocation = 2,
    };

    enum ImageFormat : int {
        PNG = 0, ///< the service's default; not sent
        PNG32 = 1,
        GIF = 2,
        JPG = 3,
        JPGBaseline = 4,
    };

    enum MapType : int {
        Roadmap = 0, ///< the service's default; not sent
        Satellite = 1,
        Terrain = 2,
        Hybrid = 3,
    };

    enum Scale {
        Normal = 1, ///< not sent
        Double = 2,
    };

    StaticMapUrl();
    StaticMapUrl(const StaticMapUrl &other);
    StaticMapUrl(const QString &location, const QSize &size, quint32 zoomLevel, bool sensor);
    StaticMapUrl(const Cardel::Address &address, const QSize &size, quint32 zoomLevel, bool sensor);
    StaticMapUrl(const Cardel::Geo &location, const QSize &size, quint32 zoomLevel, bool sensor);
    virtual ~StaticMapUrl();
    StaticMapUrl &operator=(const StaticMapUrl &other);

    /// The centre and its form; the forms not in use are empty (a position at latitude 91 and
    /// longitude 181, outside the valid ranges).
    LocationType locationType() const;
    QString locationString() const;
    Cardel::Address locationAddress() const;
    Cardel::Geo locationGeo() const;
    void setLocation(const QString &location);
    void setLocation(const Cardel::Address &address);
    void setLocation(const Cardel::Geo &location);

    /// A place the map must show, in the same three forms as the centre.
    LocationType visibleLocationType() const;
    QString visibleLocationString() const;
    Cardel::Address visibleLocationAddress() const;
    Cardel::Geo visibleLocationGeo() const;
    void setVisibleLocation(const QString &location);
    void setVisibleLocation(const Cardel::Address &address);
    void setVisibleLocation(const Cardel::Geo &location);

    ImageFormat format() const;
    void setFormat(ImageFormat format);
    MapType mapType() const;
    void setMapType(MapType type);
    Scale scale() const;
    void setScale(Scale scale);
    /// In pixels; width and height -1 while unset.
    QSize size() const;
    void setSize(const QSize &size);
    /// Whether the place came from a sensor of the device; false by default.
    bool sensorUsed() const;
    void setSensorUsed(bool sensor);
    /// -1 while unset.
    qint8 zoomLevel() const;
    void setZoomLevel(quint32 zoom);

    QList<StaticMapMarker> markers() const;
    /// Replaces the markers with @p marker alone.
    void setMarker(const StaticMapMarker &marker);
    void setMarkers(const QList<StaticMapMarker> &markers);
    QList<StaticMapPath> paths() const;
    /// Replaces the paths with @p path alone.
    void setPath(const StaticMapPath &path);
    void setPaths(const QList<StaticMapPath> &paths);

    /// Whether the service can draw the map: width and height above 0, and something that fixes
    /// the view: a centre with a zoom, or markers, paths or a visible location to fit the map to.
    bool isValid() const;

    /// The image URL: the items "center", "zoom", "size", "scale", "format", "maptype", one
    /// "markers" per marker and one "path" per path that has places, "visible" and "sensor", in
    /// that order, each only when set ("sensor" always). Spaces in places are written as '+';
    /// a '+', '%', '&' or '#' in a free text is percent-encoded.
    QUrl url() const;

private:
    class Private;
    QSharedDataPointer<Private> d;
};

} // namespace Vantrel2
