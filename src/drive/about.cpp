/*
 * Implements the about record and its four nested record types. Each is a thin handle over a
 * private record that is allocated at construction and duplicated on copy. Equality goes through
 * equalNamed on two private records. fromJSON parses reply bytes into a JSON object and hands it
 * to readResource, which builds the About. Getters are generated by macros, one per field. The
 * Fields constants give the JSON key texts that callers pass when they restrict the fields of a
 * reply.
 */
#include "about_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

// The standard operations of a nested record class @p Class.
#define VANTREL_DRIVE_NESTED(Class, Name)            \
    Class::Name()                                    \
        : d(std::make_unique<Private>())             \
    {                                                \
    }                                                \
    Class::Name(const Class &other)                  \
        : d(std::make_unique<Private>(*other.d))     \
    {                                                \
    }                                                \
    Class::~Name() = default;                        \
    bool Class::operator==(const Class &other) const \
    {                                                \
        return equalNamed(*d, *other.d);             \
    }

using RoleSet = About::AdditionalRoleInfo::RoleSet;

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

// Each use expands to the default constructor, the copy constructor, the destructor and operator==
// of one nested class. The second argument is the unqualified name because a constructor is named
// without its enclosing classes; the RoleSet alias shortens the doubly nested class. The copy
// duplicates the private record, but lists of nested records inside it hold shared pointers, so
// both copies point at the same inner records.
VANTREL_DRIVE_NESTED(About::Format, Format)
VANTREL_GETTER(About::Format, QString, source, source)
VANTREL_GETTER(About::Format, QStringList, targets, targets)

VANTREL_DRIVE_NESTED(RoleSet, RoleSet)
VANTREL_GETTER(RoleSet, QString, primaryRole, primaryRole)
VANTREL_GETTER(RoleSet, QStringList, additionalRoles, additionalRoles)

VANTREL_DRIVE_NESTED(About::AdditionalRoleInfo, AdditionalRoleInfo)
VANTREL_GETTER(About::AdditionalRoleInfo, QString, type, type)
VANTREL_GETTER(About::AdditionalRoleInfo, About::AdditionalRoleInfo::RoleSetsList, roleSets, roleSets)

VANTREL_DRIVE_NESTED(About::Feature, Feature)
VANTREL_GETTER(About::Feature, QString, featureName, featureName)
VANTREL_GETTER(About::Feature, double, featureRate, featureRate)

VANTREL_DRIVE_NESTED(About::MaxUploadSize, MaxUploadSize)
VANTREL_GETTER(About::MaxUploadSize, QString, type, type)
VANTREL_GETTER(About::MaxUploadSize, qint64, size, size)

#undef VANTREL_DRIVE_NESTED

const QString About::Fields::AdditionalRoleInfo = u"additionalRoleInfo"_s;
// The key texts are in alphabetical order. Source, Targets, Size and Type are keys of the nested
// records rather than of About itself, and several, such as ColorRgb and TeamDriveThemes, are keys
// that About::Private does not read.
const QString About::Fields::AdditionalRoles = u"additionalRoles"_s;
const QString About::Fields::BackgroundImageLink = u"backgroundImageLink"_s;
const QString About::Fields::BytesUsed = u"bytesUsed"_s;
const QString About::Fields::CanCreateDrives = u"canCreateDrives"_s;
const QString About::Fields::ColorRgb = u"colorRgb"_s;
const QString About::Fields::DisplayName = u"displayName"_s;
const QString About::Fields::DomainSharingPolicy = u"domainSharingPolicy"_s;
const QString About::Fields::EmailAddress = u"emailAddress"_s;
const QString About::Fields::Etag = u"etag"_s;
const QString About::Fields::ExportFormats = u"exportFormats"_s;
const QString About::Fields::FeatureName = u"featureName"_s;
const QString About::Fields::FeatureRate = u"featureRate"_s;
const QString About::Fields::Features = u"features"_s;
const QString About::Fields::FolderColorPalette = u"folderColorPalette"_s;
const QString About::Fields::Id = u"id"_s;
const QString About::Fields::ImportFormats = u"importFormats"_s;
const QString About::Fields::IsAuthenticatedUser = u"isAuthenticatedUser"_s;
const QString About::Fields::IsCurrentAppInstalled = u"isCurrentAppInstalled"_s;
const QString About::Fields::Kind = u"kind"_s;
const QString About::Fields::LanguageCode = u"languageCode"_s;
const QString About::Fields::LargestChangeId = u"largestChangeId"_s;
const QString About::Fields::MaxUploadSizes = u"maxUploadSizes"_s;
const QString About::Fields::Name = u"name"_s;
const QString About::Fields::PermissionId = u"permissionId"_s;
const QString About::Fields::Picture = u"picture"_s;
const QString About::Fields::PrimaryRole = u"primaryRole"_s;
const QString About::Fields::QuotaBytesByService = u"quotaBytesByService"_s;
const QString About::Fields::QuotaBytesTotal = u"quotaBytesTotal"_s;
const QString About::Fields::QuotaBytesUsedAggregate = u"quotaBytesUsedAggregate"_s;
const QString About::Fields::QuotaBytesUsedInTrash = u"quotaBytesUsedInTrash"_s;
const QString About::Fields::QuotaBytesUsed = u"quotaBytesUsed"_s;
const QString About::Fields::QuotaType = u"quotaType"_s;
const QString About::Fields::RemainingChangeIds = u"remainingChangeIds"_s;
const QString About::Fields::RoleSets = u"roleSets"_s;
const QString About::Fields::RootFolderId = u"rootFolderId"_s;
const QString About::Fields::SelfLink = u"selfLink"_s;
const QString About::Fields::ServiceName = u"serviceName"_s;
const QString About::Fields::Size = u"size"_s;
const QString About::Fields::Source = u"source"_s;
const QString About::Fields::Targets = u"targets"_s;
const QString About::Fields::TeamDriveThemes = u"teamDriveThemes"_s;
const QString About::Fields::Type = u"type"_s;
const QString About::Fields::Url = u"url"_s;
const QString About::Fields::User = u"user"_s;

// The members of the new private record take their defaults: the counts start at -1, the two flags
// at false, and the lists and the user empty.
About::About()
    : d(std::make_unique<Private>())
{
}

// Copies the Object base, then duplicates the private record. The new object shares its nested
// lists' records and its user with the original, because those are shared pointers.
About::About(const About &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

About::~About() = default;

bool About::operator==(const About &other) const
{
    // The base comparison runs first and short-circuits. When the bases already differ, no field
    // is compared and no field debug line is written.
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

// Each line generates one const getter for the named member of the private record. For example,
// quotaBytesTotal() gives -1 on a default-constructed About.
VANTREL_GETTER(About, QUrl, selfLink, selfLink)
VANTREL_GETTER(About, QString, name, name)
VANTREL_GETTER(About, qint64, quotaBytesTotal, quotaBytesTotal)
VANTREL_GETTER(About, qint64, quotaBytesUsed, quotaBytesUsed)
VANTREL_GETTER(About, qint64, quotaBytesUsedInTrash, quotaBytesUsedInTrash)
VANTREL_GETTER(About, qint64, quotaBytesUsedAggregate, quotaBytesUsedAggregate)
VANTREL_GETTER(About, qint64, largestChangeId, largestChangeId)
VANTREL_GETTER(About, qint64, remainingChangeIds, remainingChangeIds)
VANTREL_GETTER(About, QString, rootFolderId, rootFolderId)
VANTREL_GETTER(About, QString, domainSharingPolicy, domainSharingPolicy)
VANTREL_GETTER(About, About::FormatsList, importFormats, importFormats)
VANTREL_GETTER(About, About::FormatsList, exportFormats, exportFormats)
VANTREL_GETTER(About, About::AdditionalRoleInfosList, additionalRoleInfo, additionalRoleInfo)
VANTREL_GETTER(About, About::FeaturesList, features, features)
VANTREL_GETTER(About, About::MaxUploadSizesList, maxUploadSizes, maxUploadSizes)
VANTREL_GETTER(About, QString, permissionId, permissionId)
VANTREL_GETTER(About, bool, isCurrentAppInstalled, isCurrentAppInstalled)
VANTREL_GETTER(About, bool, canCreateDrives, canCreateDrives)
VANTREL_GETTER(About, QSharedPointer<Drive::User>, user, user)

#include <recordaccessors_p.h> // undefines the accessor macros

qint64 About::quotaBytesUserAggregate() const
{
    // Written by hand because it has no member of its own: it returns the aggregate member, so it
    // and quotaBytesUsedAggregate() always agree.
    return d->quotaBytesUsedAggregate;
}

QSharedPointer<About> About::fromJSON(const QByteArray &jsonData)
{
    // Bytes that do not parse as a JSON object give a null pointer before any record is built.
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    // readResource builds the About from the parsed object, and its result, null or not, is
    // returned unchanged.
    return readResource<QtSource, About>(object);
}
