// Moves tasks under another parent.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/tasks/task.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskMoveJobPrivate;

/// Moves tasks of one list, given as tasks or by identifier, under the task @p newParentId (an
/// empty identifier: to the top level), one empty POST at a time in the order given. Gives no
/// items.
class VANTRELTASKS_EXPORT TaskMoveJob : public ModifyJob
{
    Q_OBJECT

public:
    TaskMoveJob(const TaskPtr &task, const QString &taskListId, const QString &newParentId,
                const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskMoveJob(const TasksList &tasks, const QString &taskListId, const QString &newParentId,
                const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskMoveJob(const QString &taskId, const QString &taskListId, const QString &newParentId,
                const QSharedPointer<Account> &account, QObject *parent = nullptr);
    TaskMoveJob(const QList<QString> &taskIds, const QString &taskListId, const QString &newParentId,
                const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~TaskMoveJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                         const QByteArray &data, const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskMoveJob)
    Q_DECLARE_PRIVATE(TaskMoveJob)
};

} // namespace Vantrel2
