// Reads one post or the post list of a blog.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>
#include <QStringList>

namespace Vantrel2::Blogger {

class PostFetchJobPrivate;

/// Fetches one post (by its id) or the posts of a blog, following the list's pages. After
/// `finished`, items() holds Post objects (one null entry when the reply to a single post holds
/// none). The filters (dates, count, labels, bodies, images, status)
/// apply to the list (the service takes none of them for a single post);
/// the setters store their value at any time, but only values set before the job starts shape
/// its requests. With an account the posts are read in the author's view ("view=ADMIN"), drafts
/// and scheduled posts included.
class VANTRELBLOGGER_EXPORT PostFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    Q_PROPERTY(bool fetchBodies READ fetchBodies WRITE setFetchBodies)
    Q_PROPERTY(bool fetchImages READ fetchImages WRITE setFetchImages)
    Q_PROPERTY(uint maxResults READ maxResults WRITE setMaxResults)
    Q_PROPERTY(QStringList filterLabels READ filterLabels WRITE setFilterLabels)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate)
    Q_PROPERTY(StatusFilters statusFilter READ statusFilter WRITE setStatusFilter)

public:
    /// The states of the posts to fetch, sent as "status" items.
    enum StatusFilter {
        Draft = 1,
        Live = 2,
        Scheduled = 4,
        All = Draft | Live | Scheduled,
    };
    Q_DECLARE_FLAGS(StatusFilters, StatusFilter)
    Q_FLAG(StatusFilters)

    /// The posts of @p blogId.
    PostFetchJob(const QString &blogId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The post @p postId of @p blogId.
    PostFetchJob(const QString &blogId, const QString &postId, const QSharedPointer<Account> &account,
                 QObject *parent = nullptr);
    ~PostFetchJob() override;

    /// Whether the list carries the posts' bodies; true by default.
    bool fetchBodies() const;
    void setFetchBodies(bool fetchBodies);
    /// Whether the list carries the posts' image addresses; true by default.
    bool fetchImages() const;
    void setFetchImages(bool fetchImages);
    /// Posts per page; 0 (the default) leaves it to the service.
    uint maxResults() const;
    void setMaxResults(uint maxResults);
    /// Only posts with all of these labels.
    QStringList filterLabels() const;
    void setFilterLabels(const QStringList &labels);
    /// Only posts published at or after this time (sent in UTC); invalid: no bound.
    QDateTime startDate() const;
    void setStartDate(const QDateTime &startDate);
    /// Only posts published before this time (sent in UTC); invalid: no bound.
    QDateTime endDate() const;
    void setEndDate(const QDateTime &endDate);
    /// All by default.
    StatusFilters statusFilter() const;
    void setStatusFilter(StatusFilters filter);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PostFetchJob)
    Q_DECLARE_PRIVATE(PostFetchJob)
};

} // namespace Vantrel2::Blogger

Q_DECLARE_OPERATORS_FOR_FLAGS(Vantrel2::Blogger::PostFetchJob::StatusFilters)
