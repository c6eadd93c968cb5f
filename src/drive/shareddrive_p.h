// The records behind Vantrel2::Drive::Drives and Vantrel2::Drive::Teamdrive. The two resources
// are one design: the same fields, sub-objects, reading, writing and comparison. What differs (the
// kinds, the key of the members-only restriction and of four capabilities, the hidden flag, the
// list URL) comes from a naming class, so each table below serves both.
#pragma once

#include "drive_p.h"
#include <vantrel/drive/driveservice.h>
#include <vantrel/drive/drives.h>
#include <vantrel/drive/teamdrive.h>

#include <vantrel/core/feeddata.h>
#include <paging_p.h>

#include <QDateTime>
#include <QUrlQuery>

#include <array>

namespace Vantrel2::Drive {

/// Shared drives.
struct SharedDriveNames {
    // The kind of one shared drive object. DriveRecord copies it, readDrive yields null for
    // objects of another kind, and writeDrive puts it into every request body.
    static constexpr QLatin1StringView kind{"drive#drive"};
    // The kind a list page must carry; otherwise readDrivePage returns an empty list and leaves
    // FeedData untouched.
    static constexpr QLatin1StringView listKind{"drive#driveList"};
    // True puts the hidden flag into DriveRecord's field table and its name list, so shared drives
    // read, write and compare hidden.
    static constexpr bool hasHidden = true;
    // The JSON key of the members-only restriction, used in both the fields() table and the names
    // list of DriveRestrictionsRecord.
    static constexpr const char *membersOnly = "driveMembersOnly";
    // This key and the next three fill the class-specific capability entries of
    // DriveCapabilitiesRecord.
    static constexpr const char *canChangeBackground = "canChangeDriveBackground";
    static constexpr const char *canChangeMembersOnlyRestriction = "canChangeDriveMembersOnlyRestriction";
    static constexpr const char *canDeleteTheDrive = "canDeleteDrive";
    static constexpr const char *canRenameTheDrive = "canRenameDrive";
    /// A list request sends "useDomainAdminAccess" once it was set, "false" included.
    static constexpr bool sendsAdminAccessFalse = true;
    // The base of the continuation URL that readDrivePage builds from a nextPageToken.
    static QUrl listUrl()
    {
        return DriveService::fetchDrivesUrl();
    }
    // The URL of one shared drive, built by DriveService from its id.
    static QUrl itemUrl(const QString &id)
    {
        return DriveService::fetchDrivesUrl(id);
    }
};

/// Team drives.
struct TeamdriveNames {
    // Team drive counterparts of the SharedDriveNames members; a value changed here changes only
    // the keys of Teamdrive and its nested classes.
    static constexpr QLatin1StringView kind{"drive#teamDrive"};
    static constexpr QLatin1StringView listKind{"drive#teamDriveList"};
    // False leaves the hidden flag out of the team drive field table and name list.
    static constexpr bool hasHidden = false;
    static constexpr const char *membersOnly = "teamMembersOnly";
    static constexpr const char *canChangeBackground = "canChangeTeamDriveBackground";
    static constexpr const char *canChangeMembersOnlyRestriction = "canChangeTeamMembersOnlyRestriction";
    static constexpr const char *canDeleteTheDrive = "canDeleteTeamDrive";
    static constexpr const char *canRenameTheDrive = "canRenameTeamDrive";
    /// A list request sends "useDomainAdminAccess" only as "true".
    static constexpr bool sendsAdminAccessFalse = false;
    static QUrl listUrl()
    {
        // The base of the continuation URL for team drive pages.
        return DriveService::fetchTeamdrivesUrl();
    }
    static QUrl itemUrl(const QString &id)
    {
        // Unlike shared drives, one team drive's URL comes from a separate DriveService function,
        // not from an overload of the list function.
        return DriveService::fetchTeamdriveUrl(id);
    }
};

/// A date-time: ISO 8601 text, fractions of a second and offsets included (anything else reads as
/// invalid); written with milliseconds, nothing when invalid.
struct DateWithMs : JsonFields::Codec<QDateTime> {
    // An invalid date, such as a default-constructed one, writes no key at all. A valid date
    // always carries three fraction digits, so a time 5 ms past the second is written ending in
    // .005.
    static void write(QJsonObject &object, QLatin1StringView key, const QDateTime &field)
    {
        if (field.isValid()) {
            object.insert(key, field.toString(Qt::ISODateWithMs));
        }
    }
};

/// A single-precision number: a JSON number (or its text) narrowed to float; always written.
struct FloatNumber : RealValue<float> {
    // Widens the float to double because a JSON number is a double. The double keeps the float's
    // exact value, so 0.1f goes out as a number slightly above 0.1. Zero is written too.
    static void write(QJsonObject &object, QLatin1StringView key, float field)
    {
        object.insert(key, double(field));
    }
};

// The record behind both Restrictions classes; Names only picks the key of the members-only flag.
template<typename Names>
struct DriveRestrictionsRecord {
    // A new record has every restriction off.
    bool adminManagedRestrictions = false;
    bool copyRequiresWriterPermission = false;
    bool domainUsersOnly = false;
    bool membersOnly = false;

    // Pairs each JSON key with its member; all four use the LooseBool codec.
    static constexpr auto fields()
    {
        using P = DriveRestrictionsRecord;
        using namespace JsonFields;
        return std::tuple{
            field<LooseBool>("adminManagedRestrictions", &P::adminManagedRestrictions),
            field<LooseBool>("copyRequiresWriterPermission", &P::copyRequiresWriterPermission),
            field<LooseBool>("domainUsersOnly", &P::domainUsersOnly),
            field<LooseBool>(Names::membersOnly, &P::membersOnly),
        };
    }
    // The keys of fields() again, in the same order; edit the two together.
    static constexpr const char *names[] = {"adminManagedRestrictions", "copyRequiresWriterPermission",
                                            "domainUsersOnly", Names::membersOnly};
};

// The record behind both Capabilities classes: eighteen flags, four of whose keys come from Names.
template<typename Names>
struct DriveCapabilitiesRecord {
    // All flags start false, so a default-constructed Capabilities grants nothing.
    bool canAddChildren = false;
    bool canChangeCopyRequiresWriterPermissionRestriction = false;
    bool canChangeDomainUsersOnlyRestriction = false;
    // This flag and canChangeMembersOnlyRestriction, canDeleteTheDrive and canRenameTheDrive take
    // their keys from Names, e.g. canDeleteDrive for shared drives and canDeleteTeamDrive for team
    // drives.
    bool canChangeBackground = false;
    bool canChangeMembersOnlyRestriction = false;
    bool canComment = false;
    bool canCopy = false;
    bool canDeleteChildren = false;
    bool canDeleteTheDrive = false;
    bool canDownload = false;
    bool canEdit = false;
    bool canListChildren = false;
    bool canManageMembers = false;
    bool canReadRevisions = false;
    bool canRename = false;
    bool canRenameTheDrive = false;
    bool canShare = false;
    bool canTrashChildren = false;

    // The entries follow the member order, with the four Names entries at the places where the
    // shared and team keys differ.
    static constexpr auto fields()
    {
        using P = DriveCapabilitiesRecord;
        using namespace JsonFields;
        return std::tuple{
            field<LooseBool>("canAddChildren", &P::canAddChildren),
            field<LooseBool>("canChangeCopyRequiresWriterPermissionRestriction", &P::canChangeCopyRequiresWriterPermissionRestriction),
            field<LooseBool>("canChangeDomainUsersOnlyRestriction", &P::canChangeDomainUsersOnlyRestriction),
            field<LooseBool>(Names::canChangeBackground, &P::canChangeBackground),
            field<LooseBool>(Names::canChangeMembersOnlyRestriction, &P::canChangeMembersOnlyRestriction),
            field<LooseBool>("canComment", &P::canComment),
            field<LooseBool>("canCopy", &P::canCopy),
            field<LooseBool>("canDeleteChildren", &P::canDeleteChildren),
            field<LooseBool>(Names::canDeleteTheDrive, &P::canDeleteTheDrive),
            field<LooseBool>("canDownload", &P::canDownload),
            field<LooseBool>("canEdit", &P::canEdit),
            field<LooseBool>("canListChildren", &P::canListChildren),
            field<LooseBool>("canManageMembers", &P::canManageMembers),
            field<LooseBool>("canReadRevisions", &P::canReadRevisions),
            field<LooseBool>("canRename", &P::canRename),
            field<LooseBool>(Names::canRenameTheDrive, &P::canRenameTheDrive),
            field<LooseBool>("canShare", &P::canShare),
            field<LooseBool>("canTrashChildren", &P::canTrashChildren),
        };
    }
    // Mirrors the keys of fields(), in order.
    static constexpr const char *names[] = {"canAddChildren",
                                            "canChangeCopyRequiresWriterPermissionRestriction",
                                            "canChangeDomainUsersOnlyRestriction",
                                            Names::canChangeBackground,
                                            Names::canChangeMembersOnlyRestriction,
                                            "canComment",
                                            "canCopy",
                                            "canDeleteChildren",
                                            Names::canDeleteTheDrive,
                                            "canDownload",
                                            "canEdit",
                                            "canListChildren",
                                            "canManageMembers",
                                            "canReadRevisions",
                                            "canRename",
                                            Names::canRenameTheDrive,
                                            "canShare",
                                            "canTrashChildren"};
};

// Not a template, because both drive classes use the same four keys.
struct DriveBackgroundImageFileRecord {
    QString id;
    // Coordinates and width start at 0.
    float xCoordinate = 0;
    float yCoordinate = 0;
    float width = 0;

    static constexpr auto fields()
    {
        using P = DriveBackgroundImageFileRecord;
        using namespace JsonFields;
        // The id goes through TextAlways and the three numbers through FloatNumber, which writes
        // each of them even when it is 0.
        return std::tuple{
            field<TextAlways>("id", &P::id),
            field<FloatNumber>("xCoordinate", &P::xCoordinate),
            field<FloatNumber>("yCoordinate", &P::yCoordinate),
            field<FloatNumber>("width", &P::width),
        };
    }
    static constexpr const char *names[] = {"id", "xCoordinate", "yCoordinate", "width"};
};

/// The record of a drive class @p Resource (Drives or Teamdrive) named by @p Names. The
/// sub-objects are held by shared pointer, so copying the record shares them. Without a hidden
/// flag the member stays false and takes part in neither JSON nor comparison.
template<typename Names, typename Resource>
struct DriveRecord {
    using Restrictions = typename Resource::Restrictions;
    using Capabilities = typename Resource::Capabilities;
    using BackgroundImageFile = typename Resource::BackgroundImageFile;
    using NamesType = Names;

    // The drive's own fields, declared in the key order of fields().
    QString id;
    QString name;
    QString themeId;
    QString colorRgb;
    // Sub-objects stay null until a setter or a read fills them; PresentRecord is their codec.
    QSharedPointer<BackgroundImageFile> backgroundImageFile;
    // The accessors give this member no setter, nor capabilities or createdDate.
    QString backgroundImageLink;
    QSharedPointer<Capabilities> capabilities;
    // Written only when valid, by DateWithMs.
    QDateTime createdDate;
    bool hidden = false;
    QSharedPointer<Restrictions> restrictions;

    // The record's kinds are those of its Names class.
    static constexpr QLatin1StringView kind = Names::kind;
    static constexpr QLatin1StringView listKind = Names::listKind;
    static constexpr bool readsEtag = false;

    // Builds the table in two parts so that, for shared drives, hidden sits between createdDate
    // and restrictions, the same place it holds in fieldNames().
    static constexpr auto fields()
    {
        using P = DriveRecord;
        using namespace JsonFields;
        const auto head = std::tuple{
            field("id", &P::id),
            field("name", &P::name),
            field("themeId", &P::themeId),
            field("colorRgb", &P::colorRgb),
            field<PresentRecord<BackgroundImageFile>>("backgroundImageFile", &P::backgroundImageFile),
            field("backgroundImageLink", &P::backgroundImageLink),
            field<PresentRecord<Capabilities>>("capabilities", &P::capabilities),
            field<DateWithMs>("createdDate", &P::createdDate),
        };
        const auto tail = std::tuple{
            field<PresentRecord<Restrictions>>("restrictions", &P::restrictions),
        };
        // Chosen at compile time: the team drive table has 9 entries and the shared drive table
        // has 10.
        if constexpr (Names::hasHidden) {
            return std::tuple_cat(head, std::tuple{field<LooseBool>("hidden", &P::hidden)}, tail);
        } else {
            return std::tuple_cat(head, tail);
        }
    }

    // Returns the keys of fields() for the same Names, with one array length per branch: 10 with
    // hidden, 9 without.
    static constexpr auto fieldNames()
    {
        if constexpr (Names::hasHidden) {
            return std::array<const char *, 10>{"id", "name", "themeId", "colorRgb", "backgroundImageFile",
                                                "backgroundImageLink", "capabilities", "createdDate", "hidden",
                                                "restrictions"};
        } else {
            return std::array<const char *, 9>{"id", "name", "themeId", "colorRgb", "backgroundImageFile",
                                               "backgroundImageLink", "capabilities", "createdDate", "restrictions"};
        }
    }
    // Computed once, at compile time.
    static constexpr auto names = fieldNames();
};

// Each Private adds nothing to its record, so the accessors in shareddrive.cpp read and write the
// record members through d.
class Drives::Restrictions::Private : public DriveRestrictionsRecord<SharedDriveNames>
{
};

class Drives::Capabilities::Private : public DriveCapabilitiesRecord<SharedDriveNames>
{
};

class Drives::BackgroundImageFile::Private : public DriveBackgroundImageFileRecord
{
};

// The two drive classes' Privates differ only in their Names.
class Drives::Private : public DriveRecord<SharedDriveNames, Drives>
{
};

class Teamdrive::Restrictions::Private : public DriveRestrictionsRecord<TeamdriveNames>
{
};

class Teamdrive::Capabilities::Private : public DriveCapabilitiesRecord<TeamdriveNames>
{
};

class Teamdrive::BackgroundImageFile::Private : public DriveBackgroundImageFileRecord
{
};

class Teamdrive::Private : public DriveRecord<TeamdriveNames, Teamdrive>
{
};

/// One drive of class T from its JSON text: null unless it is an object of T's kind.
template<typename T>
QSharedPointer<T> readDrive(const QByteArray &json)
{
    // Malformed text or a non-object yields null before any field is read.
    QJsonObject object;
    if (!parseObject(json, object)) {
        return {};
    }
    // readResource performs the kind check and reads the fields.
    return readResource<QtSource, T>(object);
}

/// The drives of class T of one list page, in order; a "nextPageToken" (even an empty one) sets
/// the continuation to T's list URL with that single "pageToken".
template<typename T, typename Names>
QList<QSharedPointer<T>> readDrivePage(const QByteArray &json, FeedData &feedData)
{
    // Example: a page with kind drive#driveList and nextPageToken "p2" sets continuationUrl to the
    // drives list URL with pageToken=p2. A page of any other kind returns an empty list and leaves
    // FeedData as it was.
    QJsonObject object;
    if (!parseObject(json, object) || !hasKind<QtSource>(object, Names::listKind)) {
        return {};
    }
    // Only a missing key is skipped, so a null or empty token still sets a continuation.
    const QJsonValue token = object.value(QLatin1StringView("nextPageToken"));
    // Without the key, continuationUrl keeps whatever the caller's FeedData held before.
    if (!token.isUndefined()) {
        feedData.continuationUrl = Paging::withPageToken(Names::listUrl(), QtSource::scalarText(token));
    }
    // The drives are read after the token has been handled, and readList reads the list itself.
    return readList<T>(object);
}

/// The request body of a drive of class T: its table's members and "kind"; empty for null.
template<typename T, typename Names>
QByteArray writeDrive(const QSharedPointer<T> &drive)
{
    return JsonFields::compactJson(drive, [](const T &d) {
        // The record's table decides which members go out, so hidden is written for shared drives
        // only.
        QJsonObject object = JsonFields::writeRecord(RecordAccess::record(d));
        // kind is not in any field table, so it is added here after the record has been written.
        object.insert(QLatin1StringView("kind"), Names::kind);
        return object;
    });
}

} // namespace Vantrel2::Drive
