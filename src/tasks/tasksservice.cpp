#include <vantrel/tasks/tasksservice.h>

#include "tasksservice_p.h"

#include <vantrel/core/utils.h>
#include <queryvalue_p.h>
#include "vantrel_hosts_p.h"

#include <jsoncodecs_p.h>
#include <jsonfields_p.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;
using namespace Vantrel2::JsonFields;

namespace {

constexpr auto TaskListsPath = "/tasks/v1/users/@me/lists"_L1;
constexpr auto ListsPath = "/tasks/v1/lists"_L1;
constexpr auto TasksPiece = "/tasks"_L1;
constexpr auto MovePiece = "/move"_L1;
constexpr auto PageTokenKey = "pageToken"_L1;
constexpr auto MaxResultsKey = "maxResults"_L1;
constexpr auto PageSize = "20"_L1;
constexpr auto ItemsKey = "items"_L1;
constexpr auto NextPageTokenKey = "nextPageToken"_L1;
constexpr auto TaskListKind = "tasks#taskList"_L1;
constexpr auto TaskKind = "tasks#task"_L1;
constexpr auto TaskListsKind = "tasks#taskLists"_L1;
constexpr auto TasksKind = "tasks#tasks"_L1;
constexpr auto NeedsActionText = "needsAction"_L1;
constexpr auto CompletedText = "completed"_L1;

// One identifier as one path segment; none for an empty one, "." and "..", which no URL can carry as one.
std::optional<QString> pathSegment(const QString &id)
{
    const QString segment = Utils::pathSegment(id);
    if (segment.isNull()) {
        return std::nullopt;
    }
    return segment;
}

// The API base URL with @p path made of @p prefix and one segment per identifier, each after a
// "/", then @p suffix; invalid when an identifier cannot be a segment.
QUrl apiUrl(QLatin1StringView prefix, const QStringList &ids, QLatin1StringView suffix = {})
{
    QString path = prefix;
    for (const QString &id : ids) {
        const auto segment = pathSegment(id);
        if (!segment) {
            return QUrl();
        }
        path += u'/' + *segment;
    }
    path += suffix;
    QUrl url(u"https://" VANTREL_API_HOST ""_s);
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

QUrl tasksUrl(const QString &taskListId, const QStringList &taskIds = {}, QLatin1StringView suffix = {})
{
    QUrl url = apiUrl(ListsPath, {taskListId}, TasksPiece);
    if (!url.isValid() || taskIds.isEmpty()) {
        return url;
    }
    const auto segment = pathSegment(taskIds.first());
    if (!segment) {
        return QUrl();
    }
    url.setPath(url.path(QUrl::FullyEncoded) + u'/' + *segment + suffix, QUrl::TolerantMode);
    return url;
}

// UTC with milliseconds, as in 2024-03-05T07:08:09.010Z; empty for an invalid time.
QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(u"yyyy-MM-dd'T'hh:mm:ss.zzz'Z'"_s) : QString();
}

// An RFC 3339 time stamp; anything else reads as an invalid time. The service's times are in
// UTC: one without an offset is read as UTC, the same on every machine.
struct Rfc3339 {
    template<typename V>
    static void read(const V &value, QDateTime &field)
    {
        field = Utils::rfc3339DateFromString(JsonSource<V>::toString(value));
        if (field.timeSpec() == Qt::LocalTime) {
            // UTC has no gap: the digits read are the time, even where the machine's clock skips them.
            field = QDateTime(field.date(), field.time(), Qt::UTC);
        }
    }
};

// The two task states the service knows; any other text is no state.
struct StatusText {
    template<typename V>
    static void read(const V &value, Almanor::Incidence::Status &field)
    {
        const QString text = JsonSource<V>::toString(value);
        field = text == NeedsActionText ? Almanor::Incidence::StatusNeedsAction
            : text == CompletedText     ? Almanor::Incidence::StatusCompleted
                                        : Almanor::Incidence::StatusNone;
    }
};

// A task's "deleted": only JSON true reads as true; written only when true, so that a task that
// is not deleted carries no member of it.
struct DeletedFlag : Codec<bool> {
    static void write(QJsonObject &object, QLatin1StringView key, bool field)
    {
        if (field) {
            object.insert(key, true);
        }
    }
};

bool isCompleted(const Task &task)
{
    return task.status() == Almanor::Incidence::StatusCompleted;
}

// The service keeps only the date of a due time: the due time's own calendar date, at midnight
// UTC, so that a date east or west of UTC does not move to its neighbour.
QString dueText(const QDateTime &due)
{
    return due.isValid() ? due.date().startOfDay(Qt::UTC).toString(u"yyyy-MM-dd'T'hh:mm:ss.zzz'Z'"_s) : QString();
}

// The JSON view of one task: the to-do's fields behind its accessors, read in this order, and
// the task's own flag.
struct TaskRecord {
    Task &task;

    static constexpr auto fields()
    {
        using R = TaskRecord;
        using Status = Almanor::Incidence::Status;
        return std::tuple{
            writeOnly("kind", [](const R &) { return QString(TaskKind); }),
            field(
                "id", [](const R &r) { return r.task.uid(); },
                [](R &r, const QString &value) { r.task.setUid(value); }),
            readOnly(
                "etag", [](const R &r) { return r.task.etag(); },
                [](R &r, const QString &value) { r.task.setEtag(value); }),
            field<TextAlways>(
                "title", [](const R &r) { return r.task.summary(); },
                [](R &r, const QString &value) { r.task.setSummary(value); }),
            readOnly<Rfc3339>(
                "updated", [](const R &r) { return r.task.lastModified(); },
                [](R &r, const QDateTime &value) { r.task.setLastModified(value); }),
            field<TextAlways>(
                "notes", [](const R &r) { return r.task.description(); },
                [](R &r, const QString &value) { r.task.setDescription(value); }),
            readOnly<StatusText>(
                "status", [](const R &r) { return r.task.status(); },
                [](R &r, Status value) { r.task.setStatus(value); }),
            // A completed task without a completion time is still completed: the service fills
            // in the time.
            writeOnly("status",
                      [](const R &r) { return QString(isCompleted(r.task) ? CompletedText : NeedsActionText); }),
            readOnly<Rfc3339>(
                "due", [](const R &r) { return r.task.dtDue(false); },
                [](R &r, const QDateTime &value) { r.task.setDtDue(value, false); }),
            writeOnly("due", [](const R &r) { return dueText(r.task.dtDue(false)); }),
            // Read after "status": only a completed task has a completion time.
            readOnly<Rfc3339>(
                "completed", [](const R &r) { return r.task.completed(); },
                [](R &r, const QDateTime &value) {
                    if (r.task.status() == Almanor::Incidence::StatusCompleted) {
                        r.task.setCompleted(value);
                    }
                }),
            writeOnly("completed",
                      [](const R &r) { return isCompleted(r.task) ? timeText(r.task.completed()) : QString(); }),
            // Written back when set: a full update without it would make the task not deleted.
            field<DeletedFlag>(
                "deleted", [](const R &r) { return r.task.deleted(); },
                [](R &r, bool value) { r.task.setDeleted(value); }),
            // An absent parent reads as none (the to-do drops an empty relation).
            field(
                "parent", [](const R &r) { return r.task.relatedTo(Almanor::Incidence::RelTypeParent); },
                [](R &r, const QString &value) { r.task.setRelatedTo(value, Almanor::Incidence::RelTypeParent); }),
        };
    }
};

// The JSON view of one task list.
struct TaskListRecord {
    TaskList &list;

    static constexpr auto fields()
    {
        using R = TaskListRecord;
        return std::tuple{
            writeOnly("kind", [](const R &) { return QString(TaskListKind); }),
            field(
                "id", [](const R &r) { return r.list.uid(); },
                [](R &r, const QString &value) { r.list.setUid(value); }),
            readOnly(
                "etag", [](const R &r) { return r.list.etag(); },
                [](R &r, const QString &value) { r.list.setEtag(value); }),
            field<TextAlways>(
                "title", [](const R &r) { return r.list.title(); },
                [](R &r, const QString &value) { r.list.setTitle(value); }),
            readOnly(
                "selfLink", [](const R &r) { return r.list.selfLink(); },
                [](R &r, const QString &value) { r.list.setSelfLink(value); }),
            readOnly(
                "updated", [](const R &r) { return r.list.updated(); },
                [](R &r, const QString &value) { r.list.setUpdated(value); }),
        };
    }
};

QSharedPointer<Task> taskFromJSON(const QJsonObject &object)
{
    auto task = QSharedPointer<Task>::create();
    TaskRecord record{*task};
    readRecord(record, object);
    task->setAllDay(true); // every task the service gives is all-day
    return task;
}

QSharedPointer<TaskList> taskListFromJSON(const QJsonObject &object)
{
    auto list = QSharedPointer<TaskList>::create();
    TaskListRecord record{*list};
    readRecord(record, object);
    return list;
}

// The document's object; empty for anything that is not a JSON object.
QJsonObject documentObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

QUrl TasksService::fetchTaskListsUrl()
{
    return apiUrl(TaskListsPath, {});
}

QUrl TasksService::createTaskListUrl()
{
    return apiUrl(TaskListsPath, {});
}

QUrl TasksService::updateTaskListUrl(const QString &taskListId)
{
    return apiUrl(TaskListsPath, {taskListId});
}

QUrl TasksService::removeTaskListUrl(const QString &taskListId)
{
    return apiUrl(TaskListsPath, {taskListId});
}

QUrl TasksService::fetchAllTasksUrl(const QString &taskListId)
{
    return tasksUrl(taskListId);
}

QUrl TasksService::createTaskUrl(const QString &taskListId)
{
    return tasksUrl(taskListId);
}

QUrl TasksService::fetchTaskUrl(const QString &taskListId, const QString &taskId)
{
    return tasksUrl(taskListId, {taskId});
}

QUrl TasksService::updateTaskUrl(const QString &taskListId, const QString &taskId)
{
    return tasksUrl(taskListId, {taskId});
}

QUrl TasksService::removeTaskUrl(const QString &taskListId, const QString &taskId)
{
    return tasksUrl(taskListId, {taskId});
}

QUrl TasksService::moveTaskUrl(const QString &taskListId, const QString &taskId, const QString &newParent)
{
    const QUrl url = tasksUrl(taskListId, {taskId}, MovePiece);
    if (newParent.isEmpty() || !url.isValid()) {
        return url;
    }
    return withQueryItems(url, {{u"parent"_s, newParent}});
}

QUrl TasksService::withQueryItems(QUrl url, const QueryItems &items)
{
    QUrlQuery query(url);
    for (const auto &[key, value] : items) {
        QueryValue::add(query, key, value);
    }
    url.setQuery(query);
    return url;
}

QUrl TasksService::withPageSize(QUrl url)
{
    if (!QUrlQuery(url).hasQueryItem(MaxResultsKey)) {
        QueryValue::add(url, MaxResultsKey, PageSize);
    }
    return url;
}

QByteArray TasksService::taskListToJSON(const QSharedPointer<TaskList> &taskList)
{
    return compactJson(taskList, [](TaskList &list) { return writeRecord(TaskListRecord{list}); });
}

QByteArray TasksService::taskToJSON(const QSharedPointer<Task> &task)
{
    return compactJson(task, [](Task &t) { return writeRecord(TaskRecord{t}); });
}

QSharedPointer<TaskList> TasksService::JSONToTaskList(const QByteArray &jsonData)
{
    const QJsonObject object = documentObject(jsonData);
    if (!hasKind(object, TaskListKind)) {
        return {};
    }
    return taskListFromJSON(object);
}

QSharedPointer<Task> TasksService::JSONToTask(const QByteArray &jsonData)
{
    const QJsonObject object = documentObject(jsonData);
    if (!hasKind(object, TaskKind)) {
        return {};
    }
    return taskFromJSON(object);
}

ObjectsList TasksService::parseFeed(const QByteArray &jsonFeed, FeedData &feedData,
                                    const Paging::NextPageToken &nextPage, PageKind *kind)
{
    if (kind) {
        *kind = PageKind::Other;
    }
    const QJsonObject page = documentObject(jsonFeed);
    const bool lists = hasKind(page, TaskListsKind);
    if (!lists && !hasKind(page, TasksKind)) {
        return {};
    }
    if (kind) {
        *kind = lists ? PageKind::TaskLists : PageKind::Tasks;
    }

    std::optional<QString> token;
    if (page.contains(NextPageTokenKey)) {
        token = page.value(NextPageTokenKey).toString();
        // The request that was answered, with the new token.
        const QUrl answered = feedData.sourceUrl.isValid() || !lists ? feedData.sourceUrl : fetchTaskListsUrl();
        if (answered.isValid()) {
            feedData.continuationUrl = Paging::withPageToken(withPageSize(answered), *token, PageTokenKey);
        }
    }
    if (nextPage) {
        nextPage(token);
    }

    ObjectsList items;
    const QJsonArray elements = page.value(ItemsKey).toArray();
    for (const QJsonValue &element : elements) {
        if (lists) {
            items.append(taskListFromJSON(element.toObject()));
        } else {
            items.append(taskFromJSON(element.toObject()));
        }
    }
    return items;
}

ObjectsList TasksService::parseJSONFeed(const QByteArray &jsonFeed, FeedData &feedData)
{
    return parseFeed(jsonFeed, feedData, {}, nullptr);
}
