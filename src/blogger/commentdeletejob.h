// Deletes a comment.
#pragma once

#include <vantrel/blogger/comment.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class CommentDeleteJobPrivate;

/// Deletes one comment; the job ends after the service's one reply.
class VANTRELBLOGGER_EXPORT CommentDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    CommentDeleteJob(const QString &blogId, const QString &postId, const QString &commentId,
                     const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The blog id, post id and id of @p comment are copied here.
    CommentDeleteJob(const CommentPtr &comment, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~CommentDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CommentDeleteJob)
    Q_DECLARE_PRIVATE(CommentDeleteJob)
};

} // namespace Vantrel2::Blogger
