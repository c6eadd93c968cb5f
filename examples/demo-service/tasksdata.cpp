/*
 * Serves the demo account's Tasks data: a fixed table of two lists and their tasks, turned into
 * JSON for one lists route and one tasks route per list. demoLists holds the table, taskObject,
 * taskListsPage and tasksPage format it, and addTasksRoutes registers the routes. Each route
 * answers only when the given check accepts the request, and with a 401 JSON error otherwise.
 */
#include "tasksdata.h"

#include "fakeservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

// One row of the task table. Its string fields are never null, and an empty string leaves that
// field out of the JSON.
struct DemoTask {
    const char *id;
    const char *title;
    const char *notes;
    const char *due;       // empty: none
    const char *completed; // empty: still to do
    const char *parent;    // empty: at the top
};

struct DemoList {
    const char *id;
    const char *title;
    QList<DemoTask> tasks;
};

// Built once on the first call and shared by the lists page and the per-list routes, so the list
// ids in both agree.
const QList<DemoList> &demoLists()
{
    // "demo-task-2" is a subtask of "demo-task-1" through its parent field, and "demo-task-3" has
    // a completed time, so it is listed as done.
    static const QList<DemoList> lists = {
        {"demo-list-home",
         "Home",
         {
             {"demo-task-1", "Buy groceries", "Milk, bread, apples", "2026-12-18T00:00:00.000Z", "", ""},
             {"demo-task-2", "Milk", "", "", "", "demo-task-1"},
             {"demo-task-3", "Water the plants", "", "", "2026-12-14T08:30:00.000Z", ""},
         }},
        {"demo-list-work",
         "Work",
         {
             {"demo-task-4", "Send the quarterly report", "To the whole team", "2026-12-21T00:00:00.000Z", "", ""},
         }},
    };
    return lists;
}

QJsonObject taskObject(const DemoList &list, const DemoTask &task)
{
    // The status comes from completed: a non-empty completed string gives "completed" and adds a
    // completed field, while an empty one gives "needsAction".
    QJsonObject object{
        {"kind"_L1, u"tasks#task"_s},
        {"id"_L1, QString::fromLatin1(task.id)},
        {"etag"_L1, QString(u"\"demo-"_s + QString::fromLatin1(task.id) + u'"')},
        {"title"_L1, QString::fromUtf8(task.title)},
        {"updated"_L1, u"2026-12-10T09:00:00.000Z"_s},
        {"selfLink"_L1,
         QString(u"https://www.googleapis.com/tasks/v1/lists/"_s + QString::fromLatin1(list.id) + u"/tasks/"_s
                 + QString::fromLatin1(task.id))},
        {"position"_L1, u"00000000000000000001"_s},
        {"status"_L1, *task.completed ? u"completed"_s : u"needsAction"_s},
    };
    // Testing the first character checks for an empty string, so each optional field appears only
    // when the table sets it.
    if (*task.notes) {
        object.insert("notes"_L1, QString::fromUtf8(task.notes));
    }
    if (*task.due) {
        object.insert("due"_L1, QString::fromLatin1(task.due));
    }
    if (*task.completed) {
        object.insert("completed"_L1, QString::fromLatin1(task.completed));
    }
    if (*task.parent) {
        object.insert("parent"_L1, QString::fromLatin1(task.parent));
    }
    return object;
}

QByteArray taskListsPage()
{
    QJsonArray items;
    for (const DemoList &list : demoLists()) {
        items.append(QJsonObject{
            {"kind"_L1, u"tasks#taskList"_s},
            {"id"_L1, QString::fromLatin1(list.id)},
            {"etag"_L1, QString(u"\"demo-"_s + QString::fromLatin1(list.id) + u'"')},
            {"title"_L1, QString::fromUtf8(list.title)},
            {"updated"_L1, u"2026-12-10T09:00:00.000Z"_s},
            {"selfLink"_L1, QString(u"https://www.googleapis.com/tasks/v1/users/@me/lists/"_s + QString::fromLatin1(list.id))},
        });
    }
    const QJsonObject page{{"kind"_L1, u"tasks#taskLists"_s}, {"etag"_L1, u"\"demo-lists\""_s}, {"items"_L1, items}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QByteArray tasksPage(const DemoList &list)
{
    QJsonArray items;
    for (const DemoTask &task : list.tasks) {
        items.append(taskObject(list, task));
    }
    const QJsonObject page{{"kind"_L1, u"tasks#tasks"_s}, {"etag"_L1, u"\"demo-tasks\""_s}, {"items"_L1, items}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// Answers with a 401 and a JSON error body only, with no WWW-Authenticate header.
FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Request had invalid authentication credentials."}})",
                              401);
}

} // namespace

void VantrelDemo::addTasksRoutes(FakeService &service, const std::function<bool(const FakeRequest &)> &authorised)
{
    service.addRoute("GET", u"/tasks/v1/users/@me/lists"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? FakeResponse::json(taskListsPage()) : unauthorized();
    });
    // Each list's page is rendered once here and captured by value, so its handler returns the
    // same bytes on every call without reading the table again.
    for (const DemoList &list : demoLists()) {
        const QByteArray page = tasksPage(list);
        service.addRoute("GET", u"/tasks/v1/lists/"_s + QString::fromLatin1(list.id) + u"/tasks"_s,
                         [authorised, page](const FakeRequest &request) {
                             return authorised(request) ? FakeResponse::json(page) : unauthorized();
                         });
    }
}
