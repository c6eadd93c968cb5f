// Publishes a post, or reverts it to a draft.
#pragma once

#include <vantrel/blogger/post.h>
#include <vantrel/core/job.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>

namespace Vantrel2::Blogger {

class PostPublishJobPrivate;

/// Publishes a post now or at a given time, or reverts a published post to a draft. After
/// `finished`, item() holds the post as the service returned it.
class VANTRELBLOGGER_EXPORT PostPublishJob : public Vantrel2::Job
{
    Q_OBJECT

public:
    enum PublishAction {
        Publish = 0,
        Revert = 1,
    };

    /// The post forms copy the post's blog id and id here.
    PostPublishJob(const PostPtr &post, PublishAction action, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    PostPublishJob(const QString &blogId, const QString &postId, PublishAction action,
                   const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// Publishes at @p publishDate (sent in UTC); an invalid date publishes now.
    PostPublishJob(const PostPtr &post, const QDateTime &publishDate, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    PostPublishJob(const QString &blogId, const QString &postId, const QDateTime &publishDate,
                   const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PostPublishJob() override;

    /// The post of the reply; null before it, or when the reply holds no post.
    PostPtr item() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PostPublishJob)
    Q_DECLARE_PRIVATE(PostPublishJob)
};

} // namespace Vantrel2::Blogger
