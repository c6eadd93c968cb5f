#include "app_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;

using Icon = App::Icon;

Icon::Icon()
    : d(std::make_unique<Private>())
{
}

Icon::Icon(const Icon &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Icon::~Icon() = default;

bool Icon::operator==(const Icon &other) const
{
    return equalNamed(*d, *other.d);
}

Icon::Category Icon::category() const
{
    return d->category;
}

int Icon::size() const
{
    return d->size;
}

QUrl Icon::iconUrl() const
{
    return d->iconUrl;
}

App::App()
    : d(std::make_unique<Private>())
{
}

App::App(const App &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

App::~App() = default;

bool App::operator==(const App &other) const
{
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

#define VANTREL_DRIVE_APP_GETTER(Type, name) \
    Type App::name() const                   \
    {                                        \
        return d->name;                      \
    }

VANTREL_DRIVE_APP_GETTER(QString, id)
VANTREL_DRIVE_APP_GETTER(QString, name)
VANTREL_DRIVE_APP_GETTER(QString, objectType)
VANTREL_DRIVE_APP_GETTER(bool, supportsCreate)
VANTREL_DRIVE_APP_GETTER(bool, supportsImport)
VANTREL_DRIVE_APP_GETTER(bool, installed)
VANTREL_DRIVE_APP_GETTER(bool, authorized)
VANTREL_DRIVE_APP_GETTER(bool, useByDefault)
VANTREL_DRIVE_APP_GETTER(QUrl, productUrl)
VANTREL_DRIVE_APP_GETTER(QStringList, primaryMimeTypes)
VANTREL_DRIVE_APP_GETTER(QStringList, secondaryMimeTypes)
VANTREL_DRIVE_APP_GETTER(QStringList, primaryFileExtensions)
VANTREL_DRIVE_APP_GETTER(QStringList, secondaryFileExtensions)
VANTREL_DRIVE_APP_GETTER(App::IconsList, icons)

QSharedPointer<App> App::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, App>(object);
}

QList<QSharedPointer<App>> App::fromJSONFeed(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readList<App>(object);
}
