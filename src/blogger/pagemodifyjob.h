// Replaces a page.
#pragma once

#include <vantrel/blogger/page.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PageModifyJobPrivate;

/// Replaces the stored page with @p page (its blogId() and id() name it). After `finished`,
/// items() holds the Page as the service stored it.
class VANTRELBLOGGER_EXPORT PageModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    PageModifyJob(const PagePtr &page, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PageModifyJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PageModifyJob)
    Q_DECLARE_PRIVATE(PageModifyJob)
};

} // namespace Vantrel2::Blogger
