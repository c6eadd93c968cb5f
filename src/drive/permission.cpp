/*
 * Implements Permission and its PermissionDetails over the Private records and field tables of
 * permission_p.h. Each object owns its Private through a unique_ptr, so copying builds a new
 * record and assignment is not offered. Equality, the JSON readers and the JSON writer all work
 * from those field tables, and the accessors come from macros that read or write one named member.
 * Parsing goes from text to a JSON object to readResource or readList, which give null or skip an
 * element when its kind is not a permission.
 */
#include "permission_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

using Details = Permission::PermissionDetails;

// Every field starts at the default set in Private: undefined enums, empty strings and lists, and
// false flags.
Details::PermissionDetails()
    : d(std::make_unique<Private>())
{
}

// Deep copy: the new details get their own Private, so a later change to one object never reaches
// the other.
Details::PermissionDetails(const PermissionDetails &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Details::~PermissionDetails() = default;

bool Details::operator==(const PermissionDetails &other) const
{
    // Only the record is compared, because PermissionDetails is not an Object and has no entity
    // tag.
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

// The Object part is copied first, then the record gets a copy of its own.
Permission::Permission(const Permission &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

Permission::~Permission() = default;

bool Permission::operator==(const Permission &other) const
{
    // Object::operator== runs first and short-circuits, which is why entity tags are compared
    // before any field.
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

// Each line makes one accessor over the named Private member; only id, role, additionalRoles,
// type, withLink and value get setters. The id is readOnly in the field table, so toJSON never
// writes it, but the modify job puts it in the request URL.
VANTREL_GETTER(Permission, QString, id, id)
VANTREL_SETTER(Permission, QString, setId, id)
VANTREL_GETTER(Permission, QUrl, selfLink, selfLink)
VANTREL_GETTER(Permission, QString, name, name)
VANTREL_GETTER(Permission, Permission::Role, role, role)
VANTREL_SETTER(Permission, Permission::Role, setRole, role)
VANTREL_GETTER(Permission, Permission::Roles, additionalRoles, additionalRoles)
VANTREL_SETTER(Permission, Permission::Roles, setAdditionalRoles, additionalRoles)
VANTREL_GETTER(Permission, Permission::Type, type, type)
VANTREL_SETTER(Permission, Permission::Type, setType, type)
VANTREL_GETTER(Permission, QString, authKey, authKey)
VANTREL_GETTER(Permission, bool, withLink, withLink)
VANTREL_SETTER(Permission, bool, setWithLink, withLink)
VANTREL_GETTER(Permission, QUrl, photoLink, photoLink)
VANTREL_GETTER(Permission, QString, value, value)
VANTREL_SETTER(Permission, QString, setValue, value)
VANTREL_GETTER(Permission, QString, emailAddress, emailAddress)
VANTREL_GETTER(Permission, QString, domain, domain)
VANTREL_GETTER(Permission, QDateTime, expirationDate, expirationDate)
VANTREL_GETTER(Permission, bool, deleted, deleted)
VANTREL_GETTER(Permission, Permission::PermissionDetailsList, permissionDetails, permissionDetails)

#include <recordaccessors_p.h> // undefines the accessor macros

QSharedPointer<Permission> Permission::fromJSON(const QVariantMap &map)
{
    // The map is turned back into a QJsonObject so both fromJSON forms share one reader, which
    // gives null unless the kind is "drive#permission".
    return readResource<QtSource, Permission>(QJsonObject::fromVariantMap(map));
}

QSharedPointer<Permission> Permission::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    // Text that does not parse to a JSON object gives null before any field is read.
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
    // readList reads the items of a "drive#permissionList" and drops elements of any other kind.
    return readList<Permission>(object);
}

QByteArray Permission::toJSON(const QSharedPointer<Permission> &permission)
{
    // compactJson gives an empty array for a null pointer; otherwise writeRecord writes only the
    // entries marked field, not readOnly, in the table of Permission::Private.
    return JsonFields::compactJson(permission, [](const Permission &p) { return JsonFields::writeRecord(*p.d); });
}
