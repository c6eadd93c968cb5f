// Changes task lists.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/tasks/tasklist.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskListModifyJobPrivate;

/// Stores the given task lists (by their identifiers), one request at a time in the order given.
/// items() holds the lists as the service stored them. A reply that is not a task list ends the
/// job with Error::BadResponse; restart() then resumes with the list that failed.
class VANTRELTASKS_EXPORT TaskListModifyJob : public ModifyJob
{
    Q_OBJECT

public:
    TaskListModifyJob(const TaskListPtr &taskList, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskListModifyJob(const TaskListsList &taskLists, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    ~TaskListModifyJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskListModifyJob)
    Q_DECLARE_PRIVATE(TaskListModifyJob)
};

} // namespace Vantrel2
