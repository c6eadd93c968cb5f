/*
 * Implements the five task jobs (fetch, create, modify, move and delete), each keeping its
 * settings in a private class. Fetch builds one URL and adds the list filters only when no task
 * identifier is set; its replies go to readReplyObject or readListingPage. The other four keep a
 * QueueHelper queue of tasks or identifiers and send one request per entry: start() sends the
 * current entry, or emits finished once atEnd() is true. Each reply handler hands the shared
 * helpers a callback, start() or, for delete, the base reply handling. Move and delete queue
 * identifiers, which their task-taking constructors get through uidsOf.
 */
#include <vantrel/tasks/taskcreatejob.h>
#include <vantrel/tasks/taskdeletejob.h>
#include <vantrel/tasks/taskfetchjob.h>
#include <vantrel/tasks/taskmodifyjob.h>
#include <vantrel/tasks/taskmovejob.h>

#include "tasksjob_p.h"
#include <vantrel/tasks/tasksservice.h>
#include "tasksservice_p.h"

#include <createjob_p.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <modifyjob_p.h>
#include <vantrel/core/queuehelper.h>

#include <QNetworkAccessManager>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;
using namespace Vantrel2::TasksJobs;

namespace Vantrel2 {

// Holds the fetch settings; taskId chooses between the single-task request and the filtered list
// request.
class TaskFetchJobPrivate : public FetchJobPrivate
{
public:
    /// The filter items of the list request, in the order they are sent.
    TasksService::QueryItems filters() const
    {
        // Items are appended in a fixed order, so the query text is the same for the same
        // settings.
        TasksService::QueryItems query;
        const QString yes = Utils::bool2Str(true);
        if (fetchDeleted) {
            query.append({u"showDeleted"_s, yes});
        }
        if (fetchCompleted) {
            // Tasks completed in the service's own apps are hidden unless asked for as well.
            query.append({u"showCompleted"_s, yes});
            query.append({u"showHidden"_s, yes});
        } else {
            // The service shows completed tasks unless told not to.
            query.append({u"showCompleted"_s, Utils::bool2Str(false)});
        }
        // A value of 0 means no bound and its item is left out. For example, with dueMax 3600 and
        // the other four at 0, only dueMax=ts2Str(3600) is appended, after the show items.
        const std::pair<const char *, quint64> times[] = {
            {"updatedMin", updatedMin},
            {"completedMin", completedMin},
            {"completedMax", completedMax},
            {"dueMin", dueMin},
            {"dueMax", dueMax},
        };
        for (const auto &[key, seconds] : times) {
            if (seconds != 0) {
                query.append({QString::fromLatin1(key), Utils::ts2Str(seconds)});
            }
        }
        return query;
    }

    QString taskId;
    QString taskListId;
    bool fetchDeleted = true;
    bool fetchCompleted = true;
    quint64 updatedMin = 0;
    quint64 completedMax = 0;
    quint64 completedMin = 0;
    quint64 dueMax = 0;
    quint64 dueMin = 0;
};

// The queue holds the tasks still to create; parentItem and previous apply alike to every task in
// it.
class TaskCreateJobPrivate : public CreateJobPrivate, public QueueHelper<TaskPtr>
{
public:
    QString taskListId;
    QString parentItem;
    QString previous;
};

class TaskModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<TaskPtr>
{
public:
    QString taskListId;
};

// Queues identifiers, not tasks, since a move request names the task only in its URL and sends no
// body.
class TaskMoveJobPrivate : public ModifyJobPrivate, public QueueHelper<QString>
{
public:
    QString taskListId;
    QString newParentId;
};

class TaskDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
public:
    QString taskListId;
};

} // namespace Vantrel2

// TaskFetchJob

TaskFetchJob::TaskFetchJob(const QString &taskListId, const QSharedPointer<Account> &account, QObject *parent)
    : TaskFetchJob(QString(), taskListId, account, parent)
{
}

// An empty taskId selects the list mode; the list constructor above delegates here with QString().
TaskFetchJob::TaskFetchJob(const QString &taskId, const QString &taskListId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : FetchJob(*new TaskFetchJobPrivate, parent)
{
    Q_D(TaskFetchJob);
    d->account = account;
    d->taskId = taskId;
    d->taskListId = taskListId;
}

TaskFetchJob::~TaskFetchJob() = default;

// A setter that leaves the value alone while the job runs.
#define VANTREL_TASKS_FETCH_SETTER(setter, Type, member, property)                              \
    void TaskFetchJob::setter(Type value)                                                       \
    {                                                                                           \
        Q_D(TaskFetchJob);                                                                      \
        if (isRunning()) {                                                                      \
            qCWarning(logCategory) << "Can't modify " property " property when job is running"; \
            return;                                                                             \
        }                                                                                       \
        d->member = value;                                                                      \
    }

bool TaskFetchJob::fetchDeleted() const
{
    return d_func()->fetchDeleted;
}

bool TaskFetchJob::fetchCompleted() const
{
    return d_func()->fetchCompleted;
}

quint64 TaskFetchJob::fetchOnlyUpdated() const
{
    return d_func()->updatedMin;
}

quint64 TaskFetchJob::completedMin() const
{
    return d_func()->completedMin;
}

quint64 TaskFetchJob::completedMax() const
{
    return d_func()->completedMax;
}

quint64 TaskFetchJob::dueMin() const
{
    return d_func()->dueMin;
}

quint64 TaskFetchJob::dueMax() const
{
    return d_func()->dueMax;
}

VANTREL_TASKS_FETCH_SETTER(setFetchDeleted, bool, fetchDeleted, "fetchDeleted")
VANTREL_TASKS_FETCH_SETTER(setFetchCompleted, bool, fetchCompleted, "fetchCompleted")
VANTREL_TASKS_FETCH_SETTER(setFetchOnlyUpdated, quint64, updatedMin, "fetchOnlyUpdated")
VANTREL_TASKS_FETCH_SETTER(setCompletedMin, quint64, completedMin, "completedMin")
VANTREL_TASKS_FETCH_SETTER(setCompletedMax, quint64, completedMax, "completedMax")
VANTREL_TASKS_FETCH_SETTER(setDueMin, quint64, dueMin, "dueMin")
VANTREL_TASKS_FETCH_SETTER(setDueMax, quint64, dueMax, "dueMax")
#undef VANTREL_TASKS_FETCH_SETTER

void TaskFetchJob::start()
{
    Q_D(TaskFetchJob);
    // Both branches read taskListId; only the single-task URL also needs taskId.
    const QUrl url = d->taskId.isEmpty() ? TasksService::fetchAllTasksUrl(d->taskListId)
                                         : TasksService::fetchTaskUrl(d->taskListId, d->taskId);
    // When the URL is refused, nothing is sent and start returns.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The filters go only on the list request; a single-task fetch ignores every filter property.
    enqueueRequest(QNetworkRequest(d->taskId.isEmpty() ? TasksService::withQueryItems(url, d->filters()) : url));
}

ObjectsList TaskFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskFetchJob);
    // Non-empty taskId means the reply is one task object, not a page.
    if (!d->taskId.isEmpty()) {
        return readReplyObject(d, reply, rawData, &TasksService::JSONToTask, tr("The reply is not a task"));
    }
    // The next page carries this request's filters along with the new token.
    return readListingPage(d, reply, rawData, TasksService::PageKind::Tasks, tr("The reply is not a page of tasks"));
}

// TaskCreateJob

TaskCreateJob::TaskCreateJob(const TaskPtr &task, const QString &taskListId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : TaskCreateJob(TasksList{task}, taskListId, account, parent)
{
}

TaskCreateJob::TaskCreateJob(const TasksList &tasks, const QString &taskListId,
                             const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new TaskCreateJobPrivate, parent)
{
    Q_D(TaskCreateJob);
    d->account = account;
    d->taskListId = taskListId;
    d->setEntries(tasks);
}

TaskCreateJob::~TaskCreateJob() = default;

QString TaskCreateJob::parentItem() const
{
    return d_func()->parentItem;
}

void TaskCreateJob::setParentItem(const QString &parentId)
{
    Q_D(TaskCreateJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify parentItem property when job is running!";
        return;
    }
    d->parentItem = parentId;
}

QString TaskCreateJob::previous() const
{
    return d_func()->previous;
}

void TaskCreateJob::setPrevious(const QString &previousId)
{
    Q_D(TaskCreateJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify previous property when job is running!";
        return;
    }
    d->previous = previousId;
}

// Called once to begin and again through the reply callback after each task, so the queue is
// walked one request at a time until atEnd().
void TaskCreateJob::start()
{
    Q_D(TaskCreateJob);
    // An empty list ends here at once, without sending anything.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    TasksService::QueryItems items;
    // Empty values are left out of the query, which puts the task at the top level or in first
    // place.
    if (!d->parentItem.isEmpty()) {
        items.append({u"parent"_s, d->parentItem});
    }
    if (!d->previous.isEmpty()) {
        items.append({u"previous"_s, d->previous});
    }
    const QUrl url = TasksService::createTaskUrl(d->taskListId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The body is the JSON of the task the queue currently points at.
    enqueueRequest(QNetworkRequest(TasksService::withQueryItems(url, items)), TasksService::taskToJSON(d->currentEntry()),
                   JsonType);
}

ObjectsList TaskCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskCreateJob);
    // start is passed so that the helper can send the next queued task after this reply is read.
    return readQueuedReply(
        d, reply, rawData, &TasksService::JSONToTask, [this]() { start(); },
        tr("The reply is not a task"));
}

// TaskModifyJob

TaskModifyJob::TaskModifyJob(const TaskPtr &task, const QString &taskListId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : TaskModifyJob(TasksList{task}, taskListId, account, parent)
{
}

TaskModifyJob::TaskModifyJob(const TasksList &tasks, const QString &taskListId,
                             const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new TaskModifyJobPrivate, parent)
{
    Q_D(TaskModifyJob);
    d->account = account;
    d->taskListId = taskListId;
    d->setEntries(tasks);
}

TaskModifyJob::~TaskModifyJob() = default;

void TaskModifyJob::start()
{
    Q_D(TaskModifyJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // A null entry still gets a request, built with an empty identifier in its URL.
    const TaskPtr &task = d->currentEntry();
    const QUrl url = TasksService::updateTaskUrl(d->taskListId, task ? task->uid() : QString());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url), TasksService::taskToJSON(task), JsonType);
}

ObjectsList TaskModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskModifyJob);
    return readQueuedReply(
        d, reply, rawData, &TasksService::JSONToTask, [this]() { start(); },
        tr("The reply is not a task"));
}

// TaskMoveJob

TaskMoveJob::TaskMoveJob(const TaskPtr &task, const QString &taskListId, const QString &newParentId,
                         const QSharedPointer<Account> &account, QObject *parent)
    : TaskMoveJob(uidsOf(TasksList{task}), taskListId, newParentId, account, parent)
{
}

// Only the identifiers are kept, so the tasks' other content plays no part in a move.
TaskMoveJob::TaskMoveJob(const TasksList &tasks, const QString &taskListId, const QString &newParentId,
                         const QSharedPointer<Account> &account, QObject *parent)
    : TaskMoveJob(uidsOf(tasks), taskListId, newParentId, account, parent)
{
}

TaskMoveJob::TaskMoveJob(const QString &taskId, const QString &taskListId, const QString &newParentId,
                         const QSharedPointer<Account> &account, QObject *parent)
    : TaskMoveJob(QList<QString>{taskId}, taskListId, newParentId, account, parent)
{
}

TaskMoveJob::TaskMoveJob(const QList<QString> &taskIds, const QString &taskListId, const QString &newParentId,
                         const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new TaskMoveJobPrivate, parent)
{
    Q_D(TaskMoveJob);
    d->account = account;
    d->taskListId = taskListId;
    d->newParentId = newParentId;
    d->setEntries(taskIds);
}

TaskMoveJob::~TaskMoveJob() = default;

void TaskMoveJob::start()
{
    Q_D(TaskMoveJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QUrl url = TasksService::moveTaskUrl(d->taskListId, d->currentEntry(), d->newParentId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Sends no body; dispatchRequest below drops whatever data would be passed.
    enqueueRequest(QNetworkRequest(url));
}

// Overridden so that the move goes out as a POST with no body, whatever data and content type
// arrive.
void TaskMoveJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                  const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    JobPrivate::postWithoutBody(accessManager, request);
}

void TaskMoveJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    Q_D(TaskMoveJob);
    // The reply content is not read; a reply that reaches this point only advances the queue, and
    // start() sends the next identifier.
    sendNextEntry(d, [this] { start(); });
}

// TaskDeleteJob

TaskDeleteJob::TaskDeleteJob(const TaskPtr &task, const QString &taskListId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : TaskDeleteJob(uidsOf(TasksList{task}), taskListId, account, parent)
{
}

TaskDeleteJob::TaskDeleteJob(const TasksList &tasks, const QString &taskListId,
                             const QSharedPointer<Account> &account, QObject *parent)
    : TaskDeleteJob(uidsOf(tasks), taskListId, account, parent)
{
}

TaskDeleteJob::TaskDeleteJob(const QString &taskId, const QString &taskListId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : TaskDeleteJob(QList<QString>{taskId}, taskListId, account, parent)
{
}

TaskDeleteJob::TaskDeleteJob(const QList<QString> &taskIds, const QString &taskListId,
                             const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new TaskDeleteJobPrivate, parent)
{
    Q_D(TaskDeleteJob);
    d->account = account;
    d->taskListId = taskListId;
    d->setEntries(taskIds);
}

TaskDeleteJob::~TaskDeleteJob() = default;

void TaskDeleteJob::start()
{
    Q_D(TaskDeleteJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QUrl url = TasksService::removeTaskUrl(d->taskListId, d->currentEntry());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

// Unlike the other queued jobs, this hands sendNextEntry the base DeleteJob::handleReply for the
// reply rather than start().
void TaskDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskDeleteJob);
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}
