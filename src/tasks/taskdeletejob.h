// Deletes tasks.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/tasks/task.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskDeleteJobPrivate;

/// Deletes tasks of one list, given as tasks or by identifier, one request at a time in the
/// order given.
class VANTRELTASKS_EXPORT TaskDeleteJob : public DeleteJob
{
    Q_OBJECT

public:
    TaskDeleteJob(const TaskPtr &task, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    TaskDeleteJob(const TasksList &tasks, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    TaskDeleteJob(const QString &taskId, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    TaskDeleteJob(const QList<QString> &taskIds, const QString &taskListId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    ~TaskDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskDeleteJob)
    Q_DECLARE_PRIVATE(TaskDeleteJob)
};

} // namespace Vantrel2
