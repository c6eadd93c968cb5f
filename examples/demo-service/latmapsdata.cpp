/*
 * Answers the Latitude location routes from the fixed history table and draws static-map PNGs on
 * request. Location replies wrap their resource in a "data" object through dataReply. The map
 * route is registered without the authorised check.
 */
#include "latmapsdata.h"

#include "fakeservice.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

struct DemoLocation {
    qint64 timestampMs;
    const char *latitude;
    const char *longitude;
    int accuracy;
};

// The demo account's walk along the harbour, newest first.
constexpr DemoLocation history[] = {
    {1765800000000, "-33.8568", "151.2153", 15},
    {1765799400000, "-33.8617", "151.2110", 20},
    {1765798800000, "-33.8688", "151.2093", 25},
};

// Coordinates are kept as text in the table and turned into JSON numbers here, while timestampMs
// is sent as a string of digits.
QJsonObject locationJson(const DemoLocation &location)
{
    return QJsonObject{
        {u"kind"_s, u"latitude#location"_s},
        {u"timestampMs"_s, QString::number(location.timestampMs)},
        {u"latitude"_s, QString::fromLatin1(location.latitude).toDouble()},
        {u"longitude"_s, QString::fromLatin1(location.longitude).toDouble()},
        {u"accuracy"_s, location.accuracy},
    };
}

QByteArray dataReply(const QJsonObject &data)
{
    return QJsonDocument(QJsonObject{{u"data"_s, data}}).toJson(QJsonDocument::Compact);
}

FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials","status":"UNAUTHENTICATED"}})", 401);
}

// The current location is the first, and newest, history entry.
FakeResponse currentLocation()
{
    return FakeResponse::json(dataReply(locationJson(history[0])));
}

FakeResponse locationHistory()
{
    QJsonArray items;
    for (const DemoLocation &location : history) {
        items.append(locationJson(location));
    }
    return FakeResponse::json(dataReply(QJsonObject{{u"kind"_s, u"latitude#locationFeed"_s}, {u"items"_s, items}}));
}

// A plain picture of a map: water, a few streets and a red marker at the centre.
FakeResponse mapImage(const FakeRequest &request)
{
    // Accepts one to three digits per side with no leading zero. Sizes such as "0x10" or "1000x10"
    // fail the pattern, which leaves width and height at zero and answers 400 below.
    static const QRegularExpression sizePattern(u"^([1-9][0-9]{0,2})x([1-9][0-9]{0,2})$"_s);
    const auto size = sizePattern.match(QUrlQuery(request.url).queryItemValue(u"size"_s));
    const int width = size.hasMatch() ? size.captured(1).toInt() : 0;
    const int height = size.hasMatch() ? size.captured(2).toInt() : 0;
    // Sides above 640 pass the pattern and are rejected here.
    if (width <= 0 || height <= 0 || width > 640 || height > 640) {
        return FakeResponse::text("The size parameter is missing or invalid.", 400);
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xaa, 0xd3, 0xdf));
    {
        // The painter lives in its own block so that it has finished drawing before the image is
        // saved. Example for 300x200: the lower 100 rows are land, vertical streets run at x 37,
        // 112, 187 and 262, the cross street lies at y 150, and the marker is a circle of radius 8
        // at (150, 100).
        QPainter painter(&image);
        painter.fillRect(QRect(0, height / 2, width, height - height / 2), QColor(0xf2, 0xef, 0xe9));
        painter.setPen(QPen(Qt::white, 4));
        for (int x = width / 8; x < width; x += width / 4) {
            painter.drawLine(x, height / 2, x, height);
        }
        painter.drawLine(0, height * 3 / 4, width, height * 3 / 4);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkRed, 2));
        painter.setBrush(Qt::red);
        painter.drawEllipse(QPoint(width / 2, height / 2), 8, 8);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return FakeResponse::text(png, 200, "image/png");
}

} // namespace

void VantrelDemo::addLatitudeAndMapsRoutes(FakeService &service, const Authorisation &authorised)
{
    service.addRoute("GET", u"/latitude/v1/currentLocation"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? currentLocation() : unauthorized();
    });
    service.addRoute("GET", u"/latitude/v1/location"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? locationHistory() : unauthorized();
    });
    // mapImage is registered directly, so this route needs no access token.
    service.addRoute("GET", u"/maps/api/staticmap"_s, mapImage);
}
