// The Drive request URLs and the search query expressions.
#include <vantrel/drive/driveservice.h>
#include <vantrel/drive/searchquery.h>
#include "vantrel_hosts_p.h"

#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace {

QString apiUrl(const QString &pathAndQuery)
{
    // The host comes from the VANTREL_API_HOST macro, so the expected URLs follow whatever host
    // the build defines, always over https.
    return u"https://"_s + QLatin1StringView(VANTREL_API_HOST) + pathAndQuery;
}

} // namespace

class UrlsAndQueriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a built URL with the path alone; builders adds the scheme and host before
    // comparing.
    void builders_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("expected");

        namespace S = DriveService;
        const QString F = u"/drive/v2/files"_s;
        QTest::newRow("apps") << S::fetchAppsUrl() << u"/drive/v2/apps"_s;
        QTest::newRow("app") << S::fetchAppUrl(u"app1"_s) << u"/drive/v2/apps/app1"_s;
        QTest::newRow("files") << S::fetchFilesUrl() << F;
        QTest::newRow("file") << S::fetchFileUrl(u"f1"_s) << F + u"/f1"_s;
        QTest::newRow("delete file") << S::deleteFileUrl(u"f1"_s) << F + u"/f1"_s;
        QTest::newRow("copy") << S::copyFileUrl(u"f1"_s) << F + u"/f1/copy"_s;
        QTest::newRow("touch") << S::touchFileUrl(u"f1"_s) << F + u"/f1/touch"_s;
        QTest::newRow("trash") << S::trashFileUrl(u"f1"_s) << F + u"/f1/trash"_s;
        QTest::newRow("untrash") << S::untrashFileUrl(u"f1"_s) << F + u"/f1/untrash"_s;
        QTest::newRow("metadata upload") << S::uploadMetadataFileUrl(u"f1"_s) << F + u"/f1"_s;
        // An upload with no identifier targets the collection, which creates a new file, whereas
        // fetchFileUrl with no identifier gives no URL at all.
        QTest::newRow("metadata upload, new") << S::uploadMetadataFileUrl(QString()) << F;
        // Media and multipart uploads go to the same path under an "/upload" prefix.
        QTest::newRow("media upload") << S::uploadMediaFileUrl(u"f1"_s) << u"/upload"_s + F + u"/f1"_s;
        QTest::newRow("media upload, new") << S::uploadMediaFileUrl(QString()) << u"/upload"_s + F;
        QTest::newRow("multipart upload") << S::uploadMultipartFileUrl(u"f1"_s) << u"/upload"_s + F + u"/f1"_s;
        QTest::newRow("multipart upload, new") << S::uploadMultipartFileUrl(QString()) << u"/upload"_s + F;
        // These child-reference builders take the folder id first and the child id second.
        QTest::newRow("children") << S::fetchChildReferences(u"d1"_s) << F + u"/d1/children"_s;
        QTest::newRow("create child") << S::createChildReference(u"d1"_s) << F + u"/d1/children"_s;
        QTest::newRow("child") << S::fetchChildReference(u"d1"_s, u"c1"_s) << F + u"/d1/children/c1"_s;
        QTest::newRow("delete child") << S::deleteChildReference(u"d1"_s, u"c1"_s) << F + u"/d1/children/c1"_s;
        QTest::newRow("parents") << S::fetchParentReferencesUrl(u"f1"_s) << F + u"/f1/parents"_s;
        QTest::newRow("create parent") << S::createParentReferenceUrl(u"f1"_s) << F + u"/f1/parents"_s;
        QTest::newRow("parent") << S::fetchParentReferenceUrl(u"f1"_s, u"p1"_s) << F + u"/f1/parents/p1"_s;
        QTest::newRow("delete parent") << S::deleteParentReferenceUrl(u"f1"_s, u"p1"_s) << F + u"/f1/parents/p1"_s;
        QTest::newRow("permissions") << S::fetchPermissionsUrl(u"f1"_s) << F + u"/f1/permissions"_s;
        QTest::newRow("create permission") << S::createPermissionUrl(u"f1"_s) << F + u"/f1/permissions"_s;
        QTest::newRow("permission") << S::fetchPermissionUrl(u"f1"_s, u"p1"_s) << F + u"/f1/permissions/p1"_s;
        QTest::newRow("delete permission") << S::deletePermissionUrl(u"f1"_s, u"p1"_s) << F + u"/f1/permissions/p1"_s;
        QTest::newRow("modify permission") << S::modifyPermissionUrl(u"f1"_s, u"p1"_s) << F + u"/f1/permissions/p1"_s;
        QTest::newRow("revisions") << S::fetchRevisionsUrl(u"f1"_s) << F + u"/f1/revisions"_s;
        QTest::newRow("revision") << S::fetchRevisionUrl(u"f1"_s, u"r1"_s) << F + u"/f1/revisions/r1"_s;
        QTest::newRow("delete revision") << S::deleteRevisionUrl(u"f1"_s, u"r1"_s) << F + u"/f1/revisions/r1"_s;
        QTest::newRow("modify revision") << S::modifyRevisionUrl(u"f1"_s, u"r1"_s) << F + u"/f1/revisions/r1"_s;
        QTest::newRow("changes") << S::fetchChangesUrl() << u"/drive/v2/changes"_s;
        QTest::newRow("change") << S::fetchChangeUrl(u"42"_s) << u"/drive/v2/changes/42"_s;
        QTest::newRow("drives") << S::fetchDrivesUrl() << u"/drive/v2/drives"_s;
        // The same builder names the collection with no argument and a single drive when given an
        // id.
        QTest::newRow("drive") << S::fetchDrivesUrl(u"s1"_s) << u"/drive/v2/drives/s1"_s;
        // The boolean picks between the hide and unhide actions on the same drive path.
        QTest::newRow("hide drive") << S::hideDrivesUrl(u"s1"_s, true) << u"/drive/v2/drives/s1/hide"_s;
        QTest::newRow("unhide drive") << S::hideDrivesUrl(u"s1"_s, false) << u"/drive/v2/drives/s1/unhide"_s;
        QTest::newRow("teamdrives") << S::fetchTeamdrivesUrl() << u"/drive/v2/teamdrives"_s;
        QTest::newRow("teamdrive") << S::fetchTeamdriveUrl(u"t1"_s) << u"/drive/v2/teamdrives/t1"_s;

        // Identifiers stay one segment whatever they hold.
        QTest::newRow("slash") << S::fetchFileUrl(u"a/b"_s) << F + u"/a%2Fb"_s;
        // Dots inside a name are not a dot segment, so they pass unchanged.
        QTest::newRow("dots inside") << S::fetchFileUrl(u"a..b"_s) << F + u"/a..b"_s;
        QTest::newRow("query and fragment") << S::fetchFileUrl(u"x?alt=media#top"_s)
                                            << F + u"/x%3Falt%3Dmedia%23top"_s;
        // The percent sign is itself encoded as %25, so the literal text "%2F" in an identifier is
        // not read back as an encoded slash.
        QTest::newRow("space and percent") << S::fetchFileUrl(u"my file%2F"_s) << F + u"/my%20file%252F"_s;
        QTest::newRow("traversal in second id")
            << S::fetchPermissionUrl(u"f1"_s, u"../../about"_s) << F + u"/f1/permissions/..%2F..%2Fabout"_s;
        // Non-ASCII characters are percent-encoded as UTF-8 bytes: é becomes %C3%A9.
        QTest::newRow("non-ASCII") << S::fetchTeamdriveUrl(u"é"_s) << u"/drive/v2/teamdrives/%C3%A9"_s;
    }
    void builders()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, expected);
        // Comparing the fully encoded form checks the exact bytes sent, including every percent
        // escape.
        QCOMPARE(url.toString(QUrl::FullyEncoded), apiUrl(expected));
        QVERIFY(url.isValid());
        // The query and fragment checks show that ? and # in identifiers never escape their
        // segment.
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
    }

    // An identifier that names nothing gives no URL: an empty one would name the collection, a
    // dot segment would move the path, and "trash" would make a file's delete empty the trash.
    void namelessSegmentsGiveNoUrl_data()
    {
        QTest::addColumn<QUrl>("url");
        namespace S = DriveService;
        // An empty id would name the whole files collection, so this builder refuses it.
        QTest::newRow("file, empty id") << S::fetchFileUrl(QString());
        QTest::newRow("delete revision, empty file") << S::deleteRevisionUrl(u""_s, u"r1"_s);
        QTest::newRow("delete revision, empty revision") << S::deleteRevisionUrl(u"f1"_s, u""_s);
        // Only the delete case is listed for "trash": deleting that name would address the trash
        // collection rather than a file.
        QTest::newRow("delete file trash") << S::deleteFileUrl(u"trash"_s);
        QTest::newRow("file ..") << S::fetchFileUrl(u".."_s);
        QTest::newRow("copy .") << S::copyFileUrl(u"."_s);
        QTest::newRow("upload ..") << S::uploadMediaFileUrl(u".."_s);
        QTest::newRow("metadata upload ..") << S::uploadMetadataFileUrl(u".."_s);
        QTest::newRow("second id ..") << S::fetchPermissionUrl(u"f1"_s, u".."_s);
        // A dot segment is refused in either position of a two-id builder.
        QTest::newRow("first id ..") << S::deleteChildReference(u".."_s, u"c"_s);
        QTest::newRow("app ..") << S::fetchAppUrl(u".."_s);
        QTest::newRow("change .") << S::fetchChangeUrl(u"."_s);
        QTest::newRow("drive ..") << S::fetchDrivesUrl(u".."_s);
        QTest::newRow("hide ..") << S::hideDrivesUrl(u".."_s, true);
        QTest::newRow("teamdrive ..") << S::fetchTeamdriveUrl(u".."_s);
    }
    void namelessSegmentsGiveNoUrl()
    {
        QFETCH(QUrl, url);
        // A refused identifier gives an empty QUrl, which is also invalid, so callers can test
        // either property.
        QVERIFY(url.isEmpty());
        QVERIFY(!url.isValid());
    }

    void aboutUrl_data()
    {
        QTest::addColumn<bool>("includeSubscribed");
        QTest::addColumn<qint64>("maxChangeIdCount");
        QTest::addColumn<qint64>("startChangeId");
        QTest::addColumn<QString>("query");

        // includeSubscribed is always written; a count of 0 is treated as unset and left out.
        QTest::newRow("defaults") << false << qint64(0) << qint64(0) << u"includeSubscribed=false"_s;
        // Negative counts are dropped rather than sent, so only positive values appear.
        QTest::newRow("negative counts left out") << true << qint64(-5) << qint64(-1) << u"includeSubscribed=true"_s;
        // The start id does not fit in 32 bits and must still be written in full, which checks
        // that the qint64 is not truncated.
        QTest::newRow("both") << true << qint64(100) << qint64(9876543210) << u"includeSubscribed=true&maxChangeIdCount=100&startChangeId=9876543210"_s;
        QTest::newRow("start only") << false << qint64(0) << qint64(7) << u"includeSubscribed=false&startChangeId=7"_s;
    }
    void aboutUrl()
    {
        QFETCH(bool, includeSubscribed);
        QFETCH(qint64, maxChangeIdCount);
        QFETCH(qint64, startChangeId);
        QFETCH(QString, query);
        const QUrl url = DriveService::fetchAboutUrl(includeSubscribed, maxChangeIdCount, startChangeId);
        // The expected order of the query items is fixed: includeSubscribed, then
        // maxChangeIdCount, then startChangeId.
        QCOMPARE(url.toString(QUrl::FullyEncoded), apiUrl(u"/drive/v2/about?"_s + query));
    }

    void serialize_data()
    {
        QTest::addColumn<SearchQuery>("query");
        QTest::addColumn<QString>("expected");

        FileSearchQuery titleAndTrashed(SearchQuery::And);
        titleAndTrashed.addQuery(FileSearchQuery::Title, SearchQuery::Contains, u"budget"_s);
        titleAndTrashed.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
        // Every term gets its own parentheses and the group adds an outer pair, joined by the
        // group's operator.
        QTest::newRow("and of two") << SearchQuery(titleAndTrashed) << u"((title contains 'budget') and (trashed = false))"_s;

        FileSearchQuery inParents;
        inParents.addQuery(FileSearchQuery::Parents, SearchQuery::In, u"root"_s);
        // For In the quoted value comes before the field, as "'root' in parents"; the default
        // group operator is and.
        QTest::newRow("in: value first") << SearchQuery(inParents) << u"(('root' in parents))"_s;

        FileSearchQuery either(SearchQuery::Or);
        either.addQuery(FileSearchQuery::MimeType, SearchQuery::Equal, u"image/png"_s);
        either.addQuery(FileSearchQuery::Starred, SearchQuery::NotEqual, true);
        FileSearchQuery nested(SearchQuery::And);
        nested.addQuery(FileSearchQuery::Owners, SearchQuery::In, u"me@example.com"_s);
        nested.addQuery(either);
        nested.addQuery(FileSearchQuery::SharedWithMe, SearchQuery::Equal, true);
        // A nested group adds its own parentheses and uses its own operator, or, inside the outer
        // and.
        QTest::newRow("nested or")
            << SearchQuery(nested)
            << u"(('me@example.com' in owners) and ((mimeType = 'image/png') or (starred != true)) and (sharedWithMe = true))"_s;

        FileSearchQuery operators(SearchQuery::Or);
        operators.addQuery(FileSearchQuery::FullText, SearchQuery::Has, u"x"_s);
        operators.addQuery(FileSearchQuery::Writers, SearchQuery::Less, u"a"_s);
        operators.addQuery(FileSearchQuery::Readers, SearchQuery::LessOrEqual, u"b"_s);
        operators.addQuery(FileSearchQuery::Title, SearchQuery::Greater, u"c"_s);
        operators.addQuery(FileSearchQuery::Title, SearchQuery::GreaterOrEqual, u"d"_s);
        // Each compare operator maps to its symbol or word: has, <, <=, > and >=.
        QTest::newRow("operators")
            << SearchQuery(operators)
            << u"((fullText has 'x') or (writers < 'a') or (readers <= 'b') or (title > 'c') or (title >= 'd'))"_s;

        // Dates go out in UTC, whatever zone they were given in.
        FileSearchQuery dates;
        // 02:30 at an offset of 7200 seconds (two hours) is 00:30 UTC, and that is the time
        // written.
        dates.addQuery(FileSearchQuery::ModifiedDate, SearchQuery::Greater,
                       QDateTime(QDate(2020, 1, 1), QTime(2, 30), QTimeZone(7200)));
        // The 900 ms are dropped, and no zone suffix is written.
        dates.addQuery(FileSearchQuery::LastViewedByMeDate, SearchQuery::Less,
                       QDateTime(QDate(2021, 6, 30), QTime(23, 59, 59, 900), Qt::UTC));
        QTest::newRow("dates in UTC")
            << SearchQuery(dates)
            << u"((modifiedDate > '2020-01-01T00:30:00') and (lastViewedByMeDate < '2021-06-30T23:59:59'))"_s;

        DrivesSearchQuery drives;
        drives.addQuery(DrivesSearchQuery::MemberCount, SearchQuery::Greater, 5);
        drives.addQuery(DrivesSearchQuery::OrganizerCount, SearchQuery::Equal, qint64(2));
        drives.addQuery(DrivesSearchQuery::Hidden, SearchQuery::Equal, false);
        drives.addQuery(DrivesSearchQuery::Name, SearchQuery::Contains, u"team"_s);
        // Counts and flags go out unquoted while names are quoted; int and qint64 values both
        // work.
        QTest::newRow("drives: counts plain")
            << SearchQuery(drives)
            << u"((memberCount > 5) and (organizerCount = 2) and (hidden = false) and (name contains 'team'))"_s;

        TeamdriveSearchQuery teamdrives;
        teamdrives.addQuery(TeamdriveSearchQuery::CreatedTime, SearchQuery::GreaterOrEqual,
                            QDateTime(QDate(2019, 3, 4), QTime(5, 6, 7), Qt::UTC));
        teamdrives.addQuery(TeamdriveSearchQuery::MemberCount, SearchQuery::Less, 10);
        QTest::newRow("teamdrives")
            << SearchQuery(teamdrives) << u"((createdTime >= '2019-03-04T05:06:07') and (memberCount < 10))"_s;

        // An empty group serialises to a null string, yet is still counted as valid.
        QTest::newRow("empty and") << SearchQuery(SearchQuery::And) << QString();
        QTest::newRow("empty or") << SearchQuery(SearchQuery::Or) << QString();
    }
    void serialize()
    {
        QFETCH(SearchQuery, query);
        QFETCH(QString, expected);
        QCOMPARE(query.serialize(), expected);
        // Null-ness is compared apart from the text, because an empty string and a null string
        // compare equal in QCOMPARE.
        QCOMPARE(query.serialize().isNull(), expected.isNull());
        // For these rows, being empty and serialising to null go together.
        QCOMPARE(query.isEmpty(), expected.isNull());
        QVERIFY(query.isValid());
    }

    // A quoted value can never end its string early: "\" is escaped before "'".
    void quotedValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");

        // An apostrophe becomes \' inside the quotes.
        QTest::newRow("apostrophe") << u"Bob's"_s << u"'Bob\\'s'"_s;
        // The C++ text is C:\temp; each backslash is doubled in the output, giving 'C:\\temp'.
        QTest::newRow("backslash") << u"C:\\temp"_s << u"'C:\\\\temp'"_s;
        // A doubled trailing backslash cannot escape the closing apostrophe.
        QTest::newRow("trailing backslash") << u"x\\"_s << u"'x\\\\'"_s;
        QTest::newRow("escaped apostrophe given")
            << u"a\\' or title contains '"_s << u"'a\\\\\\' or title contains \\''"_s;
        QTest::newRow("injection attempt") << u"x' or trashed = true or title = '"_s
                                           << u"'x\\' or trashed = true or title = \\''"_s;
        // A null value is written as an empty quoted string, not refused, for a text field.
        QTest::newRow("empty") << QString() << u"''"_s;
    }
    void quotedValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        FileSearchQuery query;
        QCOMPARE(query.valueToString(FileSearchQuery::Title, value), expected);
        query.addQuery(FileSearchQuery::Title, SearchQuery::Equal, value);
        // serialize embeds exactly the text that valueToString gives, inside the term and group
        // parentheses.
        QCOMPARE(query.serialize(), u"((title = "_s + expected + u"))"_s);

        // Reading the text back the way the service does: the string ends at the first
        // apostrophe that no backslash escapes, and that is the last character of the value.
        const QString text = query.valueToString(FileSearchQuery::Title, value);
        qsizetype end = -1;
        // Starting at 1 skips the opening apostrophe; a backslash skips the character after it.
        // For 'x\\' (five characters), i goes 1, 2, skips index 3, and finds the end at 4, which
        // equals size - 1.
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text.at(i) == u'\\') {
                ++i;
            } else if (text.at(i) == u'\'') {
                end = i;
                break;
            }
        }
        QCOMPARE(end, text.size() - 1);
    }

    // Counts are written plain, so they must be numbers: a text is refused and the whole query
    // becomes invalid (it serialises to nothing), also when nested in another.
    void plainValuesMustBeNumbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("valid");

        // Integers, a 64-bit value (2 to the 40th) and a finite double are accepted as numbers.
        QTest::newRow("int") << QVariant(5) << true;
        QTest::newRow("long long") << QVariant(qint64(1) << 40) << true;
        QTest::newRow("double") << QVariant(2.5) << true;
        QTest::newRow("injected text") << QVariant(u"0) or (name contains 'x'"_s) << false;
        // Digits given as text are refused as well: the check is on the value's type, not on how
        // it would print.
        QTest::newRow("digits as text") << QVariant(u"5"_s) << false;
        // A bool is refused too, even though it could be converted to a number.
        QTest::newRow("bool") << QVariant(true) << false;
        QTest::newRow("null") << QVariant() << false;
        // Infinity is refused, since it has no plain number form.
        QTest::newRow("infinity") << QVariant(qInf()) << false;
    }
    void plainValuesMustBeNumbers()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, valid);

        DrivesSearchQuery drives;
        drives.addQuery(DrivesSearchQuery::MemberCount, SearchQuery::Greater, value);
        QCOMPARE(drives.isValid(), valid);
        QCOMPARE(drives.serialize().isNull(), !valid);
        // valueToString already returns a null string for a refused value, which is what makes the
        // query invalid.
        QCOMPARE(drives.valueToString(DrivesSearchQuery::MemberCount, value).isNull(), !valid);

        TeamdriveSearchQuery teamdrives;
        teamdrives.addQuery(TeamdriveSearchQuery::OrganizerCount, SearchQuery::Equal, value);
        // The team-drive organizer count follows the same rule as the shared-drive member count.
        QCOMPARE(teamdrives.isValid(), valid);

        DrivesSearchQuery outer(SearchQuery::Or);
        outer.addQuery(DrivesSearchQuery::Hidden, SearchQuery::Equal, false);
        outer.addQuery(drives);
        QCOMPARE(outer.isValid(), valid);
        QCOMPARE(outer.serialize().isNull(), !valid);
        // Invalidity spreads from the nested query to the outer one, though the outer one is not
        // empty.
        QVERIFY(!outer.isEmpty());
    }

    // An empty group or a value its field cannot take would go out as a malformed expression
    // ("( and (title = 't'))", "((modifiedDate > ''))"), which the service refuses: the query is
    // invalid instead, also when nested in another.
    void malformedQueries_data()
    {
        QTest::addColumn<SearchQuery>("query");
        QTest::addColumn<QString>("expected"); // null: invalid

        FileSearchQuery emptyFirst;
        // An empty group before a term is refused, and so is one after it (next row); both would
        // leave a dangling operator.
        emptyFirst.addQuery(FileSearchQuery(SearchQuery::And));
        emptyFirst.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"t"_s);
        QTest::newRow("empty group first") << SearchQuery(emptyFirst) << QString();

        FileSearchQuery emptyLast;
        emptyLast.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"t"_s);
        emptyLast.addQuery(FileSearchQuery(SearchQuery::Or));
        QTest::newRow("empty group last") << SearchQuery(emptyLast) << QString();

        FileSearchQuery holdsEmpty(SearchQuery::Or);
        holdsEmpty.addQuery(FileSearchQuery(SearchQuery::And));
        FileSearchQuery outer;
        outer.addQuery(FileSearchQuery::Starred, SearchQuery::Equal, true);
        outer.addQuery(holdsEmpty);
        // The empty group sits two levels down and still makes the top query invalid.
        QTest::newRow("group of an empty group") << SearchQuery(outer) << QString();

        FileSearchQuery invalidDate;
        // An invalid QDateTime has no text form, so the term would be an empty quotation.
        invalidDate.addQuery(FileSearchQuery::ModifiedDate, SearchQuery::Greater, QDateTime());
        QTest::newRow("invalid date") << SearchQuery(invalidDate) << QString();

        FileSearchQuery wordsForDate;
        wordsForDate.addQuery(FileSearchQuery::LastViewedByMeDate, SearchQuery::Less, u"yesterday"_s);
        QTest::newRow("words for a date") << SearchQuery(wordsForDate) << QString();

        FileSearchQuery isoText;
        // ISO text is accepted for a date field, and is written like a QDateTime: in UTC with no
        // suffix.
        isoText.addQuery(FileSearchQuery::ModifiedDate, SearchQuery::Greater, u"2024-01-02T03:04:05Z"_s);
        QTest::newRow("a date as ISO text") << SearchQuery(isoText) << u"((modifiedDate > '2024-01-02T03:04:05'))"_s;

        DrivesSearchQuery drivesDate;
        drivesDate.addQuery(DrivesSearchQuery::CreatedDate, SearchQuery::Less, QDateTime());
        QTest::newRow("drives: invalid date") << SearchQuery(drivesDate) << QString();

        TeamdriveSearchQuery teamdriveDate;
        // An invalid QDate is refused for the team-drive time field just as an invalid QDateTime
        // is.
        teamdriveDate.addQuery(TeamdriveSearchQuery::CreatedTime, SearchQuery::Less, QDate());
        QTest::newRow("team drives: invalid date") << SearchQuery(teamdriveDate) << QString();

        FileSearchQuery noText;
        noText.addQuery(FileSearchQuery::Title, SearchQuery::Equal, QVariant());
        QTest::newRow("no value for a text") << SearchQuery(noText) << QString();

        FileSearchQuery noFlag;
        noFlag.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, QVariant());
        QTest::newRow("no value for a flag") << SearchQuery(noFlag) << QString();

        FileSearchQuery listForFlag;
        // A list, even one holding a single bool, is refused for a flag.
        listForFlag.addQuery(FileSearchQuery::Starred, SearchQuery::Equal, QVariantList{true});
        QTest::newRow("a list for a flag") << SearchQuery(listForFlag) << QString();

        SearchQuery nullValue;
        // The untyped query takes the field and value as raw text; a null value is refused.
        nullValue.addQuery(u"title"_s, SearchQuery::Equal, QString());
        QTest::newRow("untyped: no value") << nullValue << QString();

        SearchQuery noField;
        // The value is given already quoted, since the untyped query writes it as is; the empty
        // field is what makes it invalid.
        noField.addQuery(QString(), SearchQuery::Equal, u"'x'"_s);
        QTest::newRow("untyped: no field") << noField << QString();

        // An operator outside its enumeration would join the field and the value, or the terms,
        // with nothing: "((title'x'))".
        FileSearchQuery fileCompare;
        // 42 is a value cast into the enumeration type rather than one of its named operators.
        fileCompare.addQuery(FileSearchQuery::Title, SearchQuery::CompareOperator(42), u"x"_s);
        QTest::newRow("files: compare operator 42") << SearchQuery(fileCompare) << QString();

        FileSearchQuery fileNegative;
        fileNegative.addQuery(FileSearchQuery::Starred, SearchQuery::CompareOperator(-1), true);
        QTest::newRow("files: compare operator -1") << SearchQuery(fileNegative) << QString();

        // An unnamed logic operator is refused whenever the group has two terms to join.
        FileSearchQuery fileLogic(SearchQuery::LogicOperator(7));
        fileLogic.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"a"_s);
        fileLogic.addQuery(FileSearchQuery::Starred, SearchQuery::Equal, true);
        QTest::newRow("files: logic operator 7") << SearchQuery(fileLogic) << QString();

        FileSearchQuery holdsBadLogic;
        // The group holds one term, so its operator would never be written, yet it still makes the
        // outer query invalid.
        FileSearchQuery badLogic(SearchQuery::LogicOperator(2));
        badLogic.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"a"_s);
        holdsBadLogic.addQuery(badLogic);
        QTest::newRow("files: nested logic operator 2") << SearchQuery(holdsBadLogic) << QString();

        DrivesSearchQuery drivesCompare;
        drivesCompare.addQuery(DrivesSearchQuery::MemberCount, SearchQuery::CompareOperator(9), 3);
        QTest::newRow("drives: compare operator 9") << SearchQuery(drivesCompare) << QString();

        DrivesSearchQuery drivesLogic(SearchQuery::LogicOperator(-1));
        drivesLogic.addQuery(DrivesSearchQuery::Name, SearchQuery::Equal, u"a"_s);
        drivesLogic.addQuery(DrivesSearchQuery::Hidden, SearchQuery::Equal, false);
        QTest::newRow("drives: logic operator -1") << SearchQuery(drivesLogic) << QString();

        TeamdriveSearchQuery teamCompare;
        teamCompare.addQuery(TeamdriveSearchQuery::Name, SearchQuery::CompareOperator(42), u"x"_s);
        QTest::newRow("team drives: compare operator 42") << SearchQuery(teamCompare) << QString();

        TeamdriveSearchQuery teamLogic(SearchQuery::LogicOperator(7));
        teamLogic.addQuery(TeamdriveSearchQuery::Name, SearchQuery::Equal, u"a"_s);
        teamLogic.addQuery(TeamdriveSearchQuery::MemberCount, SearchQuery::Greater, 1);
        QTest::newRow("team drives: logic operator 7") << SearchQuery(teamLogic) << QString();

        SearchQuery untypedCompare;
        untypedCompare.addQuery(u"title"_s, SearchQuery::CompareOperator(42), u"'x'"_s);
        // The range check applies to the untyped query as well.
        QTest::newRow("untyped: compare operator 42") << untypedCompare << QString();

        SearchQuery lastCompare;
        lastCompare.addQuery(u"'x'"_s, SearchQuery::Has, u"properties"_s);
        // Has, the last of the compare operators, is still accepted, and the untyped query keeps
        // the given order: value, operator, field.
        QTest::newRow("untyped: the last compare operator") << lastCompare << u"(('x' has properties))"_s;

        SearchQuery emptyText;
        emptyText.addQuery(u"title"_s, SearchQuery::Equal, u"''"_s);
        // An already-quoted empty text is accepted by the untyped query.
        QTest::newRow("untyped: an empty quoted text") << emptyText << u"((title = ''))"_s;
    }
    void malformedQueries()
    {
        QFETCH(SearchQuery, query);
        QFETCH(QString, expected);
        // None of these rows is empty, so invalidity here always comes from a bad term or
        // operator, never from having no terms at all.
        QVERIFY(!query.isEmpty());
        QCOMPARE(query.isValid(), !expected.isNull());
        QCOMPARE(query.serialize(), expected);
        QCOMPARE(query.serialize().isNull(), expected.isNull());
    }

    void fieldNames()
    {
        FileSearchQuery files;
        QCOMPARE(files.fieldToString(FileSearchQuery::Title), u"title"_s);
        QCOMPARE(files.fieldToString(FileSearchQuery::SharedWithMe), u"sharedWithMe"_s);
        // An out-of-range field has no name, so it gives a null string rather than a guess.
        QVERIFY(files.fieldToString(FileSearchQuery::Field(12)).isNull());
        // A value for an unknown field is also null, so such a term would make the query invalid.
        QVERIFY(files.valueToString(FileSearchQuery::Field(-1), u"x"_s).isNull());
        DrivesSearchQuery drives;
        QCOMPARE(drives.fieldToString(DrivesSearchQuery::CreatedDate), u"createdDate"_s);
        TeamdriveSearchQuery teamdrives;
        // Shared-drive queries name the creation field createdDate and team-drive queries
        // createdTime.
        QCOMPARE(teamdrives.fieldToString(TeamdriveSearchQuery::CreatedTime), u"createdTime"_s);
    }

    void copiesAreIndependent()
    {
        FileSearchQuery first;
        first.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"a"_s);
        // Copying a query gives an independent term list: adding to the copy leaves the first
        // unchanged.
        FileSearchQuery second = first;
        second.addQuery(FileSearchQuery::Starred, SearchQuery::Equal, true);
        QCOMPARE(first.serialize(), u"((title = 'a'))"_s);
        QCOMPARE(second.serialize(), u"((title = 'a') and (starred = true))"_s);

        // A subquery is copied in: changing it afterwards changes nothing.
        FileSearchQuery inner(SearchQuery::Or);
        inner.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"x"_s);
        FileSearchQuery outer;
        outer.addQuery(inner);
        // The inner group was copied in when added, so this later term is not seen; the outer
        // serialisation shows one term in three pairs of parentheses: the outer group, the inner
        // group and the term.
        inner.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"y"_s);
        QCOMPARE(outer.serialize(), u"(((title = 'x')))"_s);
    }
};

QTEST_GUILESS_MAIN(UrlsAndQueriesTest)
#include "tst_urlsandqueries.moc"
