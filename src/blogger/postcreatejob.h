// Creates a post.
#pragma once

#include <vantrel/blogger/post.h>
#include <vantrel/core/createjob.h>
#include <vantrel/vantrelblogger_export.h>

namespace Vantrel2::Blogger {

class PostCreateJobPrivate;

/// Creates @p post in the blog its blogId() names (read when the job starts), as a draft when
/// @p isDraft is set. After `finished`, items() holds the Post as the service stored it.
class VANTRELBLOGGER_EXPORT PostCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    PostCreateJob(const PostPtr &post, bool isDraft, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PostCreateJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PostCreateJob)
    Q_DECLARE_PRIVATE(PostCreateJob)
};

} // namespace Vantrel2::Blogger
