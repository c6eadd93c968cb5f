/*
 * Implements the four task-list jobs on the shared job bases. The fetch job sends one request for
 * the first page and passes each reply to readListingPage, which queues any next page. The create
 * and modify jobs keep their lists in a QueueHelper queue: start() sends the current entry or
 * finishes once atEnd() holds, and each reply goes to readQueuedReply with start() as the step to
 * the next entry. The delete job turns every input into identifiers and queues those strings.
 */
#include <vantrel/tasks/tasklistcreatejob.h>
#include <vantrel/tasks/tasklistdeletejob.h>
#include <vantrel/tasks/tasklistfetchjob.h>
#include <vantrel/tasks/tasklistmodifyjob.h>

#include "tasksjob_p.h"
#include <vantrel/tasks/tasksservice.h>
#include "tasksservice_p.h"

#include <createjob_p.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <modifyjob_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;
using namespace Vantrel2::TasksJobs;

namespace Vantrel2 {

class TaskListFetchJobPrivate : public FetchJobPrivate
{
};

// Combines the create job's base state with a queue of lists; start() reads it through
// currentEntry() and atEnd().
class TaskListCreateJobPrivate : public CreateJobPrivate, public QueueHelper<TaskListPtr>
{
};

class TaskListModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<TaskListPtr>
{
};

// This queue holds identifiers, not lists, so every delete constructor ends in the one taking a
// QList<QString>.
class TaskListDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
};

} // namespace Vantrel2

// TaskListFetchJob

TaskListFetchJob::TaskListFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new TaskListFetchJobPrivate, parent)
{
    Q_D(TaskListFetchJob);
    d->account = account;
}

TaskListFetchJob::~TaskListFetchJob() = default;

void TaskListFetchJob::start()
{
    // The first request has no page size; readListingPage adds maxResults only to the requests for
    // later pages.
    enqueueRequest(QNetworkRequest(TasksService::fetchTaskListsUrl()));
}

ObjectsList TaskListFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskListFetchJob);
    // Passing PageKind::TaskLists makes a page of tasks count as a wrong reply, refused with this
    // message.
    return readListingPage(d, reply, rawData, TasksService::PageKind::TaskLists,
                           tr("The reply is not a page of task lists"));
}

// TaskListCreateJob

TaskListCreateJob::TaskListCreateJob(const TaskListPtr &taskList, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : TaskListCreateJob(TaskListsList{taskList}, account, parent)
{
}

TaskListCreateJob::TaskListCreateJob(const TaskListsList &taskLists, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : CreateJob(*new TaskListCreateJobPrivate, parent)
{
    Q_D(TaskListCreateJob);
    d->account = account;
    d->setEntries(taskLists);
}

TaskListCreateJob::~TaskListCreateJob() = default;

void TaskListCreateJob::start()
{
    Q_D(TaskListCreateJob);
    // With no entry left, the job finishes without sending anything.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // The create URL carries no identifier; the list travels only in the JSON body.
    enqueueRequest(QNetworkRequest(TasksService::createTaskListUrl()), TasksService::taskListToJSON(d->currentEntry()),
                   JsonType);
}

ObjectsList TaskListCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskListCreateJob);
    // Handing start() on lets the reply handling send the request for the next queued list.
    return readQueuedReply(
        d, reply, rawData, &TasksService::JSONToTaskList, [this]() { start(); },
        tr("The reply is not a task list"));
}

// TaskListModifyJob

TaskListModifyJob::TaskListModifyJob(const TaskListPtr &taskList, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : TaskListModifyJob(TaskListsList{taskList}, account, parent)
{
}

TaskListModifyJob::TaskListModifyJob(const TaskListsList &taskLists, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : ModifyJob(*new TaskListModifyJobPrivate, parent)
{
    Q_D(TaskListModifyJob);
    d->account = account;
    d->setEntries(taskLists);
}

TaskListModifyJob::~TaskListModifyJob() = default;

void TaskListModifyJob::start()
{
    Q_D(TaskListModifyJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const TaskListPtr &list = d->currentEntry();
    // A null entry is passed on as an empty identifier instead of being dereferenced.
    const QUrl url = TasksService::updateTaskListUrl(list ? list->uid() : QString());
    // When acceptRequestUrl refuses the URL, start() returns without sending a request.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url), TasksService::taskListToJSON(list), JsonType);
}

ObjectsList TaskListModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskListModifyJob);
    return readQueuedReply(
        d, reply, rawData, &TasksService::JSONToTaskList, [this]() { start(); },
        tr("The reply is not a task list"));
}

// TaskListDeleteJob

TaskListDeleteJob::TaskListDeleteJob(const TaskListPtr &taskList, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : TaskListDeleteJob(uidsOf(TaskListsList{taskList}), account, parent)
{
}

// uidsOf gives an empty identifier for each null list, keeping one entry per list in the given
// order.
TaskListDeleteJob::TaskListDeleteJob(const TaskListsList &taskLists, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : TaskListDeleteJob(uidsOf(taskLists), account, parent)
{
}

// A single identifier becomes a one-element list, so it takes the same queued path as many.
TaskListDeleteJob::TaskListDeleteJob(const QString &taskListId, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : TaskListDeleteJob(QList<QString>{taskListId}, account, parent)
{
}

TaskListDeleteJob::TaskListDeleteJob(const QList<QString> &taskListIds, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : DeleteJob(*new TaskListDeleteJobPrivate, parent)
{
    Q_D(TaskListDeleteJob);
    d->account = account;
    d->setEntries(taskListIds);
}

TaskListDeleteJob::~TaskListDeleteJob() = default;

void TaskListDeleteJob::start()
{
    Q_D(TaskListDeleteJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // Each entry is already an identifier, so the URL is built from it directly.
    const QUrl url = TasksService::removeTaskListUrl(d->currentEntry());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void TaskListDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(TaskListDeleteJob);
    // The lambda captures reply and rawData by reference, so sendNextEntry must use it before this
    // call returns.
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}
