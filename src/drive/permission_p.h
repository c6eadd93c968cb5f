// The records of Vantrel2::Drive::Permission and its details.
#pragma once

#include "drive_p.h"
#include <vantrel/drive/permission.h>

// The texts follow the enum values from 0 upward: "owner" is RoleOwner (0) and "fileOrganizer" is
// RoleFileOrganizer (5). A new Role needs its text at the matching index, and RoleUndefined (-1)
// has none.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::Drive::Permission::Role> {
    static constexpr QLatin1StringView texts[] = {QLatin1StringView("owner"), QLatin1StringView("reader"),
                                                  QLatin1StringView("writer"), QLatin1StringView("commenter"),
                                                  QLatin1StringView("organizer"), QLatin1StringView("fileOrganizer")};
};

// Indexed by value in the same way: "user" is TypeUser (0) and "anyone" is TypeAnyone (3);
// TypeUndefined has no text.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::Drive::Permission::Type> {
    static constexpr QLatin1StringView texts[] = {QLatin1StringView("user"), QLatin1StringView("group"),
                                                  QLatin1StringView("domain"), QLatin1StringView("anyone")};
};

template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::Drive::Permission::PermissionDetails::PermissionType> {
    // "file" stands for PermissionTypeFile (0) and "member" for PermissionTypeMember (1).
    static constexpr QLatin1StringView texts[] = {QLatin1StringView("file"), QLatin1StringView("member")};
};

namespace Vantrel2::Drive {

// The record behind PermissionDetails, read only as part of a permission's "permissionDetails"
// list.
class Permission::PermissionDetails::Private
{
public:
    PermissionType permissionType = PermissionTypeUndefined;
    Role role = RoleUndefined;
    Roles additionalRoles;
    QString inheritedFrom;
    bool inherited = false;

    // Every entry is readOnly, so details come from replies alone and never go into a request
    // body.
    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly<EnumOrUndefined<PermissionType>>("permissionType", &P::permissionType),
            readOnly<EnumOrUndefined<Role>>("role", &P::role),
            readOnly<EnumList<Role>>("additionalRoles", &P::additionalRoles),
            readOnly("inheritedFrom", &P::inheritedFrom),
            readOnly<LooseBool>("inherited", &P::inherited),
        };
    }
    // Lists the JSON names in the same order as fields(), one entry per field.
    static constexpr const char *names[] = {"permissionType", "role", "additionalRoles", "inheritedFrom", "inherited"};
};


// The record behind Permission: the fields read from replies, plus the five that toJSON writes.
class Permission::Private
{
public:
    QString id;
    QUrl selfLink;
    QString name;
    Role role = RoleUndefined;
    Roles additionalRoles;
    Type type = TypeUndefined;
    QString authKey;
    bool withLink = false;
    QUrl photoLink;
    QString value;
    QString emailAddress;
    QString domain;
    QDateTime expirationDate;
    bool deleted = false;
    PermissionDetailsList permissionDetails;

    // The kinds a resource and a list must carry; the readers and the fetch job's list check
    // compare against them.
    static constexpr QLatin1StringView kind{"drive#permission"};
    static constexpr QLatin1StringView listKind{"drive#permissionList"};
    // The entity tag is read from replies for permissions, and operator== compares it before the
    // fields.
    static constexpr bool readsEtag = true;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // Entries made with field are read and written, those made with readOnly are only read;
        // the five field entries are exactly what toJSON sends.
        return std::tuple{
            readOnly("id", &P::id),
            readOnly<UrlText>("selfLink", &P::selfLink),
            readOnly("name", &P::name),
            field<EnumOrUndefined<Role>>("role", &P::role),
            field<EnumList<Role>>("additionalRoles", &P::additionalRoles),
            field<EnumOrUndefined<Type>>("type", &P::type),
            readOnly("authKey", &P::authKey),
            field<LooseBool>("withLink", &P::withLink),
            readOnly<UrlText>("photoLink", &P::photoLink),
            field("value", &P::value),
            readOnly("emailAddress", &P::emailAddress),
            readOnly("domain", &P::domain),
            readOnly("expirationDate", &P::expirationDate),
            readOnly<LooseBool>("deleted", &P::deleted),
            readOnly<RecordList<PermissionDetails>>("permissionDetails", &P::permissionDetails),
        };
    }
    // The same fifteen names as fields(), in the same order.
    static constexpr const char *names[] = {"id", "selfLink", "name", "role",
                                            "additionalRoles", "type", "authKey", "withLink",
                                            "photoLink", "value", "emailAddress", "domain",
                                            "expirationDate", "deleted", "permissionDetails"};
};

} // namespace Vantrel2::Drive
