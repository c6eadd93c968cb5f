// Deletes a post.
#pragma once

#include <vantrel/blogger/post.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PostDeleteJobPrivate;

/// Deletes one post; the job ends after the service's one reply.
class VANTRELBLOGGER_EXPORT PostDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    PostDeleteJob(const QString &blogId, const QString &postId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    /// The blog id and id of @p post are copied here.
    PostDeleteJob(const PostPtr &post, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PostDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PostDeleteJob)
    Q_DECLARE_PRIVATE(PostDeleteJob)
};

} // namespace Vantrel2::Blogger
