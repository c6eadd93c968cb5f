// Creates a page.
#pragma once

#include <vantrel/blogger/page.h>
#include <vantrel/core/createjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PageCreateJobPrivate;

/// Creates @p page in the blog its blogId() names (read when the job starts). After `finished`,
/// items() holds the Page as the service stored it.
class VANTRELBLOGGER_EXPORT PageCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    PageCreateJob(const PagePtr &page, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PageCreateJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PageCreateJob)
    Q_DECLARE_PRIVATE(PageCreateJob)
};

} // namespace Vantrel2::Blogger
