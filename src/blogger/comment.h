// A comment on a post.
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>
#include <QSharedPointer>
#include <QUrl>

#include <memory>

namespace Vantrel2::Blogger {

/// One comment on a post (the service's "blogger#comment"). Comments are read from the service
/// only; they travel as QSharedPointer<Comment>.
class VANTRELBLOGGER_EXPORT Comment : public Vantrel2::Object
{
public:
    Comment();
    ~Comment() override;
    Q_DISABLE_COPY_MOVE(Comment)

    QString id() const;
    void setId(const QString &id);
    QString postId() const;
    void setPostId(const QString &postId);
    QString blogId() const;
    void setBlogId(const QString &blogId);
    QDateTime published() const;
    void setPublished(const QDateTime &published);
    QDateTime updated() const;
    void setUpdated(const QDateTime &updated);
    QString content() const;
    void setContent(const QString &content);
    QString authorId() const;
    void setAuthorId(const QString &authorId);
    QString authorName() const;
    void setAuthorName(const QString &authorName);
    QUrl authorUrl() const;
    void setAuthorUrl(const QUrl &authorUrl);
    QUrl authorImageUrl() const;
    void setAuthorImageUrl(const QUrl &authorImageUrl);
    /// The id of the comment this one answers; empty for a comment on the post itself.
    QString inReplyTo() const;
    void setInReplyTo(const QString &inReplyTo);
    /// The service's text, such as "LIVE", "PENDING", "SPAM" or "EMPTIED".
    QString status() const;
    void setStatus(const QString &status);

    /// The comment of a reply body; null unless it is a JSON object of kind "blogger#comment".
    static QSharedPointer<Comment> fromJSON(const QByteArray &jsonData);
    /// The comments of one page of a comment list, in order; empty unless the body is of kind
    /// "blogger#commentList". When the page names a next one, @p feedData's continuationUrl
    /// becomes its sourceUrl with that page token.
    static ObjectsList fromJSONFeed(const QByteArray &jsonData, FeedData &feedData);

private:
    friend class PageReader;
    class Private;
    std::unique_ptr<Private> d;
};

using CommentPtr = QSharedPointer<Comment>;

} // namespace Vantrel2::Blogger
