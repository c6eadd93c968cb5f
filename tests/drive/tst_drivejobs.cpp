// The file fetch and about jobs against the loopback fake service.
#include "tst_drivejobs.h"

#include <vantrel/core/account.h>
#include <vantrel/drive/aboutfetchjob.h>
#include <vantrel/drive/filefetchjob.h>
#include <vantrel/drive/filemodifyjob.h>
#include "jobtesting.h"
#include "logcapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;
using VantrelTest::queryItems;

// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

using Items = QList<std::pair<QString, QString>>;

// Maps each fetched item to its file's id, or to a marker text when the item is not a File, so a
// comparison shows which position went wrong instead of dereferencing a null cast.
QStringList fileIds(const ObjectsList &items)
{
    QStringList ids;
    for (const ObjectPtr &item : items) {
        const FilePtr file = item.dynamicCast<File>();
        ids << (file ? file->id() : u"<not a file>"_s);
    }
    return ids;
}

// Builds the smallest drive#file reply for an id: fileJson("f1") gives {"kind": "drive#file",
// "etag": "e-f1", "id": "f1", "title": "File f1"}. The id is pasted in unescaped, so it must hold
// no quote or backslash.
QByteArray fileJson(const QByteArray &id)
{
    return R"({"kind": "drive#file", "etag": "e-)" + id + R"(", "id": ")" + id + R"(", "title": "File )" + id + R"("})";
}

// Every file route is registered under this path, and every recorded request path is compared
// against it.
const QString FilesPath = u"/drive/v2/files"_s;

} // namespace

// QtTest calls this before each test function, so a fixture that failed to listen stops every test
// at once, before beginTest is reached.
void DriveJobsTest::init()
{
    QVERIFY(m_loopback.isListening());
    m_loopback.beginTest();
}

void DriveJobsTest::fetchByIdentifiers()
{
    // Routes are keyed by the decoded path, so the identifier holding "/" and " " is registered as
    // written; the encoded form is checked on the recorded request.
    m_loopback->addRoute("GET", FilesPath + u"/f1"_s, FakeResponse::json(fileJson("f1")));
    m_loopback->addRoute("GET", FilesPath + u"/f2"_s, FakeResponse::json(fileJson("f2")));
    m_loopback->addRoute("GET", FilesPath + u"/a/b c"_s, FakeResponse::json(fileJson("a/b c")));

    // The identifiers are given out of alphabetical order, so the checks below show that items and
    // requests follow the order given.
    FileFetchJob job(QStringList{u"f1"_s, u"a/b c"_s, u"f2"_s}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(fileIds(job.items()), (QStringList{u"f1"_s, u"a/b c"_s, u"f2"_s}));
    // The etag comes from fileJson's "e-" prefix, which shows the item was read from its own
    // reply.
    QCOMPARE(job.items().at(0)->etag(), u"e-f1"_s);

    // The fake records one request per identifier, in the order the job sent them.
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).url.path(), FilesPath + u"/f1"_s);
    // The identifier stays one segment: its "/" and " " are encoded.
    QCOMPARE(requests.at(1).url.path(QUrl::FullyEncoded), FilesPath + u"/a%2Fb%20c"_s);
    QCOMPARE(requests.at(2).url.path(), FilesPath + u"/f2"_s);
    // Each per-identifier request carries the account's bearer token and the default query:
    // supportsAllDrives true, then prettyPrint false.
    for (const FakeRequest &request : requests) {
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
        QCOMPARE(queryItems(request), (Items{{u"supportsAllDrives"_s, u"true"_s}, {u"prettyPrint"_s, u"false"_s}}));
    }
}

void DriveJobsTest::fetchByIdentifierWithFields()
{
    // The reply holds only the fields asked for, as the service would send under a field mask.
    m_loopback->addRoute("GET", FilesPath + u"/f1"_s, FakeResponse::json(R"({"kind": "drive#file", "id": "f1", "title": "T"})"));
    FileFetchJob job(u"f1"_s, account());
    // The job appends "kind" to the mask, so {Id, Title} reads back as id, title, kind and goes
    // out as "id,title,kind".
    job.setFields({File::Fields::Id, File::Fields::Title});
    // Turning this off shows as supportsAllDrives=false, still the first query item, ahead of
    // fields.
    job.setSupportsAllDrives(false);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(job.fields(), (QStringList{u"id"_s, u"title"_s, u"kind"_s}));
    // value(0) gives a null pointer on an empty list, so the check below fails cleanly instead of
    // crashing.
    const FilePtr file = job.items().value(0).dynamicCast<File>();
    QVERIFY(file);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(queryItems(requests.at(0)), (Items{{u"supportsAllDrives"_s, u"false"_s}, {u"fields"_s, u"id,title,kind"_s}, {u"prettyPrint"_s, u"false"_s}}));

    // Updated as read: the labels were not asked for, so they are there (false) but not sent,
    // which would clear the file's flags on the service.
    QVERIFY(file->labels());
    QVERIFY(!file->labels()->trashed());
    file->setTitle(u"New title"_s);
    // Only the update's request should be left to inspect.
    m_loopback->clearRequests();
    m_loopback->addRoute("PUT", FilesPath + u"/f1"_s, FakeResponse::json(R"({"kind": "drive#file", "id": "f1", "title": "New title"})"));
    FileModifyJob update(file, account());
    QVERIFY(runToEnd(&update));
    QCOMPARE(update.error(), NoFailure);
    const auto sent = m_loopback->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).method, QByteArray("PUT"));
    const QJsonObject body = QJsonDocument::fromJson(sent.at(0).body).object();
    QCOMPARE(body.value("title"_L1).toString(), u"New title"_s);
    QVERIFY(!body.contains("labels"_L1));
}

// With no identifiers the job still finishes without failure, sends nothing and yields no items.
void DriveJobsTest::emptyIdentifierList()
{
    FileFetchJob job(QStringList{}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QVERIFY(job.items().isEmpty());
    QVERIFY(m_loopback->requests().isEmpty());
}

// Only f1 has a route; the ".." identifier must stop the job before it sends anything for ".." or
// for f2.
void DriveJobsTest::dotIdentifierIsRefused()
{
    m_loopback->addRoute("GET", FilesPath + u"/f1"_s, FakeResponse::json(fileJson("f1")));
    FileFetchJob job(QStringList{u"f1"_s, u".."_s, u"f2"_s}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), Unclassified);
    QVERIFY(!job.errorString().isEmpty());
    // One request: f1 went out, ".." was refused, and f2 after it was never sent.
    QCOMPARE(m_loopback->requests().size(), 1);
}

void DriveJobsTest::listWithQueryOverTwoPages()
{
    // The link names the service's own host; the second request is still expected at the loopback,
    // with the link's path and query.
    const QString next = u"https://www.googleapis.com/drive/v2/files?pageToken=page2"_s;
    m_loopback->addRoute("GET", FilesPath,
                         FakeResponse::json(R"({"kind": "drive#fileList", "nextLink": ")" + next.toUtf8() + R"(",
            "items": [)" + fileJson("a") + ","
                                            + fileJson("b") + "]}"));
    // The second page's route is keyed with its query, so only a request carrying pageToken=page2
    // matches it.
    m_loopback->addRoute("GET", FilesPath + u"?pageToken=page2"_s,
                         FakeResponse::json(R"({"kind": "drive#fileList", "items": [)" + fileJson("c") + "]}"));

    FileSearchQuery query;
    // The apostrophe in "it's" must be escaped inside the quoted value, giving 'it\'s' in the q
    // item checked below.
    query.addQuery(FileSearchQuery::Parents, SearchQuery::In, u"root"_s);
    query.addQuery(FileSearchQuery::Title, SearchQuery::Contains, u"it's"_s);
    FileFetchJob job(query, account());
    job.setFields({File::Fields::Id, File::Fields::Title});
    job.setIncludeItemsFromAllDrives(false);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(fileIds(job.items()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    // The list mask wraps the file fields in items(...) behind the list's own members, with kind
    // appended inside.
    const QString fields = u"etag,kind,nextLink,nextPageToken,selfLink,items(id,title,kind)"_s;
    QCOMPARE(requests.at(0).url.path(), FilesPath);
    // First page order: q, includeItemsFromAllDrives, supportsAllDrives, fields, prettyPrint.
    QCOMPARE(queryItems(requests.at(0)), (Items{{u"q"_s, u"(('root' in parents) and (title contains 'it\\'s'))"_s}, {u"includeItemsFromAllDrives"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}, {u"fields"_s, fields}, {u"prettyPrint"_s, u"false"_s}}));
    // The next page is the service's link as given, with the job's standard items.
    QCOMPARE(queryItems(requests.at(1)),
             (Items{{u"pageToken"_s, u"page2"_s}, {u"fields"_s, fields}, {u"prettyPrint"_s, u"false"_s}}));
}

void DriveJobsTest::listWithoutQueryOrFields()
{
    // The reply has a nextPageToken but no nextLink.
    m_loopback->addRoute("GET", FilesPath, FakeResponse::json(R"({"kind": "drive#fileList", "nextPageToken": "t", "items": []})"));
    FileFetchJob job(account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QVERIFY(job.items().isEmpty());
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1); // a page token alone is no next page
    // Without setters both drive flags default to true, and with no fields set no fields item is
    // sent.
    QCOMPARE(queryItems(requests.at(0)), (Items{{u"includeItemsFromAllDrives"_s, u"true"_s}, {u"supportsAllDrives"_s, u"true"_s}, {u"prettyPrint"_s, u"false"_s}}));
}

void DriveJobsTest::invalidQueryIsRefused_data()
{
    // Each row is a query the job must refuse before sending any request.
    QTest::addColumn<FileSearchQuery>("query");
    // A count written plain must be a number; a nested query with a text for one spoils the whole.
    DrivesSearchQuery counts;
    // A member count is a number; this text in its place must make the whole outer query invalid,
    // nested as it is.
    counts.addQuery(DrivesSearchQuery::MemberCount, SearchQuery::Greater, u"0) or (title contains ''"_s);
    FileSearchQuery withCounts;
    withCounts.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
    withCounts.addQuery(counts);
    QTest::newRow("a text for a count") << withCounts;

    FileSearchQuery withEmptyGroup;
    // An empty OR group nested before a valid condition.
    withEmptyGroup.addQuery(FileSearchQuery(SearchQuery::Or));
    withEmptyGroup.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"t"_s);
    QTest::newRow("an empty group") << withEmptyGroup;

    FileSearchQuery withInvalidDate;
    withInvalidDate.addQuery(FileSearchQuery::ModifiedDate, SearchQuery::Greater, QDateTime());
    QTest::newRow("an invalid date") << withInvalidDate;

    FileSearchQuery withBadCompare;
    // 42 is cast into the enumeration without naming any of its values.
    withBadCompare.addQuery(FileSearchQuery::Title, SearchQuery::CompareOperator(42), u"x"_s);
    QTest::newRow("a compare operator outside its enumeration") << withBadCompare;

    // The logic operator joins two valid conditions, so only the operator can make it invalid.
    FileSearchQuery withBadLogic(SearchQuery::LogicOperator(7));
    withBadLogic.addQuery(FileSearchQuery::Title, SearchQuery::Equal, u"a"_s);
    withBadLogic.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
    QTest::newRow("a logic operator outside its enumeration") << withBadLogic;
}

void DriveJobsTest::invalidQueryIsRefused()
{
    QFETCH(FileSearchQuery, query);
    // Each refused query still lets the job finish, with Unclassified, a message, no items and no
    // request.
    FileFetchJob job(query, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), Unclassified);
    QVERIFY(!job.errorString().isEmpty());
    QVERIFY(job.items().isEmpty());
    QVERIFY(m_loopback->requests().isEmpty());
}

// Replies the job cannot use end it with BadResponse and never leave a null item; what was
// still to fetch is not fetched.
void DriveJobsTest::unusableReplies_data()
{
    // listMode picks the list constructor; otherwise the job fetches f1 then f2 by identifier.
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<FakeResponse>("reply");

    QTest::newRow("ids: HTML") << false << FakeResponse::text("<html>sign in</html>", 200, "text/html; charset=utf-8");
    QTest::newRow("ids: not a file") << false << FakeResponse::json(R"({"kind": "drive#about"})");
    QTest::newRow("ids: no kind") << false << FakeResponse::json(R"({"id": "f1"})");
    QTest::newRow("ids: broken JSON") << false << FakeResponse::json(R"({"kind": "drive#file")");
    QTest::newRow("list: HTML") << true << FakeResponse::text("<html></html>", 200, "text/html");
    QTest::newRow("list: a file, not a list") << true << FakeResponse::json(fileJson("x"));
    QTest::newRow("list: broken JSON") << true << FakeResponse::json("[");
}

void DriveJobsTest::unusableReplies()
{
    QFETCH(bool, listMode);
    QFETCH(FakeResponse, reply);
    // The same reply serves both routes, so either mode hits it on its first request.
    m_loopback->addRoute("GET", FilesPath + u"/f1"_s, reply);
    m_loopback->addRoute("GET", FilesPath, reply);

    // The two constructors differ, so the job is built on the heap and owned by the pointer.
    std::unique_ptr<FileFetchJob> job(listMode ? new FileFetchJob(account())
                                               : new FileFetchJob(QStringList{u"f1"_s, u"f2"_s}, account()));
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), BadResponse);
    QVERIFY(!job->errorString().isEmpty());
    QVERIFY(job->items().isEmpty());
    // One request only: after f1's unusable reply the job does not go on to f2.
    QCOMPARE(m_loopback->requests().size(), 1);
}

void DriveJobsTest::settersWhileRunning()
{
    // The 200 ms delay keeps the job running while the setters are tried.
    m_loopback->addRoute("GET", FilesPath + u"/f1"_s, FakeResponse::json(fileJson("f1")).delayed(200));
    FileFetchJob job(u"f1"_s, account());
    // The job is never started here; its request arriving shows it is already running.
    QVERIFY(m_loopback->waitForRequests(1));
    QVERIFY(job.isRunning());
    // Capturing starts after the wait so the log holds what the two setters write.
    LogCapture log(LogCapture::DefaultLevels);
    job.setFields({u"id"_s});
    job.setUpdateViewedDate(true);
    QVERIFY(log.contains(QtWarningMsg, u"Called setFields() on running job. Ignoring."_s));
    QVERIFY(log.contains(QtWarningMsg, u"Can't modify updateViewedDate property when job is running."_s));
    // Both refused setters left their values as before: no fields, updateViewedDate false.
    QVERIFY(job.fields().isEmpty());
    QVERIFY(!job.updateViewedDate());
    // The job still finishes with its original request and reply.
    QVERIFY(runToEnd(&job));
    QCOMPARE(fileIds(job.items()), QStringList{u"f1"_s});
}

void DriveJobsTest::aboutQuotas_data()
{
    // Each row gives the two quota members as raw JSON text, to be spliced into the reply.
    QTest::addColumn<QByteArray>("total");
    QTest::addColumn<QByteArray>("used");
    QTest::addColumn<qint64>("expectedTotal");
    QTest::addColumn<qint64>("expectedUsed");

    QTest::newRow("numbers") << QByteArray("16106127360") << QByteArray("1024") << Q_INT64_C(16106127360) << Q_INT64_C(1024);
    // 9007199254740993 is 2^53 + 1, which no double holds; as decimal text it must be read
    // exactly.
    QTest::newRow("decimal text") << QByteArray(R"("16106127360")") << QByteArray(R"("9007199254740993")")
                                  << Q_INT64_C(16106127360) << Q_INT64_C(9007199254740993);
    // Empty texts leave both quota members out of the reply, which must read as 0.
    QTest::newRow("absent") << QByteArray() << QByteArray() << Q_INT64_C(0) << Q_INT64_C(0);
}

void DriveJobsTest::aboutQuotas()
{
    QFETCH(QByteArray, total);
    QFETCH(QByteArray, used);
    QFETCH(qint64, expectedTotal);
    QFETCH(qint64, expectedUsed);
    QByteArray body = R"({"kind": "drive#about", "etag": "a1", "rootFolderId": "root-1")";
    // total and used are added together, so the absent row drops both.
    if (!total.isEmpty()) {
        body += R"(, "quotaBytesTotal": )" + total + R"(, "quotaBytesUsed": )" + used;
    }
    body += R"(, "user": {"kind": "drive#user", "displayName": "Ann", "isAuthenticatedUser": true}})";
    m_loopback->addRoute("GET", u"/drive/v2/about"_s, FakeResponse::json(body));

    AboutFetchJob job(account());
    // Before running, the job has no about record.
    QVERIFY(!job.aboutData());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    // The about record is both the single item and what aboutData returns.
    QCOMPARE(job.items().size(), 1);
    const AboutPtr about = job.aboutData();
    QVERIFY(about);
    QCOMPARE(about->quotaBytesTotal(), expectedTotal);
    QCOMPARE(about->quotaBytesUsed(), expectedUsed);
    QCOMPARE(about->rootFolderId(), u"root-1"_s);
    QVERIFY(about->user()->isAuthenticatedUser());
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    // Default query: includeSubscribed true, then prettyPrint false.
    QCOMPARE(queryItems(requests.at(0)), (Items{{u"includeSubscribed"_s, u"true"_s}, {u"prettyPrint"_s, u"false"_s}}));
}

void DriveJobsTest::aboutOptions()
{
    // The delay keeps the job running for the refused setter below.
    m_loopback->addRoute("GET", u"/drive/v2/about"_s, FakeResponse::json(R"({"kind": "drive#about"})").delayed(200));
    AboutFetchJob job(account());
    // These setters are called straight after construction and still reach the request, as the
    // query at the end shows.
    job.setIncludeSubscribed(false);
    job.setMaxChangeIdCount(50);
    job.setStartChangeId(1234);
    QVERIFY(m_loopback->waitForRequests(1));
    LogCapture log(LogCapture::DefaultLevels);
    job.setStartChangeId(5);
    QVERIFY(log.contains(QtWarningMsg, u"Can't modify startChangeId property when job is running"_s));
    // The refused setter left the earlier value of 1234 in place.
    QCOMPARE(job.startChangeId(), 1234);
    QVERIFY(runToEnd(&job));
    // Items go out in a fixed order, each with its set value, ahead of prettyPrint.
    QCOMPARE(queryItems(m_loopback->requests().at(0)), (Items{{u"includeSubscribed"_s, u"false"_s}, {u"maxChangeIdCount"_s, u"50"_s}, {u"startChangeId"_s, u"1234"_s}, {u"prettyPrint"_s, u"false"_s}}));
}

void DriveJobsTest::aboutUnusableReplies_data()
{
    // Each row is a reply with status 200 that is still not an about record.
    QTest::addColumn<FakeResponse>("reply");
    QTest::newRow("HTML") << FakeResponse::text("<html></html>", 200, "text/html");
    QTest::newRow("another kind") << FakeResponse::json(R"({"kind": "drive#file"})");
    QTest::newRow("not JSON") << FakeResponse::json("{oops");
}

// Each unusable reply ends the job with BadResponse, no items and no about record.
void DriveJobsTest::aboutUnusableReplies()
{
    QFETCH(FakeResponse, reply);
    m_loopback->addRoute("GET", u"/drive/v2/about"_s, reply);
    AboutFetchJob job(account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), BadResponse);
    QVERIFY(job.items().isEmpty());
    QVERIFY(!job.aboutData());
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(DriveJobsTest)
