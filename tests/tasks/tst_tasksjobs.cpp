// The task-list and task jobs on the wire, against the loopback fake service.
#include <vantrel/tasks/taskcreatejob.h>
#include <vantrel/tasks/taskdeletejob.h>
#include <vantrel/tasks/taskfetchjob.h>
#include <vantrel/tasks/tasklistcreatejob.h>
#include <vantrel/tasks/tasklistdeletejob.h>
#include <vantrel/tasks/tasklistfetchjob.h>
#include <vantrel/tasks/tasklistmodifyjob.h>
#include <vantrel/tasks/taskmodifyjob.h>
#include <vantrel/tasks/taskmovejob.h>
#include <vantrel/tasks/tasksservice.h>

#include <vantrel/core/account.h>
#include "logcapture.h"
#include "loopbackfixture.h"
#include "jobtesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include <memory>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using Items = QList<std::pair<QString, QString>>;

using VantrelTest::account;
using VantrelTest::queryItems;

// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

// Keeps percent escapes as they were sent, for example %2F for a slash inside an identifier; the
// decoded path would hide them.
QString encodedPath(const FakeRequest &request)
{
    return request.url.path(QUrl::FullyEncoded);
}

// Items as the core sends them on every request but a delete: the job's own, then "prettyPrint".
Items withPrettyPrint(Items items)
{
    // Appended last because QList comparison is order-sensitive, so the job's own items must come
    // first in exactly the expected order.
    items.append({u"prettyPrint"_s, u"false"_s});
    return items;
}

// Tests pass an empty uid for tasks still to be created, and an empty title where only the
// identifier matters.
TaskPtr task(const QString &uid, const QString &title)
{
    auto task = TaskPtr::create();
    task->setUid(uid);
    task->setSummary(title);
    return task;
}

TaskListPtr taskList(const QString &uid, const QString &title)
{
    auto list = TaskListPtr::create();
    list->setUid(uid);
    list->setTitle(title);
    return list;
}

// Id and title are inserted without JSON escaping, so callers pass plain text only. The default
// title "T" is what echoTask replies carry.
QByteArray taskReply(const QByteArray &id, const QByteArray &title = "T")
{
    return "{\"kind\":\"tasks#task\",\"id\":\"" + id + "\",\"title\":\"" + title + "\"}";
}

// The reply to a request for a task or a list: the object named by the last path segment.
FakeResponse echoTask(const FakeRequest &request)
{
    // The id is the last segment of the decoded path, so a modify of t2 gets back a task with id
    // t2 and title "T".
    return FakeResponse::json(taskReply(request.url.path().section(u'/', -1).toUtf8()));
}

// Tasks are matched first, then lists. Anything else shows as "<null>", so a wrong item type
// appears in the comparison.
QStringList titles(const ObjectsList &items)
{
    QStringList result;
    for (const ObjectPtr &item : items) {
        if (const auto task = item.dynamicCast<Task>()) {
            result << task->summary();
        } else if (const auto list = item.dynamicCast<TaskList>()) {
            result << list->title();
        } else {
            result << u"<null>"_s;
        }
    }
    return result;
}

} // namespace

class TasksJobsTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // Bound after m_loopback is constructed, which relies on m_loopback being declared first.
    FakeService &m_service = *m_loopback.service();

private Q_SLOTS:
    void init()
    {
        // Each test starts from beginTest. The request counts below assume the service holds only
        // the current test's requests.
        QVERIFY(m_loopback.isListening());
        m_loopback.beginTest();
    }

    // Two replies queued on one route are served in order. The first names page p2; the second has
    // no token and ends the fetch. The items of both pages are joined in page order, and the
    // second item is accepted without a kind.
    void taskListsArePagedThrough()
    {
        m_service.addRoute("GET", u"/tasks/v1/users/@me/lists"_s,
                           {FakeResponse::json("{\"kind\":\"tasks#taskLists\",\"nextPageToken\":\"p2\","
                                               "\"items\":[{\"kind\":\"tasks#taskList\",\"id\":\"a\",\"title\":\"A\"}]}"),
                            FakeResponse::json("{\"kind\":\"tasks#taskLists\",\"items\":[{\"id\":\"b\",\"title\":\"B\"}]}")});
        TaskListFetchJob job(account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(titles(job.items()), (QStringList{u"A"_s, u"B"_s}));
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).method, QByteArray("GET"));
        // The account's token goes out as a bearer header.
        QCOMPARE(requests.at(0).header("Authorization"), QByteArray("Bearer token-1"));
        // The first page carries no page size; only the later page adds maxResults 20 and the
        // token.
        QCOMPARE(queryItems(requests.at(0)), withPrettyPrint({}));
        QCOMPARE(encodedPath(requests.at(1)), u"/tasks/v1/users/@me/lists"_s);
        QCOMPARE(queryItems(requests.at(1)), withPrettyPrint({{u"maxResults"_s, u"20"_s}, {u"pageToken"_s, u"p2"_s}}));
    }

    // A fresh job asks for deleted and completed tasks. In these rows showDeleted is sent only
    // when deleted tasks are wanted, showHidden only with completed ones, and showCompleted in
    // every row. times is seconds since the epoch: 86400 is 1970-01-02T00:00:00Z, and each later
    // bound adds one second, written in UTC with a Z suffix.
    void taskListQuery_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<quint64>("times");
        QTest::addColumn<Items>("expected");
        const QString yes = u"true"_s;
        QTest::newRow("defaults") << true << true << quint64(0)
                                  << Items{{u"showDeleted"_s, yes}, {u"showCompleted"_s, yes}, {u"showHidden"_s, yes}};
        // The service lists completed tasks unless told not to.
        QTest::newRow("nothing extra") << false << false << quint64(0) << Items{{u"showCompleted"_s, u"false"_s}};
        QTest::newRow("not completed, time bounds")
            << true << false << quint64(86400)
            << Items{{u"showDeleted"_s, yes},
                     {u"showCompleted"_s, u"false"_s},
                     {u"updatedMin"_s, u"1970-01-02T00:00:00Z"_s},
                     {u"completedMin"_s, u"1970-01-02T00:00:01Z"_s},
                     {u"completedMax"_s, u"1970-01-02T00:00:02Z"_s},
                     {u"dueMin"_s, u"1970-01-02T00:00:03Z"_s},
                     {u"dueMax"_s, u"1970-01-02T00:00:04Z"_s}};
    }
    void taskListQuery()
    {
        QFETCH(bool, deleted);
        QFETCH(bool, completed);
        QFETCH(quint64, times);
        QFETCH(Items, expected);
        m_service.addRoute("GET", u"/tasks/v1/lists/L1/tasks"_s, FakeResponse::json("{\"kind\":\"tasks#tasks\"}"));
        TaskFetchJob job(u"L1"_s, account());
        QVERIFY(job.fetchDeleted() && job.fetchCompleted());
        job.setFetchDeleted(deleted);
        job.setFetchCompleted(completed);
        // With times 0 no bound setter is called, so no time items are expected.
        if (times) {
            job.setFetchOnlyUpdated(times);
            job.setCompletedMin(times + 1);
            job.setCompletedMax(times + 2);
            job.setDueMin(times + 3);
            job.setDueMax(times + 4);
        }
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(m_service.requests().size(), 1);
        QCOMPARE(queryItems(m_service.requests().first()), withPrettyPrint(expected));
    }

    // The fallback answers by page token: no token leads to p2, p2 leads to p3, and p3 has no next
    // page, giving three requests. Each item's title is the token of its request, so the titles
    // "", p2 and p3 show the page order.
    void laterPagesKeepListAndFilters()
    {
        // A list identifier that needs encoding: every page goes to that list, with the filters.
        const QString listId = u"list/with ?#odd"_s;
        // The identifier is encoded as one segment: slash as %2F, space as %20, question mark as
        // %3F and hash as %23.
        const QString listPath = u"/tasks/v1/lists/list%2Fwith%20%3F%23odd/tasks"_s;
        m_service.setFallback([](const FakeRequest &request) {
            const QString token = QUrlQuery(request.url).queryItemValue(u"pageToken"_s);
            const QByteArray next = token.isEmpty() ? "\"nextPageToken\":\"p2\"," : token == "p2"_L1 ? "\"nextPageToken\":\"p3\","
                                                                                                     : "";
            return FakeResponse::json("{\"kind\":\"tasks#tasks\"," + next + "\"items\":[" + taskReply("t", token.toUtf8())
                                      + "]}");
        });
        TaskFetchJob job(listId, account());
        job.setFetchDeleted(false);
        job.setFetchOnlyUpdated(86400);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(titles(job.items()), (QStringList{QString(), u"p2"_s, u"p3"_s}));

        // Turning deleted tasks off drops showDeleted. Completed tasks stay on, which brings
        // showHidden, and 86400 gives updatedMin.
        const Items filters = {{u"showCompleted"_s, u"true"_s},
                               {u"showHidden"_s, u"true"_s},
                               {u"updatedMin"_s, u"1970-01-02T00:00:00Z"_s}};
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 3);
        for (const FakeRequest &request : requests) {
            QCOMPARE(encodedPath(request), listPath);
        }
        QCOMPARE(queryItems(requests.at(0)), withPrettyPrint(filters));
        // Each next page is the request answered, with the page size (once) and the new token.
        const Items pageSize = {{u"maxResults"_s, u"20"_s}};
        QCOMPARE(queryItems(requests.at(1)), withPrettyPrint(filters + pageSize + Items{{u"pageToken"_s, u"p2"_s}}));
        QCOMPARE(queryItems(requests.at(2)), withPrettyPrint(filters + pageSize + Items{{u"pageToken"_s, u"p3"_s}}));
    }

    // Asking for one task by id sends none of the filters set before it.
    void oneTaskIgnoresFilters()
    {
        m_service.addRoute("GET", u"/tasks/v1/lists/L1/tasks/T1"_s, FakeResponse::json(taskReply("T1", "One")));
        TaskFetchJob job(u"T1"_s, u"L1"_s, account());
        job.setDueMax(100);
        job.setFetchOnlyUpdated(100);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(titles(job.items()), QStringList{u"One"_s});
        QCOMPARE(queryItems(m_service.requests().first()), withPrettyPrint({}));
    }

    // jobKind picks the constructor in wrongKindIsAnError: 0 single task, 1 task page, 2 list
    // page, 3 task create, 4 task modify, 5 list create, 6 list modify. Each row gives a reply of
    // the wrong kind together with the expected error text.
    void wrongKindIsAnError_data()
    {
        QTest::addColumn<int>("jobKind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        const QString notATask = u"The reply is not a task"_s;
        const QString notAList = u"The reply is not a task list"_s;
        QTest::newRow("one task, list given") << 0 << QByteArray("{\"kind\":\"tasks#taskList\",\"id\":\"T1\"}")
                                              << notATask;
        QTest::newRow("tasks, one task given") << 1 << taskReply("T1") << u"The reply is not a page of tasks"_s;
        QTest::newRow("task lists, tasks given") << 2 << QByteArray("{\"kind\":\"tasks#tasks\",\"items\":[]}")
                                                 << u"The reply is not a page of task lists"_s;
        // A reply with no kind is refused as well.
        QTest::newRow("created task, no kind") << 3 << QByteArray("{\"id\":\"x\"}") << notATask;
        QTest::newRow("changed task, list given") << 4 << QByteArray("{\"kind\":\"tasks#taskList\"}") << notATask;
        QTest::newRow("created list, task given") << 5 << taskReply("x") << notAList;
        // A JSON array is not an object, so it is refused too.
        QTest::newRow("changed list, not an object") << 6 << QByteArray("[1]") << notAList;
    }
    void wrongKindIsAnError()
    {
        QFETCH(int, jobKind);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        // Every request gets the same wrong reply.
        m_service.setFallback([reply](const FakeRequest &) { return FakeResponse::json(reply); });
        const auto acc = account();
        std::unique_ptr<Job> job;
        switch (jobKind) {
        case 0: job = std::make_unique<TaskFetchJob>(u"T1"_s, u"L1"_s, acc); break;
        case 1: job = std::make_unique<TaskFetchJob>(u"L1"_s, acc); break;
        case 2: job = std::make_unique<TaskListFetchJob>(acc); break;
        // The create and modify jobs hold two entries, so the request count shows that the job
        // stops at the first bad reply.
        case 3: job = std::make_unique<TaskCreateJob>(TasksList{task({}, u"a"_s), task({}, u"b"_s)}, u"L1"_s, acc); break;
        case 4: job = std::make_unique<TaskModifyJob>(TasksList{task(u"a"_s, {}), task(u"b"_s, {})}, u"L1"_s, acc); break;
        case 5: job = std::make_unique<TaskListCreateJob>(TaskListsList{taskList({}, u"a"_s), taskList({}, u"b"_s)}, acc); break;
        case 6: job = std::make_unique<TaskListModifyJob>(TaskListsList{taskList(u"a"_s, {}), taskList(u"b"_s, {})}, acc); break;
        }
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), BadResponse);
        QCOMPARE(job->errorString(), message);
        QCOMPARE(m_service.requests().size(), 1); // the second entry is not sent
        // Whichever of these bases the job has, the refused reply adds no item.
        if (auto *fetch = qobject_cast<FetchJob *>(job.get())) {
            QCOMPARE(fetch->items(), ObjectsList());
        } else if (auto *create = qobject_cast<CreateJob *>(job.get())) {
            QCOMPARE(create->items(), ObjectsList());
        } else if (auto *modify = qobject_cast<ModifyJob *>(job.get())) {
            QCOMPARE(modify->items(), ObjectsList());
        }
    }

    // An HTML reply with status 200 is refused on its content type, so the second task is never
    // sent.
    void replyThatIsNotJson()
    {
        m_service.addRoute("POST", u"/tasks/v1/lists/L1/tasks"_s,
                           FakeResponse::text("<html></html>", 200, "text/html"));
        TaskCreateJob job(TasksList{task({}, u"a"_s), task({}, u"b"_s)}, u"L1"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), u"Invalid response content type"_s);
        QCOMPARE(job.items(), ObjectsList());
        QCOMPARE(m_service.requests().size(), 1);
    }

    // Values go out as given, with the space and '&' encoded in the query. parent comes before
    // previous, and an empty value is left out.
    void createWithParentAndPrevious_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<Items>("expected");
        QTest::newRow("both") << u"P 1"_s << u"Q&2"_s << Items{{u"parent"_s, u"P 1"_s}, {u"previous"_s, u"Q&2"_s}};
        QTest::newRow("previous only") << QString() << u"Q"_s << Items{{u"previous"_s, u"Q"_s}};
        QTest::newRow("neither") << QString() << QString() << Items{};
    }
    void createWithParentAndPrevious()
    {
        QFETCH(QString, parent);
        QFETCH(QString, previous);
        QFETCH(Items, expected);
        m_service.addRoute("POST", u"/tasks/v1/lists/L1/tasks"_s,
                           {FakeResponse::json(taskReply("n1", "one")), FakeResponse::json(taskReply("n2", "two"))});
        auto second = task({}, u"Second"_s);
        // The due time is 01:00 at an offset of one hour, which the body must carry in UTC as
        // 00:00.
        second->setDtDue(QDateTime(QDate(2024, 1, 1), QTime(1, 0), QTimeZone(3600)), false);
        TaskCreateJob job(TasksList{task({}, u"First"_s), second}, u"L1"_s, account());
        job.setParentItem(parent);
        job.setPrevious(previous);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(titles(job.items()), (QStringList{u"one"_s, u"two"_s}));
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        // Each task is sent in its own POST with the same query items.
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(queryItems(request), withPrettyPrint(expected));
        }
        // Body keys appear in alphabetical order. A new task has no id, and empty notes and a
        // needsAction status are sent although the test never set them.
        QCOMPARE(requests.at(0).body,
                 QByteArray("{\"kind\":\"tasks#task\",\"notes\":\"\",\"status\":\"needsAction\",\"title\":\"First\"}"));
        QCOMPARE(requests.at(1).body,
                 QByteArray("{\"due\":\"2024-01-01T00:00:00.000Z\",\"kind\":\"tasks#task\",\"notes\":\"\","
                            "\"status\":\"needsAction\",\"title\":\"Second\"}"));
    }

    void modifyOneAtATimeAndResume()
    {
        // Captured by reference so that only the first request for t2 fails with a 500; the retry
        // after restart then succeeds.
        int failures = 1;
        m_service.setFallback([&failures](const FakeRequest &request) {
            if (request.url.path().endsWith("/t2"_L1) && failures-- > 0) {
                FakeResponse response = FakeResponse::json("{\"error\":{\"code\":500,\"message\":\"busy\"}}", 500);
                return response;
            }
            return echoTask(request);
        });
        TaskModifyJob job(TasksList{task(u"t1"_s, {}), task(u"t2"_s, {}), task(u"t3"_s, {})}, u"L1"_s, account());
        // Each request goes out only once the reply to the one before is handled.
        QList<qsizetype> itemsWhenSent;
        // Records how many items the job held as each request arrived; 0 then 1 shows that t2 was
        // sent only after t1's reply was stored. The job is the context object, so the connection
        // ends with it.
        connect(&m_service, &FakeService::requestReceived, &job,
                [&](const FakeRequest &) { itemsWhenSent.append(job.items().size()); });

        QVERIFY(runToEnd(&job));
        // The 500 maps to HttpServerError. t1's result is kept, and t3 is never sent.
        QCOMPARE(job.error(), HttpServerError);
        QCOMPARE(titles(job.items()), QStringList{u"T"_s});
        QCOMPARE(itemsWhenSent, (QList<qsizetype>{0, 1}));

        job.restart(); // resumes with the entry that failed
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // After the restart, items hold only t2 and t3, not t1 from the first run.
        QCOMPARE(job.items().size(), 2);
        QCOMPARE(job.items().at(0).dynamicCast<Task>()->uid(), u"t2"_s);
        QCOMPARE(job.items().at(1).dynamicCast<Task>()->uid(), u"t3"_s);

        QStringList paths;
        for (const FakeRequest &request : m_service.requests()) {
            // Every modify is a PUT with If-Match "*", and the path list shows t2 sent twice.
            QCOMPARE(request.method, QByteArray("PUT"));
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
            paths << encodedPath(request);
        }
        QCOMPARE(paths, (QStringList{u"/tasks/v1/lists/L1/tasks/t1"_s, u"/tasks/v1/lists/L1/tasks/t2"_s, u"/tasks/v1/lists/L1/tasks/t2"_s, u"/tasks/v1/lists/L1/tasks/t3"_s}));
        // The modify body carries the entry's id and its empty title.
        QCOMPARE(m_service.requests().at(0).body,
                 QByteArray("{\"id\":\"t1\",\"kind\":\"tasks#task\",\"notes\":\"\",\"status\":\"needsAction\",\"title\":\"\"}"));
    }

    // A to-do marked completed without a completion time stays completed on the service, which
    // fills in the time; the modify does not turn it back into one that needs action.
    void completedWithoutTimeIsWrittenCompleted()
    {
        // The reply supplies the completion time that the request lacked.
        m_service.addRoute("PUT", u"/tasks/v1/lists/L1/tasks/t1"_s,
                           FakeResponse::json("{\"kind\":\"tasks#task\",\"id\":\"t1\",\"status\":\"completed\","
                                              "\"completed\":\"2024-06-01T10:00:00.000Z\"}"));
        auto done = task(u"t1"_s, u"Done"_s);
        done->setStatus(Almanor::Incidence::StatusCompleted);
        TaskModifyJob job(done, u"L1"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(m_service.requests().size(), 1);
        // The completed status is sent without any completed field.
        QCOMPARE(m_service.requests().first().body,
                 QByteArray("{\"id\":\"t1\",\"kind\":\"tasks#task\",\"notes\":\"\",\"status\":\"completed\",\"title\":\"Done\"}"));
        // The stored item is built from the reply, so it has the time the service filled in, read
        // as UTC.
        const auto stored = job.items().first().dynamicCast<Task>();
        QVERIFY(stored);
        QCOMPARE(stored->status(), Almanor::Incidence::StatusCompleted);
        QCOMPARE(stored->completed(), QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC));
    }

    // A task list without identifier is not put on the collection path: the modify refuses it
    // before anything is sent, while a create goes to the collection as it should.
    void listWithoutIdentifierIsRefused()
    {
        // The fallback would answer anything, so an empty request log shows that the refusal
        // happened before sending.
        m_service.setFallback([](const FakeRequest &) {
            return FakeResponse::json("{\"kind\":\"tasks#taskList\",\"id\":\"new\",\"title\":\"Home\"}");
        });
        TaskListModifyJob job(taskList({}, u"Home"_s), account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), Unclassified);
        QVERIFY(job.items().isEmpty());
        QVERIFY(m_service.requests().isEmpty());

        // The create goes to the collection path with only a kind and a title.
        TaskListCreateJob create(taskList({}, u"New"_s), account());
        QVERIFY(runToEnd(&create));
        QCOMPARE(create.error(), NoFailure);
        QCOMPARE(m_service.requests().last().method, QByteArray("POST"));
        QCOMPARE(encodedPath(m_service.requests().last()), u"/tasks/v1/users/@me/lists"_s);
        QCOMPARE(m_service.requests().last().body, QByteArray("{\"kind\":\"tasks#taskList\",\"title\":\"New\"}"));
    }

    // With no parent the query has no parent item. A move of two tasks sends two requests.
    void moveIsAnEmptyPost_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<Items>("expected");
        QTest::newRow("to the top") << QString() << Items{};
        QTest::newRow("under a parent") << u"P1"_s << Items{{u"parent"_s, u"P1"_s}};
    }
    void moveIsAnEmptyPost()
    {
        QFETCH(QString, parent);
        QFETCH(Items, expected);
        // The reply carries a task, but a move keeps no items.
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json(taskReply("moved")); });
        TaskMoveJob job(QList<QString>{u"a"_s, u"b"_s}, u"L1"_s, parent, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.items(), ObjectsList());
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(encodedPath(requests.at(0)), u"/tasks/v1/lists/L1/tasks/a/move"_s);
        QCOMPARE(encodedPath(requests.at(1)), u"/tasks/v1/lists/L1/tasks/b/move"_s);
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.body, QByteArray());
            // The empty body is declared with an explicit zero length, no content type and no
            // If-Match.
            QCOMPARE(request.header("Content-Length"), QByteArray("0"));
            QVERIFY(!request.hasHeader("Content-Type"));
            QVERIFY(!request.hasHeader("If-Match"));
            QCOMPARE(queryItems(request), withPrettyPrint(expected));
        }
    }

    // A 204 with an empty body counts as success for each delete.
    void deleteOneAtATime()
    {
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json({}, 204); });
        // The slash in "b/c" must be escaped within its segment.
        TaskDeleteJob job(TasksList{task(u"a"_s, {}), task(u"b/c"_s, {})}, u"L1"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        TaskListDeleteJob lists(QList<QString>{u"x"_s, u"y"_s}, account());
        QVERIFY(runToEnd(&lists));
        QCOMPARE(lists.error(), NoFailure);

        QStringList paths;
        for (const FakeRequest &request : m_service.requests()) {
            QCOMPARE(request.method, QByteArray("DELETE"));
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
            // Deletes send no query items at all, not even prettyPrint.
            QCOMPARE(queryItems(request), Items{});
            paths << encodedPath(request);
        }
        QCOMPARE(paths, (QStringList{u"/tasks/v1/lists/L1/tasks/a"_s, u"/tasks/v1/lists/L1/tasks/b%2Fc"_s, u"/tasks/v1/users/@me/lists/x"_s, u"/tasks/v1/users/@me/lists/y"_s}));
    }

    // Jobs with no entries finish by themselves without sending a request. The spies are attached
    // after construction and still see finished, so it is emitted from the event loop that
    // QTRY_VERIFY runs.
    void emptyJobsSendNothing()
    {
        TaskDeleteJob deleteJob(QList<QString>{}, u"L1"_s, account());
        TaskListCreateJob createJob(TaskListsList{}, account());
        TaskMoveJob moveJob(QList<QString>{}, u"L1"_s, u"P"_s, account());
        QSignalSpy deleted(&deleteJob, &Job::finished);
        QSignalSpy created(&createJob, &Job::finished);
        QSignalSpy moved(&moveJob, &Job::finished);
        QTRY_VERIFY(deleted.size() == 1 && created.size() == 1 && moved.size() == 1);
        QCOMPARE(deleteJob.error(), NoFailure);
        QCOMPARE(createJob.items(), ObjectsList());
        QCOMPARE(m_service.requests().size(), 0);
    }

    // Every task-list and task job refuses an identifier that names nothing, in every place of its
    // path, before it sends anything.
    void namelessIdentifiersAreRefused_data()
    {
        // A JobWithIdentifier builds a job from one identifier. Each addNamelessIdentifierRows
        // call adds the rows for one place an identifier goes.
        QTest::addColumn<JobWithIdentifier>("makeJob");
        QTest::addColumn<QString>("identifier");
        addNamelessIdentifierRows("list modify",
                                  [](const QString &id) { return new TaskListModifyJob(taskList(id, u"L"_s), account()); });
        addNamelessIdentifierRows("list delete", [](const QString &id) { return new TaskListDeleteJob(id, account()); });
        addNamelessIdentifierRows("task list fetch", [](const QString &id) { return new TaskFetchJob(id, account()); });
        addNamelessIdentifierRows("task fetch, list",
                                  [](const QString &id) { return new TaskFetchJob(u"T1"_s, id, account()); });
        addNamelessIdentifierRows(
            "task fetch, task", [](const QString &id) { return new TaskFetchJob(id, u"L1"_s, account()); }, true);
        addNamelessIdentifierRows("task create, list",
                                  [](const QString &id) { return new TaskCreateJob(task({}, u"T"_s), id, account()); });
        addNamelessIdentifierRows("task modify, list",
                                  [](const QString &id) { return new TaskModifyJob(task(u"T1"_s, u"T"_s), id, account()); });
        addNamelessIdentifierRows("task modify, task",
                                  [](const QString &id) { return new TaskModifyJob(task(id, u"T"_s), u"L1"_s, account()); });
        addNamelessIdentifierRows("task move, list",
                                  [](const QString &id) { return new TaskMoveJob(u"T1"_s, id, u"P1"_s, account()); });
        addNamelessIdentifierRows("task move, task",
                                  [](const QString &id) { return new TaskMoveJob(id, u"L1"_s, u"P1"_s, account()); });
        addNamelessIdentifierRows("task delete, list",
                                  [](const QString &id) { return new TaskDeleteJob(u"T1"_s, id, account()); });
        addNamelessIdentifierRows("task delete, task",
                                  [](const QString &id) { return new TaskDeleteJob(id, u"L1"_s, account()); });
    }
    void namelessIdentifiersAreRefused()
    {
        QFETCH(JobWithIdentifier, makeJob);
        QFETCH(QString, identifier);
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json(taskReply("T1")); });
        // The factory returns a new job, which this pointer owns.
        const std::unique_ptr<Job> job(makeJob(identifier));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), Unclassified);
        QCOMPARE(job->errorString(), RefusedIdentifierMessage);
        // The refusal happens before anything is sent.
        QVERIFY(m_service.requests().isEmpty());
    }

    // ".." as a task id must not reach the service; only that some error is reported is checked.
    void stepUpIdentifierNeverReachesTheService()
    {
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json({}, 204); });
        TaskDeleteJob job(u".."_s, u"L1"_s, account());
        QVERIFY(runToEnd(&job));
        QVERIFY(job.error() != NoFailure);
        QCOMPARE(m_service.requests().size(), 0);
    }

    void settersRefusedWhileRunning()
    {
        // Delayed replies keep both jobs running while the setters are tried.
        m_service.setFallback([](const FakeRequest &) {
            return FakeResponse::json("{\"kind\":\"tasks#tasks\"}").delayed(200);
        });
        TaskFetchJob fetch(u"L1"_s, account());
        // Setters called before the job runs are stored.
        fetch.setDueMin(5);
        TaskCreateJob create(task({}, u"a"_s), u"L1"_s, account());
        create.setParentItem(u"P"_s);
        // No start call is made; the wait lets the event loop start both jobs.
        QTRY_VERIFY(fetch.isRunning() && create.isRunning());
        {
            // Captures warnings only while this scope is open. The four refusals must be logged in
            // this order, and the create job's messages end in '!'.
            LogCapture log(LogCapture::DefaultLevels);
            fetch.setDueMin(7);
            fetch.setFetchDeleted(false);
            create.setParentItem(u"Q"_s);
            create.setPrevious(u"R"_s);
            QCOMPARE(log.warnings(), (QStringList{u"Can't modify dueMin property when job is running"_s, u"Can't modify fetchDeleted property when job is running"_s, u"Can't modify parentItem property when job is running!"_s, u"Can't modify previous property when job is running!"_s}));
        }
        // Refused calls leave the earlier values in place. previous was never stored, so it stays
        // empty.
        QCOMPARE(fetch.dueMin(), quint64(5));
        QVERIFY(fetch.fetchDeleted());
        QCOMPARE(create.parentItem(), u"P"_s);
        QCOMPARE(create.previous(), QString());
        QVERIFY(runToEnd(&fetch));
        fetch.setDueMin(9); // stored again once the job has ended
        QCOMPARE(fetch.dueMin(), quint64(9));
    }
};

QTEST_GUILESS_MAIN(TasksJobsTest)
#include "tst_tasksjobs.moc"
