// Creates tasks.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/tasks/task.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskCreateJobPrivate;

/// Creates the given tasks in one list, one request at a time in the order given, each under
/// parentItem() and after previous() when they are set. items() holds the tasks as the service
/// stored them. A reply that is not a task ends the job with Error::BadResponse; restart() then
/// resumes with the task that failed.
class VANTRELTASKS_EXPORT TaskCreateJob : public CreateJob
{
    Q_OBJECT
    /// The identifier of the task the new tasks go under ("parent"); empty: at the top level.
    Q_PROPERTY(QString parentItem READ parentItem WRITE setParentItem)
    /// The identifier of the sibling the new tasks follow ("previous"); empty: first place.
    Q_PROPERTY(QString previous READ previous WRITE setPrevious)

public:
    TaskCreateJob(const TaskPtr &task, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    TaskCreateJob(const TasksList &tasks, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    ~TaskCreateJob() override;

    QString parentItem() const;
    /// Refused (with a warning) while the job runs.
    void setParentItem(const QString &parentId);
    QString previous() const;
    /// Refused (with a warning) while the job runs.
    void setPrevious(const QString &previousId);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskCreateJob)
    Q_DECLARE_PRIVATE(TaskCreateJob)
};

} // namespace Vantrel2
