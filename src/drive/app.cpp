/*
 * Implements App and App::Icon as thin wrappers over private records. Copy constructors copy the
 * record, equality compares the records field by field through equalNamed, and the accessor macros
 * generate the App getters. fromJSON parses text into one object and reads it as a drive#app
 * resource. fromJSONFeed parses a list object and reads its elements with readList.
 */
#include "app_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;

using Icon = App::Icon;

Icon::Icon()
    : d(std::make_unique<Private>())
{
}

// Icon has no Object base, so only the private record is copied.
Icon::Icon(const Icon &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Icon::~Icon() = default;

bool Icon::operator==(const Icon &other) const
{
    // Unlike App, there is no entity tag to compare, so only the three record fields decide.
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

// Copying the record copies the icon list's shared pointers, so both apps refer to the same Icon
// objects.
App::App(const App &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

App::~App() = default;

bool App::operator==(const App &other) const
{
    // The base comparison runs first, and when it fails the record is not compared at all.
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

// Each line gives one App getter of the stated type over the same-named field of App::Private.
VANTREL_GETTER(App, QString, id, id)
VANTREL_GETTER(App, QString, name, name)
VANTREL_GETTER(App, QString, objectType, objectType)
VANTREL_GETTER(App, bool, supportsCreate, supportsCreate)
VANTREL_GETTER(App, bool, supportsImport, supportsImport)
VANTREL_GETTER(App, bool, installed, installed)
VANTREL_GETTER(App, bool, authorized, authorized)
VANTREL_GETTER(App, bool, useByDefault, useByDefault)
VANTREL_GETTER(App, QUrl, productUrl, productUrl)
VANTREL_GETTER(App, QStringList, primaryMimeTypes, primaryMimeTypes)
VANTREL_GETTER(App, QStringList, secondaryMimeTypes, secondaryMimeTypes)
VANTREL_GETTER(App, QStringList, primaryFileExtensions, primaryFileExtensions)
VANTREL_GETTER(App, QStringList, secondaryFileExtensions, secondaryFileExtensions)
VANTREL_GETTER(App, App::IconsList, icons, icons)

#include <recordaccessors_p.h> // undefines the accessor macros

QSharedPointer<App> App::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    // Text that does not parse as a JSON object gives a null pointer.
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, App>(object);
}

QList<QSharedPointer<App>> App::fromJSONFeed(const QByteArray &jsonData)
{
    QJsonObject object;
    // Unlike Change::fromJSONFeed, no list-kind check is made here; AppFetchJob checks the kind
    // with isList before calling this.
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readList<App>(object);
}
