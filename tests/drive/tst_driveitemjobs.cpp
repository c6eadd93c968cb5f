// The Drive reference, permission, revision, change, app and file-state jobs against the loopback
// fake service, and the resources they read.
#include "tst_driveitemjobs.h"

#include <vantrel/core/account.h>
#include <vantrel/drive/appfetchjob.h>
#include <vantrel/drive/changefetchjob.h>
#include <vantrel/drive/childreferencecreatejob.h>
#include <vantrel/drive/childreferencedeletejob.h>
#include <vantrel/drive/childreferencefetchjob.h>
#include <vantrel/drive/filetouchjob.h>
#include <vantrel/drive/filetrashjob.h>
#include <vantrel/drive/fileuntrashjob.h>
#include <vantrel/drive/parentreferencecreatejob.h>
#include <vantrel/drive/parentreferencedeletejob.h>
#include <vantrel/drive/parentreferencefetchjob.h>
#include <vantrel/drive/permissioncreatejob.h>
#include <vantrel/drive/permissiondeletejob.h>
#include <vantrel/drive/permissionfetchjob.h>
#include <vantrel/drive/permissionmodifyjob.h>
#include <vantrel/drive/revisiondeletejob.h>
#include <vantrel/drive/revisionfetchjob.h>
#include <vantrel/drive/revisionmodifyjob.h>
#include "jobtesting.h"
#include "logcapture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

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

// Reads the items of whichever of the three item-holding job classes the job belongs to, trying
// FetchJob, then CreateJob, then ModifyJob. Any other job, such as a delete, gives an empty list,
// which is why the delete rows expect no items.
ObjectsList itemsOf(Job *job)
{
    if (auto *fetch = qobject_cast<FetchJob *>(job)) {
        return fetch->items();
    }
    if (auto *create = qobject_cast<CreateJob *>(job)) {
        return create->items();
    }
    if (auto *modify = qobject_cast<ModifyJob *>(job)) {
        return modify->items();
    }
    return {};
}

// The identifier of every item, or "<null>" / "<other>" where there is none.
QStringList idsOf(const ObjectsList &items)
{
    // The result keeps the order of the items, so comparisons also check the order in which the
    // job stored them.
    QStringList ids;
    for (const ObjectPtr &item : items) {
        // A null item is recorded as "<null>" rather than skipped, so a job that stores a null
        // pointer fails the item comparison visibly.
        if (!item) {
            ids << u"<null>"_s;
        } else if (auto child = item.dynamicCast<ChildReference>()) {
            ids << child->id();
        } else if (auto parent = item.dynamicCast<ParentReference>()) {
            ids << parent->id();
        } else if (auto permission = item.dynamicCast<Permission>()) {
            ids << permission->id();
        } else if (auto revision = item.dynamicCast<Revision>()) {
            ids << revision->id();
        } else if (auto change = item.dynamicCast<Change>()) {
            // A change's identifier is numeric, so it is formatted back to text: a reply id of
            // "123" is read as 123 and reported as "123".
            ids << QString::number(change->id());
        } else if (auto app = item.dynamicCast<App>()) {
            ids << app->id();
        } else if (auto file = item.dynamicCast<File>()) {
            ids << file->id();
        } else {
            // An object of a class not listed here is recorded as "<other>", so it too fails any
            // comparison.
            ids << u"<other>"_s;
        }
    }
    return ids;
}

// Joins the raw bytes without escaping, prefixing the kind with "drive#": resource("file", "f1")
// gives {"kind": "drive#file", "id": "f1"}. An id holding a double quote would break the JSON.
QByteArray resource(const QByteArray &kind, const QByteArray &id)
{
    return R"({"kind": "drive#)" + kind + R"(", "id": ")" + id + R"("})";
}

// change(7) gives {"kind": "drive#change", "id": "7", "fileId": "f7"}; the id is a JSON string,
// and the reading code turns it into a number.
QByteArray change(int id)
{
    return R"({"kind": "drive#change", "id": ")" + QByteArray::number(id) + R"(", "fileId": "f)"
        + QByteArray::number(id) + R"("})";
}

// Adds "nextLink" only when one is given, so a page without it ends the paging. For example,
// list("childList", {a, b}) gives {"kind": "drive#childList", "items": [a,b]}.
QByteArray list(const QByteArray &kind, const QList<QByteArray> &items, const QByteArray &nextLink = {})
{
    QByteArray body = R"({"kind": "drive#)" + kind + '"';
    if (!nextLink.isEmpty()) {
        body += R"(, "nextLink": ")" + nextLink + '"';
    }
    return body + R"(, "items": [)" + items.join(',') + "]}";
}

// Base path of every file-scoped request the fake service expects.
const QString Files = u"/drive/v2/files"_s;
// Prefix of the next links placed in fake pages. The follow-up request is still matched by the
// loopback route on path and query alone.
const QByteArray NextLinkBase = "https://www.googleapis.com";

// One value per job configuration makeJob can build. The Quiet and From variants are the same jobs
// with extra options set, so their queries differ from the plain rows.
enum class Kind {
    ChildCreate,
    ParentCreate,
    ChildDelete,
    ParentDelete,
    ChildFetchOne,
    ChildFetchAll,
    ParentFetchOne,
    ParentFetchAll,
    PermissionFetchOne,
    PermissionFetchAll,
    PermissionCreate,
    PermissionCreateQuiet,
    PermissionModify,
    PermissionDelete,
    RevisionFetchOne,
    RevisionFetchAll,
    RevisionModify,
    RevisionDelete,
    ChangeFetchOne,
    ChangeFetchAll,
    ChangeFetchFrom,
    AppFetchOne,
    AppFetchAll,
    Touch,
    Trash,
    Untrash,
};

PermissionPtr permission(const QString &id, Permission::Role role = Permission::RoleWriter)
{
    auto permission = PermissionPtr::create();
    permission->setId(id);
    permission->setRole(role);
    permission->setType(Permission::TypeUser);
    permission->setValue(id + u"@example.com"_s);
    return permission;
}

// Takes the id as bytes because resource() builds raw JSON text.
RevisionPtr revision(const QByteArray &id)
{
    return Revision::fromJSON(resource("revision", id));
}

// The job of @p kind over the identifiers @p ids (where it takes several) of the file or folder
// @p owner.
std::unique_ptr<Job> makeJob(Kind kind, const QStringList &ids = {u"i1"_s}, const QString &owner = u"f1"_s)
{
    // Every job shares the account returned by account(), whose token the request checks expect in
    // the Authorization header.
    const AccountPtr a = account();
    switch (kind) {
    case Kind::ChildCreate:
        // Child creation takes the identifiers directly, one child reference per identifier.
        return std::make_unique<ChildReferenceCreateJob>(owner, ids, a);
    // Parent creation needs ParentReference objects, so one is made per identifier.
    // supportsAllDrives is turned off here so the "parent create" row expects
    // supportsAllDrives=false in its query.
    case Kind::ParentCreate: {
        ParentReferencesList references;
        for (const QString &id : ids) {
            references << ParentReferencePtr::create(id);
        }
        auto job = std::make_unique<ParentReferenceCreateJob>(owner, references, a);
        job->setSupportsAllDrives(false);
        return job;
    }
    case Kind::ChildDelete:
        return std::make_unique<ChildReferenceDeleteJob>(owner, ids, a);
    case Kind::ParentDelete:
        return std::make_unique<ParentReferenceDeleteJob>(owner, ids, a);
    case Kind::ChildFetchOne:
        // ids.value(0) returns an empty string for an empty list instead of reading out of range.
        return std::make_unique<ChildReferenceFetchJob>(owner, ids.value(0), a);
    case Kind::ChildFetchAll:
        // The list form takes no identifier; any ids passed in are ignored.
        return std::make_unique<ChildReferenceFetchJob>(owner, a);
    case Kind::ParentFetchOne:
        return std::make_unique<ParentReferenceFetchJob>(owner, ids.value(0), a);
    case Kind::ParentFetchAll:
        return std::make_unique<ParentReferenceFetchJob>(owner, a);
    // Domain admin access is switched on so the request must carry useDomainAdminAccess=true
    // between supportsAllDrives and prettyPrint.
    case Kind::PermissionFetchOne: {
        auto job = std::make_unique<PermissionFetchJob>(owner, ids.value(0), a);
        job->setUseDomainAdminAccess(true);
        return job;
    }
    case Kind::PermissionFetchAll:
        return std::make_unique<PermissionFetchJob>(owner, a);
    // Both create kinds build one writer permission per identifier; only the quiet kind then sets
    // its three options.
    case Kind::PermissionCreate:
    case Kind::PermissionCreateQuiet: {
        PermissionsList permissions;
        for (const QString &id : ids) {
            permissions << permission(id);
        }
        auto job = std::make_unique<PermissionCreateJob>(owner, permissions, a);
        if (kind == Kind::PermissionCreateQuiet) {
            job->setSendNotificationEmails(false);
            // The message holds "&" and spaces; the "quiet" row expects it back as one query
            // value, so the job must encode it rather than let "&" split the query.
            job->setEmailMessage(u"See the plan & the budget"_s);
            job->setUseDomainAdminAccess(true);
        }
        return job;
    }
    // Each permission gets the owner role, and removeExpiration and transferOwnership become query
    // items on every PUT.
    case Kind::PermissionModify: {
        PermissionsList permissions;
        for (const QString &id : ids) {
            permissions << permission(id, Permission::RoleOwner);
        }
        auto job = std::make_unique<PermissionModifyJob>(owner, permissions, a);
        job->setRemoveExpiration(true);
        job->setTransferOwnership(true);
        return job;
    }
    case Kind::PermissionDelete:
        return std::make_unique<PermissionDeleteJob>(owner, ids, a);
    case Kind::RevisionFetchOne:
        return std::make_unique<RevisionFetchJob>(owner, ids.value(0), a);
    case Kind::RevisionFetchAll:
        return std::make_unique<RevisionFetchJob>(owner, a);
    // Every revision is pinned, so its PUT body carries "pinned":true while the other three flags
    // stay false.
    case Kind::RevisionModify: {
        RevisionsList revisions;
        for (const QString &id : ids) {
            revisions << revision(id.toUtf8());
            revisions.last()->setPinned(true);
        }
        return std::make_unique<RevisionModifyJob>(owner, revisions, a);
    }
    // Deletion takes Revision objects, not bare identifiers, so each id is parsed into one first.
    case Kind::RevisionDelete: {
        RevisionsList revisions;
        for (const QString &id : ids) {
            revisions << revision(id.toUtf8());
        }
        return std::make_unique<RevisionDeleteJob>(owner, revisions, a);
    }
    case Kind::ChangeFetchOne:
        return std::make_unique<ChangeFetchJob>(ids.value(0), a);
    case Kind::ChangeFetchAll:
        return std::make_unique<ChangeFetchJob>(a);
    // Sets all four options before the job runs. The "change list from an id" row expects
    // includeDeleted=false, maxResults=100, startChangeId=42 and supportsAllDrives=false in that
    // order among the defaults.
    case Kind::ChangeFetchFrom: {
        auto job = std::make_unique<ChangeFetchJob>(a);
        job->setIncludeDeleted(false);
        job->setMaxResults(100);
        job->setStartChangeId(42);
        job->setSupportsAllDrives(false);
        return job;
    }
    case Kind::AppFetchOne:
        return std::make_unique<AppFetchJob>(ids.value(0), a);
    case Kind::AppFetchAll:
        return std::make_unique<AppFetchJob>(a);
    case Kind::Touch:
        return std::make_unique<FileTouchJob>(ids, a);
    case Kind::Trash:
        return std::make_unique<FileTrashJob>(ids, a);
    // supportsAllDrives is turned off so the untrash row's query shows the false value.
    case Kind::Untrash: {
        auto job = std::make_unique<FileUntrashJob>(ids, a);
        job->setSupportsAllDrives(false);
        return job;
    }
    }
    // Reached only with a value outside the enumerators, and then returns a null pointer.
    return {};
}

} // namespace

// Registers Kind with the metatype system so it can be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Kind)

void DriveItemJobsTest::init()
{
    // beginTest runs before every row; the exact request counts each row checks rely on it.
    QVERIFY(m_loopback.isListening());
    m_loopback.beginTest();
}

// One request of each job: verb, encoded path, query items in order, If-Match, Content-Type and
// body, and the item read from the reply.
void DriveItemJobsTest::requestShapes_data()
{
    // An empty owner marks jobs with no owning file and an empty id marks list jobs. An empty
    // ifMatch means the header must be absent, and an empty contentType or body means none may be
    // sent.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<Items>("query");
    QTest::addColumn<QByteArray>("ifMatch");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("items");

    // Query items are compared as an ordered list, so these two sets also fix the position of
    // supportsAllDrives before prettyPrint.
    const Items plain{{u"prettyPrint"_s, u"false"_s}};
    const Items allDrives{{u"supportsAllDrives"_s, u"true"_s}, {u"prettyPrint"_s, u"false"_s}};
    // A 204 with an empty body, as the service sends for a successful delete.
    const FakeResponse noContent = FakeResponse::text({}, 204);
    const QByteArray json = "application/json";
    // QJsonObject keeps its keys sorted, so the compact body lists role, type, value and withLink
    // in that order; withLink is written as false although the helper never sets it.
    const QByteArray permissionBody = R"({"role":"writer","type":"user","value":"p1@example.com","withLink":false})";

    // Identifiers holding "/", " " and "#" stay one path segment each.
    QTest::newRow("child create") << Kind::ChildCreate << u"a/b c"_s << u"c#1"_s << QByteArray("POST")
                                  << Files + u"/a%2Fb%20c/children"_s
                                  << FakeResponse::json(resource("childReference", "c#1")) << allDrives << QByteArray()
                                  << json << QByteArray(R"({"id":"c#1"})") << QStringList{u"c#1"_s};
    // The option switched off in makeJob shows up here as supportsAllDrives=false.
    QTest::newRow("parent create") << Kind::ParentCreate << u"f1"_s << u"p1"_s << QByteArray("POST")
                                   << Files + u"/f1/parents"_s << FakeResponse::json(resource("parentReference", "p1"))
                                   << Items{{u"supportsAllDrives"_s, u"false"_s}, {u"prettyPrint"_s, u"false"_s}}
                                   << QByteArray() << json << QByteArray(R"({"id":"p1"})") << QStringList{u"p1"_s};
    // "c#1" must reach the service as c%231, and a delete sends If-Match "*" with no query at all,
    // not even prettyPrint.
    QTest::newRow("child delete") << Kind::ChildDelete << u"fo"_s << u"c#1"_s << QByteArray("DELETE")
                                  << Files + u"/fo/children/c%231"_s << noContent << Items{} << QByteArray("*")
                                  << QByteArray() << QByteArray() << QStringList{};
    // A space in the child's identifier is sent as %20 within the one segment.
    QTest::newRow("parent delete") << Kind::ParentDelete << u"f1"_s << u"p 1"_s << QByteArray("DELETE")
                                   << Files + u"/f1/parents/p%201"_s << noContent << Items{} << QByteArray("*")
                                   << QByteArray() << QByteArray() << QStringList{};
    // A single child fetch sends only prettyPrint, with no supportsAllDrives.
    QTest::newRow("child fetch one") << Kind::ChildFetchOne << u"fo"_s << u"c1"_s << QByteArray("GET")
                                     << Files + u"/fo/children/c1"_s
                                     << FakeResponse::json(resource("childReference", "c1")) << plain << QByteArray()
                                     << QByteArray() << QByteArray() << QStringList{u"c1"_s};
    // Both items of the parent list are read, in reply order.
    QTest::newRow("parent fetch all") << Kind::ParentFetchAll << u"f1"_s << QString() << QByteArray("GET")
                                      << Files + u"/f1/parents"_s
                                      << FakeResponse::json(list("parentList", {resource("parentReference", "p1"), resource("parentReference", "p2")}))
                                      << plain << QByteArray() << QByteArray() << QByteArray()
                                      << QStringList{u"p1"_s, u"p2"_s};
    // The domain admin option set in makeJob sits between supportsAllDrives and prettyPrint.
    QTest::newRow("permission fetch one") << Kind::PermissionFetchOne << u"f1"_s << u"p1"_s << QByteArray("GET")
                                          << Files + u"/f1/permissions/p1"_s
                                          << FakeResponse::json(resource("permission", "p1"))
                                          << Items{{u"supportsAllDrives"_s, u"true"_s},
                                                   {u"useDomainAdminAccess"_s, u"true"_s},
                                                   {u"prettyPrint"_s, u"false"_s}}
                                          << QByteArray() << QByteArray() << QByteArray() << QStringList{u"p1"_s};
    // The list holds a file resource between two permissions; it is dropped, leaving only p1 and
    // p2.
    QTest::newRow("permission fetch all")
        << Kind::PermissionFetchAll << u"f1"_s << QString() << QByteArray("GET") << Files + u"/f1/permissions"_s
        << FakeResponse::json(list("permissionList",
                                   {resource("permission", "p1"), resource("file", "x"), resource("permission", "p2")}))
        << allDrives << QByteArray() << QByteArray() << QByteArray() << QStringList{u"p1"_s, u"p2"_s};
    // A create sends JSON with a Content-Type header but no If-Match.
    QTest::newRow("permission create") << Kind::PermissionCreate << u"f1"_s << u"p1"_s << QByteArray("POST")
                                       << Files + u"/f1/permissions"_s
                                       << FakeResponse::json(resource("permission", "p1")) << allDrives << QByteArray()
                                       << json << permissionBody << QStringList{u"p1"_s};
    // The three quiet options come after supportsAllDrives and before prettyPrint, in this order.
    QTest::newRow("permission create, quiet")
        << Kind::PermissionCreateQuiet << u"f1"_s << u"p1"_s << QByteArray("POST") << Files + u"/f1/permissions"_s
        << FakeResponse::json(resource("permission", "p1"))
        << Items{{u"supportsAllDrives"_s, u"true"_s},
                 {u"sendNotificationEmails"_s, u"false"_s},
                 {u"emailMessage"_s, u"See the plan & the budget"_s},
                 {u"useDomainAdminAccess"_s, u"true"_s},
                 {u"prettyPrint"_s, u"false"_s}}
        << QByteArray() << json << permissionBody << QStringList{u"p1"_s};
    // A modify is a PUT to the permission's own path with If-Match "*", and the body carries the
    // owner role set in makeJob.
    QTest::newRow("permission modify")
        << Kind::PermissionModify << u"f1"_s << u"p1"_s << QByteArray("PUT") << Files + u"/f1/permissions/p1"_s
        << FakeResponse::json(resource("permission", "p1"))
        << Items{{u"supportsAllDrives"_s, u"true"_s},
                 {u"removeExpiration"_s, u"true"_s},
                 {u"transferOwnership"_s, u"true"_s},
                 {u"prettyPrint"_s, u"false"_s}}
        << QByteArray("*") << json
        << QByteArray(R"({"role":"owner","type":"user","value":"p1@example.com","withLink":false})")
        << QStringList{u"p1"_s};
    // Unlike the other deletes, the permission delete keeps supportsAllDrives in its query but
    // still sends no prettyPrint.
    QTest::newRow("permission delete") << Kind::PermissionDelete << u"f1"_s << u"p1"_s << QByteArray("DELETE")
                                       << Files + u"/f1/permissions/p1"_s << noContent
                                       << Items{{u"supportsAllDrives"_s, u"true"_s}} << QByteArray("*") << QByteArray()
                                       << QByteArray() << QStringList{};
    QTest::newRow("revision fetch one") << Kind::RevisionFetchOne << u"f1"_s << u"r1"_s << QByteArray("GET")
                                        << Files + u"/f1/revisions/r1"_s << FakeResponse::json(resource("revision", "r1"))
                                        << plain << QByteArray() << QByteArray() << QByteArray() << QStringList{u"r1"_s};
    QTest::newRow("revision fetch all") << Kind::RevisionFetchAll << u"f1"_s << QString() << QByteArray("GET")
                                        << Files + u"/f1/revisions"_s
                                        << FakeResponse::json(list("revisionList", {resource("revision", "r1")}))
                                        << plain << QByteArray() << QByteArray() << QByteArray() << QStringList{u"r1"_s};
    QTest::newRow("revision modify")
        << Kind::RevisionModify << u"f1"_s << u"r1"_s << QByteArray("PUT") << Files + u"/f1/revisions/r1"_s
        << FakeResponse::json(resource("revision", "r1")) << plain << QByteArray("*") << json
        << QByteArray(R"({"pinned":true,"publishAuto":false,"published":false,"publishedOutsideDomain":false})")
        << QStringList{u"r1"_s};
    QTest::newRow("revision delete") << Kind::RevisionDelete << u"f1"_s << u"r1"_s << QByteArray("DELETE")
                                     << Files + u"/f1/revisions/r1"_s << noContent << Items{} << QByteArray("*")
                                     << QByteArray() << QByteArray() << QStringList{};
    // A change has no owning file, so the path holds only the change identifier; "123" comes back
    // as the number 123.
    QTest::newRow("change fetch one") << Kind::ChangeFetchOne << QString() << u"123"_s << QByteArray("GET")
                                      << u"/drive/v2/changes/123"_s << FakeResponse::json(change(123)) << allDrives
                                      << QByteArray() << QByteArray() << QByteArray() << QStringList{u"123"_s};
    // The default change list sends five query items; maxResults and startChangeId are left out
    // while unset.
    QTest::newRow("change list") << Kind::ChangeFetchAll << QString() << QString() << QByteArray("GET")
                                 << u"/drive/v2/changes"_s << FakeResponse::json(list("changeList", {change(7)}))
                                 << Items{{u"includeDeleted"_s, u"true"_s},
                                          {u"includeSubscribed"_s, u"true"_s},
                                          {u"includeItemsFromAllDrives"_s, u"true"_s},
                                          {u"supportsAllDrives"_s, u"true"_s},
                                          {u"prettyPrint"_s, u"false"_s}}
                                 << QByteArray() << QByteArray() << QByteArray() << QStringList{u"7"_s};
    // A list page with no items ends the job successfully with no items.
    QTest::newRow("change list from an id") << Kind::ChangeFetchFrom << QString() << QString() << QByteArray("GET")
                                            << u"/drive/v2/changes"_s << FakeResponse::json(list("changeList", {}))
                                            << Items{{u"includeDeleted"_s, u"false"_s},
                                                     {u"includeSubscribed"_s, u"true"_s},
                                                     {u"maxResults"_s, u"100"_s},
                                                     {u"startChangeId"_s, u"42"_s},
                                                     {u"includeItemsFromAllDrives"_s, u"true"_s},
                                                     {u"supportsAllDrives"_s, u"false"_s},
                                                     {u"prettyPrint"_s, u"false"_s}}
                                            << QByteArray() << QByteArray() << QByteArray() << QStringList{};
    // "app 1" is sent as app%201, and the app is read from the reply with its space intact.
    QTest::newRow("app fetch one") << Kind::AppFetchOne << QString() << u"app 1"_s << QByteArray("GET")
                                   << u"/drive/v2/apps/app%201"_s << FakeResponse::json(resource("app", "app 1"))
                                   << plain << QByteArray() << QByteArray() << QByteArray() << QStringList{u"app 1"_s};
    QTest::newRow("app list") << Kind::AppFetchAll << QString() << QString() << QByteArray("GET") << u"/drive/v2/apps"_s
                              << FakeResponse::json(list("appList", {resource("app", "a1"), resource("app", "a2")}))
                              << plain << QByteArray() << QByteArray() << QByteArray()
                              << QStringList{u"a1"_s, u"a2"_s};
    // The service declares POST for touch; a PUT there is refused.
    QTest::newRow("touch") << Kind::Touch << QString() << u"f1"_s << QByteArray("POST") << Files + u"/f1/touch"_s
                           << FakeResponse::json(resource("file", "f1")) << allDrives << QByteArray("*") << QByteArray()
                           << QByteArray() << QStringList{u"f1"_s};
    // Trash sends no If-Match, unlike touch just above it.
    QTest::newRow("trash") << Kind::Trash << QString() << u"f1"_s << QByteArray("POST") << Files + u"/f1/trash"_s
                           << FakeResponse::json(resource("file", "f1")) << allDrives << QByteArray() << QByteArray()
                           << QByteArray() << QStringList{u"f1"_s};
    // supportsAllDrives=false comes from the option makeJob turns off for untrash.
    QTest::newRow("untrash") << Kind::Untrash << QString() << u"f1"_s << QByteArray("POST") << Files + u"/f1/untrash"_s
                             << FakeResponse::json(resource("file", "f1"))
                             << Items{{u"supportsAllDrives"_s, u"false"_s}, {u"prettyPrint"_s, u"false"_s}}
                             << QByteArray() << QByteArray() << QByteArray() << QStringList{u"f1"_s};
}

// Runs one job per row against one route, then checks every part of the single request it sent.
void DriveItemJobsTest::requestShapes()
{
    QFETCH(Kind, kind);
    QFETCH(QString, owner);
    QFETCH(QString, id);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(FakeResponse, reply);
    QFETCH(Items, query);
    QFETCH(QByteArray, ifMatch);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, items);

    // The reply is routed only to the row's verb and fully encoded path.
    m_loopback->addRoute(method, path, reply);
    // List kinds ignore the id, and kinds without an owner ignore the owner, so one call fits
    // every row.
    const std::unique_ptr<Job> job = makeJob(kind, {id}, owner);
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(idsOf(itemsOf(job.get())), items);

    const auto requests = m_loopback->requests();
    // Exactly one request: none of these replies names a next page, and none of the jobs retries.
    QCOMPARE(requests.size(), 1);
    const FakeRequest &request = requests.at(0);
    QCOMPARE(request.method, method);
    // FullyEncoded keeps the percent escapes, so "a/b c" must arrive as a%2Fb%20c and cannot pass
    // as two segments.
    QCOMPARE(request.url.path(QUrl::FullyEncoded), path);
    QCOMPARE(queryItems(request), query);
    // The account from account() is expected to authorize every request with this bearer token.
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
    // hasHeader separates an absent If-Match from one sent empty, which header() alone cannot do.
    QCOMPARE(request.hasHeader("If-Match"), !ifMatch.isEmpty());
    QCOMPARE(request.header("If-Match"), ifMatch);
    QCOMPARE(request.header("Content-Type"), contentType);
    QCOMPARE(request.body, body);
    // Only requests with a body need a length. For touch, a POST with an empty body, the header
    // must read "0".
    if (method == "POST" || method == "PUT") {
        QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
    }
}

// The child and change lists follow "nextLink" to the page that names none; the next page is the
// service's link as given.
void DriveItemJobsTest::pagedLists_data()
{
    // Each row gives a list job, its path, a first page naming a next link, and the second page
    // that ends the list.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("firstPage");
    QTest::addColumn<QByteArray>("secondPage");
    QTest::addColumn<QStringList>("items");

    const QString children = Files + u"/fo/children"_s;
    // The parentReference "x" on the first page is of the wrong kind and is dropped, so the job
    // keeps c1, c2 and c3 across both pages.
    QTest::newRow("children") << Kind::ChildFetchAll << children
                              << list("childList",
                                      {resource("childReference", "c1"), resource("parentReference", "x"),
                                       resource("childReference", "c2")},
                                      NextLinkBase + children.toUtf8() + "?pageToken=two")
                              << list("childList", {resource("childReference", "c3")})
                              << QStringList{u"c1"_s, u"c2"_s, u"c3"_s};
    const QString changes = u"/drive/v2/changes"_s;
    // Likewise a file resource among the changes is dropped, leaving changes 1, 2 and 3.
    QTest::newRow("changes") << Kind::ChangeFetchAll << changes
                             << list("changeList", {change(1), resource("file", "x"), change(2)},
                                     NextLinkBase + changes.toUtf8() + "?pageToken=two")
                             << list("changeList", {change(3)}) << QStringList{u"1"_s, u"2"_s, u"3"_s};
}

void DriveItemJobsTest::pagedLists()
{
    QFETCH(Kind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, firstPage);
    QFETCH(QByteArray, secondPage);
    QFETCH(QStringList, items);

    m_loopback->addRoute("GET", path, FakeResponse::json(firstPage));
    // The second route includes the page token in its path text, matching the link from the first
    // page.
    m_loopback->addRoute("GET", path + u"?pageToken=two"_s, FakeResponse::json(secondPage));
    // No identifiers are needed; the owner "fo" gives the children path, and the change list
    // ignores it.
    const std::unique_ptr<Job> job = makeJob(kind, {}, u"fo"_s);
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(idsOf(itemsOf(job.get())), items);

    const auto requests = m_loopback->requests();
    // The second page has no nextLink, so paging stops after two requests.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).url.path(), path);
    // The second request carries only the link's pageToken and prettyPrint, so none of the job's
    // own options, such as the five items of the first change request, are sent again.
    QCOMPARE(queryItems(requests.at(1)), (Items{{u"pageToken"_s, u"two"_s}, {u"prettyPrint"_s, u"false"_s}}));
}

// The parent fetch reads one reply, whatever it holds, and emits finished exactly once.
void DriveItemJobsTest::parentFetchFinishesOnce_data()
{
    // The flag picks the single or the list form of the parent fetch. The error is stored as an
    // int so both success and failure rows fit one column.
    QTest::addColumn<bool>("one");
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("items");

    // A next link the parent list is expected to ignore.
    const QByteArray next = NextLinkBase + Files.toUtf8() + "/f1/parents?pageToken=two";
    // Unlike the child and change lists, the parent list reads this page and does not follow the
    // link: one request, one item.
    QTest::newRow("list with a next link") << false
                                           << FakeResponse::json(list("parentList", {resource("parentReference", "p1")}, next))
                                           << int(NoFailure) << QStringList{u"p1"_s};
    // An empty list is a success with no items.
    QTest::newRow("empty list") << false << FakeResponse::json(list("parentList", {})) << int(NoFailure) << QStringList{};
    QTest::newRow("one") << true << FakeResponse::json(resource("parentReference", "p1")) << int(NoFailure)
                         << QStringList{u"p1"_s};
    // A 200 status with an HTML body is still a BadResponse.
    QTest::newRow("list: HTML") << false << FakeResponse::text("<html></html>", 200, "text/html") << int(BadResponse)
                                << QStringList{};
    // A list of another kind is refused whole, not read as an empty parent list.
    QTest::newRow("list: a child list") << false << FakeResponse::json(list("childList", {})) << int(BadResponse)
                                        << QStringList{};
    // The single fetch refuses a list even when it is of the parent kind.
    QTest::newRow("one: a parent list") << true << FakeResponse::json(list("parentList", {})) << int(BadResponse)
                                        << QStringList{};
    // Truncated JSON.
    QTest::newRow("one: not JSON") << true << FakeResponse::json("{") << int(BadResponse) << QStringList{};
}

// Guards against a job that both fails and finishes, or that follows a link, by counting finished
// signals through runToEnd and counting requests.
void DriveItemJobsTest::parentFetchFinishesOnce()
{
    QFETCH(bool, one);
    QFETCH(FakeResponse, reply);
    QFETCH(int, error);
    QFETCH(QStringList, items);

    // Both forms' paths get the same reply, so each row needs only its reply, whichever form it
    // runs.
    m_loopback->addRoute("GET", Files + u"/f1/parents"_s, reply);
    m_loopback->addRoute("GET", Files + u"/f1/parents/p1"_s, reply);
    // The single form uses p1, the identifier routed above.
    const std::unique_ptr<Job> job = makeJob(one ? Kind::ParentFetchOne : Kind::ParentFetchAll, {u"p1"_s});
    QVERIFY(runToEnd(job.get())); // exactly one finished signal
    QCOMPARE(int(job->error()), error);
    // Any failure must come with an explanation.
    QVERIFY(!job->errorString().isEmpty() || error == NoFailure);
    QCOMPARE(idsOf(itemsOf(job.get())), items);
    // One request even when the reply names a next page.
    QCOMPARE(m_loopback->requests().size(), 1);
}

// A reply of another kind, or not JSON, ends the job with BadResponse and never leaves a null
// item; a list job keeps the pages it read before and asks for no further page.
void DriveItemJobsTest::unusableReplies_data()
{
    // An empty firstPage means the reply under test is the first and only one; otherwise it
    // answers the request for the next page.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("firstPage");
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<QStringList>("items");

    // A 200 reply that is HTML, as from a sign-in page.
    const FakeResponse html = FakeResponse::text("<html>sign in</html>", 200, "text/html; charset=utf-8");
    const QString changes = u"/drive/v2/changes"_s;
    // The link a first change page gives to reach the second.
    const QByteArray next = NextLinkBase + changes.toUtf8() + "?pageToken=two";
    const QString children = Files + u"/f1/children"_s;

    // A create answered with a reference of the other kind fails and stores nothing, even though
    // the reply carries an id.
    QTest::newRow("child create: a parent reference") << Kind::ChildCreate << children << QByteArray()
                                                      << FakeResponse::json(resource("parentReference", "i1"))
                                                      << QStringList{};
    QTest::newRow("child fetch one: HTML") << Kind::ChildFetchOne << children + u"/i1"_s << QByteArray() << html
                                           << QStringList{};
    // A list job answered with a single item of the right kind still fails.
    QTest::newRow("child list: a child") << Kind::ChildFetchAll << children << QByteArray()
                                         << FakeResponse::json(resource("childReference", "c1")) << QStringList{};
    QTest::newRow("permission fetch one: a file") << Kind::PermissionFetchOne << Files + u"/f1/permissions/i1"_s
                                                  << QByteArray() << FakeResponse::json(resource("file", "i1"))
                                                  << QStringList{};
    QTest::newRow("permission list: a permission") << Kind::PermissionFetchAll << Files + u"/f1/permissions"_s
                                                   << QByteArray() << FakeResponse::json(resource("permission", "p"))
                                                   << QStringList{};
    // A reply without any kind member is refused even though it has an id.
    QTest::newRow("permission create: no kind") << Kind::PermissionCreate << Files + u"/f1/permissions"_s
                                                << QByteArray() << FakeResponse::json(R"({"id": "i1"})")
                                                << QStringList{};
    QTest::newRow("revision fetch one: a list") << Kind::RevisionFetchOne << Files + u"/f1/revisions/i1"_s
                                                << QByteArray() << FakeResponse::json(list("revisionList", {}))
                                                << QStringList{};
    // Not JSON.
    QTest::newRow("revision list: not JSON") << Kind::RevisionFetchAll << Files + u"/f1/revisions"_s << QByteArray()
                                             << FakeResponse::json("[") << QStringList{};
    // A modify is a PUT; an HTML reply to it fails.
    QTest::newRow("revision modify: HTML") << Kind::RevisionModify << Files + u"/f1/revisions/i1"_s << QByteArray()
                                           << html << QStringList{};
    QTest::newRow("change fetch one: a file") << Kind::ChangeFetchOne << changes + u"/i1"_s << QByteArray()
                                              << FakeResponse::json(resource("file", "i1")) << QStringList{};
    // A page of the wrong kind is no list, its next link no next page.
    QTest::newRow("change list: a change with a next link")
        << Kind::ChangeFetchAll << changes << QByteArray()
        << FakeResponse::json(R"({"kind": "drive#change", "id": "5", "nextLink": ")" + next + R"("})")
        << QStringList{};
    // The first page's changes 1 and 2 are kept; the fileList page adds nothing, even though it
    // holds a change.
    QTest::newRow("change list: second page of another kind")
        << Kind::ChangeFetchAll << changes << list("changeList", {change(1), change(2)}, next)
        << FakeResponse::json(list("fileList", {change(3)})) << QStringList{u"1"_s, u"2"_s};
    // An HTML second page keeps change 1 from the first.
    QTest::newRow("change list: second page HTML") << Kind::ChangeFetchAll << changes
                                                   << list("changeList", {change(1)}, next) << html
                                                   << QStringList{u"1"_s};
    QTest::newRow("app fetch one: an app list") << Kind::AppFetchOne << u"/drive/v2/apps/i1"_s << QByteArray()
                                                << FakeResponse::json(list("appList", {resource("app", "i1")}))
                                                << QStringList{};
    // An object of another kind in place of the app list.
    QTest::newRow("app list: an about") << Kind::AppFetchAll << u"/drive/v2/apps"_s << QByteArray()
                                        << FakeResponse::json(R"({"kind": "drive#about"})") << QStringList{};
    // A trash answered with a change fails like any other wrong kind.
    QTest::newRow("trash: a change") << Kind::Trash << Files + u"/i1/trash"_s << QByteArray()
                                     << FakeResponse::json(change(1)) << QStringList{};
}

// Routes the reply, runs a job over two identifiers, and checks that it failed with only the items
// of pages read before.
void DriveItemJobsTest::unusableReplies()
{
    QFETCH(Kind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, firstPage);
    QFETCH(FakeResponse, reply);
    QFETCH(QStringList, items);

    // Among these rows only child create, permission create and trash send POST and only revision
    // modify sends PUT; every other job reads with GET.
    const QByteArray method = (kind == Kind::ChildCreate || kind == Kind::PermissionCreate || kind == Kind::Trash)
        ? "POST"
        : (kind == Kind::RevisionModify ? "PUT" : "GET");
    // Without a first page, the reply answers the first request directly; with one, it answers the
    // link-named second request.
    if (firstPage.isEmpty()) {
        m_loopback->addRoute(method, path, reply);
    } else {
        m_loopback->addRoute(method, path, FakeResponse::json(firstPage));
        m_loopback->addRoute(method, path + u"?pageToken=two"_s, reply);
    }
    // Two identifiers let a multi-item job go on to i2 if it wrongly accepted the bad reply; the
    // request count below rules that out.
    const std::unique_ptr<Job> job = makeJob(kind, {u"i1"_s, u"i2"_s});
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), BadResponse);
    QVERIFY(!job->errorString().isEmpty());
    QCOMPARE(idsOf(itemsOf(job.get())), items);
    // One request, or two when a good first page came before.
    QCOMPARE(m_loopback->requests().size(), firstPage.isEmpty() ? 1 : 2);
}

// A multi-item job sends its items one after another, stops at the first that fails (an error
// status, or a reply of another kind), and a restart resumes at the item that failed.
void DriveItemJobsTest::multiItemJobsStopAndResume_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("pathPattern"); // %1: the item's identifier
    QTest::addColumn<QByteArray>("kindName"); // of the good replies; empty: 204 without a body
    QTest::addColumn<FakeResponse>("failure");

    // A 404 with the service's JSON error body.
    const FakeResponse notFound = FakeResponse::json(R"({"error": {"code": 404, "message": "Not Found"}})", 404);
    // A 200 reply that is well formed but of the file kind.
    const FakeResponse otherKind = FakeResponse::json(resource("file", "x"));
    // The create paths hold no %1, so the fallback finds the identifier in the request body
    // instead.
    QTest::newRow("child create, 404") << Kind::ChildCreate << QByteArray("POST") << Files + u"/f1/children"_s
                                       << QByteArray("childReference") << notFound;
    QTest::newRow("parent create, another kind") << Kind::ParentCreate << QByteArray("POST") << Files + u"/f1/parents"_s
                                                 << QByteArray("parentReference") << otherKind;
    QTest::newRow("permission create, another kind") << Kind::PermissionCreate << QByteArray("POST")
                                                     << Files + u"/f1/permissions"_s << QByteArray("permission")
                                                     << otherKind;
    QTest::newRow("permission modify, 404") << Kind::PermissionModify << QByteArray("PUT")
                                            << Files + u"/f1/permissions/%1"_s << QByteArray("permission") << notFound;
    QTest::newRow("revision modify, another kind") << Kind::RevisionModify << QByteArray("PUT")
                                                   << Files + u"/f1/revisions/%1"_s << QByteArray("revision")
                                                   << otherKind;
    // Deletes have no kind name, so their good replies are empty 204s and they store no items.
    QTest::newRow("child delete, 404") << Kind::ChildDelete << QByteArray("DELETE") << Files + u"/f1/children/%1"_s
                                       << QByteArray() << notFound;
    QTest::newRow("parent delete, 404") << Kind::ParentDelete << QByteArray("DELETE") << Files + u"/f1/parents/%1"_s
                                        << QByteArray() << notFound;
    QTest::newRow("permission delete, 404") << Kind::PermissionDelete << QByteArray("DELETE")
                                            << Files + u"/f1/permissions/%1"_s << QByteArray() << notFound;
    QTest::newRow("revision delete, 404") << Kind::RevisionDelete << QByteArray("DELETE")
                                          << Files + u"/f1/revisions/%1"_s << QByteArray() << notFound;
    // Touch answered with a change where a file is expected.
    QTest::newRow("touch, another kind") << Kind::Touch << QByteArray("POST") << Files + u"/%1/touch"_s
                                         << QByteArray("file") << FakeResponse::json(change(1));
    QTest::newRow("trash, 404") << Kind::Trash << QByteArray("POST") << Files + u"/%1/trash"_s << QByteArray("file")
                                << notFound;
    // An HTML reply with a 200 status to an untrash.
    QTest::newRow("untrash, HTML") << Kind::Untrash << QByteArray("POST") << Files + u"/%1/untrash"_s
                                   << QByteArray("file") << FakeResponse::text("<html></html>", 200, "text/html");
}

// The fallback below stands in for the service so that every item's request can be answered
// according to the identifier it names.
void DriveItemJobsTest::multiItemJobsStopAndResume()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, method);
    QFETCH(QString, pathPattern);
    QFETCH(QByteArray, kindName);
    QFETCH(FakeResponse, failure);

    // Each request is answered for the item it names (in its path or its body); the second item
    // fails once.
    const QStringList ids{u"i1"_s, u"i2"_s, u"i3"_s};
    // Counts how often each identifier was answered, so i2 fails only on its first request.
    QHash<QString, int> answered;
    // Records each accepted request's identifier in the order it arrived.
    QStringList sent;
    // With %1 in the pattern the identifier sits in the path, otherwise in the body; for child
    // create the body {"id":"i2"} contains "i2".
    const bool idInPath = pathPattern.contains(u"%1"_s);
    m_loopback->setFallback([&](const FakeRequest &request) {
        QString id;
        // The three identifiers are not substrings of one another, so at most one candidate
        // matches.
        for (const QString &candidate : ids) {
            const bool named = idInPath ? request.url.path() == pathPattern.arg(candidate)
                                        : request.url.path() == pathPattern && request.body.contains(candidate.toUtf8());
            if (named) {
                id = candidate;
            }
        }
        // A request naming no known identifier, or using the wrong verb, gets the fake service's
        // not-found reply and is not recorded, so the order check below catches it.
        if (id.isEmpty() || request.method != method) {
            return FakeService::notFound(request);
        }
        sent << id;
        // The post-increment compares the old count: i2's first request sees 0 and fails, and the
        // count becomes 1, so its second request gets a good reply.
        if (id == u"i2"_s && answered[id]++ == 0) {
            return failure;
        }
        // Good replies are empty 204s for deletes and otherwise a resource of the row's kind that
        // names the same identifier.
        return kindName.isEmpty() ? FakeResponse::text({}, 204) : FakeResponse::json(resource(kindName, id.toUtf8()));
    });

    const std::unique_ptr<Job> job = makeJob(kind, ids);
    QVERIFY(runToEnd(job.get()));
    // The failure may be a service error or BadResponse, depending on the row, so only its
    // presence is checked.
    QVERIFY(job->error() != NoFailure);
    // The job stopped at i2; i3 was never sent.
    QCOMPARE(sent, (QStringList{u"i1"_s, u"i2"_s}));
    // Before stopping, the job kept the item from i1's good reply; jobs without items report none.
    QCOMPARE(idsOf(itemsOf(job.get())), kindName.isEmpty() ? QStringList{} : QStringList{u"i1"_s});

    // The restart resumes at the item that failed, not at the first.
    job->restart();
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    // i1 is not sent again: after the restart only i2 and i3 are added.
    QCOMPARE(sent, (QStringList{u"i1"_s, u"i2"_s, u"i2"_s, u"i3"_s}));
    // The stored items are those of the second run only, so i1 from the first run is gone.
    QCOMPARE(idsOf(itemsOf(job.get())), kindName.isEmpty() ? QStringList{} : (QStringList{u"i2"_s, u"i3"_s}));
}

// Nothing to send: the job finishes at its first start, without a request and without an error.
void DriveItemJobsTest::nothingToSend_data()
{
    // One row each for create, delete, modify and file-state jobs that take a list of items.
    QTest::addColumn<Kind>("kind");
    QTest::newRow("child create") << Kind::ChildCreate;
    QTest::newRow("parent delete") << Kind::ParentDelete;
    QTest::newRow("permission create") << Kind::PermissionCreate;
    QTest::newRow("permission delete") << Kind::PermissionDelete;
    QTest::newRow("revision modify") << Kind::RevisionModify;
    QTest::newRow("touch") << Kind::Touch;
}

void DriveItemJobsTest::nothingToSend()
{
    QFETCH(Kind, kind);
    // An empty list of identifiers; the owner is the default "f1".
    const std::unique_ptr<Job> job = makeJob(kind, {});
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QVERIFY(itemsOf(job.get()).isEmpty());
    // No request was sent at all.
    QVERIFY(m_loopback->requests().isEmpty());
}

// "." and ".." cannot be a path segment: the job refuses them before sending, after the items
// it has sent before them.
void DriveItemJobsTest::refusedIdentifiers_data()
{
    // requests is the number of requests expected before the refusal: items ahead of the refused
    // one are still sent.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("requests");

    // Refused owners and refused identifiers in any position are both covered.
    QTest::newRow("child create, owner ..") << Kind::ChildCreate << u".."_s << QStringList{u"c1"_s} << 0;
    QTest::newRow("child fetch one, id .") << Kind::ChildFetchOne << u"f1"_s << QStringList{u"."_s} << 0;
    QTest::newRow("parent fetch all, owner .") << Kind::ParentFetchAll << u"."_s << QStringList{} << 0;
    // p1 is sent and answered with the 204 routed in the test, then ".." stops the job, so p3 is
    // never sent.
    QTest::newRow("permission delete, second id ..") << Kind::PermissionDelete << u"f1"_s
                                                     << QStringList{u"p1"_s, u".."_s, u"p3"_s} << 1;
    QTest::newRow("revision fetch, owner ..") << Kind::RevisionFetchAll << u".."_s << QStringList{} << 0;
    // The owner is irrelevant here; the change job has no owner.
    QTest::newRow("change fetch one, id ..") << Kind::ChangeFetchOne << QString() << QStringList{u".."_s} << 0;
    QTest::newRow("app fetch one, id .") << Kind::AppFetchOne << QString() << QStringList{u"."_s} << 0;
    // Refused first, so nothing is sent and f2 is never reached.
    QTest::newRow("trash, first id ..") << Kind::Trash << QString() << QStringList{u".."_s, u"f2"_s} << 0;
}

void DriveItemJobsTest::refusedIdentifiers()
{
    QFETCH(Kind, kind);
    QFETCH(QString, owner);
    QFETCH(QStringList, ids);
    QFETCH(int, requests);

    // Only the p1 permission delete row reaches this route; other rows send nothing.
    m_loopback->addRoute("DELETE", Files + u"/f1/permissions/p1"_s, FakeResponse::text({}, 204));
    const std::unique_ptr<Job> job = makeJob(kind, ids, owner);
    QVERIFY(runToEnd(job.get()));
    // A refusal is Unclassified, distinct from the BadResponse of an unusable reply.
    QCOMPARE(job->error(), Unclassified);
    QVERIFY(!job->errorString().isEmpty());
    QCOMPARE(m_loopback->requests().size(), requests);
}

// Setters called while the job waits for its reply must leave the sent request and most stored
// options unchanged.
void DriveItemJobsTest::changeSettersWhileRunning()
{
    // The delayed reply keeps the job running while the setters below are called.
    m_loopback->addRoute("GET", u"/drive/v2/changes"_s, FakeResponse::json(list("changeList", {})).delayed(200));
    // No start call: the job sends on its own, as waitForRequests shows. The start id is set
    // before that happens, so it is the one sent.
    ChangeFetchJob job(account());
    job.setStartChangeId(7);
    QVERIFY(m_loopback->waitForRequests(1));
    QVERIFY(job.isRunning());
    {
        // Captures the warnings the refused setters log.
        LogCapture log(LogCapture::DefaultLevels);
        job.setIncludeDeleted(false);
        job.setIncludeSubscribed(false);
        job.setMaxResults(5);
        job.setStartChangeId(5);
        // Each of the four refused setters logs the fixed warning naming its property.
        for (const char *property : {"includeDeleted", "includeSubscribed", "maxResults", "startChangeId"}) {
            QVERIFY2(log.contains(QtWarningMsg,
                                  u"Can't modify %1 property when job is running"_s.arg(QLatin1StringView(property))),
                     property);
        }
        // These two are stored at any time, without a word.
        job.setIncludeItemsFromAllDrives(false);
        // These two setters are accepted while the job runs and log nothing, as the count of four
        // shows.
        job.setSupportsAllDrives(false);
        QCOMPARE(log.messages().size(), 4);
    }
    // The refused setters left their values untouched: includeDeleted and includeSubscribed stay
    // true, maxResults stays at its default 0, and startChangeId stays 7.
    QVERIFY(job.includeDeleted());
    QVERIFY(job.includeSubscribed());
    QCOMPARE(job.maxResults(), 0);
    QCOMPARE(job.startChangeId(), 7);
    // The two silent setters did store false, although the request had already been sent.
    QVERIFY(!job.includeItemsFromAllDrives());
    QVERIFY(!job.supportsAllDrives());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    // With maxResults at 0 and so left out, startChangeId is the third query item, after
    // includeDeleted and includeSubscribed.
    QCOMPARE(queryItems(m_loopback->requests().at(0)).value(2), (std::pair{u"startChangeId"_s, u"7"_s}));
}

// The role and type texts, read from a reply and written into a request body.
void DriveItemJobsTest::permissionTexts_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("written"); // the body's member, empty when it writes none

    // Every role's service text with the enumerator it must map to, and back.
    const QList<std::pair<QByteArray, int>> roles{{"owner", Permission::RoleOwner},
                                                  {"reader", Permission::RoleReader},
                                                  {"writer", Permission::RoleWriter},
                                                  {"commenter", Permission::RoleCommenter},
                                                  {"organizer", Permission::RoleOrganizer},
                                                  {"fileOrganizer", Permission::RoleFileOrganizer}};
    // A known role must also be written back as the same text, for example "role":"owner".
    for (const auto &[text, value] : roles) {
        QTest::addRow("role %s", text.constData()) << u"role"_s << text << value << R"("role":")" + text + '"';
    }
    const QList<std::pair<QByteArray, int>> types{{"user", Permission::TypeUser},
                                                  {"group", Permission::TypeGroup},
                                                  {"domain", Permission::TypeDomain},
                                                  {"anyone", Permission::TypeAnyone}};
    for (const auto &[text, value] : types) {
        QTest::addRow("type %s", text.constData()) << u"type"_s << text << value << R"("type":")" + text + '"';
    }
    // Text matching is case-sensitive: "Owner" maps to RoleUndefined, and an undefined role is not
    // written at all.
    QTest::newRow("role Owner") << u"role"_s << QByteArray("Owner") << int(Permission::RoleUndefined) << QByteArray();
    // An empty text makes the test supply a JSON number instead of a string, which must read as
    // TypeUndefined.
    QTest::newRow("type a number") << u"type"_s << QByteArray() << int(Permission::TypeUndefined) << QByteArray();
}

// Checks each text both ways: parsed from a reply, and written from a value set by hand.
void DriveItemJobsTest::permissionTexts()
{
    QFETCH(QString, member);
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QFETCH(QByteArray, written);

    // Either the quoted text or, for the empty text, a bare JSON number.
    const QByteArray json = text.isEmpty() ? QByteArray("3") : '"' + text + '"';
    // For the role "owner" this parses {"kind": "drive#permission", "role": "owner"}.
    const PermissionPtr read = Permission::fromJSON(R"({"kind": "drive#permission", ")" + member.toUtf8() + R"(": )" + json + "}");
    QVERIFY(read);
    QCOMPARE(member == u"role"_s ? int(read->role()) : int(read->type()), value);
    const QByteArray body = Permission::toJSON(read);
    if (written.isEmpty()) {
        // An undefined value leaves the member out of the body entirely.
        QVERIFY(!body.contains(QByteArray('"' + member.toUtf8() + '"')));
    } else {
        QVERIFY2(body.contains(written), body.constData());
    }

    // And from the value set by hand.
    auto made = PermissionPtr::create();
    // Only the one member is set, so the body holds it and withLink: "reader" gives
    // {"role":"reader","withLink":false}, and an undefined value gives just {"withLink":false}.
    if (member == u"role"_s) {
        made->setRole(Permission::Role(value));
    } else {
        made->setType(Permission::Type(value));
    }
    QCOMPARE(Permission::toJSON(made), written.isEmpty() ? QByteArray(R"({"withLink":false})") : "{" + written + R"(,"withLink":false})");
}

void DriveItemJobsTest::revisionFlags_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QList<bool>>("flags"); // pinned, published, publishAuto, publishedOutsideDomain

    // Absent flags read as false.
    QTest::newRow("none") << QByteArray() << QList<bool>{false, false, false, false};
    QTest::newRow("pinned") << QByteArray(R"(, "pinned": true)") << QList<bool>{true, false, false, false};
    QTest::newRow("published everywhere")
        << QByteArray(R"(, "published": true, "publishAuto": true, "publishedOutsideDomain": true)")
        << QList<bool>{false, true, true, true};
    // Flags given as false read the same as absent ones.
    QTest::newRow("false given") << QByteArray(R"(, "pinned": false, "published": false)")
                                 << QList<bool>{false, false, false, false};
}

void DriveItemJobsTest::revisionFlags()
{
    QFETCH(QByteArray, members);
    QFETCH(QList<bool>, flags);

    // The row's members are appended after the id, so each row's text is still one JSON object.
    const RevisionPtr revision = Revision::fromJSON(R"({"kind": "drive#revision", "id": "r1")" + members + "}");
    QVERIFY(revision);
    QCOMPARE((QList<bool>{revision->pinned(), revision->published(), revision->publishAuto(),
                          revision->publishedOutsideDomain()}),
             flags);
    // Formats a flag the way the compact body writes it.
    const auto text = [](bool flag) { return flag ? QByteArray("true") : QByteArray("false"); };
    // The four flags, always, and nothing else.
    QCOMPARE(Revision::toJSON(revision), R"({"pinned":)" + text(flags[0]) + R"(,"publishAuto":)" + text(flags[2]) + R"(,"published":)" + text(flags[1]) + R"(,"publishedOutsideDomain":)" + text(flags[3]) + "}");
    // Flipping two flags must change the written body to match.
    revision->setPinned(!flags[0]);
    revision->setPublishedOutsideDomain(!flags[3]);
    QVERIFY(Revision::toJSON(revision).contains(QByteArray(R"("pinned":)" + text(!flags[0]))));
    QVERIFY(Revision::toJSON(revision).contains(QByteArray(R"("publishedOutsideDomain":)" + text(!flags[3]))));
}

void DriveItemJobsTest::revisionReading()
{
    // A revision built in code has a fileSize of -1, while one parsed without a fileSize reads 0,
    // as the bare revision below shows.
    QCOMPARE(Revision().fileSize(), -1);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so an exact match shows
    // the string is read as an integer.
    const RevisionPtr full = Revision::fromJSON(R"({"kind": "drive#revision", "etag": "e1", "id": "r1",
        "mimeType": "text/plain", "modifiedDate": "2024-03-01T10:20:30.000Z", "fileSize": "9007199254740993",
        "md5Checksum": "abc", "originalFilename": "notes.txt", "lastModifyingUserName": "Ann",
        "lastModifyingUser": {"kind": "drive#user", "displayName": "Ann"},
        "exportLinks": {"application/pdf": "https://example.com/r1.pdf"}})");
    QVERIFY(full);
    QCOMPARE(full->etag(), u"e1"_s);
    QCOMPARE(full->fileSize(), Q_INT64_C(9007199254740993));
    // The date is read as UTC.
    QCOMPARE(full->modifiedDate(), QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::UTC));
    QCOMPARE(full->lastModifyingUser()->displayName(), u"Ann"_s);
    QCOMPARE(full->exportLinks().value(u"application/pdf"_s), QUrl(u"https://example.com/r1.pdf"_s));

    // fileSize is accepted as a JSON number as well as a string.
    const RevisionPtr number = Revision::fromJSON(R"({"kind": "drive#revision", "fileSize": 1024})");
    // A lastModifyingUser of the wrong kind is dropped, leaving a null user.
    const RevisionPtr bare = Revision::fromJSON(R"({"kind": "drive#revision", "lastModifyingUser": {"kind": "x"}})");
    QCOMPARE(number->fileSize(), 1024);
    QCOMPARE(bare->fileSize(), 0);
    QVERIFY(!bare->lastModifyingUser());
    // A resource of another kind parses to a null revision.
    QVERIFY(!Revision::fromJSON(R"({"kind": "drive#file"})"));
    // The feed keeps only items of the revision kind: one of two.
    QCOMPARE(Revision::fromJSONFeed(list("revisionList", {resource("revision", "a"), resource("file", "b")})).size(), 1);
    // A single revision is not a feed, so the feed reader returns nothing.
    QVERIFY(Revision::fromJSONFeed(resource("revision", "a")).isEmpty());

    const RevisionPtr withUser = Revision::fromJSON(R"({"kind": "drive#revision", "lastModifyingUser": {"kind": "drive#user"}})");
    // Collects the debug lines that the equality operators log when members differ.
    LogCapture log;
    // A dropped wrong-kind user compares equal to having no user.
    QVERIFY(*bare == *Revision::fromJSON(R"({"kind": "drive#revision"})"));
    QVERIFY(!(*bare == *withUser));
    // The comparison names the one differing member in a single debug line.
    QCOMPARE(log.debugs(), QStringList{u"lastModifyingUsers don't match"_s});
}

void DriveItemJobsTest::changeReading()
{
    // A change built in code has the id -1; one parsed without an id reads 0.
    QCOMPARE(Change().id(), -1);
    const ChangePtr full = Change::fromJSON(R"({"kind": "drive#change", "id": "8589934592", "fileId": "f1",
        "deleted": true, "selfLink": "https://example.com/c", "file": {"kind": "drive#file", "id": "f1"}})");
    QVERIFY(full);
    // 8589934592 is 2^33, beyond 32 bits, so the id is stored as 64-bit.
    QCOMPARE(full->id(), Q_INT64_C(8589934592));
    QVERIFY(full->deleted());
    QCOMPARE(full->file()->id(), u"f1"_s);
    // The etag stays empty when the reply gives none.
    QVERIFY(full->etag().isEmpty());

    // A nested file of the wrong kind leaves file() null.
    const ChangePtr bare = Change::fromJSON(R"({"kind": "drive#change", "file": {"kind": "drive#about"}})");
    QCOMPARE(bare->id(), 0);
    QVERIFY(!bare->file());
    // A change list parsed as a single change gives null.
    QVERIFY(!Change::fromJSON(R"({"kind": "drive#changeList"})"));

    // Presets the continuation URL to check that a failed feed read leaves it alone.
    FeedData feed;
    feed.continuationUrl = QUrl(u"https://example.com/kept"_s);
    // A single change is not a feed: nothing is returned, and its nextLink is not taken as the
    // continuation.
    QVERIFY(Change::fromJSONFeed(R"({"kind": "drive#change", "nextLink": "https://example.com/n"})", feed).isEmpty());
    QCOMPARE(feed.continuationUrl, QUrl(u"https://example.com/kept"_s));

    const ChangePtr withFile = Change::fromJSON(R"({"kind": "drive#change", "file": {"kind": "drive#file"}})");
    LogCapture log;
    // One debug line names the file as the differing member.
    QVERIFY(!(*bare == *withFile));
    QCOMPARE(log.debugs(), QStringList{u"files don't match"_s});
}

void DriveItemJobsTest::appReading()
{
    // A default icon has size -1 and an undefined category, unlike parsed icons that omit the
    // size, which read 0.
    QCOMPARE(App::Icon().size(), -1);
    QCOMPARE(App::Icon().category(), App::Icon::UndefinedCategory);
    // Three icons: one complete, one with a capitalized category, and one empty object.
    const AppPtr app = App::fromJSON(R"({"kind": "drive#app", "etag": "e", "id": "a1", "name": "Editor",
        "supportsCreate": true, "installed": true, "productUrl": "https://example.com/editor",
        "primaryMimeTypes": ["text/plain", "text/html"], "secondaryFileExtensions": ["md"],
        "icons": [{"category": "documentShared", "size": 32, "iconUrl": "https://example.com/i.png"},
                  {"category": "Document"}, {}]})");
    QVERIFY(app);
    QCOMPARE(app->etag(), u"e"_s);
    QCOMPARE(app->name(), u"Editor"_s);
    // authorized is absent from the JSON and reads false.
    QVERIFY(app->supportsCreate() && app->installed() && !app->authorized());
    QCOMPARE(app->primaryMimeTypes(), (QStringList{u"text/plain"_s, u"text/html"_s}));
    QCOMPARE(app->secondaryFileExtensions(), QStringList{u"md"_s});
    const App::IconsList icons = app->icons();
    QCOMPARE(icons.size(), 3);
    // "documentShared" maps to its category, while "Document" does not match and stays undefined.
    QCOMPARE(icons[0]->category(), App::Icon::DocumentSharedCategory);
    QCOMPARE(icons[0]->size(), 32);
    QCOMPARE(icons[1]->category(), App::Icon::UndefinedCategory);
    // Icons without a size read 0, not the default -1.
    QCOMPARE(icons[1]->size(), 0);
    QCOMPARE(icons[2]->size(), 0);
    // A bare app parses with an empty name.
    QVERIFY(App::fromJSON(R"({"kind": "drive#app"})")->name().isEmpty());

    // The feed drops the file between the two apps.
    QCOMPARE(App::fromJSONFeed(list("appList", {resource("app", "a"), resource("file", "b"), resource("app", "c")}))
                 .size(),
             2);
    // A single app is not a feed.
    QVERIFY(App::fromJSONFeed(resource("app", "a")).isEmpty());

    // Base app with two MIME types and two icons, each given only a size.
    const QByteArray base = R"({"kind": "drive#app", "primaryMimeTypes": ["a", "b"], "icons": [{"size": 1}, {"size": 2}]})";
    const AppPtr same = App::fromJSON(base);
    // Same MIME types in the other order.
    const AppPtr swapped = App::fromJSON(R"({"kind": "drive#app", "primaryMimeTypes": ["b", "a"]})");
    const AppPtr otherIcon = App::fromJSON(R"({"kind": "drive#app", "primaryMimeTypes": ["a", "b"], "icons": [{"size": 1}, {"size": 3}]})");
    LogCapture log;
    // Two separate parses of the same text are equal, so icons are compared by content rather than
    // by pointer.
    QVERIFY(*App::fromJSON(base) == *same); // icons compare by content
    // The MIME type list compares in order, so swapped entries differ.
    QVERIFY(!(*same == *swapped));
    QCOMPARE(log.debugs(), QStringList{u"primaryMimeTypess don't match"_s});
    // Empties the capture so the next comparison's lines are checked alone.
    log.clear();
    QVERIFY(!(*same == *otherIcon));
    // The differing icon logs its own member first, then the icon list as a whole.
    QCOMPARE(log.debugs(), (QStringList{u"sizes don't match"_s, u"iconss don't match"_s}));
}

// Runs the test class declared in the header with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(DriveItemJobsTest)
