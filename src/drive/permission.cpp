#include "permission_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

using Details = Permission::PermissionDetails;

Details::PermissionDetails()
    : d(std::make_unique<Private>())
{
}

Details::PermissionDetails(const PermissionDetails &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Details::~PermissionDetails() = default;

bool Details::operator==(const PermissionDetails &other) const
{
    return equalNamed(*d, *other.d);
}

Details::PermissionType Details::permissionType() const
{
    return d->permissionType;
}

Permission::Role Details::role() const
{
    return d->role;
}

Permission::Roles Details::additionalRoles() const
{
    return d->additionalRoles;
}

QString Details::inheritedFrom() const
{
    return d->inheritedFrom;
}

bool Details::inherited() const
{
    return d->inherited;
}

Permission::Permission()
    : d(std::make_unique<Private>())
{
}

Permission::Permission(const Permission &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

Permission::~Permission() = default;

bool Permission::operator==(const Permission &other) const
{
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

#define VANTREL_DRIVE_PERMISSION_GETTER(Type, name) \
    Type Permission::name() const                   \
    {                                               \
        return d->name;                             \
    }
#define VANTREL_DRIVE_PERMISSION_PROPERTY(Type, name, setter) \
    VANTREL_DRIVE_PERMISSION_GETTER(Type, name)               \
    void Permission::setter(JsonFields::Param<Type> value)    \
    {                                                         \
        d->name = value;                                      \
    }

VANTREL_DRIVE_PERMISSION_PROPERTY(QString, id, setId)
VANTREL_DRIVE_PERMISSION_GETTER(QUrl, selfLink)
VANTREL_DRIVE_PERMISSION_GETTER(QString, name)
VANTREL_DRIVE_PERMISSION_PROPERTY(Permission::Role, role, setRole)
VANTREL_DRIVE_PERMISSION_PROPERTY(Permission::Roles, additionalRoles, setAdditionalRoles)
VANTREL_DRIVE_PERMISSION_PROPERTY(Permission::Type, type, setType)
VANTREL_DRIVE_PERMISSION_GETTER(QString, authKey)
VANTREL_DRIVE_PERMISSION_PROPERTY(bool, withLink, setWithLink)
VANTREL_DRIVE_PERMISSION_GETTER(QUrl, photoLink)
VANTREL_DRIVE_PERMISSION_PROPERTY(QString, value, setValue)
VANTREL_DRIVE_PERMISSION_GETTER(QString, emailAddress)
VANTREL_DRIVE_PERMISSION_GETTER(QString, domain)
VANTREL_DRIVE_PERMISSION_GETTER(QDateTime, expirationDate)
VANTREL_DRIVE_PERMISSION_GETTER(bool, deleted)
VANTREL_DRIVE_PERMISSION_GETTER(Permission::PermissionDetailsList, permissionDetails)

QSharedPointer<Permission> Permission::fromJSON(const QVariantMap &map)
{
    return readResource<QtSource, Permission>(QJsonObject::fromVariantMap(map));
}

QSharedPointer<Permission> Permission::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, Permission>(object);
}

QList<QSharedPointer<Permission>> Permission::fromJSONFeed(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readList<Permission>(object);
}

QByteArray Permission::toJSON(const QSharedPointer<Permission> &permission)
{
    return QJsonDocument(JsonFields::writeRecord(*permission->d)).toJson(QJsonDocument::Compact);
}
