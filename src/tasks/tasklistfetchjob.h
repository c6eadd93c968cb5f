// Lists the task lists of the account.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantreltasks_export.h>

namespace Vantrel2 {

class TaskListFetchJobPrivate;

/// Fetches every task list of the account, page after page (the pages after the first ask for
/// 20 lists, "maxResults"). items() holds TaskList objects.
/// A reply that is not JSON, or not a page of task lists, ends the job with Error::BadResponse.
class VANTRELTASKS_EXPORT TaskListFetchJob : public FetchJob
{
    Q_OBJECT

public:
    explicit TaskListFetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~TaskListFetchJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(TaskListFetchJob)
    Q_DECLARE_PRIVATE(TaskListFetchJob)
};

} // namespace Vantrel2
