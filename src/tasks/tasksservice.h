// URLs and JSON of the Tasks service.
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/tasks/task.h>
#include <vantrel/tasks/tasklist.h>
#include <vantrel/vantreltasks_export.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Vantrel2 {

/// The requests and documents of the Tasks REST API (version 1), for the task and task-list jobs.
///
/// Identifiers go into a URL path as one percent-encoded segment each, so no text of an
/// identifier ("/", "?", "#", "%") can change the path; an empty identifier (which would name the
/// collection), "." or ".." gives an invalid URL, which a job reports as an error without reaching
/// the service.
namespace TasksService {

/// The task lists of the account (GET).
VANTRELTASKS_EXPORT QUrl fetchTaskListsUrl();
/// Where a new task list is posted.
VANTRELTASKS_EXPORT QUrl createTaskListUrl();
VANTRELTASKS_EXPORT QUrl updateTaskListUrl(const QString &taskListId);
VANTRELTASKS_EXPORT QUrl removeTaskListUrl(const QString &taskListId);

/// The tasks of one list (GET), or where a new task of that list is posted.
VANTRELTASKS_EXPORT QUrl fetchAllTasksUrl(const QString &taskListId);
VANTRELTASKS_EXPORT QUrl createTaskUrl(const QString &taskListId);
VANTRELTASKS_EXPORT QUrl fetchTaskUrl(const QString &taskListId, const QString &taskId);
VANTRELTASKS_EXPORT QUrl updateTaskUrl(const QString &taskListId, const QString &taskId);
VANTRELTASKS_EXPORT QUrl removeTaskUrl(const QString &taskListId, const QString &taskId);
/// Moves a task; with a non-empty @p newParent under that task (query item "parent").
VANTRELTASKS_EXPORT QUrl moveTaskUrl(const QString &taskListId, const QString &taskId, const QString &newParent);

/// The request body of a task list: compact JSON, keys sorted; the identifier only when set.
/// Empty for a null task list.
VANTRELTASKS_EXPORT QByteArray taskListToJSON(const QSharedPointer<TaskList> &taskList);
/// The request body of a task: compact JSON, keys sorted. The completion time is written in UTC
/// with milliseconds; the due time as its own calendar date at midnight UTC, whatever its zone
/// (the service keeps only the date). The status is "completed" for a completed to-do, with its
/// completion time when it has one (the service fills it in otherwise), else "needsAction"; the
/// parent only when set; "deleted" only for a deleted task, so that a full update keeps it
/// deleted. Empty for a null task.
VANTRELTASKS_EXPORT QByteArray taskToJSON(const QSharedPointer<Task> &task);

/// One task list read from a reply; null unless the body is a JSON object of kind "tasks#taskList".
VANTRELTASKS_EXPORT QSharedPointer<TaskList> JSONToTaskList(const QByteArray &jsonData);
/// One task read from a reply; null unless the body is a JSON object of kind "tasks#task". Every
/// task read is all-day.
VANTRELTASKS_EXPORT QSharedPointer<Task> JSONToTask(const QByteArray &jsonData);

/// One page of task lists ("tasks#taskLists") or of tasks ("tasks#tasks"); empty for anything
/// else. When the page names a next one, @p feedData's continuationUrl is set to it: the request
/// @p feedData's sourceUrl names (all its items kept, "maxResults" = "20" added when it has none)
/// with "pageToken" set to the new token; for task lists without a sourceUrl, the task-list URL
/// with those two.
VANTRELTASKS_EXPORT ObjectsList parseJSONFeed(const QByteArray &jsonFeed, FeedData &feedData);

} // namespace TasksService

} // namespace Vantrel2
