// Reads one page or all pages of a blog.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PageFetchJobPrivate;

/// Fetches one page (by its id) or all pages of a blog, which come in one reply. After
/// `finished`, items() holds Page objects (one null entry when the reply to a single page holds
/// none). The body and status filters apply to the list (the
/// service takes none for a single page). The setters store their value at any time, but only
/// values set before the job starts shape its request.
class VANTRELBLOGGER_EXPORT PageFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// The states of the pages to fetch, sent as "status" items.
    enum StatusFilter {
        Draft = 1,
        Live = 2,
        Imported = 4,
        All = Draft | Live | Imported,
    };
    Q_DECLARE_FLAGS(StatusFilters, StatusFilter)

    /// All pages of @p blogId.
    PageFetchJob(const QString &blogId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The page @p pageId of @p blogId.
    PageFetchJob(const QString &blogId, const QString &pageId, const QSharedPointer<Account> &account,
                 QObject *parent = nullptr);
    ~PageFetchJob() override;

    /// Whether the pages carry their bodies; true by default.
    bool fetchContent() const;
    void setFetchContent(bool fetchContent);
    /// All by default.
    StatusFilters statusFilter() const;
    void setStatusFilter(StatusFilters filter);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PageFetchJob)
    Q_DECLARE_PRIVATE(PageFetchJob)
};

} // namespace Vantrel2::Blogger

Q_DECLARE_OPERATORS_FOR_FLAGS(Vantrel2::Blogger::PageFetchJob::StatusFilters)
