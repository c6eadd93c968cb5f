// The shared-drive and team-drive jobs against the loopback fake service.
#include "tst_shareddrivejobs.h"

#include <vantrel/core/account.h>
#include <vantrel/drive/drivesjobs.h>
#include <vantrel/drive/teamdrivejobs.h>
#include "jobtesting.h"
#include "logcapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;
using VantrelTest::queryItem;
using VantrelTest::queryItems;

// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

using Items = QList<std::pair<QString, QString>>;

// Every request is expected to end with this item, and the tests compare whole ordered query
// lists, so appending it last checks that the jobs put their own parameters before it.
const Items PrettyPrint{{u"prettyPrint"_s, u"false"_s}};

// Bases of the two families; a route or an expected path is one of these plus an optional encoded
// identifier segment.
const QString DrivesPath = u"/drive/v2/drives"_s;
const QString TeamPath = u"/drive/v2/teamdrives"_s;

// Builds the reply by plain concatenation, so the id goes in unescaped and the tests only pass ids
// without quotes; driveJson("a", true) gives {"kind": "drive#teamDrive", "id": "a", "name": "Drive
// a"}, the same "Drive <id>" name that drive() and teamdrive() set.
QByteArray driveJson(const QByteArray &id, bool team = false)
{
    return R"({"kind": ")" + QByteArray(team ? "drive#teamDrive" : "drive#drive") + R"(", "id": ")" + id + R"(", "name": "Drive )" + id + R"("})";
}

// Names each drive "Drive <id>" so a request body can be matched against the drive that produced
// it.
DrivesPtr drive(const QString &id)
{
    auto value = DrivesPtr::create();
    value->setId(id);
    value->setName(u"Drive "_s + id);
    return value;
}

TeamdrivePtr teamdrive(const QString &id)
{
    auto value = TeamdrivePtr::create();
    value->setId(id);
    value->setName(u"Drive "_s + id);
    return value;
}

// Flattens job results into comparable strings: team drives get a "team:" prefix so the two
// families cannot be confused, and any other type becomes "<other>" so a wrong item shows up in
// the comparison instead of vanishing.
QStringList ids(const ObjectsList &items)
{
    QStringList list;
    for (const ObjectPtr &item : items) {
        if (const auto shared = item.dynamicCast<Drives>()) {
            list << shared->id();
        } else if (const auto team = item.dynamicCast<Teamdrive>()) {
            list << u"team:"_s + team->id();
        } else {
            list << u"<other>"_s;
        }
    }
    return list;
}

// A create job of either family over drives named by @p names.
std::unique_ptr<CreateJob> createJob(bool team, const QString &requestId, const QStringList &names)
{
    // Both branches hand back the common CreateJob base, so the tests read error() and items() the
    // same way for either family.
    if (team) {
        TeamdrivesList list;
        for (const QString &name : names) {
            list << teamdrive(name);
        }
        return std::make_unique<TeamdriveCreateJob>(requestId, list, account());
    }
    DrivesList list;
    for (const QString &name : names) {
        list << drive(name);
    }
    return std::make_unique<DrivesCreateJob>(requestId, list, account());
}

// Callers only pass jobs made by createJob, so when the team cast fails the second cast is the
// shared-drive job and is used without a null check.
QString requestIdOf(const CreateJob *job)
{
    if (const auto *team = qobject_cast<const TeamdriveCreateJob *>(job)) {
        return team->requestId();
    }
    return qobject_cast<const DrivesCreateJob *>(job)->requestId();
}

// QJsonDocument::fromJson gives a null document for an empty or broken body, and its object() is
// empty, so a bad body makes the field comparisons fail rather than crash.
QJsonObject bodyOf(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Runs before every test function, so a loopback that is not listening fails each test at once
// instead of letting it wait for requests that never arrive.
void SharedDriveJobsTest::init()
{
    QVERIFY(m_loopback.isListening());
    m_loopback.beginTest();
}

void SharedDriveJobsTest::createGivesEachDriveItsOwnRequestId_data()
{
    QTest::addColumn<bool>("team");
    QTest::newRow("shared drives") << false;
    QTest::newRow("team drives") << true;
}

// The service creates once per request identifier: three drives need three, and a retry of one
// (here after a 503) sends the same identifier again.
void SharedDriveJobsTest::createGivesEachDriveItsOwnRequestId()
{
    QFETCH(bool, team);
    const QString path = team ? TeamPath : DrivesPath;
    // The first drive uses the given identifier unchanged; each later one gets "-n" added for its
    // position, so drive 2 is sent with req-2 and drive 3 with req-3.
    m_loopback->addRoute("POST", path + u"?requestId=req"_s, FakeResponse::json(driveJson("a", team)));
    // The two responses are served in turn: the first attempt for drive b gets the 503, and the
    // retry gets the created drive.
    m_loopback->addRoute("POST", path + u"?requestId=req-2"_s, QList<FakeResponse>{FakeResponse::json("{}", 503), FakeResponse::json(driveJson("b", team))});
    m_loopback->addRoute("POST", path + u"?requestId=req-3"_s, FakeResponse::json(driveJson("c", team)));

    const auto job = createJob(team, u"req"_s, {u"a"_s, u"b"_s, u"c"_s});
    // The job reports the identifier it was given, not a suffixed one, before it has run.
    QCOMPARE(requestIdOf(job.get()), u"req"_s);
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    const QString prefix = team ? u"team:"_s : QString();
    QCOMPARE(ids(job->items()), (QStringList{prefix + u"a"_s, prefix + u"b"_s, prefix + u"c"_s}));

    const auto requests = m_loopback->requests();
    // Three drives plus one retry: a with req, b with req-2 (503), b again with req-2, then c with
    // req-3.
    QCOMPARE(requests.size(), 4);
    const QStringList sent{u"req"_s, u"req-2"_s, u"req-2"_s, u"req-3"_s};
    const QStringList names{u"Drive a"_s, u"Drive b"_s, u"Drive b"_s, u"Drive c"_s};
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const FakeRequest &request = requests.at(i);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.url.path(), path);
        // Each create carries exactly requestId then prettyPrint, with nothing else in between.
        QCOMPARE(queryItems(request), (Items{{u"requestId"_s, sent.at(i)}} + PrettyPrint));
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        const QJsonObject body = bodyOf(request);
        QCOMPARE(body.value(u"name"_s).toString(), names.at(i));
        QCOMPARE(body.value(u"kind"_s).toString(), team ? u"drive#teamDrive"_s : u"drive#drive"_s);
        // Only shared-drive bodies carry a "hidden" field; team-drive bodies leave it out.
        QCOMPARE(body.contains(u"hidden"_s), !team);
    }
}

// Runs the same two rows, shared and team, as the request identifier test.
void SharedDriveJobsTest::createGeneratesMissingRequestId_data()
{
    createGivesEachDriveItsOwnRequestId_data();
}

// Without a request identifier the service refuses the create: the job makes one up, by the same
// rule for several drives, and two jobs never make the same.
void SharedDriveJobsTest::createGeneratesMissingRequestId()
{
    QFETCH(bool, team);
    const QString path = team ? TeamPath : DrivesPath;
    // All three creates in this test are answered with drive a; only the identifiers they carry
    // are checked below.
    m_loopback->addRoute("POST", path, FakeResponse::json(driveJson("a", team)));

    const auto job = createJob(team, QString(), {u"a"_s, u"b"_s});
    const QString generated = requestIdOf(job.get());
    // The identifier is made when the job is constructed, before anything runs, and stays the same
    // after the run.
    QVERIFY(!generated.isEmpty());
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(requestIdOf(job.get()), generated);
    const auto other = createJob(team, QString(), {u"c"_s});
    // A second job gets a different identifier from the first.
    QVERIFY(requestIdOf(other.get()) != generated);
    QVERIFY(runToEnd(other.get()));

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(queryItem(requests.at(0), u"requestId"_s), generated);
    // The generated identifier follows the same suffix rule as a given one: the second drive adds
    // "-2".
    QCOMPARE(queryItem(requests.at(1), u"requestId"_s), generated + u"-2"_s);
    QCOMPARE(queryItem(requests.at(2), u"requestId"_s), requestIdOf(other.get()));
}

void SharedDriveJobsTest::createReplyOfAnotherKind_data()
{
    createGivesEachDriveItsOwnRequestId_data();
}

// A reply that holds a drive of the other family is no created drive: the job ends with
// BadResponse, no null item reaches the results and the next drive is not sent.
void SharedDriveJobsTest::createReplyOfAnotherKind()
{
    QFETCH(bool, team);
    const QString path = team ? TeamPath : DrivesPath;
    // The reply is always of the opposite family to the job, which the job must not take as its
    // own drive.
    m_loopback->addRoute("POST", path, FakeResponse::json(driveJson("a", !team)));
    const auto job = createJob(team, u"r"_s, {u"a"_s, u"b"_s});
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), BadResponse);
    QVERIFY(job->items().isEmpty());
    // Only the first drive was sent: the bad reply stops the job before drive b.
    QCOMPARE(m_loopback->requests().size(), 1);
}

void SharedDriveJobsTest::nullDrivesAreRefused()
{
    // Each factory mixes a usable drive with a null one, or gives only a null one; the job must
    // refuse as a whole, so even the usable first drive is never sent.
    const QList<std::function<Job *()>> jobs{
        [] { return new DrivesCreateJob(u"r"_s, DrivesList{drive(u"a"_s), DrivesPtr()}, account()); },
        [] { return new TeamdriveCreateJob(u"r"_s, TeamdrivesList{TeamdrivePtr()}, account()); },
        [] { return new DrivesHideJob(DrivesList{drive(u"a"_s), DrivesPtr()}, true, account()); },
        [] { return new DrivesModifyJob(DrivesPtr(), account()); },
        [] { return new TeamdriveModifyJob(TeamdrivesList{teamdrive(u"a"_s), TeamdrivePtr()}, account()); },
        [] { return new DrivesDeleteJob(DrivesList{drive(u"a"_s), DrivesPtr()}, account()); },
        [] { return new TeamdriveDeleteJob(TeamdrivePtr(), account()); },
    };
    for (const auto &make : jobs) {
        // The lambdas return raw pointers, and the unique_ptr takes ownership so each job is
        // deleted at the end of its iteration.
        const std::unique_ptr<Job> job(make());
        QVERIFY(runToEnd(job.get()));
        // Refusal is reported as Unclassified with a non-empty message rather than as a service
        // error.
        QCOMPARE(job->error(), Unclassified);
        QVERIFY(!job->errorString().isEmpty());
    }
    QVERIFY(m_loopback->requests().isEmpty());
}

// An empty list is no error: each job finishes with NoFailure and sends nothing, even the team
// create that has no request identifier.
void SharedDriveJobsTest::emptyListsSendNothing()
{
    const QList<std::function<Job *()>> jobs{
        [] { return new DrivesCreateJob(u"r"_s, DrivesList{}, account()); },
        [] { return new TeamdriveCreateJob(QString(), TeamdrivesList{}, account()); },
        [] { return new DrivesHideJob(DrivesList{}, false, account()); },
        [] { return new DrivesModifyJob(DrivesList{}, account()); },
        [] { return new TeamdriveModifyJob(TeamdrivesList{}, account()); },
        [] { return new DrivesDeleteJob(QList<QString>{}, account()); },
        [] { return new TeamdriveDeleteJob(TeamdrivesList{}, account()); },
    };
    for (const auto &make : jobs) {
        const std::unique_ptr<Job> job(make());
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
    }
    QVERIFY(m_loopback->requests().isEmpty());
}

void SharedDriveJobsTest::hideAndUnhide_data()
{
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("verb");
    QTest::newRow("hide") << true << u"hide"_s;
    QTest::newRow("unhide") << false << u"unhide"_s;
}

void SharedDriveJobsTest::hideAndUnhide()
{
    QFETCH(bool, hide);
    QFETCH(QString, verb);
    // The fake reply sets "hidden" to the requested value, and each returned drive must show it.
    const QByteArray hidden = hide ? "true" : "false";
    m_loopback->addRoute("POST", DrivesPath + u"/d1/"_s + verb, FakeResponse::json(R"({"kind": "drive#drive", "id": "d1", "hidden": )" + hidden + "}"));
    // The route uses the plain "a b" path, while the request goes out with the space written as
    // %20, as the encoded path check below shows.
    m_loopback->addRoute("POST", DrivesPath + u"/a b/"_s + verb, FakeResponse::json(R"({"kind": "drive#drive", "id": "a b", "hidden": )" + hidden + "}"));

    DrivesHideJob job(DrivesList{drive(u"d1"_s), drive(u"a b"_s)}, hide, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(ids(job.items()), (QStringList{u"d1"_s, u"a b"_s}));
    // ids() above has already shown that every item is a Drives, so a static cast is used here.
    for (const ObjectPtr &item : job.items()) {
        QCOMPARE(item.staticCast<Drives>()->hidden(), hide);
    }

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).url.path(), DrivesPath + u"/d1/"_s + verb);
    QCOMPARE(requests.at(1).url.path(QUrl::FullyEncoded), DrivesPath + u"/a%20b/"_s + verb);
    for (const FakeRequest &request : requests) {
        QCOMPARE(request.method, QByteArray("POST"));
        // The hide and unhide calls send no body but still declare a JSON content type and add no
        // parameter besides prettyPrint.
        QVERIFY(request.body.isEmpty());
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        QCOMPARE(queryItems(request), PrettyPrint);
    }
}

// Only shared drives take useDomainAdminAccess on modify, and it is sent only when set to true;
// the team row never sends it.
void SharedDriveJobsTest::modify_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<bool>("adminAccess");
    QTest::addColumn<Items>("query");

    QTest::newRow("shared, as member") << false << false << PrettyPrint;
    QTest::newRow("shared, as administrator") << false << true << Items{{u"useDomainAdminAccess"_s, u"true"_s}} + PrettyPrint;
    QTest::newRow("team") << true << false << PrettyPrint;
}

void SharedDriveJobsTest::modify()
{
    QFETCH(bool, team);
    QFETCH(bool, adminAccess);
    QFETCH(Items, query);
    // The "#" in "d#1" is sent as %23, so it stays inside the path segment instead of starting a
    // URL fragment.
    const QString path = (team ? TeamPath : DrivesPath) + u"/d%231"_s;
    m_loopback->addRoute("PUT", path, FakeResponse::json(driveJson("d#1", team)));

    std::unique_ptr<ModifyJob> job;
    if (team) {
        // The team drive is built with "hidden": true, yet the body check at the end expects no
        // hidden field for team drives.
        const TeamdrivePtr value = Teamdrive::fromJSON(R"({"kind": "drive#teamDrive", "id": "d#1", "hidden": true, "name": "N"})");
        job = std::make_unique<TeamdriveModifyJob>(value, account());
    } else {
        auto modify = std::make_unique<DrivesModifyJob>(drive(u"d#1"_s), account());
        // Admin access is off by default on a new modify job.
        QCOMPARE(modify->useDomainAdminAccess(), false);
        modify->setUseDomainAdminAccess(adminAccess);
        job = std::move(modify);
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(job->items().size(), 1);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    const FakeRequest &request = requests.at(0);
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.url.path(QUrl::FullyEncoded), (team ? TeamPath : DrivesPath) + u"/d%231"_s);
    QCOMPARE(queryItems(request), query);
    // Modify is sent with If-Match "*", so the call does not depend on a particular version of the
    // drive.
    QCOMPARE(request.header("If-Match"), QByteArray("*"));
    QVERIFY(request.header("Content-Type").startsWith("application/json"));
    const QJsonObject body = bodyOf(request);
    QCOMPARE(body.value(u"id"_s).toString(), u"d#1"_s);
    QCOMPARE(body.contains(u"hidden"_s), !team);
}

// Each family is tried with drives named by identifier strings and with drive objects, giving four
// rows.
void SharedDriveJobsTest::deleteInOrder_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<bool>("fromDrives");
    QTest::newRow("shared, identifiers") << false << false;
    QTest::newRow("shared, drives") << false << true;
    QTest::newRow("team, identifiers") << true << false;
    QTest::newRow("team, drives") << true << true;
}

void SharedDriveJobsTest::deleteInOrder()
{
    QFETCH(bool, team);
    QFETCH(bool, fromDrives);
    const QString path = team ? TeamPath : DrivesPath;
    // Deletions are answered with 204 and no content.
    m_loopback->addRoute("DELETE", path + u"/d2"_s, FakeResponse::text({}, 204));
    m_loopback->addRoute("DELETE", path + u"/x/y"_s, FakeResponse::text({}, 204));

    // The "x/y" identifier contains a slash, which must be sent as %2F to stay one path segment.
    const QList<QString> names{u"d2"_s, u"x/y"_s};
    std::unique_ptr<DeleteJob> job;
    if (team) {
        job = fromDrives ? std::make_unique<TeamdriveDeleteJob>(TeamdrivesList{teamdrive(names[0]), teamdrive(names[1])}, account())
                         : std::make_unique<TeamdriveDeleteJob>(names, account());
    } else {
        job = fromDrives ? std::make_unique<DrivesDeleteJob>(DrivesList{drive(names[0]), drive(names[1])}, account())
                         : std::make_unique<DrivesDeleteJob>(names, account());
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).url.path(QUrl::FullyEncoded), path + u"/d2"_s);
    QCOMPARE(requests.at(1).url.path(QUrl::FullyEncoded), path + u"/x%2Fy"_s);
    for (const FakeRequest &request : requests) {
        QCOMPARE(request.method, QByteArray("DELETE"));
        QCOMPARE(request.header("If-Match"), QByteArray("*"));
    }

    // What was sent is consumed: a restart sends nothing more.
    m_loopback->clearRequests();
    // A restart runs the same job again after its identifiers have already been sent.
    job->restart();
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QVERIFY(m_loopback->requests().isEmpty());
}

// Two identifiers times seven kinds give fourteen rows, named like "team delete ..".
void SharedDriveJobsTest::unusableIdentifiers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    for (const QString &id : {u".."_s, u"."_s}) {
        // Hiding exists only for shared drives, so there is no team variant of it.
        for (const QString &kind : {u"fetch"_s, u"team fetch"_s, u"delete"_s, u"team delete"_s, u"modify"_s, u"team modify"_s, u"hide"_s}) {
            QTest::addRow("%s %s", qPrintable(kind), qPrintable(id)) << kind << id;
        }
    }
}

// "." and ".." cannot be one path segment: the job refuses them instead of addressing another
// resource.
void SharedDriveJobsTest::unusableIdentifiers()
{
    QFETCH(QString, kind);
    QFETCH(QString, id);
    std::unique_ptr<Job> job;
    // The last branch, for any other kind, builds a hide job.
    if (kind == u"fetch"_s) {
        job = std::make_unique<DrivesFetchJob>(id, account());
    } else if (kind == u"team fetch"_s) {
        job = std::make_unique<TeamdriveFetchJob>(id, account());
    } else if (kind == u"delete"_s) {
        job = std::make_unique<DrivesDeleteJob>(QList<QString>{id}, account());
    } else if (kind == u"team delete"_s) {
        job = std::make_unique<TeamdriveDeleteJob>(teamdrive(id), account());
    } else if (kind == u"modify"_s) {
        job = std::make_unique<DrivesModifyJob>(drive(id), account());
    } else if (kind == u"team modify"_s) {
        job = std::make_unique<TeamdriveModifyJob>(teamdrive(id), account());
    } else {
        job = std::make_unique<DrivesHideJob>(drive(id), true, account());
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), Unclassified);
    QVERIFY(!job->errorString().isEmpty());
    QVERIFY(m_loopback->requests().isEmpty());
}

// Runs the shared and team rows used by the request identifier test.
void SharedDriveJobsTest::fetchOneDrive_data()
{
    createGivesEachDriveItsOwnRequestId_data();
}

// One drive takes only the field list: the list parameters do not apply to it.
void SharedDriveJobsTest::fetchOneDrive()
{
    QFETCH(bool, team);
    // The "?" in the identifier is sent as %3F, so it does not start the query string.
    const QString path = (team ? TeamPath : DrivesPath) + u"/a%3Fb"_s;
    m_loopback->addRoute("GET", path, FakeResponse::json(driveJson("a?b", team)));

    std::unique_ptr<FetchJob> job;
    if (team) {
        auto fetch = std::make_unique<TeamdriveFetchJob>(u"a?b"_s, account());
        // Page size and admin access are set here, but the expected query shows neither reaches a
        // single-drive request; only the field list does.
        fetch->setMaxResults(10);
        fetch->setUseDomainAdminAccess(true);
        fetch->setFields({Teamdrive::Fields::Name});
        job = std::move(fetch);
    } else {
        auto fetch = std::make_unique<DrivesFetchJob>(u"a?b"_s, account());
        fetch->setMaxResults(10);
        fetch->setUseDomainAdminAccess(true);
        fetch->setFields({Drives::Fields::Name});
        job = std::move(fetch);
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(ids(job->items()), QStringList{(team ? u"team:"_s : QString()) + u"a?b"_s});
    const QList<QString> fields = team ? static_cast<TeamdriveFetchJob *>(job.get())->fields() : static_cast<DrivesFetchJob *>(job.get())->fields();
    // The job adds "kind" after the fields it was asked for, so the request carries
    // fields=name,kind.
    QCOMPARE(fields, (QList<QString>{u"name"_s, u"kind"_s}));

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).method, QByteArray("GET"));
    QCOMPARE(requests.at(0).url.path(QUrl::FullyEncoded), (team ? TeamPath : DrivesPath) + u"/a%3Fb"_s);
    QCOMPARE(queryItems(requests.at(0)), (Items{{u"fields"_s, u"name,kind"_s}} + PrettyPrint));
}

void SharedDriveJobsTest::listParameters_data()
{
    QTest::addColumn<bool>("team");
    // Construction 3 uses the query constructor with a query that has no terms.
    QTest::addColumn<int>("construction"); // 0: all drives, 1: empty identifier, 2: a query, 3: an empty query
    QTest::addColumn<int>("adminAccess");  // -1: not set, 0: set false, 1: set true
    QTest::addColumn<int>("maxResults");
    QTest::addColumn<Items>("expected");

    // The search text holds a quote, a plus sign and a percent sign; it is compared with the query
    // item as the service reads it back.
    const QString q = u"((name contains 'C++ 100%') and (memberCount > 2))"_s;
    const Items admin{{u"useDomainAdminAccess"_s, u"true"_s}};
    const Items notAdmin{{u"useDomainAdminAccess"_s, u"false"_s}};

    // Shared drives: the item goes once set, with either value.
    QTest::newRow("shared, all") << false << 0 << -1 << 0 << Items{};
    // An empty identifier lists all drives: the request goes to the bare path, as in the "all"
    // row.
    QTest::newRow("shared, empty id") << false << 1 << -1 << 0 << Items{};
    // For shared drives, setting admin access to false still sends it, as "false".
    QTest::newRow("shared, set false") << false << 0 << 0 << 0 << notAdmin;
    QTest::newRow("shared, set true") << false << 0 << 1 << 0 << admin;
    QTest::newRow("shared, query") << false << 2 << -1 << 0 << Items{{u"q"_s, q}};
    // Parameter order is maxResults, then useDomainAdminAccess, then q, and prettyPrint is
    // appended last by the test.
    QTest::newRow("shared, query, admin") << false << 2 << 1 << 7 << Items{{u"maxResults"_s, u"7"_s}} + admin + Items{{u"q"_s, q}};
    // An unset page size is never sent: the service takes 1 to 100.
    QTest::newRow("shared, max -1") << false << 0 << -1 << -1 << Items{};
    // The default page size of 0 and a page size of -1 both send nothing; 100 is sent as is.
    QTest::newRow("shared, max 100") << false << 0 << -1 << 100 << Items{{u"maxResults"_s, u"100"_s}};

    // Team drives: only "true" is sent, and a search is made as administrator by default.
    QTest::newRow("team, all") << true << 0 << -1 << 0 << Items{};
    // For team drives, false is never sent; the query simply has no admin item.
    QTest::newRow("team, set false") << true << 0 << 0 << 0 << Items{};
    QTest::newRow("team, set true") << true << 0 << 1 << 0 << admin;
    // A team search built from a query turns admin access on by default, so "true" is sent without
    // any setter call.
    QTest::newRow("team, query") << true << 2 << -1 << 0 << admin + Items{{u"q"_s, q}};
    // Setting false after building from a query removes the default, leaving only q.
    QTest::newRow("team, query, set false") << true << 2 << 0 << 0 << Items{{u"q"_s, q}};
    // An empty query sends no q item but still carries the admin default of the query constructor.
    QTest::newRow("team, empty query") << true << 3 << -1 << 0 << admin;
    QTest::newRow("team, max -1") << true << 0 << -1 << -1 << Items{};
    QTest::newRow("team, max 5") << true << 1 << -1 << 5 << Items{{u"maxResults"_s, u"5"_s}};
}

void SharedDriveJobsTest::listParameters()
{
    QFETCH(bool, team);
    QFETCH(int, construction);
    QFETCH(int, adminAccess);
    QFETCH(int, maxResults);
    QFETCH(Items, expected);
    const QString path = team ? TeamPath : DrivesPath;
    // Each family's reply holds exactly one drive of its own kind, so every row should produce one
    // item.
    m_loopback->addRoute("GET", path, FakeResponse::json(team ? R"({"kind": "drive#teamDriveList", "items": [{"kind": "drive#teamDrive", "id": "t"}]})" : R"({"kind": "drive#driveList", "items": [{"kind": "drive#drive", "id": "s"}]})"));

    std::unique_ptr<FetchJob> job;
    if (team) {
        TeamdriveSearchQuery query;
        if (construction == 2) {
            query.addQuery(TeamdriveSearchQuery::Name, SearchQuery::Contains, u"C++ 100%"_s);
            query.addQuery(TeamdriveSearchQuery::MemberCount, SearchQuery::Greater, 2);
        }
        auto fetch = construction == 0 ? std::make_unique<TeamdriveFetchJob>(account())
            : construction == 1        ? std::make_unique<TeamdriveFetchJob>(QString(), account())
                                       : std::make_unique<TeamdriveFetchJob>(query, account());
        // The default checked here is what listParameters_data relies on: only the query
        // constructors, construction 2 and 3, start a team fetch with admin access on.
        QCOMPARE(fetch->useDomainAdminAccess(), construction >= 2);
        if (adminAccess >= 0) {
            fetch->setUseDomainAdminAccess(adminAccess == 1);
        }
        // The page size is set on every row, including 0 and -1, so the test covers what is not
        // sent as well as what is.
        fetch->setMaxResults(maxResults);
        job = std::move(fetch);
    } else {
        DrivesSearchQuery query;
        if (construction == 2) {
            query.addQuery(DrivesSearchQuery::Name, SearchQuery::Contains, u"C++ 100%"_s);
            query.addQuery(DrivesSearchQuery::MemberCount, SearchQuery::Greater, 2);
        }
        auto fetch = construction == 0 ? std::make_unique<DrivesFetchJob>(account())
            : construction == 1        ? std::make_unique<DrivesFetchJob>(QString(), account())
                                       : std::make_unique<DrivesFetchJob>(query, account());
        // Shared-drive fetches start with admin access off whatever the construction.
        QCOMPARE(fetch->useDomainAdminAccess(), false);
        if (adminAccess >= 0) {
            fetch->setUseDomainAdminAccess(adminAccess == 1);
        }
        fetch->setMaxResults(maxResults);
        job = std::move(fetch);
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(job->items().size(), 1);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).url.path(), path);
    QCOMPARE(queryItems(requests.at(0)), expected + PrettyPrint);
}

// A count must be a number: a text for one spoils the query, and the jobs send nothing.
void SharedDriveJobsTest::invalidQueryIsRefused()
{
    DrivesSearchQuery drivesQuery;
    // The text given for a count contains parentheses and quotes that would change the meaning of
    // the query.
    drivesQuery.addQuery(DrivesSearchQuery::OrganizerCount, SearchQuery::Equal, u"1) or (name contains ''"_s);
    DrivesFetchJob drives(drivesQuery, account());
    QVERIFY(runToEnd(&drives));
    QCOMPARE(drives.error(), Unclassified);

    TeamdriveSearchQuery teamQuery;
    teamQuery.addQuery(TeamdriveSearchQuery::MemberCount, SearchQuery::Less, u"many"_s);
    TeamdriveFetchJob teamdrives(teamQuery, account());
    QVERIFY(runToEnd(&teamdrives));
    QCOMPARE(teamdrives.error(), Unclassified);
    // Neither job sent anything: both refusals happened before any request.
    QVERIFY(m_loopback->requests().isEmpty());
}

void SharedDriveJobsTest::pagingKeepsParametersInOrder_data()
{
    createGivesEachDriveItsOwnRequestId_data();
}

// The next page is the request answered with "pageToken" added: the job's own parameters first.
void SharedDriveJobsTest::pagingKeepsParametersInOrder()
{
    QFETCH(bool, team);
    const QString path = team ? TeamPath : DrivesPath;
    const QByteArray list = team ? "drive#teamDriveList" : "drive#driveList";
    m_loopback->addRoute("GET", path,
                         FakeResponse::json(R"({"kind": ")" + list + R"(", "nextPageToken": "p+2&x", "items": [)" + driveJson("a", team) + "," + driveJson("b", team) + "]}"));
    // The next-page token "p+2&x" is sent encoded as p%2B2%26x, so the "+" and "&" stay part of
    // the token and do not split the query.
    m_loopback->addRoute("GET", path + u"?pageToken=p%2B2%26x"_s, FakeResponse::json(R"({"kind": ")" + list + R"(", "items": [)" + driveJson("c", team) + "]}"));

    std::unique_ptr<FetchJob> job;
    if (team) {
        TeamdriveSearchQuery query;
        query.addQuery(TeamdriveSearchQuery::Name, SearchQuery::Equal, u"x"_s);
        auto fetch = std::make_unique<TeamdriveFetchJob>(query, account());
        fetch->setMaxResults(5);
        fetch->setFields({Teamdrive::Fields::Id, Teamdrive::Fields::Name});
        job = std::move(fetch);
    } else {
        DrivesSearchQuery query;
        query.addQuery(DrivesSearchQuery::Name, SearchQuery::Equal, u"x"_s);
        auto fetch = std::make_unique<DrivesFetchJob>(query, account());
        fetch->setMaxResults(5);
        // Only the shared job sets admin access; the team job gets it from its query default, so
        // both rows expect useDomainAdminAccess=true in the shared parameter list below.
        fetch->setUseDomainAdminAccess(true);
        fetch->setFields({Drives::Fields::Id, Drives::Fields::Name});
        job = std::move(fetch);
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    const QString prefix = team ? u"team:"_s : QString();
    QCOMPARE(ids(job->items()), (QStringList{prefix + u"a"_s, prefix + u"b"_s, prefix + u"c"_s}));

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    const Items parameters{{u"maxResults"_s, u"5"_s}, {u"useDomainAdminAccess"_s, u"true"_s}, {u"q"_s, u"((name = 'x'))"_s}};
    // The requested fields id and name become items(id,name,kind), after the list-level kind and
    // nextPageToken.
    const Items standard = Items{{u"fields"_s, u"kind,nextPageToken,items(id,name,kind)"_s}} + PrettyPrint;
    QCOMPARE(requests.at(0).url.path(), path);
    QCOMPARE(queryItems(requests.at(0)), parameters + standard);
    QCOMPARE(requests.at(1).url.path(), path);
    // The second page repeats the job's own parameters, then pageToken, then fields and
    // prettyPrint, in that order.
    QCOMPARE(queryItems(requests.at(1)), (parameters + Items{{u"pageToken"_s, u"p+2&x"_s}} + standard));
}

void SharedDriveJobsTest::unusableReplies_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<bool>("list");
    QTest::addColumn<FakeResponse>("reply");

    // Six reply kinds for each family give twelve rows: three for a single-drive fetch and three
    // for a list.
    for (const bool team : {false, true}) {
        const char *prefix = team ? "team" : "shared";
        const QByteArray other = team ? "drive#driveList" : "drive#teamDriveList";
        QTest::addRow("%s, one drive: HTML", prefix) << team << false << FakeResponse::text("<html></html>", 200, "text/html");
        QTest::addRow("%s, one drive: other kind", prefix) << team << false << FakeResponse::json(driveJson("a", !team));
        QTest::addRow("%s, one drive: broken JSON", prefix) << team << false << FakeResponse::json("{\"kind\":");
        QTest::addRow("%s, list: HTML", prefix) << team << true << FakeResponse::text("<html></html>", 200, "text/html");
        QTest::addRow("%s, list: the other family's list", prefix) << team << true << FakeResponse::json(R"({"kind": ")" + other + R"(", "items": []})");
        // A list request answered with a single drive has the wrong kind for a list and must fail.
        QTest::addRow("%s, list: one drive", prefix) << team << true << FakeResponse::json(driveJson("a", team));
    }
}

// A reply the job cannot use ends it with BadResponse, with no item and nothing more sent; a list
// reply of another kind is a failure, not an empty list.
void SharedDriveJobsTest::unusableReplies()
{
    QFETCH(bool, team);
    QFETCH(bool, list);
    QFETCH(FakeResponse, reply);
    // A single-drive fetch asks for "/a"; a list fetch asks for the bare family path.
    const QString path = (team ? TeamPath : DrivesPath) + (list ? QString() : u"/a"_s);
    m_loopback->addRoute("GET", path, reply);

    std::unique_ptr<FetchJob> job;
    if (team) {
        job = list ? std::make_unique<TeamdriveFetchJob>(account()) : std::make_unique<TeamdriveFetchJob>(u"a"_s, account());
    } else {
        job = list ? std::make_unique<DrivesFetchJob>(account()) : std::make_unique<DrivesFetchJob>(u"a"_s, account());
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), BadResponse);
    QVERIFY(job->items().isEmpty());
    QCOMPARE(m_loopback->requests().size(), 1);
}

void SharedDriveJobsTest::settersWhileRunning()
{
    // Each reply is held back 300 ms, so all three jobs are still running when their setters are
    // called below.
    m_loopback->addRoute("GET", DrivesPath, FakeResponse::json(R"({"kind": "drive#driveList", "items": []})").delayed(300));
    m_loopback->addRoute("GET", TeamPath, FakeResponse::json(R"({"kind": "drive#teamDriveList", "items": []})").delayed(300));
    m_loopback->addRoute("PUT", DrivesPath + u"/d"_s, FakeResponse::json(driveJson("d")).delayed(300));

    DrivesFetchJob drives(account());
    TeamdriveFetchJob teamdrives(account());
    DrivesModifyJob modify(drive(u"d"_s), account());
    QSignalSpy finished(&drives, &Job::finished);
    QSignalSpy teamFinished(&teamdrives, &Job::finished);
    QSignalSpy modifyFinished(&modify, &Job::finished);
    // No start call is made: the jobs begin once built, and waiting for three requests confirms
    // that all of them have been sent.
    QVERIFY(m_loopback->waitForRequests(3));

    // Warnings logged from here on are collected, so the exact refusal messages can be compared.
    LogCapture log(LogCapture::DefaultLevels);
    drives.setMaxResults(3);
    drives.setUseDomainAdminAccess(true);
    drives.setFields({u"id"_s});
    teamdrives.setMaxResults(3);
    teamdrives.setUseDomainAdminAccess(true);
    teamdrives.setFields({u"id"_s});
    modify.setUseDomainAdminAccess(true);
    const QStringList warnings{
        u"Can't modify maxResults property when job is running"_s,
        u"Can't modify useDomainAdminAccess property when job is running"_s,
        u"Called setFields() on running job. Ignoring."_s,
    };
    // Expected in call order: three warnings for the shared fetch, three for the team fetch, then
    // only the admin-access warning for modify.
    QCOMPARE(log.warnings(), warnings + warnings + QStringList{warnings.at(1)});

    // Waits up to 15 seconds for all three finished signals, well beyond the 300 ms delay.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size() + teamFinished.size() + modifyFinished.size(), 3, 15000);
    QCOMPARE(drives.error(), NoFailure);
    // The refused setters left every value at its default: page size 0, admin access off and no
    // fields.
    QCOMPARE(drives.maxResults(), 0);
    QCOMPARE(drives.useDomainAdminAccess(), false);
    QVERIFY(drives.fields().isEmpty());
    QCOMPARE(teamdrives.maxResults(), 0);
    QCOMPARE(teamdrives.useDomainAdminAccess(), false);
    QCOMPARE(modify.useDomainAdminAccess(), false);
}

// Builds main() with a QCoreApplication and no GUI, which is enough for the network and event loop
// the jobs use.
QTEST_GUILESS_MAIN(SharedDriveJobsTest)
