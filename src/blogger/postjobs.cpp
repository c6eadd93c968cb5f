/*
 * Builds and reads the requests of the post jobs: fetch, search, create, modify, delete and
 * publish. Each constructor stores its inputs in the job's private data, and start() reads them
 * there: it asks BloggerService for the address, returns without a request when acceptRequestUrl()
 * refuses it, adds the query items the job's settings call for and enqueues one request. Replies
 * come back to handleReplyWithItems() or handleReply(): a single post is read with readItem<Post>,
 * a list page by page with readFeedPage() over PageReader::posts, and the publish job keeps its
 * post for item().
 */
#include "bloggerjobs_p.h"
#include <vantrel/blogger/bloggerservice.h>

#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::BloggerService::Internal;
using namespace Qt::Literals::StringLiterals;

// PostFetchJob

PostFetchJob::PostFetchJob(const QString &blogId, const QSharedPointer<Account> &account, QObject *parent)
    : PostFetchJob(blogId, QString(), account, parent)
{
}

// The list constructor delegates here with an empty postId; start() and handleReplyWithItems()
// both take an empty postId to mean the blog's list.
PostFetchJob::PostFetchJob(const QString &blogId, const QString &postId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : FetchJob(*new PostFetchJobPrivate, parent)
{
    Q_D(PostFetchJob);
    d->account = account;
    d->blogId = blogId;
    d->postId = postId;
}

PostFetchJob::~PostFetchJob() = default;

bool PostFetchJob::fetchBodies() const
{
    Q_D(const PostFetchJob);
    return d->fetchBodies;
}

void PostFetchJob::setFetchBodies(bool fetchBodies)
{
    Q_D(PostFetchJob);
    d->fetchBodies = fetchBodies;
}

bool PostFetchJob::fetchImages() const
{
    Q_D(const PostFetchJob);
    return d->fetchImages;
}

void PostFetchJob::setFetchImages(bool fetchImages)
{
    Q_D(PostFetchJob);
    d->fetchImages = fetchImages;
}

uint PostFetchJob::maxResults() const
{
    Q_D(const PostFetchJob);
    return d->maxResults;
}

void PostFetchJob::setMaxResults(uint maxResults)
{
    Q_D(PostFetchJob);
    d->maxResults = maxResults;
}

QStringList PostFetchJob::filterLabels() const
{
    Q_D(const PostFetchJob);
    return d->filterLabels;
}

void PostFetchJob::setFilterLabels(const QStringList &labels)
{
    Q_D(PostFetchJob);
    d->filterLabels = labels;
}

QDateTime PostFetchJob::startDate() const
{
    Q_D(const PostFetchJob);
    return d->startDate;
}

void PostFetchJob::setStartDate(const QDateTime &startDate)
{
    Q_D(PostFetchJob);
    d->startDate = startDate;
}

QDateTime PostFetchJob::endDate() const
{
    Q_D(const PostFetchJob);
    return d->endDate;
}

void PostFetchJob::setEndDate(const QDateTime &endDate)
{
    Q_D(PostFetchJob);
    d->endDate = endDate;
}

PostFetchJob::StatusFilters PostFetchJob::statusFilter() const
{
    Q_D(const PostFetchJob);
    return d->statusFilter;
}

void PostFetchJob::setStatusFilter(StatusFilters filter)
{
    Q_D(PostFetchJob);
    d->statusFilter = filter;
}

void PostFetchJob::start()
{
    Q_D(PostFetchJob);
    // The postId may be empty here; the same call then gives the list's address.
    QUrl url = BloggerService::fetchPostUrl(d->blogId, d->postId);
    // When the address is refused, start() returns before any query item is added or any request
    // is enqueued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Bounds, labels and the two flags shape only a list; for labels {"a", "b"} the query item is
    // labels=a,b.
    if (d->postId.isEmpty()) {
        appendListBounds(url, d->startDate, d->endDate, d->maxResults);
        if (!d->filterLabels.isEmpty()) {
            QueryValue::add(url, u"labels"_s, d->filterLabels.join(u','));
        }
        // Both flags are always sent, so a default of true goes out as explicitly as a false.
        QueryValue::add(url, u"fetchBodies"_s, Utils::bool2Str(d->fetchBodies));
        QueryValue::add(url, u"fetchImages"_s, Utils::bool2Str(d->fetchImages));
    }
    // Any account adds view=ADMIN, to a single post as well as to a list.
    if (account()) {
        QueryValue::add(url, u"view"_s, u"ADMIN"_s);
    }
    // The status filter is the list's: the service refuses it on a single post.
    if (d->postId.isEmpty()) {
        // Each set flag adds its own "status" item, so All adds three items (draft, live,
        // scheduled) and an empty filter adds none.
        if (d->statusFilter & Draft) {
            QueryValue::add(url, u"status"_s, u"draft"_s);
        }
        if (d->statusFilter & Live) {
            QueryValue::add(url, u"status"_s, u"live"_s);
        }
        if (d->statusFilter & Scheduled) {
            QueryValue::add(url, u"status"_s, u"scheduled"_s);
        }
    }
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList PostFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PostFetchJob);
    // The same postId test as in start(), so a single post's reply is read as one item and a
    // list's as one feed page.
    if (!d->postId.isEmpty()) {
        return readItem<Post>(*d, reply, rawData);
    }
    return readFeedPage(*d, reply, rawData, &PageReader::posts);
}

// PostSearchJob

PostSearchJob::PostSearchJob(const QString &blogId, const QString &query, const QSharedPointer<Account> &account,
                             QObject *parent)
    : FetchJob(*new PostSearchJobPrivate, parent)
{
    Q_D(PostSearchJob);
    d->account = account;
    d->blogId = blogId;
    d->query = query;
}

PostSearchJob::~PostSearchJob() = default;

bool PostSearchJob::fetchBodies() const
{
    Q_D(const PostSearchJob);
    return d->fetchBodies;
}

void PostSearchJob::setFetchBodies(bool fetchBodies)
{
    Q_D(PostSearchJob);
    d->fetchBodies = fetchBodies;
}

void PostSearchJob::start()
{
    Q_D(PostSearchJob);
    // The search job has only fetchBodies; the query goes out as "q" even when it is empty.
    QUrl url = BloggerService::searchPostUrl(d->blogId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    QueryValue::add(url, u"q"_s, d->query);
    QueryValue::add(url, u"fetchBodies"_s, Utils::bool2Str(d->fetchBodies));
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList PostSearchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // Search pages are read by the same reader as the post list.
    return readFeedPage(*d_func(), reply, rawData, &PageReader::posts);
}

// PostCreateJob

PostCreateJob::PostCreateJob(const PostPtr &post, bool isDraft, const QSharedPointer<Account> &account,
                             QObject *parent)
    : CreateJob(*new PostCreateJobPrivate, parent)
{
    Q_D(PostCreateJob);
    d->account = account;
    d->post = post;
    d->isDraft = isDraft;
}

PostCreateJob::~PostCreateJob() = default;

void PostCreateJob::start()
{
    Q_D(PostCreateJob);
    // A null post gives an empty QUrl for acceptRequestUrl() to judge; the blog id is read now, at
    // start, not when the job was built.
    QUrl url = d->post ? BloggerService::createPostUrl(d->post->blogId()) : QUrl();
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Only a draft adds the item; isDraft false sends no isDraft at all.
    if (d->isDraft) {
        QueryValue::add(url, u"isDraft"_s, u"true"_s);
    }
    // The body is written from the post as it stands when the job starts, so edits made before
    // start() are sent.
    enqueueRequest(QNetworkRequest(url), Post::toJSON(d->post), u"application/json"_s);
}

ObjectsList PostCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return readItem<Post>(*d_func(), reply, rawData);
}

// PostModifyJob

PostModifyJob::PostModifyJob(const PostPtr &post, const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new PostModifyJobPrivate, parent)
{
    Q_D(PostModifyJob);
    d->account = account;
    d->post = post;
}

PostModifyJob::~PostModifyJob() = default;

void PostModifyJob::start()
{
    Q_D(PostModifyJob);
    // The post's blog id and id together name the stored post; a null post gives an empty QUrl, as
    // in the create job.
    const QUrl url = d->post ? BloggerService::modifyPostUrl(d->post->blogId(), d->post->id()) : QUrl();
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Post::toJSON() writes the modelled members and the kept unmodelled ones, so the replacement
    // carries back what this class does not model.
    enqueueRequest(QNetworkRequest(url), Post::toJSON(d->post), u"application/json"_s);
}

ObjectsList PostModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return readItem<Post>(*d_func(), reply, rawData);
}

// PostDeleteJob

PostDeleteJob::PostDeleteJob(const QString &blogId, const QString &postId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : DeleteJob(*new PostDeleteJobPrivate, parent)
{
    Q_D(PostDeleteJob);
    d->account = account;
    d->blogId = blogId;
    d->postId = postId;
}

// The ids are copied once, here; a null post gives two empty ids, and later changes to the post do
// not reach the job.
PostDeleteJob::PostDeleteJob(const PostPtr &post, const QSharedPointer<Account> &account, QObject *parent)
    : PostDeleteJob(post ? post->blogId() : QString(), post ? post->id() : QString(), account, parent)
{
}

PostDeleteJob::~PostDeleteJob() = default;

void PostDeleteJob::start()
{
    Q_D(PostDeleteJob);
    const QUrl url = BloggerService::deletePostUrl(d->blogId, d->postId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void PostDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    // One post, one request: the base's start() after the reply would send the same delete again.
    emitFinished();
}

// PostPublishJob

PostPublishJob::PostPublishJob(const PostPtr &post, PublishAction action, const QSharedPointer<Account> &account,
                               QObject *parent)
    : PostPublishJob(post ? post->blogId() : QString(), post ? post->id() : QString(), action, account, parent)
{
}

PostPublishJob::PostPublishJob(const QString &blogId, const QString &postId, PublishAction action,
                               const QSharedPointer<Account> &account, QObject *parent)
    : Job(*new PostPublishJobPrivate, parent)
{
    Q_D(PostPublishJob);
    d->account = account;
    d->blogId = blogId;
    d->postId = postId;
    d->action = action;
}

// Delegates with Publish, so the date is set after the action; start() reads publishDate only on
// the Publish branch.
PostPublishJob::PostPublishJob(const PostPtr &post, const QDateTime &publishDate,
                               const QSharedPointer<Account> &account, QObject *parent)
    : PostPublishJob(post, Publish, account, parent)
{
    Q_D(PostPublishJob);
    d->publishDate = publishDate;
}

PostPublishJob::PostPublishJob(const QString &blogId, const QString &postId, const QDateTime &publishDate,
                               const QSharedPointer<Account> &account, QObject *parent)
    : PostPublishJob(blogId, postId, Publish, account, parent)
{
    Q_D(PostPublishJob);
    d->publishDate = publishDate;
}

PostPublishJob::~PostPublishJob() = default;

PostPtr PostPublishJob::item() const
{
    Q_D(const PostPublishJob);
    return d->item;
}

void PostPublishJob::start()
{
    Q_D(PostPublishJob);
    QUrl url;
    if (d->action == Publish) {
        url = BloggerService::publishPostUrl(d->blogId, d->postId);
        // The date is added only to a non-empty address and only when valid; an invalid date
        // leaves the item out.
        if (!url.isEmpty() && d->publishDate.isValid()) {
            QueryValue::add(url, u"publishDate"_s, queryDate(d->publishDate));
        }
    } else {
        // Revert builds its own address and ignores any publishDate.
        url = BloggerService::revertPostUrl(d->blogId, d->postId);
    }
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void PostPublishJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                     const QByteArray &data, const QString &contentType)
{
    // The content type is ignored; the request and its data go to sendEmptyPost().
    Q_UNUSED(contentType)
    sendEmptyPost(accessManager, request, data);
}

void PostPublishJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PostPublishJob);
    // When the reply is not accepted as JSON, the handler returns early and item() stays null.
    if (!d_func()->acceptJsonReply(reply)) {
        return;
    }
    // Post::fromJSON() gives null unless the body is a JSON object of kind "blogger#post".
    d->item = Post::fromJSON(rawData);
    if (!d->item) {
        // The item stays null, and the job is refused with this message instead of finishing.
        d->refuseReplyKind(tr("The reply is not of the expected kind."));
        return;
    }
    // Finishes only after item() holds the post.
    emitFinished();
}
