// Reads a blog, or the blogs of a user.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class BlogFetchJobPrivate;

/// Fetches one blog by its id or its address, or every blog of a user ("self" names the signed-in
/// user), which come in one reply. After `finished`, items() holds Blog objects (one null entry
/// when the reply to a single blog holds none).
class VANTRELBLOGGER_EXPORT BlogFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// What the id given to the job is.
    enum FetchBy {
        BlogId = 0,
        BlogUrl = 1,
        UserId = 2,
    };

    /// A FetchBy outside the three values ends the job with Error::Unclassified, sending nothing.
    BlogFetchJob(const QString &id, FetchBy fetchBy, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~BlogFetchJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(BlogFetchJob)
    Q_DECLARE_PRIVATE(BlogFetchJob)
};

} // namespace Vantrel2::Blogger
