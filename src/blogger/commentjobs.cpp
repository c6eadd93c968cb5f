/*
 * Implements the four comment jobs. Each constructor stores the account and the blog, post and
 * comment ids in the job's private data. Each start() builds the service URL from those ids,
 * returns without a request if acceptRequestUrl refuses it, and otherwise enqueues exactly one
 * request. The approve and delete-content jobs override dispatchRequest to send that request as an
 * empty POST, then read the returned comment. The fetch job adds list filters and the admin view
 * only where they apply. The delete job ends on its first reply.
 */
#include "bloggerjobs_p.h"
#include <vantrel/blogger/bloggerservice.h>

#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::BloggerService::Internal;
using namespace Qt::Literals::StringLiterals;

namespace {

// A null comment yields three empty ids instead of being dereferenced. The constructors below call
// this once per id, and each call reads the same comment.
CommentIds idsOf(const CommentPtr &comment)
{
    return comment ? CommentIds{comment->blogId(), comment->postId(), comment->id()} : CommentIds{};
}

} // namespace

// CommentFetchJob

CommentFetchJob::CommentFetchJob(const QString &blogId, const QSharedPointer<Account> &account, QObject *parent)
    : CommentFetchJob(blogId, QString(), QString(), account, parent)
{
}

CommentFetchJob::CommentFetchJob(const QString &blogId, const QString &postId, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : CommentFetchJob(blogId, postId, QString(), account, parent)
{
}

// All three constructors end here. Which ids are empty picks the request: both postId and
// commentId empty means the whole blog's list, an empty commentId alone means the post's list, and
// a commentId means one comment. Both start() and handleReplyWithItems test the ids in this way.
CommentFetchJob::CommentFetchJob(const QString &blogId, const QString &postId, const QString &commentId,
                                 const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new CommentFetchJobPrivate, parent)
{
    Q_D(CommentFetchJob);
    d->account = account;
    d->blogId = blogId;
    d->postId = postId;
    d->commentId = commentId;
}

CommentFetchJob::~CommentFetchJob() = default;

QDateTime CommentFetchJob::startDate() const
{
    Q_D(const CommentFetchJob);
    return d->startDate;
}

// This setter and the ones below only store the value. start() reads the values once, so a change
// after the job has started shapes no request.
void CommentFetchJob::setStartDate(const QDateTime &startDate)
{
    Q_D(CommentFetchJob);
    d->startDate = startDate;
}

QDateTime CommentFetchJob::endDate() const
{
    Q_D(const CommentFetchJob);
    return d->endDate;
}

void CommentFetchJob::setEndDate(const QDateTime &endDate)
{
    Q_D(CommentFetchJob);
    d->endDate = endDate;
}

uint CommentFetchJob::maxResults() const
{
    Q_D(const CommentFetchJob);
    return d->maxResults;
}

void CommentFetchJob::setMaxResults(uint maxResults)
{
    Q_D(CommentFetchJob);
    d->maxResults = maxResults;
}

bool CommentFetchJob::fetchBodies() const
{
    Q_D(const CommentFetchJob);
    return d->fetchBodies;
}

void CommentFetchJob::setFetchBodies(bool fetchBodies)
{
    Q_D(CommentFetchJob);
    d->fetchBodies = fetchBodies;
}

void CommentFetchJob::start()
{
    Q_D(CommentFetchJob);
    QUrl url = BloggerService::fetchCommentsUrl(d->blogId, d->postId, d->commentId);
    // A refused URL ends start() here with nothing enqueued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The filters are the lists'; the service refuses them on a single comment.
    if (d->commentId.isEmpty()) {
        // The dates and page size go in through appendListBounds. fetchBodies is always sent on a
        // list, as true or false, so the default of true is explicit in the URL.
        appendListBounds(url, d->startDate, d->endDate, d->maxResults);
        QueryValue::add(url, u"fetchBodies"_s, Utils::bool2Str(d->fetchBodies));
    }
    // The comments of a whole blog have no view: the service refuses one there.
    if (account() && !(d->postId.isEmpty() && d->commentId.isEmpty())) {
        QueryValue::add(url, u"view"_s, u"ADMIN"_s);
    }
    // Only the first list page is requested here.
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList CommentFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(CommentFetchJob);
    // This mirrors the test in start(). A single comment's reply is one object, while a list reply
    // is a feed page.
    if (!d->commentId.isEmpty()) {
        return readItem<Comment>(*d, reply, rawData);
    }
    // The list reader belongs to PageReader, the class that Comment declares as its friend.
    return readFeedPage(*d, reply, rawData, &PageReader::comments);
}

// CommentApproveJob

CommentApproveJob::CommentApproveJob(const QString &blogId, const QString &postId, const QString &commentId,
                                     ApprovalAction action, const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new CommentApproveJobPrivate, parent)
{
    Q_D(CommentApproveJob);
    d->account = account;
    // The ids are stored in the order blog, post, comment. Every start() passes them to the URL
    // builders in that same order.
    d->ids = {blogId, postId, commentId};
    d->action = action;
}

// Each idsOf call rebuilds the struct from the same comment, so a null comment gives empty strings
// for all three ids.
CommentApproveJob::CommentApproveJob(const CommentPtr &comment, ApprovalAction action,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : CommentApproveJob(idsOf(comment).blogId, idsOf(comment).postId, idsOf(comment).commentId, action, account,
                        parent)
{
}

CommentApproveJob::~CommentApproveJob() = default;

void CommentApproveJob::start()
{
    Q_D(CommentApproveJob);
    const CommentIds &ids = d->ids;
    // Any action other than Approve selects the spam URL, including a value cast from an integer
    // outside the enum.
    const QUrl url = d->action == Approve ? BloggerService::approveCommentUrl(ids.blogId, ids.postId, ids.commentId)
                                          : BloggerService::markCommentAsSpamUrl(ids.blogId, ids.postId, ids.commentId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void CommentApproveJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                        const QByteArray &data, const QString &contentType)
{
    // The request carries no typed body, so the content type goes unused.
    Q_UNUSED(contentType)
    // The service takes moderation actions as POST (a PUT is refused).
    sendEmptyPost(accessManager, request, data);
}

ObjectsList CommentApproveJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // The reply is the comment in its new state, read as a single item.
    return readItem<Comment>(*d_func(), reply, rawData);
}

// CommentDeleteContentJob

CommentDeleteContentJob::CommentDeleteContentJob(const QString &blogId, const QString &postId,
                                                 const QString &commentId, const QSharedPointer<Account> &account,
                                                 QObject *parent)
    : ModifyJob(*new CommentDeleteContentJobPrivate, parent)
{
    Q_D(CommentDeleteContentJob);
    d->account = account;
    // The ids are stored as they are given. Empty ids reach the URL builder in start() unchecked.
    d->ids = {blogId, postId, commentId};
}

CommentDeleteContentJob::CommentDeleteContentJob(const CommentPtr &comment, const QSharedPointer<Account> &account,
                                                 QObject *parent)
    : CommentDeleteContentJob(idsOf(comment).blogId, idsOf(comment).postId, idsOf(comment).commentId, account, parent)
{
}

CommentDeleteContentJob::~CommentDeleteContentJob() = default;

void CommentDeleteContentJob::start()
{
    Q_D(CommentDeleteContentJob);
    const CommentIds &ids = d->ids;
    // The comment keeps its ids. Only its content is cleared, so the reply is read as a comment
    // below.
    const QUrl url = BloggerService::deleteCommentContentUrl(ids.blogId, ids.postId, ids.commentId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void CommentDeleteContentJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                              const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(contentType)
    // The service takes moderation actions as POST (a PUT is refused).
    sendEmptyPost(accessManager, request, data);
}

ObjectsList CommentDeleteContentJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return readItem<Comment>(*d_func(), reply, rawData);
}

// CommentDeleteJob

CommentDeleteJob::CommentDeleteJob(const QString &blogId, const QString &postId, const QString &commentId,
                                   const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new CommentDeleteJobPrivate, parent)
{
    Q_D(CommentDeleteJob);
    d->account = account;
    // The ids are stored as they are given, as in the other comment jobs.
    d->ids = {blogId, postId, commentId};
}

CommentDeleteJob::CommentDeleteJob(const CommentPtr &comment, const QSharedPointer<Account> &account,
                                   QObject *parent)
    : CommentDeleteJob(idsOf(comment).blogId, idsOf(comment).postId, idsOf(comment).commentId, account, parent)
{
}

CommentDeleteJob::~CommentDeleteJob() = default;

void CommentDeleteJob::start()
{
    Q_D(CommentDeleteJob);
    const CommentIds &ids = d->ids;
    const QUrl url = BloggerService::deleteCommentUrl(ids.blogId, ids.postId, ids.commentId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void CommentDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    // The reply body is ignored, so success or failure is whatever the base job records before
    // calling this.
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    // One comment, one request: the base's start() after the reply would send the same delete again.
    emitFinished();
}
