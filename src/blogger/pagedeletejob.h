// Deletes a page.
#pragma once

#include <vantrel/blogger/page.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PageDeleteJobPrivate;

/// Deletes one page; the job ends after the service's one reply.
class VANTRELBLOGGER_EXPORT PageDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    PageDeleteJob(const QString &blogId, const QString &pageId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    /// The blog id and id of @p page are copied here.
    PageDeleteJob(const PagePtr &page, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PageDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PageDeleteJob)
    Q_DECLARE_PRIVATE(PageDeleteJob)
};

} // namespace Vantrel2::Blogger
