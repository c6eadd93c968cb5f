/*
 * Defines the JSON key texts that callers put in field lists for a shared drive, its list page and
 * its three sub-objects, then invokes the Drive macros from shareddrive_p.h to give Drives and its
 * nested classes their members. Restrictions get getters and setters, while Capabilities and the
 * drive's hidden flag get getters only, as the header declares them. The public name given to each
 * macro is checked against the header's declarations at link time, so a name changed on one side
 * only leaves an undefined or extra member.
 */
#include <vantrel/drive/drives.h>
#include "shareddrive_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

const QString Drives::Fields::Kind = u"kind"_s;
const QString Drives::Fields::Id = u"id"_s;
const QString Drives::Fields::Name = u"name"_s;
const QString Drives::Fields::ThemeId = u"themeId"_s;
const QString Drives::Fields::ColorRgb = u"colorRgb"_s;
const QString Drives::Fields::BackgroundImageLink = u"backgroundImageLink"_s;
const QString Drives::Fields::CreatedDate = u"createdDate"_s;
const QString Drives::Fields::Hidden = u"hidden"_s;
const QString Drives::Fields::BackgroundImageFile = u"backgroundImageFile"_s;
const QString Drives::Fields::Capabilities = u"capabilities"_s;
const QString Drives::Fields::Restrictions = u"restrictions"_s;
// Items, PageToken and NextPageToken are keys of a list page, not of a drive: a page answers with
// "nextPageToken", and the continuation request carries it back as "pageToken".
const QString Drives::Fields::Items = u"items"_s;
const QString Drives::Fields::KindDrive = u"kind"_s;
const QString Drives::Fields::PageToken = u"pageToken"_s;
const QString Drives::Fields::NextPageToken = u"nextPageToken"_s;

const QString Drives::Restrictions::Fields::AdminManagedRestrictions = u"adminManagedRestrictions"_s;
const QString Drives::Restrictions::Fields::CopyRequiresWriterPermission = u"copyRequiresWriterPermission"_s;
const QString Drives::Restrictions::Fields::DomainUsersOnly = u"domainUsersOnly"_s;
const QString Drives::Restrictions::Fields::DriveMembersOnly = u"driveMembersOnly"_s;

const QString Drives::Capabilities::Fields::CanAddChildren = u"canAddChildren"_s;
const QString Drives::Capabilities::Fields::CanChangeCopyRequiresWriterPermissionRestriction = u"canChangeCopyRequiresWriterPermissionRestriction"_s;
const QString Drives::Capabilities::Fields::CanChangeDomainUsersOnlyRestriction = u"canChangeDomainUsersOnlyRestriction"_s;
const QString Drives::Capabilities::Fields::CanChangeDriveBackground = u"canChangeDriveBackground"_s;
const QString Drives::Capabilities::Fields::CanChangeDriveMembersOnlyRestriction = u"canChangeDriveMembersOnlyRestriction"_s;
const QString Drives::Capabilities::Fields::CanComment = u"canComment"_s;
const QString Drives::Capabilities::Fields::CanCopy = u"canCopy"_s;
const QString Drives::Capabilities::Fields::CanDeleteChildren = u"canDeleteChildren"_s;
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

// The coordinates and width are fractions of the image's width, held as float.
const QString Drives::BackgroundImageFile::Fields::Id = u"id"_s;
const QString Drives::BackgroundImageFile::Fields::XCoordinate = u"xCoordinate"_s;
const QString Drives::BackgroundImageFile::Fields::YCoordinate = u"yCoordinate"_s;
const QString Drives::BackgroundImageFile::Fields::Width = u"width"_s;

VANTREL_DRIVE_NESTED_BASICS(Drives::Restrictions, Restrictions)
VANTREL_DRIVE_COMMON_RESTRICTIONS(Drives::Restrictions)
VANTREL_DRIVE_PROPERTY(Drives::Restrictions, bool, driveMembersOnly, setDriveMembersOnly, membersOnly)

VANTREL_DRIVE_NESTED_BASICS(Drives::Capabilities, Capabilities)
VANTREL_DRIVE_COMMON_CAPABILITIES(Drives::Capabilities)
VANTREL_DRIVE_GETTER(Drives::Capabilities, bool, canChangeDriveBackground, canChangeBackground)
VANTREL_DRIVE_GETTER(Drives::Capabilities, bool, canChangeDriveMembersOnlyRestriction, canChangeMembersOnlyRestriction)
VANTREL_DRIVE_GETTER(Drives::Capabilities, bool, canDeleteDrive, canDeleteTheDrive)
VANTREL_DRIVE_GETTER(Drives::Capabilities, bool, canRenameDrive, canRenameTheDrive)

VANTREL_DRIVE_NESTED_BASICS(Drives::BackgroundImageFile, BackgroundImageFile)
VANTREL_DRIVE_COMMON_BACKGROUND_IMAGE(Drives::BackgroundImageFile)

VANTREL_DRIVE_RESOURCE(Drives, SharedDriveNames)
VANTREL_DRIVE_GETTER(Drives, bool, hidden, hidden)
