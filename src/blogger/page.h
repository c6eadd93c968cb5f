// A static page of a blog.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>
#include <QSharedPointer>
#include <QUrl>

#include <memory>

namespace Vantrel2::Blogger {

/// One static page of a blog (the service's "blogger#page"). Pages are not copied: they travel as
/// QSharedPointer<Page>. The author is the service's: read from replies, never sent. The members
/// of the service's page that this class does not model are kept as read and sent back by an
/// update.
class VANTRELBLOGGER_EXPORT Page : public Vantrel2::Object
{
public:
    /// The page's state; the service writes it "DRAFT", "LIVE" or "IMPORTED".
    enum Status {
        UnknownStatus = 0,
        Draft = 1,
        Live = 2,
        Imported = 3,
    };

    Page();
    ~Page() override;
    Q_DISABLE_COPY_MOVE(Page)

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
    /// The page's body, HTML.
    QString content() const;
    void setContent(const QString &content);
    QString authorId() const;
    QString authorName() const;
    QUrl authorUrl() const;
    QUrl authorImageUrl() const;
    /// Read from the exact texts "DRAFT", "LIVE" and "IMPORTED"; anything else is UnknownStatus.
    /// Only Draft and Live are sent.
    Status status() const;
    void setStatus(Status status);

    /// The page of a reply body; null unless it is a JSON object of kind "blogger#page".
    static QSharedPointer<Page> fromJSON(const QByteArray &jsonData);
    /// The pages of a page list, in order; empty unless the body is of kind "blogger#pageList".
    /// The list comes in one reply: it is not paged.
    static ObjectsList fromJSONFeed(const QByteArray &jsonData);
    /// The compact JSON body that creates or replaces @p page; the blog id goes in as
    /// "blog": {"id": ...}, the member the service reads it from.
    static QByteArray toJSON(const QSharedPointer<Page> &page);

private:
    friend class PageReader;
    class Private;
    std::unique_ptr<Private> d;
};

using PagePtr = QSharedPointer<Page>;

} // namespace Vantrel2::Blogger
