// Changes tasks.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/tasks/task.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskModifyJobPrivate;

/// Stores the given tasks of one list (by their identifiers), one request at a time in the order
/// given. items() holds the tasks as the service stored them. A reply that is not a task ends
/// the job with Error::BadResponse; restart() then resumes with the task that failed.
class VANTRELTASKS_EXPORT TaskModifyJob : public ModifyJob
{
    Q_OBJECT

public:
    TaskModifyJob(const TaskPtr &task, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    TaskModifyJob(const TasksList &tasks, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    ~TaskModifyJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskModifyJob)
    Q_DECLARE_PRIVATE(TaskModifyJob)
};

} // namespace Vantrel2
