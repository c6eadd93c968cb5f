// The contact group jobs against the loopback fake service.
#include "jsonhelpers.h"
#include "peoplejobtest.h"

#include "logcapture.h"
#include <vantrel/people/contactgroup.h>
#include <vantrel/people/contactgroupcreatejob.h>
#include <vantrel/people/contactgroupdeletejob.h>
#include <vantrel/people/contactgroupfetchjob.h>
#include <vantrel/people/contactgroupmodifyjob.h>

#include <QJsonArray>

#include <memory>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace VantrelTest;
using namespace PeopleTest;
using namespace Qt::Literals::StringLiterals;


namespace {

// The groupFields value each fetch request must carry, on the listing's first page, its follow-up
// page and a single group alike. The create body's readGroupFields is a different list without
// memberCount, so the two strings are not interchangeable.
const QString groupFields = u"clientData,groupType,memberCount,metadata,name"_s;

// Builds a fresh shared group for a job to send. Create passes an empty resource name because the
// service assigns one in its reply. Modify, fetch and delete need a name under contactGroups/. The
// default empty clientData leaves the group with no entries.
QSharedPointer<ContactGroup> group(const QString &resourceName, const QString &name,
                                   const QList<GroupClientData> &clientData = {})
{
    auto g = QSharedPointer<ContactGroup>::create();
    g->setResourceName(resourceName);
    g->setName(name);
    g->setClientData(clientData);
    return g;
}

// A minimal 200 JSON reply holding only a resourceName. The jobs' results are checked by resource
// name alone, so nothing more is needed.
FakeResponse groupReply(const QString &resourceName)
{
    return FakeResponse::json(QJsonDocument(QJsonObject{{"resourceName"_L1, resourceName}}).toJson());
}

} // namespace

// Each slot registers routes on service() before running a job, then reads requests() in the order
// the fake service received them to check method, path, query items, headers and body.
class ContactGroupJobsTest : public PeopleTest::JobTest
{
    Q_OBJECT

private Q_SLOTS:
    void listing()
    {
        // The first page carries nextPageToken "n", so the job must follow with a second GET on
        // pageToken=n. The second page has no token, so the listing stops there, and items come
        // out in page order: a then b.
        service()->addRoute("GET", u"/v1/contactGroups"_s, FakeResponse::json(R"({
            "contactGroups": [{"resourceName": "contactGroups/a", "name": "A"}], "totalItems": 2, "nextPageToken": "n"})"));
        service()->addRoute("GET", u"/v1/contactGroups?pageToken=n"_s, FakeResponse::json(R"({
            "contactGroups": [{"resourceName": "contactGroups/b", "name": "B"}], "totalItems": 2})"));
        ContactGroupFetchJob job(account());
        QSignalSpy progress(&job, &Job::progress);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<ContactGroup>(job.items()), (QStringList{u"contactGroups/a"_s, u"contactGroups/b"_s}));
        // Only one progress emission is expected across both pages. Its second and third arguments
        // are 0 and the totalItems value 2.
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.first().at(1).toInt(), 0);
        QCOMPARE(progress.first().at(2).toInt(), 2);

        const auto sent = requests();
        QCOMPARE(sent.size(), 2);
        // The follow-up request repeats groupFields next to pageToken, so the page token does not
        // replace the field list.
        QCOMPARE(serviceItems(sent.at(0)), (QueryItems{{u"groupFields"_s, groupFields}}));
        QCOMPARE(serviceItems(sent.at(1)), (QueryItems{{u"groupFields"_s, groupFields}, {u"pageToken"_s, u"n"_s}}));
        for (const auto &request : sent) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.header("Host"), QByteArray("people.googleapis.com"));
        }
    }

    void oneGroup()
    {
        // A single fetch maps the resource name straight onto the path, with /v1/ in front.
        service()->addRoute("GET", u"/v1/contactGroups/family"_s, groupReply(u"contactGroups/family"_s));
        ContactGroupFetchJob job(u"contactGroups/family"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(resourceNames<ContactGroup>(job.items()), QStringList{u"contactGroups/family"_s});
        // requests().value(0) yields an empty request if nothing was sent, so the comparison fails
        // instead of reading out of range.
        QCOMPARE(serviceItems(requests().value(0)), (QueryItems{{u"groupFields"_s, groupFields}}));
    }

    // Every row answers 200 with a body the job cannot use: HTML where JSON is expected, or a JSON
    // array where an object is expected. The rows cover listing, single fetch, create and modify.
    void unusableReplies_data()
    {
        QTest::addColumn<JobFactory>("makeJob");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // Factories return a raw Job pointer. The unique_ptr in unusableReplies takes ownership,
        // so each row deletes its job.
        const auto listing = [](const AccountPtr &a) -> Job * { return new ContactGroupFetchJob(a); };
        const auto single = [](const AccountPtr &a) -> Job * {
            return new ContactGroupFetchJob(u"contactGroups/g"_s, a);
        };
        const auto create = [](const AccountPtr &a) -> Job * { return new ContactGroupCreateJob(group({}, u"G"_s), a); };
        const auto modify = [](const AccountPtr &a) -> Job * {
            // Modify needs a resource name to build its PUT path, so this group gets
            // contactGroups/g to match the route below.
            return new ContactGroupModifyJob(group(u"contactGroups/g"_s, u"G"_s), a);
        };
        QTest::newRow("listing, html") << JobFactory(listing) << QByteArray("GET") << u"/v1/contactGroups"_s
                                       << QByteArray("text/html") << QByteArray("<html></html>");
        QTest::newRow("one group, array") << JobFactory(single) << QByteArray("GET") << u"/v1/contactGroups/g"_s
                                          << QByteArray("application/json") << QByteArray("[]");
        QTest::newRow("create, array") << JobFactory(create) << QByteArray("POST") << u"/v1/contactGroups"_s
                                       << QByteArray("application/json") << QByteArray("[]");
        QTest::newRow("modify, html") << JobFactory(modify) << QByteArray("PUT") << u"/v1/contactGroups/g"_s
                                      << QByteArray("text/html") << QByteArray("<html></html>");
    }

    void unusableReplies()
    {
        QFETCH(JobFactory, makeJob);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        // The status is 200, so only the content type and body make the reply unusable.
        service()->addRoute(method, path, FakeResponse::text(body, 200, contentType));
        LogCapture log;
        std::unique_ptr<Job> job(makeJob(account()));
        QVERIFY(runToEnd(job.get()));
        // Exactly one request means a reply the job cannot read is not retried.
        QCOMPARE(requests().size(), 1);
        QCOMPARE(job->error(), BadResponse);
    }

    // Six names, each tried with fetch, modify and delete, give 18 rows. Some names step out of
    // the contactGroups collection through "..", a nested segment, an empty id or "."; people/c1
    // names another collection outright.
    void foreignResourceNames_data()
    {
        QTest::addColumn<JobFactory>("makeJob");
        const QStringList names{u"contactGroups/../people/me"_s, u"contactGroups/a/b"_s, u"contactGroups/"_s,
                                u"contactGroups/."_s, u"contactGroups/.."_s, u"people/c1"_s};
        for (const QString &name : names) {
            QTest::addRow("fetch %s", qPrintable(name))
                << JobFactory([name](const AccountPtr &a) -> Job * { return new ContactGroupFetchJob(name, a); });
            QTest::addRow("modify %s", qPrintable(name)) << JobFactory([name](const AccountPtr &a) -> Job * {
                return new ContactGroupModifyJob(group(name, u"G"_s), a);
            });
            QTest::addRow("delete %s", qPrintable(name))
                << JobFactory([name](const AccountPtr &a) -> Job * { return new ContactGroupDeleteJob(name, a); });
        }
    }

    void foreignResourceNames()
    {
        QFETCH(JobFactory, makeJob);
        LogCapture log;
        std::unique_ptr<Job> job(makeJob(account()));
        QVERIFY(runToEnd(job.get()));
        // Every refused name ends the job with Unclassified and the shared refusal message, before
        // any network traffic.
        QCOMPARE(job->error(), Unclassified);
        QCOMPARE(job->errorString(), VantrelTest::RefusedIdentifierMessage);
        // The wait gives a request that was queued late time to reach the fake service, so the
        // zero count below cannot pass just because the check ran too early.
        QTest::qWait(20);
        QCOMPARE(requests().size(), 0);
    }

    // A null group is refused, never dereferenced.
    void nullGroupsAreRefused()
    {
        // Create and modify are checked with the same null pointer. Neither may send a request,
        // which the count at the end covers for both jobs together.
        ContactGroupCreateJob create(QSharedPointer<ContactGroup>(), account());
        QVERIFY(runToEnd(&create));
        QCOMPARE(create.error(), Unclassified);
        ContactGroupModifyJob modify(QSharedPointer<ContactGroup>(), account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), Unclassified);
        QCOMPARE(requests().size(), 0);
    }

    void create()
    {
        // The route serves its two replies in turn. Two groups give two POSTs, one per group, and
        // the job's items follow the reply order: contactGroups/1, then contactGroups/2.
        service()->addRoute("POST", u"/v1/contactGroups"_s,
                            QList<FakeResponse>{groupReply(u"contactGroups/1"_s), groupReply(u"contactGroups/2"_s)});
        ContactGroupCreateJob job(QList<QSharedPointer<ContactGroup>>{group({}, u"Family"_s), group({}, u"Work"_s)},
                                  account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<ContactGroup>(job.items()), (QStringList{u"contactGroups/1"_s, u"contactGroups/2"_s}));
        const auto sent = requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).method, QByteArray("POST"));
        // Create sends no query items; the fields it wants back travel in the body as
        // readGroupFields.
        QVERIFY(serviceItems(sent.at(0)).isEmpty());
        QCOMPARE(sent.at(0).header("Host"), QByteArray("people.googleapis.com"));
        QVERIFY(sent.at(0).header("Content-Type").startsWith("application/json"));
        // The group with an empty resource name is written with its name only, with no
        // resourceName or etag keys.
        QCOMPARE(text(bodyObject(sent.at(0))),
                 QByteArray(R"({"contactGroup":{"name":"Family"},"readGroupFields":"clientData,groupType,metadata,name"})"));
        // Only the name is checked in the second body; the first body already pins the full shape.
        QCOMPARE(bodyObject(sent.at(1)).value("contactGroup"_L1).toObject().value("name"_L1).toString(), u"Work"_s);
    }

    // The service updates only the fields an update names ("name" when it names none).
    void modify_data()
    {
        QTest::addColumn<QByteArray>("read"); // the group as read; empty: made here
        QTest::addColumn<QList<GroupClientData>>("clientData");
        QTest::addColumn<QByteArray>("expectedBody");
        GroupClientData entry;
        entry.setKey(u"app"_s);
        entry.setValue(u"1"_s);
        // With no client data before or after, only "name" is named in updateGroupFields, and the
        // body has no clientData key.
        QTest::newRow("name only") << QByteArray() << QList<GroupClientData>{}
                                   << QByteArray(R"({"contactGroup":{"etag":"e1","name":"Family","resourceName":)"
                                                 R"("contactGroups/g1"},"updateGroupFields":"name"})");
        // Client data present on the group appears both in the body and among the update fields,
        // sorted before name.
        QTest::newRow("with client data")
            << QByteArray() << QList<GroupClientData>{entry}
            << QByteArray(R"({"contactGroup":{"clientData":[{"key":"app","value":"1"}],"etag":"e1","name":"Family",)"
                          R"("resourceName":"contactGroups/g1"},"updateGroupFields":"clientData,name"})");
        // Named though the group now has none: the service clears what it had.
        QTest::newRow("client data cleared")
            << QByteArray(R"({"resourceName": "contactGroups/g1", "name": "Family",
                              "clientData": [{"key": "app", "value": "1"}]})")
            << QList<GroupClientData>{}
            << QByteArray(R"({"contactGroup":{"etag":"e1","name":"Family","resourceName":)"
                          R"("contactGroups/g1"},"updateGroupFields":"clientData,name"})");
    }

    void modify()
    {
        QFETCH(QByteArray, read);
        QFETCH(QList<GroupClientData>, clientData);
        QFETCH(QByteArray, expectedBody);
        service()->addRoute("PUT", u"/v1/contactGroups/g1"_s, groupReply(u"contactGroups/g1"_s));
        // An empty read builds the group locally. Otherwise the group is parsed, so it remembers
        // the client data it was read with; the cleared row depends on that.
        const auto family = read.isEmpty() ? group(u"contactGroups/g1"_s, u"Family"_s)
                                           : ContactGroup::fromJSON(obj(read.constData()));
        // Client data and the etag are set after reading, so every row sends etag e1 in the body
        // whatever the read text held.
        family->setClientData(clientData);
        family->setEtag(u"e1"_s);
        ContactGroupModifyJob job(family, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<ContactGroup>(job.items()), QStringList{u"contactGroups/g1"_s});
        const FakeRequest sent = requests().value(0);
        QCOMPARE(sent.method, QByteArray("PUT"));
        QVERIFY(serviceItems(sent).isEmpty());
        // The If-Match header is "*" even though the body carries etag e1.
        QCOMPARE(sent.header("If-Match"), QByteArray("*"));
        QCOMPARE(sent.header("Host"), QByteArray("people.googleapis.com"));
        QCOMPARE(text(bodyObject(sent)), expectedBody);
    }

    void deleteKeepsMembers()
    {
        // Group a first fails with a 500 and then succeeds, while b always succeeds. This lets the
        // test check both the failure stop and the restart.
        service()->addRoute("DELETE", u"/v1/contactGroups/a"_s,
                            QList<FakeResponse>{FakeResponse::json(R"({"error": {"message": "busy"}})", 500),
                                                FakeResponse::json("{}")});
        service()->addRoute("DELETE", u"/v1/contactGroups/b"_s, FakeResponse::json("{}"));
        ContactGroupDeleteJob job(QList<QString>{u"contactGroups/a"_s, u"contactGroups/b"_s}, account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        // The job stops at a's server error and reports HttpServerError instead of going on to b.
        QCOMPARE(job.error(), HttpServerError);
        // The wait gives a request for b time to arrive, so the single request counted afterwards
        // proves b was not attempted.
        QTest::qWait(50);
        QCOMPARE(requests().size(), 1);
        // restart() begins the whole list again, so a is sent a second time and now gets its empty
        // reply, then b follows: three requests in all.
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const auto sent = requests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(1).url.path(), u"/v1/contactGroups/a"_s);
        QCOMPARE(sent.at(2).url.path(), u"/v1/contactGroups/b"_s);
        for (const auto &request : sent) {
            QCOMPARE(request.method, QByteArray("DELETE"));
            // Every delete, the failed one included, sends deleteContacts=false and If-Match "*".
            QCOMPARE(serviceItems(request), (QueryItems{{u"deleteContacts"_s, u"false"_s}}));
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
            QCOMPARE(request.header("Host"), QByteArray("people.googleapis.com"));
        }
    }

    void emptyCreateSendsNothing()
    {
        // An empty list succeeds with NoFailure without contacting the service.
        ContactGroupCreateJob job(QList<QSharedPointer<ContactGroup>>{}, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(requests().size(), 0);
    }
};

// Runs the slots under a Qt test main without a GUI application.
QTEST_GUILESS_MAIN(ContactGroupJobsTest)
#include "tst_contactgroupjobs.moc"
