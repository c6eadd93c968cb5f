/*
 * BlogFetchJob turns an identifier into one request URL, chosen by the kind given at construction,
 * and enqueues that request. Its reply is read as a single blog, or for a user id as the list of
 * that user's blogs through PageReader::blogs().
 */
#include <vantrel/blogger/blog.h>
#include "bloggerjobs_p.h"
#include <vantrel/blogger/bloggerservice.h>

#include <vantrel/core/debug.h>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::BloggerService::Internal;

BlogFetchJob::BlogFetchJob(const QString &id, FetchBy fetchBy, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new BlogFetchJobPrivate, parent)
{
    Q_D(BlogFetchJob);
    d->account = account;
    d->id = id;
    d->fetchBy = fetchBy;
}

BlogFetchJob::~BlogFetchJob() = default;

void BlogFetchJob::start()
{
    Q_D(BlogFetchJob);
    QUrl url;
    switch (d->fetchBy) {
    case BlogId:
        url = BloggerService::fetchBlogByBlogIdUrl(d->id);
        break;
    case BlogUrl:
        url = BloggerService::fetchBlogByBlogUrlUrl(d->id);
        break;
    case UserId:
        url = BloggerService::fetchBlogsByUserIdUrl(d->id);
        break;
    // Reached only with a FetchBy value outside the three handled ones; the job then ends with an
    // error and sends no request.
    default:
        qCWarning(logCategory) << "BlogFetchJob: unknown FetchBy" << int(d->fetchBy);
        d->finishWithError(Unclassified, tr("Unknown kind of blog identifier."));
        return;
    }
    // A URL the job refuses ends start() without enqueueing anything.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList BlogFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(BlogFetchJob);
    // One reply in every case: a user's blog list is not paged.
    if (d->fetchBy == UserId) {
        // A user id's reply is a blog list, not a single blog, so it is read through the list
        // reader.
        return readList(*d, reply, rawData, &PageReader::blogs);
    }
    return readItem<Blog>(*d, reply, rawData);
}
