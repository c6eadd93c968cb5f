// The shared-drive and team-drive resources read from and written to JSON, compared and copied.
#include "tst_shareddrives.h"

#include <vantrel/core/feeddata.h>
#include <vantrel/drive/drives.h>
#include <vantrel/drive/teamdrive.h>
#include "logcapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// A parse failure or a top-level array both give an empty object, so, for example,
// objectOf(QByteArray()) compares equal to QJsonObject{}.
QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Every capability key in order, with the names that differ given by the caller.
QStringList capabilityKeys(const QString &background, const QString &membersOnly, const QString &deleteDrive,
                           const QString &renameDrive)
{
    // Positions are fixed and shared by both kinds: 3 background, 4 members-only, 8 delete, 15
    // rename-drive and 14 canRename, so with even positions true the four kind-specific flags read
    // false, true, true, false. The order also matches the getter list in drivesBothWays, so index
    // i names the same key in both.
    return {u"canAddChildren"_s, u"canChangeCopyRequiresWriterPermissionRestriction"_s,
            u"canChangeDomainUsersOnlyRestriction"_s, background, membersOnly, u"canComment"_s, u"canCopy"_s,
            u"canDeleteChildren"_s, deleteDrive, u"canDownload"_s, u"canEdit"_s, u"canListChildren"_s,
            u"canManageMembers"_s, u"canReadRevisions"_s, u"canRename"_s, renameDrive, u"canShare"_s,
            u"canTrashChildren"_s};
}

// The shared-drive set of the 18 keys; only the four kind-specific names differ from
// TeamCapabilities.
const QStringList DriveCapabilities = capabilityKeys(u"canChangeDriveBackground"_s, u"canChangeDriveMembersOnlyRestriction"_s,
                                                     u"canDeleteDrive"_s, u"canRenameDrive"_s);
// The team-drive set; a reader that looked up the shared-drive names here would find none of the
// four and read them as false.
const QStringList TeamCapabilities = capabilityKeys(u"canChangeTeamDriveBackground"_s, u"canChangeTeamMembersOnlyRestriction"_s,
                                                    u"canDeleteTeamDrive"_s, u"canRenameTeamDrive"_s);

// Capabilities with the flags at the even positions true.
QJsonObject capabilitiesObject(const QStringList &keys)
{
    QJsonObject object;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Alternating values (9 true, 9 false for 18 keys) make a reader that swaps two
        // neighbouring keys, or defaults them all to one value, fail on at least one position.
        object.insert(keys.at(i), i % 2 == 0);
    }
    return object;
}

// A full resource of @p kind: both members-only keys, "hidden" and an "etag" that is not read.
QByteArray fullDrive(const QString &kind, const QStringList &capabilities)
{
    // Both driveMembersOnly and teamMembersOnly are present so the same text feeds either kind,
    // and each test can check that only its own key is read and written back.
    QJsonObject object{
        {u"kind"_s, kind},
        {u"etag"_s, u"\"e1\""_s},
        {u"id"_s, u"d1"_s},
        {u"name"_s, u"Projects"_s},
        {u"themeId"_s, u"abstract"_s},
        {u"colorRgb"_s, u"#0088ff"_s},
        {u"backgroundImageLink"_s, u"https://lh3.example.com/bg"_s},
        {u"createdDate"_s, u"2024-03-05T10:11:12.345Z"_s},
        {u"hidden"_s, true},
        {u"backgroundImageFile"_s, QJsonObject{{u"id"_s, u"img"_s}, {u"xCoordinate"_s, 0.25}, {u"yCoordinate"_s, 0.5}, {u"width"_s, 0.75}}},
        {u"capabilities"_s, capabilitiesObject(capabilities)},
        {u"restrictions"_s, QJsonObject{{u"adminManagedRestrictions"_s, true}, {u"copyRequiresWriterPermission"_s, false}, {u"domainUsersOnly"_s, true}, {u"driveMembersOnly"_s, true}, {u"teamMembersOnly"_s, true}}},
    };
    // The default indented format writes each pair as "key": value with one space, which the text
    // replacements in equality rely on to find "hidden": true and "canRenameTeamDrive": false.
    return QJsonDocument(object).toJson();
}

// QJsonObject::keys() comes back sorted, so an expected key list must be sorted too before the two
// are compared.
QStringList sortedKeys(QStringList keys)
{
    // Sorting happens on the by-value copy, so the caller's list keeps its positional order.
    keys.sort();
    return keys;
}

QStringList capabilityValues(const QJsonObject &capabilities, const QStringList &keys)
{
    QStringList values;
    for (const QString &key : keys) {
        // A missing key reads as false here, and each entry carries its key name, so a failed
        // comparison shows which capability differs rather than just a position.
        values << key + (capabilities.value(key).toBool() ? u"=1"_s : u"=0"_s);
    }
    return values;
}

} // namespace

void SharedDrivesTest::drivesBothWays()
{
    const DrivesPtr drive = Drives::fromJSON(fullDrive(u"drive#drive"_s, DriveCapabilities));
    QVERIFY(drive);
    // A read etag would show up here and in the written keys; the written object on the line after
    // the capability loop has no "etag" key either.
    QCOMPARE(drive->etag(), QString()); // the entity tag is not read
    QCOMPARE(drive->id(), u"d1"_s);
    QCOMPARE(drive->name(), u"Projects"_s);
    QCOMPARE(drive->themeId(), u"abstract"_s);
    QCOMPARE(drive->colorRgb(), u"#0088ff"_s);
    QCOMPARE(drive->backgroundImageLink(), u"https://lh3.example.com/bg"_s);
    // The text ends in Z with milliseconds, so the parsed value is a UTC time keeping all 345 ms.
    QCOMPARE(drive->createdDate(), QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12, 345), Qt::UTC));
    QVERIFY(drive->hidden());
    QVERIFY(drive->backgroundImageFile());
    QCOMPARE(drive->backgroundImageFile()->id(), u"img"_s);
    // 0.75 is exact in a float, so an exact comparison is sound here.
    QCOMPARE(drive->backgroundImageFile()->width(), 0.75f);
    const auto restrictions = drive->restrictions();
    QVERIFY(restrictions);
    QVERIFY(restrictions->adminManagedRestrictions());
    QVERIFY(!restrictions->copyRequiresWriterPermission());
    QVERIFY(restrictions->domainUsersOnly());
    QVERIFY(restrictions->driveMembersOnly());
    const auto caps = drive->capabilities();
    QVERIFY(caps);
    const QList<bool> read{caps->canAddChildren(), caps->canChangeCopyRequiresWriterPermissionRestriction(),
                           caps->canChangeDomainUsersOnlyRestriction(), caps->canChangeDriveBackground(),
                           caps->canChangeDriveMembersOnlyRestriction(), caps->canComment(), caps->canCopy(),
                           caps->canDeleteChildren(), caps->canDeleteDrive(), caps->canDownload(), caps->canEdit(),
                           caps->canListChildren(), caps->canManageMembers(), caps->canReadRevisions(), caps->canRename(),
                           caps->canRenameDrive(), caps->canShare(), caps->canTrashChildren()};
    for (qsizetype i = 0; i < read.size(); ++i) {
        // QVERIFY2 prints the key name taken from the same position, so a failure points at the
        // capability rather than an index.
        QVERIFY2(read.at(i) == (i % 2 == 0), qPrintable(DriveCapabilities.at(i)));
    }

    const QJsonObject written = objectOf(Drives::toJSON(drive));
    // Eleven keys, in sorted order: "etag" is absent because it was never read, and "kind" is
    // written although no setter supplied it.
    QCOMPARE(written.keys(), (QStringList{u"backgroundImageFile"_s, u"backgroundImageLink"_s, u"capabilities"_s, u"colorRgb"_s, u"createdDate"_s, u"hidden"_s, u"id"_s, u"kind"_s, u"name"_s, u"restrictions"_s, u"themeId"_s}));
    QCOMPARE(written.value(u"kind"_s).toString(), u"drive#drive"_s);
    // The date goes back out in UTC with three millisecond digits, matching the input text
    // exactly.
    QCOMPARE(written.value(u"createdDate"_s).toString(), u"2024-03-05T10:11:12.345Z"_s);
    QCOMPARE(written.value(u"hidden"_s), QJsonValue(true));
    // The input also held teamMembersOnly, but a shared drive writes only its own four restriction
    // keys.
    QCOMPARE(written.value(u"restrictions"_s).toObject(), (QJsonObject{{u"adminManagedRestrictions"_s, true}, {u"copyRequiresWriterPermission"_s, false}, {u"domainUsersOnly"_s, true}, {u"driveMembersOnly"_s, true}}));
    QCOMPARE(written.value(u"capabilities"_s).toObject().keys(), sortedKeys(DriveCapabilities));
    QCOMPARE(capabilityValues(written.value(u"capabilities"_s).toObject(), DriveCapabilities),
             capabilityValues(capabilitiesObject(DriveCapabilities), DriveCapabilities));
    QCOMPARE(written.value(u"backgroundImageFile"_s).toObject(), (QJsonObject{{u"id"_s, u"img"_s}, {u"xCoordinate"_s, 0.25}, {u"yCoordinate"_s, 0.5}, {u"width"_s, 0.75}}));

    const DrivesPtr again = Drives::fromJSON(Drives::toJSON(drive));
    QVERIFY(again);
    // Writing and re-reading must give an equal object, which also exercises the equality operator
    // over every sub-object.
    QVERIFY(*again == *drive);
}

void SharedDrivesTest::teamdriveBothWays()
{
    const TeamdrivePtr drive = Teamdrive::fromJSON(fullDrive(u"drive#teamDrive"_s, TeamCapabilities));
    QVERIFY(drive);
    QCOMPARE(drive->id(), u"d1"_s);
    QCOMPARE(drive->name(), u"Projects"_s);
    QCOMPARE(drive->createdDate(), QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12, 345), Qt::UTC));
    QCOMPARE(drive->backgroundImageFile()->xCoordinate(), 0.25f);
    QVERIFY(drive->restrictions()->teamMembersOnly());
    const auto caps = drive->capabilities();
    QVERIFY(!caps->canChangeTeamDriveBackground());       // position 3
    QVERIFY(caps->canChangeTeamMembersOnlyRestriction()); // position 4
    QVERIFY(caps->canDeleteTeamDrive());                  // position 8
    // Written as a comparison with false rather than with a negation; either form checks the same
    // position 15 flag.
    QVERIFY(caps->canRenameTeamDrive() == false);         // position 15
    QVERIFY(caps->canRename());                           // position 14

    // "hidden" and the shared-drive keys are neither read nor written.
    const QJsonObject written = objectOf(Teamdrive::toJSON(drive));
    // The source text had "hidden": true, so its absence proves the team reader or writer ignores
    // that field.
    QVERIFY(!written.contains(u"hidden"_s));
    QCOMPARE(written.value(u"kind"_s).toString(), u"drive#teamDrive"_s);
    // As in the shared-drive case, driveMembersOnly from the input is dropped and only the team
    // key is kept.
    QCOMPARE(written.value(u"restrictions"_s).toObject(), (QJsonObject{{u"adminManagedRestrictions"_s, true}, {u"copyRequiresWriterPermission"_s, false}, {u"domainUsersOnly"_s, true}, {u"teamMembersOnly"_s, true}}));
    QCOMPARE(written.value(u"capabilities"_s).toObject().keys(), sortedKeys(TeamCapabilities));
    QCOMPARE(capabilityValues(written.value(u"capabilities"_s).toObject(), TeamCapabilities),
             capabilityValues(capabilitiesObject(TeamCapabilities), TeamCapabilities));

    // Restrictions holding only the shared-drive key read as all false for a team drive.
    const TeamdrivePtr onlyDriveKey = Teamdrive::fromJSON(R"({"kind": "drive#teamDrive", "restrictions": {"driveMembersOnly": true}})");
    QVERIFY(onlyDriveKey && onlyDriveKey->restrictions());
    QVERIFY(!onlyDriveKey->restrictions()->teamMembersOnly());
    // Once a restrictions object exists, all four keys are written, and the ones missing from the
    // input come out false.
    QCOMPARE(objectOf(Teamdrive::toJSON(onlyDriveKey)).value(u"restrictions"_s).toObject(),
             (QJsonObject{{u"adminManagedRestrictions"_s, false}, {u"copyRequiresWriterPermission"_s, false}, {u"domainUsersOnly"_s, false}, {u"teamMembersOnly"_s, false}}));

    const TeamdrivePtr again = Teamdrive::fromJSON(Teamdrive::toJSON(drive));
    // The round trip must reproduce an equal team drive, including capabilities read under the
    // team key names.
    QVERIFY(again && *again == *drive);
}

void SharedDrivesTest::defaultsAndNull()
{
    // A default-constructed shared drive still writes "hidden" as false plus its kind; every other
    // field is left out until set.
    QCOMPARE(objectOf(Drives::toJSON(DrivesPtr::create())), (QJsonObject{{u"hidden"_s, false}, {u"kind"_s, u"drive#drive"_s}}));
    // The team drive has no "hidden" field, so only its kind is written.
    QCOMPARE(objectOf(Teamdrive::toJSON(TeamdrivePtr::create())), (QJsonObject{{u"kind"_s, u"drive#teamDrive"_s}}));
    // A null pointer yields an empty byte array rather than "{}" or "null".
    QCOMPARE(Drives::toJSON({}), QByteArray());
    QCOMPARE(Teamdrive::toJSON({}), QByteArray());

    // A background image with an empty identifier still writes it; texts are written once set.
    const DrivesPtr drive = DrivesPtr::create();
    drive->setName(u"N"_s);
    // An empty image object rather than a null pointer: being present is enough to be written,
    // even with nothing set in it.
    drive->setBackgroundImageFile(Drives::BackgroundImageFilePtr::create());
    drive->setRestrictions(Drives::RestrictionsPtr::create());
    const QJsonObject written = objectOf(Drives::toJSON(drive));
    // The unset identifier is written as an empty string and the three unset numbers as 0.
    QCOMPARE(written.value(u"backgroundImageFile"_s).toObject(), (QJsonObject{{u"id"_s, u""_s}, {u"xCoordinate"_s, 0}, {u"yCoordinate"_s, 0}, {u"width"_s, 0}}));
    QCOMPARE(written.value(u"name"_s).toString(), u"N"_s);
    // Unlike the sub-objects set above, capabilities were never set, so they are not written; nor
    // are the unset date and identifier.
    QVERIFY(!written.contains(u"capabilities"_s));
    QVERIFY(!written.contains(u"createdDate"_s));
    QVERIFY(!written.contains(u"id"_s));
}

void SharedDrivesTest::kindsAreNotMixed_data()
{
    // Each row gives a text and whether each of the two readers should accept it.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("isDrive");
    QTest::addColumn<bool>("isTeamdrive");

    QTest::newRow("shared drive") << QByteArray(R"({"kind": "drive#drive", "id": "a"})") << true << false;
    QTest::newRow("team drive") << QByteArray(R"({"kind": "drive#teamDrive", "id": "a"})") << false << true;
    QTest::newRow("no kind") << QByteArray(R"({"id": "a"})") << false << false;
    // Kind matching is exact and case-sensitive: "drive#Drive" is refused by both readers.
    QTest::newRow("kind in another case") << QByteArray(R"({"kind": "drive#Drive"})") << false << false;
    // A list resource has the right prefix but the wrong kind, so neither single-item reader takes
    // it.
    QTest::newRow("a list") << QByteArray(R"({"kind": "drive#driveList", "items": []})") << false << false;
    // A top-level array is not an object, so neither reader takes it even though the array holds a
    // valid shared drive.
    QTest::newRow("top-level array") << QByteArray(R"([{"kind": "drive#drive"}])") << false << false;
    // Truncated JSON is refused outright rather than partly read.
    QTest::newRow("not JSON") << QByteArray(R"({"kind": "drive#drive")") << false << false;
}

void SharedDrivesTest::kindsAreNotMixed()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, isDrive);
    QFETCH(bool, isTeamdrive);
    QCOMPARE(!Drives::fromJSON(json).isNull(), isDrive);
    QCOMPARE(!Teamdrive::fromJSON(json).isNull(), isTeamdrive);
    // The variant-map reader must agree with the text reader; for the array and broken-text rows,
    // .object() gives an empty map, which has no kind and is refused.
    QCOMPARE(!Drives::fromVariantMap(QJsonDocument::fromJson(json).object().toVariantMap()).isNull(), isDrive);
    QCOMPARE(!Teamdrive::fromVariantMap(QJsonDocument::fromJson(json).object().toVariantMap()).isNull(), isTeamdrive);
}

void SharedDrivesTest::createdDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("read");
    // The row's text is placed into a shared-drive resource as "createdDate".
    QTest::addColumn<QString>("written"); // null: not written

    const QDateTime utc(QDate(2023, 12, 31), QTime(23, 59, 58, 7), Qt::UTC);
    QTest::newRow("milliseconds, UTC") << u"2023-12-31T23:59:58.007Z"_s << utc << u"2023-12-31T23:59:58.007Z"_s;
    // A time with no fraction is written back with ".000", so the output is always three
    // millisecond digits.
    QTest::newRow("whole seconds") << u"2023-12-31T23:59:58Z"_s << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC)
                                   << u"2023-12-31T23:59:58.000Z"_s;
    // 01:59:58.007 at +02:00 is the same instant as 23:59:58.007Z the day before, so it reads as
    // utc; it is written back with the +02:00 offset, so the zone given is kept.
    QTest::newRow("offset") << u"2024-01-01T01:59:58.007+02:00"_s << utc << u"2024-01-01T01:59:58.007+02:00"_s;
    // An unparsable date reads as an invalid QDateTime and is then left out of the output.
    QTest::newRow("not a date") << u"yesterday"_s << QDateTime() << QString();
}

void SharedDrivesTest::createdDate()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, read);
    QFETCH(QString, written);
    const QByteArray json = R"({"kind": "drive#drive", "createdDate": ")" + text.toUtf8() + R"("})";
    const DrivesPtr drive = Drives::fromJSON(json);
    QVERIFY(drive);
    // Validity is checked first because milliseconds since epoch of an invalid date mean nothing;
    // then the instants are compared, so the offset row matches utc despite its different zone.
    QCOMPARE(drive->createdDate().isValid(), read.isValid());
    if (read.isValid()) {
        QCOMPARE(drive->createdDate().toMSecsSinceEpoch(), read.toMSecsSinceEpoch());
    }
    const QJsonObject out = objectOf(Drives::toJSON(drive));
    // The key is expected only when the row gives a non-null text, and its value then has to be
    // exactly that text.
    QCOMPARE(out.contains(u"createdDate"_s), !written.isNull());
    QCOMPARE(out.value(u"createdDate"_s).toString(), written.isNull() ? QString() : written);

    // The same text with only the kind swapped checks that the team reader parses dates the same
    // way.
    const TeamdrivePtr team = Teamdrive::fromJSON(QByteArray(json).replace("drive#drive", "drive#teamDrive"));
    QVERIFY(team);
    QCOMPARE(team->createdDate(), drive->createdDate());
}

void SharedDrivesTest::backgroundImageFloats()
{
    // Only two of the four image keys are given, and 1e-3 checks that exponent notation is
    // accepted.
    const DrivesPtr drive = Drives::fromJSON(R"({"kind": "drive#drive", "backgroundImageFile": {"xCoordinate": 0.1, "yCoordinate": 1e-3}})");
    QVERIFY(drive && drive->backgroundImageFile());
    const auto image = drive->backgroundImageFile();
    QCOMPARE(image->id(), QString()); // missing inside the sub-object: empty
    // 0.1 in the JSON is narrowed to the float nearest 0.1, so it equals the literal 0.1f exactly.
    QVERIFY(image->xCoordinate() == 0.1f);
    // A missing number inside the sub-object reads as 0, just as a missing text reads as empty.
    QCOMPARE(image->width(), 0.0f);
    // Written from the float: the number carries the float's rounding, not 0.1.
    const double written = objectOf(Drives::toJSON(drive)).value(u"backgroundImageFile"_s).toObject().value(u"xCoordinate"_s).toDouble();
    // 0.1f widened to double is about 0.10000000149011612, and that value, not 0.1, is what the
    // writer outputs.
    QCOMPARE(written, double(0.1f));
    QVERIFY(written != 0.1);

    // Compared exactly; a NaN never equals itself.
    Drives::BackgroundImageFile a;
    Drives::BackgroundImageFile b;
    a.setXCoordinate(0.1f);
    // Narrowing the double 0.1 gives the same float as 0.1f, so the two objects are equal.
    b.setXCoordinate(float(0.1));
    QVERIFY(a == b);
    // One float step above 0.1f is enough to make them unequal: the comparison has no tolerance.
    b.setXCoordinate(std::nextafter(0.1f, 1.0f));
    QVERIFY(!(a == b));
    a.setWidth(std::nanf(""));
    // With a NaN width the object does not equal itself, because the floats are compared with ==.
    QVERIFY(!(a == a));
}

void SharedDrivesTest::feedPages_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("ids");
    // Each row gives whether to read team drives, the page text, the identifiers expected in
    // order, and the page token expected in the continuation URL.
    QTest::addColumn<QString>("pageToken"); // null: no next page

    // Every case runs for both kinds, with the row names prefixed so that QTest can tell them
    // apart.
    for (const bool team : {false, true}) {
        const QByteArray list = team ? "drive#teamDriveList" : "drive#driveList";
        const QByteArray one = team ? "drive#teamDrive" : "drive#drive";
        const QByteArray other = team ? "drive#drive" : "drive#teamDrive";
        const char *prefix = team ? "team: " : "shared: ";
        QTest::addRow("%spage with a next one", prefix)
            << team << QByteArray(R"({"kind": ")" + list + R"(", "nextPageToken": "t+1/=", "items": [{"kind": ")" + one + R"(", "id": "a"}, {"kind": ")" + other + R"(", "id": "x"}, 7, {"kind": ")" + one + R"(", "id": "b"}]})")
            << QStringList{u"a"_s, u"b"_s} << u"t+1/="_s;
        // No nextPageToken means no next page: the continuation URL stays invalid.
        QTest::addRow("%slast page", prefix) << team << QByteArray(R"({"kind": ")" + list + R"(", "items": [{"kind": ")" + one + R"(", "id": "a"}]})")
                                             << QStringList{u"a"_s} << QString();
        // A token without an items array still gives a continuation URL and an empty list.
        QTest::addRow("%stoken without items", prefix) << team << QByteArray(R"({"kind": ")" + list + R"(", "nextPageToken": "t2"})")
                                                       << QStringList{} << u"t2"_s;
        // An empty but present token is still a next page: u""_s is non-null, so a valid
        // continuation URL with pageToken= and nothing after it is expected.
        QTest::addRow("%sempty token", prefix) << team << QByteArray(R"({"kind": ")" + list + R"(", "nextPageToken": ""})")
                                               << QStringList{} << u""_s;
        QTest::addRow("%sone drive, not a list", prefix)
            << team << QByteArray(R"({"kind": ")" + one + R"(", "nextPageToken": "t", "items": [{"kind": ")" + one + R"(", "id": "a"}]})")
            << QStringList{} << QString();
        QTest::addRow("%sthe other list", prefix)
            << team << QByteArray(R"({"kind": ")" + (team ? QByteArray("drive#driveList") : QByteArray("drive#teamDriveList")) + R"(", "nextPageToken": "t", "items": []})")
            << QStringList{} << QString();
        QTest::addRow("%snot JSON", prefix) << team << QByteArray("{") << QStringList{} << QString();
    }
}

void SharedDrivesTest::feedPages()
{
    QFETCH(bool, team);
    QFETCH(QByteArray, json);
    QFETCH(QStringList, ids);
    QFETCH(QString, pageToken);

    FeedData feed;
    QStringList read;
    if (team) {
        for (const TeamdrivePtr &drive : Teamdrive::fromJSONFeed(json, feed)) {
            read << drive->id();
        }
    } else {
        for (const DrivesPtr &drive : Drives::fromJSONFeed(json, feed)) {
            read << drive->id();
        }
    }
    QCOMPARE(read, ids);
    // The URL's validity is the only signal of a next page: it is valid exactly when the row
    // expects a token.
    QCOMPARE(feed.continuationUrl.isValid(), !pageToken.isNull());
    if (!pageToken.isNull()) {
        // The continuation goes back to the collection the page came from, shared drives or team
        // drives.
        QCOMPARE(feed.continuationUrl.path(), team ? u"/drive/v2/teamdrives"_s : u"/drive/v2/drives"_s);
        const QUrlQuery query(feed.continuationUrl);
        // FullyDecoded gives back the token as given, so t+1/= must survive encoding, and
        // pageToken must be the only query item.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded), (QList<std::pair<QString, QString>>{{u"pageToken"_s, pageToken}}));
    }
}

void SharedDrivesTest::equality()
{
    const QByteArray json = fullDrive(u"drive#drive"_s, DriveCapabilities);
    const DrivesPtr a = Drives::fromJSON(json);
    const DrivesPtr b = Drives::fromJSON(json);
    QVERIFY(*a == *b);

    // LogCapture collects the debug lines the equality operator writes, one per differing field,
    // in the order they are logged.
    LogCapture log;
    b->setEtag(u"other"_s);
    QVERIFY(!(*a == *b));
    // The line is the field name with an "s" added, and only one line appears because no other
    // field differs.
    QCOMPARE(log.debugs(), QStringList{u"ETags don't match"_s});

    // A difference inside a sub-object: its own line first, then the drive's.
    log.clear();
    const DrivesPtr c = Drives::fromJSON(json);
    // The fresh restrictions set admin-managed and domain-users-only true like the original, but
    // leave driveMembersOnly false where the original has true, so exactly one restriction
    // differs.
    c->setRestrictions(Drives::RestrictionsPtr::create());
    c->restrictions()->setAdminManagedRestrictions(true);
    c->restrictions()->setDomainUsersOnly(true);
    QVERIFY(!(*a == *c));
    // The sub-object logs its differing field first, then the drive logs the sub-object as a
    // whole; the pluralising rule gives "restrictionss".
    QCOMPARE(log.debugs(), (QStringList{u"driveMembersOnlys don't match"_s, u"restrictionss don't match"_s}));

    log.clear();
    // This replacement depends on fullDrive writing the indented "key": value format; if the text
    // were not found, d would equal a and the check would fail.
    const DrivesPtr d = Drives::fromJSON(QByteArray(json).replace("\"hidden\": true", "\"hidden\": false"));
    QVERIFY(!(*a == *d));
    QCOMPARE(log.debugs(), QStringList{u"hiddens don't match"_s});

    // One sub-object missing is a difference.
    log.clear();
    const DrivesPtr e = Drives::fromJSON(json);
    // One side holding a null background image while the other holds one counts as a difference,
    // logged once, with no line from inside the sub-object.
    e->setBackgroundImageFile({});
    QVERIFY(!(*a == *e));
    QCOMPARE(log.debugs(), QStringList{u"backgroundImageFiles don't match"_s});

    // Team drives: the team names in the lines, and no "hidden" step.
    log.clear();
    const QByteArray teamJson = fullDrive(u"drive#teamDrive"_s, TeamCapabilities);
    const TeamdrivePtr t1 = Teamdrive::fromJSON(teamJson);
    // Only one capability changes; the team key name must appear in the log line, and the
    // drive-level line names the capabilities object.
    const TeamdrivePtr t2 = Teamdrive::fromJSON(QByteArray(teamJson).replace("\"canRenameTeamDrive\": false", "\"canRenameTeamDrive\": true"));
    QVERIFY(!(*t1 == *t2));
    QCOMPARE(log.debugs(), (QStringList{u"canRenameTeamDrives don't match"_s, u"capabilitiess don't match"_s}));
}

void SharedDrivesTest::copiesShareSubObjects()
{
    const DrivesPtr a = Drives::fromJSON(fullDrive(u"drive#drive"_s, DriveCapabilities));
    a->setEtag(u"e"_s);
    // A copy takes the etag too, although the etag is never read from JSON; it was set by hand
    // just above.
    const Drives b(*a);
    QCOMPARE(b.etag(), u"e"_s);
    QVERIFY(b == *a);

    b.setName(u"Renamed"_s);
    // Plain fields belong to each copy: renaming the copy leaves the original's name alone.
    QCOMPARE(a->name(), u"Projects"_s);

    // The sub-objects are shared: a change through the copy is seen through the original.
    QVERIFY(a->restrictions()->copyRequiresWriterPermission() == false);
    // The two drives hold the same restrictions object, so a setter called through the copy
    // changes what the original reads.
    b.restrictions()->setCopyRequiresWriterPermission(true);
    QVERIFY(a->restrictions()->copyRequiresWriterPermission());

    // A copy of a nested object is deep.
    const Drives::Restrictions copy(*a->restrictions());
    copy.setDomainUsersOnly(false);
    QVERIFY(a->restrictions()->domainUsersOnly());

    const Teamdrive t1;
    t1.setRestrictions(Teamdrive::RestrictionsPtr::create());
    const Teamdrive t2(t1);
    t2.restrictions()->setTeamMembersOnly(true);
    // Team drives behave the same way: a drive copy shares its restrictions with the original.
    QVERIFY(t1.restrictions()->teamMembersOnly());
}

// Builds a main that creates a QCoreApplication, with no GUI, and runs every slot of the test
// class.
QTEST_GUILESS_MAIN(SharedDrivesTest)
