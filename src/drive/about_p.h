// The records of Vantrel2::Drive::About and its nested records.
#pragma once

#include <vantrel/drive/about.h>
#include "drive_p.h"
#include "user_p.h"

namespace Vantrel2::Drive {

// Each private record pairs its members with two static tables. fields() maps a JSON key to a
// member for reading, and names lists the same keys in the same positions for equality, so the two
// tables must be edited together.
class About::Format::Private
{
public:
    QString source;
    QStringList targets;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // Every entry is readOnly, in keeping with About being read from replies and never sent.
        // TextList reads an array of strings into the list.
        return std::tuple{readOnly("source", &P::source), readOnly<TextList>("targets", &P::targets)};
    }
    // Two entries, in the same order as the two in fields().
    static constexpr const char *names[] = {"source", "targets"};
};

class About::AdditionalRoleInfo::RoleSet::Private
{
public:
    QString primaryRole;
    QStringList additionalRoles;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // The same two-table pattern as Format, for the primary role and its list of additional
        // roles.
        return std::tuple{readOnly("primaryRole", &P::primaryRole),
                          readOnly<TextList>("additionalRoles", &P::additionalRoles)};
    }
    static constexpr const char *names[] = {"primaryRole", "additionalRoles"};
};

class About::AdditionalRoleInfo::Private
{
public:
    QString type;
    RoleSetsList roleSets;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // roleSets is read as a list of shared RoleSet records, one for each element of the JSON
        // array.
        return std::tuple{readOnly("type", &P::type), readOnly<RecordList<RoleSet>>("roleSets", &P::roleSets)};
    }
    static constexpr const char *names[] = {"type", "roleSets"};
};

class About::Feature::Private
{
public:
    QString featureName;
    // Starts at -1, so a default-constructed record can be told apart from one with a rate of 0.
    double featureRate = -1.0;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{readOnly("featureName", &P::featureName),
                          readOnly<RealValue<double>>("featureRate", &P::featureRate)};
    }
    static constexpr const char *names[] = {"featureName", "featureRate"};
};

class About::MaxUploadSize::Private
{
public:
    QString type;
    // Starts at -1 in the same way as the feature rate.
    qint64 size = -1;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // Int64Value keeps the full 64-bit range for sizes beyond what an int can hold.
        return std::tuple{readOnly("type", &P::type), readOnly<Int64Value>("size", &P::size)};
    }
    static constexpr const char *names[] = {"type", "size"};
};

class About::Private
{
public:
    QUrl selfLink;
    QString name;
    qint64 quotaBytesTotal = -1;
    qint64 quotaBytesUsed = -1;
    qint64 quotaBytesUsedInTrash = -1;
    // This count is read from replies like the others, but the null entry at its position in names
    // keeps it out of equality.
    qint64 quotaBytesUsedAggregate = -1;
    qint64 largestChangeId = -1;
    qint64 remainingChangeIds = -1;
    QString rootFolderId;
    QString domainSharingPolicy;
    // The lists hold shared pointers, so copying an About shares the nested records rather than
    // duplicating them.
    FormatsList importFormats;
    FormatsList exportFormats;
    AdditionalRoleInfosList additionalRoleInfo;
    FeaturesList features;
    MaxUploadSizesList maxUploadSizes;
    QString permissionId;
    bool isCurrentAppInstalled = false;
    bool canCreateDrives = false;
    // Copying an About copies only this pointer, so both copies see the same user.
    QSharedPointer<Drive::User> user;

    // A reply must carry this kind text for the object to be built. readsEtag has the entity tag
    // read along with the fields, which equality then compares first.
    static constexpr QLatin1StringView kind{"drive#about"};
    static constexpr bool readsEtag = true;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // Nineteen entries, in the same order as the nineteen in names. The sixth,
        // quotaBytesUsedAggregate, lines up with the nullptr there. A new field needs an entry at
        // the same position in both tables, or the two fall out of step.
        return std::tuple{
            readOnly<UrlText>("selfLink", &P::selfLink),
            readOnly("name", &P::name),
            readOnly<Int64Value>("quotaBytesTotal", &P::quotaBytesTotal),
            readOnly<Int64Value>("quotaBytesUsed", &P::quotaBytesUsed),
            readOnly<Int64Value>("quotaBytesUsedInTrash", &P::quotaBytesUsedInTrash),
            readOnly<Int64Value>("quotaBytesUsedAggregate", &P::quotaBytesUsedAggregate),
            readOnly<Int64Value>("largestChangeId", &P::largestChangeId),
            readOnly<Int64Value>("remainingChangeIds", &P::remainingChangeIds),
            readOnly("rootFolderId", &P::rootFolderId),
            readOnly("domainSharingPolicy", &P::domainSharingPolicy),
            readOnly<RecordList<Format>>("importFormats", &P::importFormats),
            readOnly<RecordList<Format>>("exportFormats", &P::exportFormats),
            readOnly<RecordList<AdditionalRoleInfo>>("additionalRoleInfo", &P::additionalRoleInfo),
            readOnly<RecordList<Feature>>("features", &P::features),
            readOnly<RecordList<MaxUploadSize>>("maxUploadSizes", &P::maxUploadSizes),
            readOnly("permissionId", &P::permissionId),
            readOnly<LooseBool>("isCurrentAppInstalled", &P::isCurrentAppInstalled),
            readOnly<LooseBool>("canCreateDrives", &P::canCreateDrives),
            readOnly<KindedRecord<Drive::User>>("user", &P::user),
        };
    }
    // The aggregate use is informational and takes no part in equality.
    static constexpr const char *names[] = {"selfLink",
                                            "name",
                                            "quotaBytesTotal",
                                            "quotaBytesUsed",
                                            "quotaBytesUsedInTrash",
                                            nullptr,
                                            "largestChangeId",
                                            "remainingChangeIds",
                                            "rootFolderId",
                                            "domainSharingPolicy",
                                            "importFormats",
                                            "exportFormats",
                                            "additionalRoleInfo",
                                            "features",
                                            "maxUploadSizes",
                                            "permissionId",
                                            "isCurrentAppInstalled",
                                            "canCreateDrives",
                                            "user"};
};

} // namespace Vantrel2::Drive
