// Reads one task, or the tasks of a list.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskFetchJobPrivate;

/// Fetches one task by identifier, or every task of a list, page after page, filtered by the
/// properties below (which the list request sends; every page keeps them, and the pages after
/// the first ask for 20 tasks, "maxResults"). items() holds Task objects. A reply that is not
/// JSON, or not a task (a page of tasks), ends the job with Error::BadResponse.
///
/// The property setters are refused (with a warning) while the job runs. Times are seconds since
/// the epoch; 0 means no bound.
class VANTRELTASKS_EXPORT TaskFetchJob : public FetchJob
{
    Q_OBJECT
    /// Whether deleted tasks are listed too ("showDeleted"); true by default.
    Q_PROPERTY(bool fetchDeleted READ fetchDeleted WRITE setFetchDeleted)
    /// Whether completed tasks are listed too ("showCompleted" and "showHidden", so that tasks
    /// completed in the service's own apps are listed as well); true by default. When false,
    /// "showCompleted" is sent as false, since the service lists them otherwise.
    Q_PROPERTY(bool fetchCompleted READ fetchCompleted WRITE setFetchCompleted)
    /// Only tasks changed since then ("updatedMin").
    Q_PROPERTY(quint64 fetchOnlyUpdated READ fetchOnlyUpdated WRITE setFetchOnlyUpdated)
    /// Only tasks completed up to then ("completedMax").
    Q_PROPERTY(quint64 completedMax READ completedMax WRITE setCompletedMax)
    /// Only tasks completed from then on ("completedMin").
    Q_PROPERTY(quint64 completedMin READ completedMin WRITE setCompletedMin)
    /// Only tasks due up to then ("dueMax").
    Q_PROPERTY(quint64 dueMax READ dueMax WRITE setDueMax)
    /// Only tasks due from then on ("dueMin").
    Q_PROPERTY(quint64 dueMin READ dueMin WRITE setDueMin)

public:
    /// Every task of the list @p taskListId.
    TaskFetchJob(const QString &taskListId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The one task @p taskId of the list @p taskListId; the filters do not apply.
    TaskFetchJob(const QString &taskId, const QString &taskListId, const QSharedPointer<Account> &account,
                 QObject *parent = nullptr);
    ~TaskFetchJob() override;

    bool fetchDeleted() const;
    void setFetchDeleted(bool fetchDeleted);
    bool fetchCompleted() const;
    void setFetchCompleted(bool fetchCompleted);
    quint64 fetchOnlyUpdated() const;
    void setFetchOnlyUpdated(quint64 timestamp);
    quint64 completedMin() const;
    void setCompletedMin(quint64 timestamp);
    quint64 completedMax() const;
    void setCompletedMax(quint64 timestamp);
    quint64 dueMin() const;
    void setDueMin(quint64 timestamp);
    quint64 dueMax() const;
    void setDueMax(quint64 timestamp);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskFetchJob)
    Q_DECLARE_PRIVATE(TaskFetchJob)
};

} // namespace Vantrel2
