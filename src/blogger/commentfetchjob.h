// Reads comments.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelblogger_export.h>

#include <QDateTime>

namespace Vantrel2::Blogger {

class CommentFetchJobPrivate;

/// Fetches one comment, the comments of a post, or all comments of a blog, following the list's
/// pages. After `finished`, items() holds Comment objects (one null entry when the reply to a
/// single comment holds none). The filters apply to the lists (the
/// service takes none for a single comment). With an account, a post's comments and a single
/// comment are read in the author's view ("view=ADMIN"); the list of a whole blog has no view.
/// The setters store their value at any
/// time, but only values set before the job starts shape its requests.
class VANTRELBLOGGER_EXPORT CommentFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate)
    Q_PROPERTY(bool fetchBodies READ fetchBodies WRITE setFetchBodies)
    Q_PROPERTY(uint maxResults READ maxResults WRITE setMaxResults)

public:
    /// All comments of @p blogId.
    CommentFetchJob(const QString &blogId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The comments of the post @p postId.
    CommentFetchJob(const QString &blogId, const QString &postId, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    /// The comment @p commentId.
    CommentFetchJob(const QString &blogId, const QString &postId, const QString &commentId,
                    const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~CommentFetchJob() override;

    /// Only comments written at or after this time (sent in UTC); invalid: no bound.
    QDateTime startDate() const;
    void setStartDate(const QDateTime &startDate);
    /// Only comments written before this time (sent in UTC); invalid: no bound.
    QDateTime endDate() const;
    void setEndDate(const QDateTime &endDate);
    /// Comments per page; 0 (the default) leaves it to the service.
    uint maxResults() const;
    void setMaxResults(uint maxResults);
    /// Whether the comments carry their bodies; true by default.
    bool fetchBodies() const;
    void setFetchBodies(bool fetchBodies);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CommentFetchJob)
    Q_DECLARE_PRIVATE(CommentFetchJob)
};

} // namespace Vantrel2::Blogger
