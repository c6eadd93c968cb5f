/*
 * Defines the JSON member names of a team drive and of its nested restrictions, capabilities and
 * background image file as constant strings, then expands the library's drive macros over those
 * types with TeamdriveNames as the naming class. The Fields strings are the names a caller passes
 * to TeamdriveFetchJob::setFields. The nested types take the members they share with shared drives
 * from the COMMON macros, plus the team-drive members listed after them.
 */
#include <vantrel/drive/teamdrive.h>
#include "shareddrive_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

// Names of a drive's own members; the fetch job appends "kind" to any non-empty field list it is
// given.
const QString Teamdrive::Fields::Kind = u"kind"_s;
const QString Teamdrive::Fields::Id = u"id"_s;
const QString Teamdrive::Fields::Name = u"name"_s;
const QString Teamdrive::Fields::ThemeId = u"themeId"_s;
const QString Teamdrive::Fields::ColorRgb = u"colorRgb"_s;
const QString Teamdrive::Fields::BackgroundImageLink = u"backgroundImageLink"_s;
const QString Teamdrive::Fields::CreatedDate = u"createdDate"_s;
const QString Teamdrive::Fields::BackgroundImageFile = u"backgroundImageFile"_s;
const QString Teamdrive::Fields::Capabilities = u"capabilities"_s;
const QString Teamdrive::Fields::Restrictions = u"restrictions"_s;
// Items, PageToken and NextPageToken name members of a list page rather than of one drive: the
// fetch job wraps a list's field selection in "items(...)" and reads "nextPageToken" from each
// page it receives.
const QString Teamdrive::Fields::Items = u"items"_s;
// Holds the same text as Kind.
const QString Teamdrive::Fields::KindDrive = u"kind"_s;
const QString Teamdrive::Fields::PageToken = u"pageToken"_s;
const QString Teamdrive::Fields::NextPageToken = u"nextPageToken"_s;

// Keys inside the "restrictions" object; teamMembersOnly is the one declared for team drives
// beside the common restrictions.
const QString Teamdrive::Restrictions::Fields::AdminManagedRestrictions = u"adminManagedRestrictions"_s;
const QString Teamdrive::Restrictions::Fields::CopyRequiresWriterPermission = u"copyRequiresWriterPermission"_s;
const QString Teamdrive::Restrictions::Fields::DomainUsersOnly = u"domainUsersOnly"_s;
const QString Teamdrive::Restrictions::Fields::TeamMembersOnly = u"teamMembersOnly"_s;

// Keys inside the "capabilities" object; the four that name the team drive itself are declared
// after the common capabilities.
const QString Teamdrive::Capabilities::Fields::CanAddChildren = u"canAddChildren"_s;
const QString Teamdrive::Capabilities::Fields::CanChangeCopyRequiresWriterPermissionRestriction = u"canChangeCopyRequiresWriterPermissionRestriction"_s;
const QString Teamdrive::Capabilities::Fields::CanChangeDomainUsersOnlyRestriction = u"canChangeDomainUsersOnlyRestriction"_s;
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

// Keys inside the "backgroundImageFile" object.
const QString Teamdrive::BackgroundImageFile::Fields::Id = u"id"_s;
const QString Teamdrive::BackgroundImageFile::Fields::XCoordinate = u"xCoordinate"_s;
const QString Teamdrive::BackgroundImageFile::Fields::YCoordinate = u"yCoordinate"_s;
const QString Teamdrive::BackgroundImageFile::Fields::Width = u"width"_s;

// teamMembersOnly goes through the PROPERTY macro together with setTeamMembersOnly, while the four
// team-only capabilities below go through the GETTER macro alone.
VANTREL_DRIVE_NESTED_BASICS(Teamdrive::Restrictions, Restrictions)
VANTREL_DRIVE_COMMON_RESTRICTIONS(Teamdrive::Restrictions)
VANTREL_DRIVE_PROPERTY(Teamdrive::Restrictions, bool, teamMembersOnly, setTeamMembersOnly, membersOnly)

VANTREL_DRIVE_NESTED_BASICS(Teamdrive::Capabilities, Capabilities)
VANTREL_DRIVE_COMMON_CAPABILITIES(Teamdrive::Capabilities)
VANTREL_DRIVE_GETTER(Teamdrive::Capabilities, bool, canChangeTeamDriveBackground, canChangeBackground)
VANTREL_DRIVE_GETTER(Teamdrive::Capabilities, bool, canChangeTeamMembersOnlyRestriction, canChangeMembersOnlyRestriction)
VANTREL_DRIVE_GETTER(Teamdrive::Capabilities, bool, canDeleteTeamDrive, canDeleteTheDrive)
VANTREL_DRIVE_GETTER(Teamdrive::Capabilities, bool, canRenameTeamDrive, canRenameTheDrive)

VANTREL_DRIVE_NESTED_BASICS(Teamdrive::BackgroundImageFile, BackgroundImageFile)
VANTREL_DRIVE_COMMON_BACKGROUND_IMAGE(Teamdrive::BackgroundImageFile)

VANTREL_DRIVE_RESOURCE(Teamdrive, TeamdriveNames)
