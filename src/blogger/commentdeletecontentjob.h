// Removes the content of a comment.
#pragma once

#include <vantrel/blogger/comment.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class CommentDeleteContentJobPrivate;

/// Removes the content of a comment, keeping the comment itself, with the service's POST of that
/// action. After `finished`, items() holds the Comment as the service returned it.
class VANTRELBLOGGER_EXPORT CommentDeleteContentJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    CommentDeleteContentJob(const QString &blogId, const QString &postId, const QString &commentId,
                            const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The blog id, post id and id of @p comment are copied here.
    CommentDeleteContentJob(const CommentPtr &comment, const QSharedPointer<Account> &account,
                            QObject *parent = nullptr);
    ~CommentDeleteContentJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CommentDeleteContentJob)
    Q_DECLARE_PRIVATE(CommentDeleteContentJob)
};

} // namespace Vantrel2::Blogger
