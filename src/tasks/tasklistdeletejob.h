// Deletes task lists.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/tasks/tasklist.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskListDeleteJobPrivate;

/// Deletes task lists, given as lists or by identifier, one request at a time in the order given.
class VANTRELTASKS_EXPORT TaskListDeleteJob : public DeleteJob
{
    Q_OBJECT

public:
    TaskListDeleteJob(const TaskListPtr &taskList, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskListDeleteJob(const TaskListsList &taskLists, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    TaskListDeleteJob(const QString &taskListId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskListDeleteJob(const QList<QString> &taskListIds, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    ~TaskListDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskListDeleteJob)
    Q_DECLARE_PRIVATE(TaskListDeleteJob)
};

} // namespace Vantrel2
