// Creates task lists.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/tasks/tasklist.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskListCreateJobPrivate;

/// Creates the given task lists, one request at a time in the order given. items() holds the
/// lists as the service stored them. A reply that is not a task list ends the job with
/// Error::BadResponse; restart() then resumes with the list that failed.
class VANTRELTASKS_EXPORT TaskListCreateJob : public CreateJob
{
    Q_OBJECT

public:
    TaskListCreateJob(const TaskListPtr &taskList, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskListCreateJob(const TaskListsList &taskLists, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    ~TaskListCreateJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskListCreateJob)
    Q_DECLARE_PRIVATE(TaskListCreateJob)
};

} // namespace Vantrel2
