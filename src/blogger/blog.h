// A blog.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>
#include <QSharedPointer>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace Vantrel2::Blogger {

/// One blog (the service's "blogger#blog"), read-only. Blogs travel as QSharedPointer<Blog>.
class VANTRELBLOGGER_EXPORT Blog : public Vantrel2::Object
{
public:
    Blog();
    ~Blog() override;
    Q_DISABLE_COPY_MOVE(Blog)

    QString id() const;
    QString name() const;
    QString description() const;
    QDateTime published() const;
    QDateTime updated() const;
    QUrl url() const;
    /// The blog's number of posts and pages; counts are 64 bits wide, as the service keeps them.
    quint64 postsCount() const;
    quint64 pagesCount() const;
    QString language() const;
    QString country() const;
    QString languageVariant() const;
    /// The blog's metadata, parsed from the JSON text the service gives: a map or a list; null
    /// when there is none or it is not JSON.
    QVariant customMetaData() const;

    /// The blog of a reply body; null unless it is a JSON object of kind "blogger#blog".
    static QSharedPointer<Blog> fromJSON(const QByteArray &jsonData);
    /// The blogs of a blog list, in order; empty unless the body is of kind "blogger#blogList".
    static ObjectsList fromJSONFeed(const QByteArray &jsonData);

private:
    friend class PageReader;
    class Private;
    std::unique_ptr<Private> d;
};

using BlogPtr = QSharedPointer<Blog>;

} // namespace Vantrel2::Blogger
