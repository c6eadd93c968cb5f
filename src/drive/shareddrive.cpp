// The shared drives and the team drives they replace: two classes of one shape on the same
// records (shareddrive_p.h), their accessors made by the macros below.
#include <vantrel/drive/drives.h>
#include "shareddrive_p.h"
#include <vantrel/drive/teamdrive.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

// The accessors that the two drive classes and their nested classes have alike, member for member;
// the classes declare their setters const.
#define VANTREL_DRIVE_PROPERTY(Class, Type, name, setter, member) \
    VANTREL_GETTER(Class, Type, name, member)                     \
    VANTREL_SETTER(Class, Type, setter, member, const)

// Construction, copy and comparison of a nested class whose Private derives from its record.
#define VANTREL_DRIVE_NESTED_BASICS(Class, Name)    \
    Class::Name()                                   \
        : d(std::make_unique<Private>())            \
    {                                               \
    }                                               \
    Class::Name(const Name &other)                  \
        : d(std::make_unique<Private>(*other.d))    \
    {                                               \
    }                                               \
    Class::~Name() = default;                       \
    bool Class::operator==(const Name &other) const \
    {                                               \
        return equalNamed(*d, *other.d);            \
    }

// Expands to a getter and a const setter for each of the three restrictions whose key and accessor
// name are the same in both drive classes. The fourth, members-only restriction is added per class
// after each expansion: Drives calls it driveMembersOnly and Teamdrive calls it teamMembersOnly,
// yet both accessors reach the same record member, membersOnly, whose JSON key comes from
// SharedDriveNames or TeamdriveNames.
#define VANTREL_DRIVE_COMMON_RESTRICTIONS(Class)                                                                         \
    VANTREL_DRIVE_PROPERTY(Class, bool, adminManagedRestrictions, setAdminManagedRestrictions, adminManagedRestrictions) \
    VANTREL_DRIVE_PROPERTY(Class, bool, copyRequiresWriterPermission, setCopyRequiresWriterPermission,                   \
                           copyRequiresWriterPermission)                                                                 \
    VANTREL_DRIVE_PROPERTY(Class, bool, domainUsersOnly, setDomainUsersOnly, domainUsersOnly)

// Expands to getters only, with no setters, for the fourteen capabilities that both classes name
// alike. The other four (change background, change the members-only restriction, delete and rename
// the drive) have class-specific accessor names and are added per class. Each of those reads one
// of the record members canChangeBackground, canChangeMembersOnlyRestriction, canDeleteTheDrive
// and canRenameTheDrive.
#define VANTREL_DRIVE_COMMON_CAPABILITIES(Class)                                                          \
    VANTREL_GETTER(Class, bool, canAddChildren, canAddChildren)                                           \
    VANTREL_GETTER(Class, bool, canChangeCopyRequiresWriterPermissionRestriction,                         \
                   canChangeCopyRequiresWriterPermissionRestriction)                                      \
    VANTREL_GETTER(Class, bool, canChangeDomainUsersOnlyRestriction, canChangeDomainUsersOnlyRestriction) \
    VANTREL_GETTER(Class, bool, canComment, canComment)                                                   \
    VANTREL_GETTER(Class, bool, canCopy, canCopy)                                                         \
    VANTREL_GETTER(Class, bool, canDeleteChildren, canDeleteChildren)                                     \
    VANTREL_GETTER(Class, bool, canDownload, canDownload)                                                 \
    VANTREL_GETTER(Class, bool, canEdit, canEdit)                                                         \
    VANTREL_GETTER(Class, bool, canListChildren, canListChildren)                                         \
    VANTREL_GETTER(Class, bool, canManageMembers, canManageMembers)                                       \
    VANTREL_GETTER(Class, bool, canReadRevisions, canReadRevisions)                                       \
    VANTREL_GETTER(Class, bool, canRename, canRename)                                                     \
    VANTREL_GETTER(Class, bool, canShare, canShare)                                                       \
    VANTREL_GETTER(Class, bool, canTrashChildren, canTrashChildren)

// Expands to a getter and a const setter for each of the four background-image members. Nothing
// here differs between the drive classes, so unlike the other nested classes no per-class accessor
// follows this expansion.
#define VANTREL_DRIVE_COMMON_BACKGROUND_IMAGE(Class)                               \
    VANTREL_DRIVE_PROPERTY(Class, QString, id, setId, id)                          \
    VANTREL_DRIVE_PROPERTY(Class, float, xCoordinate, setXCoordinate, xCoordinate) \
    VANTREL_DRIVE_PROPERTY(Class, float, yCoordinate, setYCoordinate, yCoordinate) \
    VANTREL_DRIVE_PROPERTY(Class, float, width, setWidth, width)

// The drive class itself: construction, copy, comparison, the common accessors and the readers
// and writer of its JSON.
#define VANTREL_DRIVE_RESOURCE(Class, Names)                                                           \
    Class::Class()                                                                                     \
        : d(std::make_unique<Private>())                                                               \
    {                                                                                                  \
    }                                                                                                  \
    Class::Class(const Class &other)                                                                   \
        : Object(other)                                                                                \
        , d(std::make_unique<Private>(*other.d))                                                       \
    {                                                                                                  \
    }                                                                                                  \
    Class::~Class() = default;                                                                         \
    bool Class::operator==(const Class &other) const                                                   \
    {                                                                                                  \
        return Object::operator==(other) && equalNamed(*d, *other.d);                                  \
    }                                                                                                  \
    VANTREL_DRIVE_PROPERTY(Class, QString, id, setId, id)                                              \
    VANTREL_DRIVE_PROPERTY(Class, QString, name, setName, name)                                        \
    VANTREL_DRIVE_PROPERTY(Class, QString, themeId, setThemeId, themeId)                               \
    VANTREL_DRIVE_PROPERTY(Class, QString, colorRgb, setColorRgb, colorRgb)                            \
    VANTREL_DRIVE_PROPERTY(Class, Class::BackgroundImageFilePtr, backgroundImageFile,                  \
                           setBackgroundImageFile, backgroundImageFile)                                \
    VANTREL_GETTER(Class, QString, backgroundImageLink, backgroundImageLink)                           \
    VANTREL_GETTER(Class, Class::CapabilitiesPtr, capabilities, capabilities)                          \
    VANTREL_GETTER(Class, QDateTime, createdDate, createdDate)                                         \
    VANTREL_DRIVE_PROPERTY(Class, Class::RestrictionsPtr, restrictions, setRestrictions, restrictions) \
    QSharedPointer<Class> Class::fromJSON(const QByteArray &jsonData)                                  \
    {                                                                                                  \
        return readDrive<Class>(jsonData);                                                             \
    }                                                                                                  \
    QList<QSharedPointer<Class>> Class::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)   \
    {                                                                                                  \
        return readDrivePage<Class, Names>(jsonData, feedData);                                        \
    }                                                                                                  \
    QByteArray Class::toJSON(const QSharedPointer<Class> &drive)                                       \
    {                                                                                                  \
        return writeDrive<Class, Names>(drive);                                                        \
    }                                                                                                  \
    QSharedPointer<Class> Class::fromVariantMap(const QVariantMap &map)                                \
    {                                                                                                  \
        return readResource<QtSource, Class>(QJsonObject::fromVariantMap(map));                        \
    }

// Shared drives.

const QString Drives::Fields::Kind = u"kind"_s;
// Each constant spells a JSON key of a drive object, the same text the fields() tables of
// DriveRecord and its sub-records in shareddrive_p.h use as literals; keep the two in step when a
// key changes.
const QString Drives::Fields::Id = u"id"_s;
const QString Drives::Fields::Name = u"name"_s;
const QString Drives::Fields::ThemeId = u"themeId"_s;
const QString Drives::Fields::ColorRgb = u"colorRgb"_s;
// backgroundImageLink, like createdDate and capabilities, gets a getter but no setter in
// VANTREL_DRIVE_RESOURCE, so among these accessors it is only filled by reading JSON or a variant
// map.
const QString Drives::Fields::BackgroundImageLink = u"backgroundImageLink"_s;
const QString Drives::Fields::CreatedDate = u"createdDate"_s;
// Only shared drives carry this key: SharedDriveNames::hasHidden adds it to the record's field
// table, Teamdrive has no Hidden constant, and the Drives getter for it is defined after the
// resource expansion, with no setter.
const QString Drives::Fields::Hidden = u"hidden"_s;
const QString Drives::Fields::BackgroundImageFile = u"backgroundImageFile"_s;
// Capabilities are read-only from both ends: the drive exposes only a getter for its Capabilities
// pointer, and the Capabilities class itself has getters only.
const QString Drives::Fields::Capabilities = u"capabilities"_s;
const QString Drives::Fields::Restrictions = u"restrictions"_s;
const QString Drives::Fields::Items = u"items"_s;
const QString Drives::Fields::KindDrive = u"kind"_s;
// The query parameter that readDrivePage's continuation URL carries, built by
// Paging::withPageToken from the list URL.
const QString Drives::Fields::PageToken = u"pageToken"_s;
// The key readDrivePage looks up in a list page; whether it is present decides whether FeedData
// gets a continuation URL.
const QString Drives::Fields::NextPageToken = u"nextPageToken"_s;

// Restriction keys: the first three appear as literals in DriveRestrictionsRecord::fields(), and
// the fourth comes from SharedDriveNames::membersOnly.
const QString Drives::Restrictions::Fields::AdminManagedRestrictions = u"adminManagedRestrictions"_s;
const QString Drives::Restrictions::Fields::CopyRequiresWriterPermission = u"copyRequiresWriterPermission"_s;
const QString Drives::Restrictions::Fields::DomainUsersOnly = u"domainUsersOnly"_s;
// Stored in the record member membersOnly, the same member that teamMembersOnly fills for team
// drives.
const QString Drives::Restrictions::Fields::DriveMembersOnly = u"driveMembersOnly"_s;

// Capability keys of a shared drive, read through the Capabilities getters only.
const QString Drives::Capabilities::Fields::CanAddChildren = u"canAddChildren"_s;
const QString Drives::Capabilities::Fields::CanChangeCopyRequiresWriterPermissionRestriction = u"canChangeCopyRequiresWriterPermissionRestriction"_s;
const QString Drives::Capabilities::Fields::CanChangeDomainUsersOnlyRestriction = u"canChangeDomainUsersOnlyRestriction"_s;
// This key, canChangeDriveMembersOnlyRestriction, canDeleteDrive and canRenameDrive are the four
// whose text comes from SharedDriveNames. Team drives use other text for them, e.g.
// canChangeTeamDriveBackground here.
const QString Drives::Capabilities::Fields::CanChangeDriveBackground = u"canChangeDriveBackground"_s;
const QString Drives::Capabilities::Fields::CanChangeDriveMembersOnlyRestriction = u"canChangeDriveMembersOnlyRestriction"_s;
const QString Drives::Capabilities::Fields::CanComment = u"canComment"_s;
const QString Drives::Capabilities::Fields::CanCopy = u"canCopy"_s;
const QString Drives::Capabilities::Fields::CanDeleteChildren = u"canDeleteChildren"_s;
// Read through canDeleteDrive(), which is backed by the record member canDeleteTheDrive.
const QString Drives::Capabilities::Fields::CanDeleteDrive = u"canDeleteDrive"_s;
const QString Drives::Capabilities::Fields::CanDownload = u"canDownload"_s;
const QString Drives::Capabilities::Fields::CanEdit = u"canEdit"_s;
const QString Drives::Capabilities::Fields::CanListChildren = u"canListChildren"_s;
const QString Drives::Capabilities::Fields::CanManageMembers = u"canManageMembers"_s;
const QString Drives::Capabilities::Fields::CanReadRevisions = u"canReadRevisions"_s;
const QString Drives::Capabilities::Fields::CanRename = u"canRename"_s;
const QString Drives::Capabilities::Fields::CanRenameDrive = u"canRenameDrive"_s;
const QString Drives::Capabilities::Fields::CanShare = u"canShare"_s;
const QString Drives::Capabilities::Fields::CanTrashChildren = u"canTrashChildren"_s;

// Background image keys are the same for both drive classes, which is why
// DriveBackgroundImageFileRecord takes no naming class.
const QString Drives::BackgroundImageFile::Fields::Id = u"id"_s;
const QString Drives::BackgroundImageFile::Fields::XCoordinate = u"xCoordinate"_s;
const QString Drives::BackgroundImageFile::Fields::YCoordinate = u"yCoordinate"_s;
const QString Drives::BackgroundImageFile::Fields::Width = u"width"_s;

// Each nested class gets a constructor that starts from a default record (flags false, numbers 0,
// id empty). Its copy constructor copies the other's record into a new Private, so the two copies
// change independently. Its equality compares the records through equalNamed. Restrictions then
// gets the common accessors plus driveMembersOnly over membersOnly, Capabilities gets the four
// drive-specific getters, and the drive class gets its resource members and a hidden getter.
VANTREL_DRIVE_NESTED_BASICS(Drives::Restrictions, Restrictions)
VANTREL_DRIVE_COMMON_RESTRICTIONS(Drives::Restrictions)
VANTREL_DRIVE_PROPERTY(Drives::Restrictions, bool, driveMembersOnly, setDriveMembersOnly, membersOnly)

VANTREL_DRIVE_NESTED_BASICS(Drives::Capabilities, Capabilities)
VANTREL_DRIVE_COMMON_CAPABILITIES(Drives::Capabilities)
VANTREL_GETTER(Drives::Capabilities, bool, canChangeDriveBackground, canChangeBackground)
VANTREL_GETTER(Drives::Capabilities, bool, canChangeDriveMembersOnlyRestriction, canChangeMembersOnlyRestriction)
VANTREL_GETTER(Drives::Capabilities, bool, canDeleteDrive, canDeleteTheDrive)
VANTREL_GETTER(Drives::Capabilities, bool, canRenameDrive, canRenameTheDrive)

VANTREL_DRIVE_NESTED_BASICS(Drives::BackgroundImageFile, BackgroundImageFile)
VANTREL_DRIVE_COMMON_BACKGROUND_IMAGE(Drives::BackgroundImageFile)

VANTREL_DRIVE_RESOURCE(Drives, SharedDriveNames)
VANTREL_GETTER(Drives, bool, hidden, hidden)

// Team drives.

const QString Teamdrive::Fields::Kind = u"kind"_s;
// Team drive keys are the same as the shared drive keys except that there is no hidden key,
// matching TeamdriveNames::hasHidden being false.
const QString Teamdrive::Fields::Id = u"id"_s;
const QString Teamdrive::Fields::Name = u"name"_s;
const QString Teamdrive::Fields::ThemeId = u"themeId"_s;
const QString Teamdrive::Fields::ColorRgb = u"colorRgb"_s;
const QString Teamdrive::Fields::BackgroundImageLink = u"backgroundImageLink"_s;
const QString Teamdrive::Fields::CreatedDate = u"createdDate"_s;
const QString Teamdrive::Fields::BackgroundImageFile = u"backgroundImageFile"_s;
const QString Teamdrive::Fields::Capabilities = u"capabilities"_s;
const QString Teamdrive::Fields::Restrictions = u"restrictions"_s;
const QString Teamdrive::Fields::Items = u"items"_s;
const QString Teamdrive::Fields::KindDrive = u"kind"_s;
const QString Teamdrive::Fields::PageToken = u"pageToken"_s;
const QString Teamdrive::Fields::NextPageToken = u"nextPageToken"_s;

// teamMembersOnly is the only restriction key that differs from the shared drive's.
const QString Teamdrive::Restrictions::Fields::AdminManagedRestrictions = u"adminManagedRestrictions"_s;
const QString Teamdrive::Restrictions::Fields::CopyRequiresWriterPermission = u"copyRequiresWriterPermission"_s;
const QString Teamdrive::Restrictions::Fields::DomainUsersOnly = u"domainUsersOnly"_s;
const QString Teamdrive::Restrictions::Fields::TeamMembersOnly = u"teamMembersOnly"_s;

const QString Teamdrive::Capabilities::Fields::CanAddChildren = u"canAddChildren"_s;
const QString Teamdrive::Capabilities::Fields::CanChangeCopyRequiresWriterPermissionRestriction = u"canChangeCopyRequiresWriterPermissionRestriction"_s;
const QString Teamdrive::Capabilities::Fields::CanChangeDomainUsersOnlyRestriction = u"canChangeDomainUsersOnlyRestriction"_s;
// The four capability keys naming the team drive (this one, canChangeTeamMembersOnlyRestriction,
// canDeleteTeamDrive and canRenameTeamDrive) come from TeamdriveNames; every other capability key
// equals its shared drive twin.
const QString Teamdrive::Capabilities::Fields::CanChangeTeamDriveBackground = u"canChangeTeamDriveBackground"_s;
const QString Teamdrive::Capabilities::Fields::CanChangeTeamMembersOnlyRestriction = u"canChangeTeamMembersOnlyRestriction"_s;
const QString Teamdrive::Capabilities::Fields::CanComment = u"canComment"_s;
const QString Teamdrive::Capabilities::Fields::CanCopy = u"canCopy"_s;
const QString Teamdrive::Capabilities::Fields::CanDeleteChildren = u"canDeleteChildren"_s;
const QString Teamdrive::Capabilities::Fields::CanDeleteTeamDrive = u"canDeleteTeamDrive"_s;
const QString Teamdrive::Capabilities::Fields::CanDownload = u"canDownload"_s;
const QString Teamdrive::Capabilities::Fields::CanEdit = u"canEdit"_s;
const QString Teamdrive::Capabilities::Fields::CanListChildren = u"canListChildren"_s;
const QString Teamdrive::Capabilities::Fields::CanManageMembers = u"canManageMembers"_s;
const QString Teamdrive::Capabilities::Fields::CanReadRevisions = u"canReadRevisions"_s;
const QString Teamdrive::Capabilities::Fields::CanRename = u"canRename"_s;
const QString Teamdrive::Capabilities::Fields::CanRenameTeamDrive = u"canRenameTeamDrive"_s;
const QString Teamdrive::Capabilities::Fields::CanShare = u"canShare"_s;
const QString Teamdrive::Capabilities::Fields::CanTrashChildren = u"canTrashChildren"_s;

// The same background image keys as shared drives.
const QString Teamdrive::BackgroundImageFile::Fields::Id = u"id"_s;
const QString Teamdrive::BackgroundImageFile::Fields::XCoordinate = u"xCoordinate"_s;
const QString Teamdrive::BackgroundImageFile::Fields::YCoordinate = u"yCoordinate"_s;
const QString Teamdrive::BackgroundImageFile::Fields::Width = u"width"_s;

// The team drive classes come from the same macros as the shared ones, so a change to a macro body
// changes both. Only the accessor names of the members-only restriction and of the four special
// capabilities differ, and teamMembersOnly reads and writes membersOnly as driveMembersOnly does.
// No hidden getter follows the resource expansion, because Teamdrive's record keeps hidden out of
// its table.
VANTREL_DRIVE_NESTED_BASICS(Teamdrive::Restrictions, Restrictions)
VANTREL_DRIVE_COMMON_RESTRICTIONS(Teamdrive::Restrictions)
VANTREL_DRIVE_PROPERTY(Teamdrive::Restrictions, bool, teamMembersOnly, setTeamMembersOnly, membersOnly)

VANTREL_DRIVE_NESTED_BASICS(Teamdrive::Capabilities, Capabilities)
VANTREL_DRIVE_COMMON_CAPABILITIES(Teamdrive::Capabilities)
VANTREL_GETTER(Teamdrive::Capabilities, bool, canChangeTeamDriveBackground, canChangeBackground)
VANTREL_GETTER(Teamdrive::Capabilities, bool, canChangeTeamMembersOnlyRestriction, canChangeMembersOnlyRestriction)
VANTREL_GETTER(Teamdrive::Capabilities, bool, canDeleteTeamDrive, canDeleteTheDrive)
VANTREL_GETTER(Teamdrive::Capabilities, bool, canRenameTeamDrive, canRenameTheDrive)

VANTREL_DRIVE_NESTED_BASICS(Teamdrive::BackgroundImageFile, BackgroundImageFile)
VANTREL_DRIVE_COMMON_BACKGROUND_IMAGE(Teamdrive::BackgroundImageFile)

VANTREL_DRIVE_RESOURCE(Teamdrive, TeamdriveNames)

#undef VANTREL_DRIVE_PROPERTY
#undef VANTREL_DRIVE_NESTED_BASICS
#undef VANTREL_DRIVE_COMMON_RESTRICTIONS
#undef VANTREL_DRIVE_COMMON_CAPABILITIES
#undef VANTREL_DRIVE_COMMON_BACKGROUND_IMAGE
#undef VANTREL_DRIVE_RESOURCE
#include <recordaccessors_p.h> // undefines the accessor macros
