// Task and task-list records, the service's URLs and its JSON both ways.
#include <vantrel/tasks/tasksservice.h>

#include "jobtesting.h"
#include "logcapture.h"

#include "scopedtimezone.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>


using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {


// Builds a UTC timestamp, with milliseconds defaulting to 0, so expected times do not depend on
// the zone of the machine running the tests.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

using VantrelTest::queryItems;

// A task with every member the service carries.
TaskPtr fullTask()
{
    auto task = TaskPtr::create();
    task->setUid(u"task-1"_s);
    task->setSummary(u"Buy milk"_s);
    task->setDescription(u"Two litres"_s);
    task->setStatus(Almanor::Incidence::StatusCompleted);
    task->setCompleted(utc(2024, 3, 5, 7, 8, 9, 10));
    task->setDtDue(utc(2024, 3, 6, 0, 0, 0), false);
    task->setRelatedTo(u"parent-1"_s, Almanor::Incidence::RelTypeParent);
    task->setAllDay(true);
    return task;
}

} // namespace

class TasksRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row changes one member of a copy, chosen by "change", and says whether the copy still
    // equals the original and which single debug line the comparison logs. The self link and the
    // update time take no part in equality. The "entity tag" row changes the UID as well, yet
    // expects only the ETag line, so the comparison reports the ETag and stops there.
    void taskListEquality_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QString>("line");
        QTest::newRow("self link") << 0 << true << QString();
        QTest::newRow("updated") << 1 << true << QString();
        QTest::newRow("entity tag") << 2 << false << u"ETags don't match"_s;
        QTest::newRow("identifier") << 3 << false << u"UIDs don't match"_s;
        QTest::newRow("title") << 4 << false << u"Titles don't match"_s;
    }
    void taskListEquality()
    {
        QFETCH(int, change);
        QFETCH(bool, equal);
        QFETCH(QString, line);
        TaskList a;
        a.setUid(u"l1"_s);
        a.setTitle(u"Home"_s);
        a.setEtag(u"e1"_s);
        // The copy starts equal to a, so any difference comes only from the switch below.
        TaskList b(a);
        switch (change) {
        case 0: b.setSelfLink(u"https://example.com/l1"_s); break;
        case 1: b.setUpdated(u"2024-01-01T00:00:00Z"_s); break;
        case 2:
            b.setEtag(u"e2"_s);
            b.setUid(u"other"_s);
            break;
        case 3: b.setUid(u"l2"_s); break;
        case 4: b.setTitle(u"Work"_s); break;
        }
        // The capture starts here so that it holds only the lines logged by operator==.
        LogCapture log;
        QCOMPARE(a == b, equal);
        // An empty expected line means the comparison must log nothing at all.
        QCOMPARE(log.debugs(), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(a.title(), u"Home"_s); // the copy changed alone
    }

    // A copy carries the service's own fields, the ETag and the deleted flag. Building from the
    // to-do base drops them. Each kind of mismatch logs its own debug line.
    void taskConstructionAndEquality()
    {
        Task original;
        original.setEtag(u"e1"_s);
        original.setSummary(u"S"_s);
        original.setDeleted(true);

        const Task copy(original);
        QCOMPARE(copy.etag(), u"e1"_s);
        QVERIFY(copy.deleted());
        QVERIFY(copy == original);

        // Built from the to-do alone: the service's own fields start afresh.
        const Task fromTodo(static_cast<const Almanor::Todo &>(original));
        QCOMPARE(fromTodo.etag(), QString());
        QVERIFY(!fromTodo.deleted());
        QCOMPARE(fromTodo.summary(), u"S"_s);

        Task undeleted(original);
        undeleted.setDeleted(false);
        {
            LogCapture log;
            // Only the deleted flag differs, so exactly one line is expected.
            QVERIFY(!(undeleted == original));
            QCOMPARE(log.debugs(), QStringList{u"Deleted does not match"_s});
        }
        Task retitled(original);
        retitled.setSummary(u"other"_s);
        {
            LogCapture log;
            QVERIFY(!(retitled == original));
            // The summary lives in the to-do part, so this mismatch is reported as a to-do
            // difference and not as a service field.
            QCOMPARE(log.debugs(), QStringList{u"Todos don't match"_s});
        }
        {
            LogCapture log;
            QVERIFY(!(fromTodo == original));
            // fromTodo differs from original in both the ETag and the deleted flag. The expected
            // log has the ETag line followed by a general line, and no line about the deleted
            // flag.
            QCOMPARE(log.debugs(), (QStringList{u"ETags don't match"_s, u"Objects don't match"_s}));
        }
        QVERIFY(original.deleted()); // copies share nothing that changes
    }

    // Each row pairs a built URL with its exact percent-encoded form. An empty expected value
    // means the builder must return an invalid URL, which urls checks as well.
    void urls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray base = "https://www.googleapis.com";
        QTest::newRow("task lists") << TasksService::fetchTaskListsUrl() << base + "/tasks/v1/users/@me/lists";
        QTest::newRow("create list") << TasksService::createTaskListUrl() << base + "/tasks/v1/users/@me/lists";
        QTest::newRow("update list") << TasksService::updateTaskListUrl(u"L1"_s) << base + "/tasks/v1/users/@me/lists/L1";
        QTest::newRow("remove list") << TasksService::removeTaskListUrl(u"L1"_s) << base + "/tasks/v1/users/@me/lists/L1";
        QTest::newRow("all tasks") << TasksService::fetchAllTasksUrl(u"L1"_s) << base + "/tasks/v1/lists/L1/tasks";
        QTest::newRow("create task") << TasksService::createTaskUrl(u"L1"_s) << base + "/tasks/v1/lists/L1/tasks";
        QTest::newRow("one task") << TasksService::fetchTaskUrl(u"L1"_s, u"T1"_s) << base + "/tasks/v1/lists/L1/tasks/T1";
        QTest::newRow("update task") << TasksService::updateTaskUrl(u"L1"_s, u"T1"_s)
                                     << base + "/tasks/v1/lists/L1/tasks/T1";
        QTest::newRow("remove task") << TasksService::removeTaskUrl(u"L1"_s, u"T1"_s)
                                     << base + "/tasks/v1/lists/L1/tasks/T1";
        // An empty parent adds no query at all, not an empty "parent=" item.
        QTest::newRow("move, no parent") << TasksService::moveTaskUrl(u"L1"_s, u"T1"_s, QString())
                                         << base + "/tasks/v1/lists/L1/tasks/T1/move";
        QTest::newRow("move under parent") << TasksService::moveTaskUrl(u"L1"_s, u"T1"_s, u"P1"_s)
                                           << base + "/tasks/v1/lists/L1/tasks/T1/move?parent=P1";
        // Identifiers are one segment each, whatever they hold; query values are one value each.
        QTest::newRow("slash and query in ids")
            << TasksService::fetchTaskUrl(u"a/../b"_s, u"t?x=1#f"_s)
            << base + "/tasks/v1/lists/a%2F..%2Fb/tasks/t%3Fx%3D1%23f";
        // The percent sign is itself encoded: "a%2Fb" becomes "a%252Fb", so an identifier that
        // already looks encoded is never decoded into a slash.
        QTest::newRow("percent in id") << TasksService::updateTaskListUrl(u"a%2Fb"_s)
                                       << base + "/tasks/v1/users/@me/lists/a%252Fb";
        // The characters &, = and + are all encoded, so the parent value cannot add a showDeleted
        // item or turn into a space on the server.
        QTest::newRow("odd parent") << TasksService::moveTaskUrl(u"L1"_s, u"T1"_s, u"p&showDeleted=true+x"_s)
                                    << base + "/tasks/v1/lists/L1/tasks/T1/move?parent=p%26showDeleted%3Dtrue%2Bx";
        // An identifier that names nothing gives no URL (an empty one would name the collection).
        QTest::newRow("list with empty id") << TasksService::updateTaskListUrl(QString()) << QByteArray();
        // An empty, "." or ".." identifier would collapse the path onto another resource, so each
        // of these rows expects no URL.
        QTest::newRow("empty task") << TasksService::removeTaskUrl(u"L1"_s, u""_s) << QByteArray();
        QTest::newRow("dot dot list") << TasksService::removeTaskListUrl(u".."_s) << QByteArray();
        QTest::newRow("dot task") << TasksService::removeTaskUrl(u"L1"_s, u"."_s) << QByteArray();
        QTest::newRow("dot dot list of task") << TasksService::fetchTaskUrl(u".."_s, u"T1"_s) << QByteArray();
    }
    // The encoded bytes are compared exactly, and validity must agree: a non-empty expectation
    // needs a valid URL, and an empty one an invalid URL.
    void urls()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, expected);
        QCOMPARE(url.toEncoded(), expected);
        QCOMPARE(url.isValid(), !expected.isEmpty());
    }

    // The expected bytes are compact JSON with keys in alphabetical order, so every character is
    // checked. A null pointer gives an empty byte array. Even an empty task writes kind, empty
    // notes and title, and the status needsAction.
    void taskToJson_data()
    {
        QTest::addColumn<TaskPtr>("task");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("null") << TaskPtr() << QByteArray();
        QTest::newRow("empty") << TaskPtr::create() << QByteArray("{\"kind\":\"tasks#task\",\"notes\":\"\",\"status\":\"needsAction\",\"title\":\"\"}");
        // The all-day flag and the relation type are not written. The completion time keeps its
        // milliseconds (.010), and the due time is written at midnight UTC with .000.
        QTest::newRow("full") << fullTask()
                              << QByteArray("{\"completed\":\"2024-03-05T07:08:09.010Z\",\"due\":\"2024-03-06T00:00:00.000Z\","
                                            "\"id\":\"task-1\",\"kind\":\"tasks#task\",\"notes\":\"Two litres\","
                                            "\"parent\":\"parent-1\",\"status\":\"completed\",\"title\":\"Buy milk\"}");

        // The completion time, the due time and the parent are cleared, but the status stays
        // completed.
        auto noTime = fullTask();
        noTime->setCompleted(QDateTime());
        noTime->setDtDue(QDateTime(), false);
        noTime->setRelatedTo(QString(), Almanor::Incidence::RelTypeParent);
        // Still completed: the service fills in the time.
        QTest::newRow("completed without time")
            << noTime
            << QByteArray("{\"id\":\"task-1\",\"kind\":\"tasks#task\",\"notes\":\"Two litres\",\"status\":\"completed\",\"title\":\"Buy milk\"}");

        // InProcess is written as needsAction. Due 01:00 at +01:00 is 00:00 UTC on 1 January, and
        // its own date is also 1 January, so "2024-01-01T00:00:00.000Z" is expected. The ETag and
        // the last-modified time are not written, but deleted is.
        auto notCompleted = fullTask();
        notCompleted->setStatus(Almanor::Incidence::StatusInProcess);
        notCompleted->setDtDue(QDateTime(QDate(2024, 1, 1), QTime(1, 0), QTimeZone(3600)), false);
        notCompleted->setRelatedTo(QString(), Almanor::Incidence::RelTypeParent);
        notCompleted->setEtag(u"e"_s);
        notCompleted->setDeleted(true);
        notCompleted->setLastModified(utc(2024, 1, 1, 0, 0, 0));
        QTest::newRow("other status, due an hour ahead of UTC, deleted")
            << notCompleted
            << QByteArray("{\"deleted\":true,\"due\":\"2024-01-01T00:00:00.000Z\",\"id\":\"task-1\",\"kind\":\"tasks#task\",\"notes\":\"Two litres\","
                          "\"status\":\"needsAction\",\"title\":\"Buy milk\"}");
    }
    // Compares the exact bytes, so member order and formatting are part of the contract.
    void taskToJson()
    {
        QFETCH(TaskPtr, task);
        QFETCH(QByteArray, json);
        QCOMPARE(TasksService::taskToJSON(task), json);
    }

    // The service keeps only the date of a due time: whatever the local zone, the date written is
    // the due time's own calendar date, and a due date read comes back unchanged.
    void dueDateKeepsItsDay_data()
    {
        // The offset is given in whole hours and is checked against the scoped zone below.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("offset"); // of local time on 1 June 2024, in hours
        for (const auto &[zone, offset] :
             {std::pair{"Asia/Tokyo", 9}, {"America/Los_Angeles", -7}, {"UTC", 0}, {"Europe/Berlin", 2}}) {
            QTest::newRow(zone) << QByteArray(zone) << offset;
        }
    }
    void dueDateKeepsItsDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, offset);
        // The local zone is set only for this scope. The next check confirms it took effect: for
        // example, Tokyo's 9 hours is 32400 seconds.
        const VantrelTest::ScopedTimeZone inZone(zone);
        const QDateTime localMidnight(QDate(2024, 6, 1), QTime(0, 0));
        QCOMPARE(localMidnight.offsetFromUtc(), offset * 3600);

        // Writes a task with only the given due time and returns the text of its "due" member.
        const auto dueText = [](const QDateTime &due) {
            auto task = TaskPtr::create();
            task->setDtDue(due, false);
            return QJsonDocument::fromJson(TasksService::taskToJSON(task)).object().value("due"_L1).toString();
        };
        // In Tokyo, local midnight on 1 June is 2024-05-31T15:00Z. The written date is still 1
        // June, the due time's own date, and not its UTC date.
        QCOMPARE(dueText(localMidnight), u"2024-06-01T00:00:00.000Z"_s);
        // In Los Angeles, 23:59:59 local time is 06:59:59Z on 2 June, yet the written date stays 1
        // June.
        QCOMPARE(dueText(QDateTime(QDate(2024, 6, 1), QTime(23, 59, 59))), u"2024-06-01T00:00:00.000Z"_s);
        // 23:00 at -10:00 is 09:00Z on 2 June, but it is still written as 1 June.
        QCOMPARE(dueText(QDateTime(QDate(2024, 6, 1), QTime(23, 0), QTimeZone(-10 * 3600))), u"2024-06-01T00:00:00.000Z"_s);

        // A date that has been read and written again is unchanged in every zone in the rows.
        const TaskPtr read = TasksService::JSONToTask("{\"kind\":\"tasks#task\",\"due\":\"2024-06-01T00:00:00.000Z\"}");
        QVERIFY(read);
        QCOMPARE(dueText(read->dtDue(false)), u"2024-06-01T00:00:00.000Z"_s);
        // A time without an offset is UTC's wall clock, on a day Berlin's clocks skip an hour too.
        const TaskPtr floating = TasksService::JSONToTask("{\"kind\":\"tasks#task\",\"due\":\"2024-03-31T02:30:00\"}");
        QVERIFY(floating);
        QCOMPARE(floating->dtDue(false), QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC));
        QCOMPARE(dueText(floating->dtDue(false)), u"2024-03-31T00:00:00.000Z"_s);
    }

    // Each row gives the status, the completion time and the parent expected after reading. A
    // completion time is kept only with the status "completed". Status matching is case-sensitive:
    // "Completed" is unknown and gives StatusNone. A missing status also gives StatusNone.
    void taskFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("status");
        QTest::addColumn<QDateTime>("completed");
        QTest::addColumn<QString>("parent");

        QTest::newRow("completed") << QByteArray("{\"kind\":\"tasks#task\",\"status\":\"completed\",\"completed\":\"2024-03-05T07:08:09.010Z\",\"parent\":\"p\"}")
                                   << int(Almanor::Incidence::StatusCompleted) << utc(2024, 3, 5, 7, 8, 9, 10) << u"p"_s;
        QTest::newRow("completed without time") << QByteArray("{\"kind\":\"tasks#task\",\"status\":\"completed\"}")
                                                << int(Almanor::Incidence::StatusCompleted) << QDateTime() << QString();
        QTest::newRow("needs action keeps no completion")
            << QByteArray("{\"kind\":\"tasks#task\",\"status\":\"needsAction\",\"completed\":\"2024-03-05T07:08:09Z\"}")
            << int(Almanor::Incidence::StatusNeedsAction) << QDateTime() << QString();
        QTest::newRow("unknown status") << QByteArray("{\"kind\":\"tasks#task\",\"status\":\"Completed\",\"completed\":\"2024-03-05T07:08:09Z\"}")
                                        << int(Almanor::Incidence::StatusNone) << QDateTime() << QString();
        QTest::newRow("no status") << QByteArray("{\"kind\":\"tasks#task\"}") << int(Almanor::Incidence::StatusNone) << QDateTime()
                                   << QString();
    }
    void taskFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, status);
        QFETCH(QDateTime, completed);
        QFETCH(QString, parent);
        // Every task read this way comes back all-day and not deleted, whatever the row.
        const TaskPtr task = TasksService::JSONToTask(json);
        QVERIFY(task);
        QCOMPARE(int(task->status()), status);
        QCOMPARE(task->completed(), completed);
        QCOMPARE(task->relatedTo(Almanor::Incidence::RelTypeParent), parent);
        QVERIFY(task->allDay());
        QVERIFY(!task->deleted());
    }

    // Reads every member and checks where each lands: "title" becomes the summary, "notes" the
    // description, and "updated" the last-modified time, milliseconds included.
    void taskMembersRead()
    {
        const TaskPtr task = TasksService::JSONToTask(
            "{\"kind\":\"tasks#task\",\"id\":\"t1\",\"etag\":\"e1\",\"title\":\"T\",\"notes\":\"N\",\"updated\":\"2024-03-05T07:08:09.010Z\","
            "\"due\":\"2024-03-06T00:00:00.000Z\",\"deleted\":true,\"selfLink\":\"self/t1\"}");
        QVERIFY(task);
        QCOMPARE(task->uid(), u"t1"_s);
        QCOMPARE(task->etag(), u"e1"_s);
        QCOMPARE(task->summary(), u"T"_s);
        QCOMPARE(task->description(), u"N"_s);
        QCOMPARE(task->lastModified(), utc(2024, 3, 5, 7, 8, 9, 10));
        QCOMPARE(task->dtDue(false), utc(2024, 3, 6, 0, 0, 0));
        QVERIFY(task->deleted());
    }

    // Each input must be refused as a task. Those that are not a task page must also give no feed
    // items.
    void wrongKindsGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("task list") << QByteArray("{\"kind\":\"tasks#taskList\",\"id\":\"l\"}");
        QTest::newRow("page") << QByteArray("{\"kind\":\"tasks#tasks\",\"items\":[]}");
        QTest::newRow("no kind") << QByteArray("{\"id\":\"t\"}");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("array") << QByteArray("[{\"kind\":\"tasks#task\"}]");
    }
    void wrongKindsGiveNothing()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!TasksService::JSONToTask(json));
        // This rewrite turns only the "task list" row into a task kind, so that row must be
        // refused as a list. The other rows stay wrong for a list as they are.
        QByteArray asList = json;
        asList.replace("tasks#taskList", "tasks#task");
        QVERIFY(!TasksService::JSONToTaskList(asList));
        FeedData feed;
        // A tasks#tasks body is a real page, so its feed result is not checked here. Every other
        // input must give no items and leave no continuation URL.
        if (!json.contains("tasks#tasks")) {
            QVERIFY(TasksService::parseJSONFeed(json, feed).isEmpty());
            QVERIFY(!feed.continuationUrl.isValid());
        }
    }

    // The self link, the update time and the ETag are never written, whatever they hold. An empty
    // UID omits "id", but an empty title is still written. A null pointer gives empty bytes.
    void taskListJson()
    {
        auto list = TaskListPtr::create();
        list->setTitle(QString());
        list->setSelfLink(u"never"_s);
        list->setUpdated(u"never"_s);
        list->setEtag(u"never"_s);
        QCOMPARE(TasksService::taskListToJSON(list), QByteArray("{\"kind\":\"tasks#taskList\",\"title\":\"\"}"));
        list->setUid(u"L1"_s);
        list->setTitle(u"Home"_s);
        QCOMPARE(TasksService::taskListToJSON(list), QByteArray("{\"id\":\"L1\",\"kind\":\"tasks#taskList\",\"title\":\"Home\"}"));
        QCOMPARE(TasksService::taskListToJSON(TaskListPtr()), QByteArray());

        // Reading keeps all five members, and the update time stays as the text it was received
        // as.
        const TaskListPtr read = TasksService::JSONToTaskList(
            "{\"kind\":\"tasks#taskList\",\"id\":\"L1\",\"etag\":\"e\",\"title\":\"Home\",\"selfLink\":\"self/L1\",\"updated\":\"2024-03-05T07:08:09.010Z\"}");
        QVERIFY(read);
        QCOMPARE(read->uid(), u"L1"_s);
        QCOMPARE(read->etag(), u"e"_s);
        QCOMPARE(read->title(), u"Home"_s);
        QCOMPARE(read->selfLink(), u"self/L1"_s);
        QCOMPARE(read->updated(), u"2024-03-05T07:08:09.010Z"_s);
    }

    // A full update sends the whole task: a deleted one stays deleted, others say nothing of it.
    void deletedIsWrittenBack_data()
    {
        // An undefined expectation means the written body has no "deleted" key at all;
        // QJsonObject::value returns Undefined for a missing key.
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QJsonValue>("written");
        QTest::newRow("deleted") << QByteArray(",\"deleted\":true") << QJsonValue(true);
        QTest::newRow("not deleted") << QByteArray(",\"deleted\":false") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("absent") << QByteArray() << QJsonValue(QJsonValue::Undefined);
        // Only a JSON true counts; the string "true" leaves the task not deleted.
        QTest::newRow("not a flag") << QByteArray(",\"deleted\":\"true\"") << QJsonValue(QJsonValue::Undefined);
    }
    void deletedIsWrittenBack()
    {
        QFETCH(QByteArray, member);
        QFETCH(QJsonValue, written);
        // The optional member is spliced in just before the closing brace.
        const TaskPtr task = TasksService::JSONToTask("{\"kind\":\"tasks#task\",\"id\":\"t1\",\"title\":\"T\"" + member + '}');
        QVERIFY(task);
        const QJsonObject body = QJsonDocument::fromJson(TasksService::taskToJSON(task)).object();
        QCOMPARE(body.value(u"deleted"_s), written);
        QCOMPARE(body.value(u"title"_s), QJsonValue(u"T"_s));
        // Reading the written body again must give back the same deleted flag, including false
        // when the key was omitted.
        const TaskPtr again = TasksService::JSONToTask(TasksService::taskToJSON(task));
        QVERIFY(again);
        QCOMPARE(again->deleted(), task->deleted());
    }

    // Writing, reading and writing again must give an equal task and identical bytes. This holds
    // because every member of fullTask is written, and reading sets the all-day flag that fullTask
    // also sets.
    void todoRoundTrip()
    {
        const TaskPtr task = fullTask();
        QJsonObject object = QJsonDocument::fromJson(TasksService::taskToJSON(task)).object();
        const TaskPtr read = TasksService::JSONToTask(QJsonDocument(object).toJson());
        QVERIFY(read);
        QVERIFY(*read == *task);
        QCOMPARE(TasksService::taskToJSON(read), TasksService::taskToJSON(task));
    }

    void pageOfTaskLists()
    {
        FeedData feed;
        // No source URL is set, so the continuation is built from the task-lists collection URL.
        const ObjectsList items = TasksService::parseJSONFeed(
            "{\"kind\":\"tasks#taskLists\",\"nextPageToken\":\"tok+1\",\"items\":[{\"id\":\"a\",\"title\":\"A\"},{\"id\":\"b\"},7]}", feed);
        // Items without a kind still count as lists on a taskLists page, and the number 7 becomes
        // a list with no members.
        QCOMPARE(items.size(), 3); // an element that is no object is still a list, an empty one
        QCOMPARE(items.at(0).dynamicCast<TaskList>()->title(), u"A"_s);
        QCOMPARE(items.at(1).dynamicCast<TaskList>()->uid(), u"b"_s);
        QCOMPARE(items.at(2).dynamicCast<TaskList>()->uid(), QString());
        QCOMPARE(feed.continuationUrl.toString(QUrl::RemoveQuery), u"https://www.googleapis.com/tasks/v1/users/@me/lists"_s);
        // Later pages name the page size.
        QCOMPARE(feed.continuationUrl.query(QUrl::FullyEncoded), u"maxResults=20&pageToken=tok%2B1"_s);
    }

    // The next page is the request the page answers with the new token: its list, host and
    // filters stay, an old token goes.
    void pageOfTasksKeepsListAndFilters()
    {
        FeedData feed;
        // The list identifier holds an encoded slash, and the query holds two filters, an old
        // token and a page size.
        feed.sourceUrl = QUrl(u"https://127.0.0.1:4431/tasks/v1/lists/L%2F1/tasks?showDeleted=true"
                              u"&updatedMin=2024-01-01T00:00:00Z&pageToken=old&maxResults=20"_s);
        const ObjectsList items = TasksService::parseJSONFeed(
            "{\"kind\":\"tasks#tasks\",\"nextPageToken\":\"n+1\",\"items\":[{\"kind\":\"tasks#task\",\"id\":\"t1\",\"title\":\"T\"}]}", feed);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().dynamicCast<Task>()->summary(), u"T"_s);
        // The path must keep %2F encoded; decoding it would turn the list identifier into two
        // segments.
        QCOMPARE(feed.continuationUrl.toString(QUrl::RemoveQuery | QUrl::FullyEncoded),
                 u"https://127.0.0.1:4431/tasks/v1/lists/L%2F1/tasks"_s);
        // The filters keep their order, maxResults stays 20, the old token is removed, and the new
        // token is added last.
        QCOMPARE(queryItems(feed.continuationUrl),
                 (QList<std::pair<QString, QString>>{{u"showDeleted"_s, u"true"_s},
                                                     {u"updatedMin"_s, u"2024-01-01T00:00:00Z"_s},
                                                     {u"maxResults"_s, u"20"_s},
                                                     {u"pageToken"_s, u"n+1"_s}}));
        QVERIFY(feed.continuationUrl.query(QUrl::FullyEncoded).endsWith(u"pageToken=n%2B1"_s));
    }

    // A page without nextPageToken leaves no continuation URL. This holds for a second page parsed
    // into the same feed, and for a taskLists page whose single {} item still counts as one list.
    void lastPageEndsPaging()
    {
        FeedData feed;
        feed.sourceUrl = TasksService::fetchAllTasksUrl(u"L1"_s);
        QCOMPARE(TasksService::parseJSONFeed("{\"kind\":\"tasks#tasks\"}", feed).size(), 0);
        QVERIFY(!feed.continuationUrl.isValid());
        QCOMPARE(TasksService::parseJSONFeed("{\"kind\":\"tasks#taskLists\",\"items\":[{}]}", feed).size(), 1);
        QVERIFY(!feed.continuationUrl.isValid());
    }
};

// Runs the test object with a non-GUI application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TasksRecordsTest)
#include "tst_tasksrecords.moc"
