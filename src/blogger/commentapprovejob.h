// Approves a comment or marks it as spam.
#pragma once

#include <vantrel/blogger/comment.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class CommentApproveJobPrivate;

/// Approves a comment, or marks it as spam, with the service's POST of that action. After
/// `finished`, items() holds the Comment as the service returned it.
class VANTRELBLOGGER_EXPORT CommentApproveJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    enum ApprovalAction {
        Approve = 0,
        MarkAsSpam = 1,
    };

    CommentApproveJob(const QString &blogId, const QString &postId, const QString &commentId, ApprovalAction action,
                      const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The blog id, post id and id of @p comment are copied here.
    CommentApproveJob(const CommentPtr &comment, ApprovalAction action, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    ~CommentApproveJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CommentApproveJob)
    Q_DECLARE_PRIVATE(CommentApproveJob)
};

} // namespace Vantrel2::Blogger
