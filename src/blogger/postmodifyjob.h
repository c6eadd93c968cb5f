// Replaces a post.
#pragma once

#include <vantrel/blogger/post.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PostModifyJobPrivate;

/// Replaces the stored post with @p post (its blogId() and id() name it). After `finished`,
/// items() holds the Post as the service stored it.
class VANTRELBLOGGER_EXPORT PostModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    PostModifyJob(const PostPtr &post, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PostModifyJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PostModifyJob)
    Q_DECLARE_PRIVATE(PostModifyJob)
};

} // namespace Vantrel2::Blogger
