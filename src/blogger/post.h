// A post of a blog.
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace Vantrel2::Blogger {

/// One post of a blog (the service's "blogger#post"). Posts are not copied: they travel as
/// QSharedPointer<Post>. The address, the author, the comment count and the status are the
/// service's: they are read from replies and never sent. The members of the service's post that
/// this class does not model ("readerComments", "titleLink", ...) are kept as read and sent back
/// by an update.
///
/// The position is unset until it is set or read: latitude() and longitude() then give -1.0, and
/// setting a coordinate to -1.0 unsets it again. A post is sent with its location whenever it has
/// a place name or a coordinate; a post whose place name is cleared and whose coordinates are set
/// to -1.0 is sent without one, so that a modify removes it.
class VANTRELBLOGGER_EXPORT Post : public Vantrel2::Object
{
public:
    Post();
    ~Post() override;
    Q_DISABLE_COPY_MOVE(Post)

    QString id() const;
    void setId(const QString &id);
    QString blogId() const;
    void setBlogId(const QString &blogId);
    QDateTime published() const;
    void setPublished(const QDateTime &published);
    QDateTime updated() const;
    void setUpdated(const QDateTime &updated);
    QUrl url() const;
    void setUrl(const QUrl &url);
    QString title() const;
    void setTitle(const QString &title);
    /// The post's body, HTML.
    QString content() const;
    void setContent(const QString &content);
    QString authorId() const;
    QString authorName() const;
    QUrl authorUrl() const;
    QUrl authorImageUrl() const;
    /// The post's number of comments; 64 bits wide, as the service keeps it.
    quint64 commentsCount() const;
    QStringList labels() const;
    void setLabels(const QStringList &labels);
    /// The post's metadata: as read, the service's text (JSON text); a map or a list set here is
    /// sent as its compact JSON text, a text as it is.
    QVariant customMetaData() const;
    void setCustomMetaData(const QVariant &metadata);
    /// The place name of the post's location.
    QString location() const;
    void setLocation(const QString &location);
    double latitude() const;
    void setLatitude(double latitude);
    double longitude() const;
    void setLongitute(double longitude);
    QList<QUrl> images() const;
    void setImages(const QList<QUrl> &images);
    /// The service's text: "LIVE", "DRAFT" or "SCHEDULED".
    QString status() const;

    /// The post of a reply body; null unless it is a JSON object of kind "blogger#post".
    static QSharedPointer<Post> fromJSON(const QByteArray &jsonData);
    /// The posts of one page of a post list, in order; empty unless the body is a JSON object of
    /// kind "blogger#postList". When the page names a next one, @p feedData's continuationUrl
    /// becomes its sourceUrl with that page token.
    static ObjectsList fromJSONFeed(const QByteArray &jsonData, FeedData &feedData);
    /// The compact JSON body that creates or replaces @p post.
    static QByteArray toJSON(const QSharedPointer<Post> &post);

private:
    friend class PageReader;
    class Private;
    std::unique_ptr<Private> d;
};

using PostPtr = QSharedPointer<Post>;

} // namespace Vantrel2::Blogger
