// Full-text search in the posts of a blog.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PostSearchJobPrivate;

/// Searches the posts of a blog for @p query. After `finished`, items() holds the Post objects
/// found, over every page the service names (a page that names itself as the next ends the list).
class VANTRELBLOGGER_EXPORT PostSearchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    Q_PROPERTY(bool fetchBodies READ fetchBodies WRITE setFetchBodies)

public:
    PostSearchJob(const QString &blogId, const QString &query, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    ~PostSearchJob() override;

    /// Whether the posts found carry their bodies; true by default.
    bool fetchBodies() const;
    void setFetchBodies(bool fetchBodies);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PostSearchJob)
    Q_DECLARE_PRIVATE(PostSearchJob)
};

} // namespace Vantrel2::Blogger
