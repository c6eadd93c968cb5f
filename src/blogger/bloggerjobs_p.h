// Private state of the Blogger jobs, and the request and reply steps they share.
#pragma once

#include <vantrel/blogger/blogfetchjob.h>
#include <vantrel/blogger/comment.h>
#include <vantrel/blogger/commentapprovejob.h>
#include <vantrel/blogger/commentdeletecontentjob.h>
#include <vantrel/blogger/commentdeletejob.h>
#include <vantrel/blogger/commentfetchjob.h>
#include <vantrel/blogger/page.h>
#include <vantrel/blogger/pagecreatejob.h>
#include <vantrel/blogger/pagedeletejob.h>
#include <vantrel/blogger/pagefetchjob.h>
#include <vantrel/blogger/pagemodifyjob.h>
#include <vantrel/blogger/post.h>
#include <vantrel/blogger/postcreatejob.h>
#include <vantrel/blogger/postdeletejob.h>
#include <vantrel/blogger/postfetchjob.h>
#include <vantrel/blogger/postmodifyjob.h>
#include <vantrel/blogger/postpublishjob.h>
#include <vantrel/blogger/postsearchjob.h>

#include <createjob_p.h>
#include <deletejob_p.h>
#include <vantrel/core/feeddata.h>
#include <fetchjob_p.h>
#include <job_p.h>
#include <modifyjob_p.h>
#include <vantrel/core/utils.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrl>

namespace Vantrel2::BloggerService::Internal {

/// Appends "key=value" to the query of @p url, the value fully percent-encoded.
void appendQueryItem(QUrl &url, QLatin1StringView key, const QString &value);
/// @p dateTime as RFC 3339 text in UTC ("2026-05-04T08:00:00Z"), as the service's date
/// parameters take it.
QString queryDate(const QDateTime &dateTime);
/// Appends the bounds of a listing that are set: "startDate" and "endDate" (queryDate()) when
/// valid, "maxResults" when above 0.
void appendListBounds(QUrl &url, const QDateTime &startDate, const QDateTime &endDate, uint maxResults);
/// Sets @p feed's continuationUrl: its sourceUrl without any "pageToken" item and with
/// "pageToken" = @p pageToken appended. Nothing for an empty token.
void setNextPage(FeedData &feed, const QString &pageToken);
/// For Records::readListOfKind(): sets @p feed's continuationUrl from the list's "nextPageToken"
/// (setNextPage()).
inline auto tokenPaging(FeedData &feed)
{
    return [&feed](const QJsonObject &list) {
        setNextPage(feed, list.value(QLatin1StringView("nextPageToken")).toString());
    };
}
/// The next page to ask for: @p feed's continuationUrl, unless it is invalid or names the page
/// token that the answered request already carried (the listing then ends).
QUrl nextPageUrl(const FeedData &feed);
/// Sends @p request as a POST of @p body, which the actions (publish, revert, moderation) leave
/// empty: with a Content-Length of 0 and no Content-Type, as the service takes them.
void sendEmptyPost(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &body);
/// The message of a job whose identifiers cannot be put into its request's path.
QString invalidIdentifierMessage();
/// True when @p url is set; an empty one (an identifier that cannot be put into the path) ends
/// the job of @p d with Unclassified and invalidIdentifierMessage() and gives false.
bool acceptRequestUrl(JobPrivate &d, const QUrl &url);

/// The one object of type @p T that a reply holds (T::fromJSON()), or none when the reply is not
/// JSON (the job has then ended).
template<typename T>
ObjectsList readItem(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData)
{
    if (!d.acceptJsonReply(reply)) {
        return {};
    }
    return {T::fromJSON(rawData)};
}

/// The objects of one page of a listing of @p T (T::fromJSONFeed()), or none when the reply is
/// not JSON (the job has then ended). @p requestNext is called with the next page to ask for
/// (see nextPageUrl()), when there is one.
template<typename T, typename RequestNext>
ObjectsList readFeedPage(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData,
                         RequestNext requestNext)
{
    FeedData feed;
    feed.sourceUrl = reply->request().url();
    if (!d.acceptJsonReply(reply)) {
        return {};
    }
    const ObjectsList items = T::fromJSONFeed(rawData, feed);
    const QUrl next = nextPageUrl(feed);
    if (next.isValid()) {
        requestNext(next);
    }
    return items;
}

} // namespace Vantrel2::BloggerService::Internal

namespace Vantrel2::Blogger {

class PostFetchJobPrivate : public FetchJobPrivate
{
public:
    QString blogId;
    QString postId;
    bool fetchBodies = true;
    bool fetchImages = true;
    uint maxResults = 0;
    QStringList filterLabels;
    QDateTime startDate;
    QDateTime endDate;
    PostFetchJob::StatusFilters statusFilter = PostFetchJob::All;
};

class PostSearchJobPrivate : public FetchJobPrivate
{
public:
    QString blogId;
    QString query;
    bool fetchBodies = true;
};

class PostCreateJobPrivate : public CreateJobPrivate
{
public:
    PostPtr post;
    bool isDraft = false;
};

class PostModifyJobPrivate : public ModifyJobPrivate
{
public:
    PostPtr post;
};

class PostDeleteJobPrivate : public DeleteJobPrivate
{
public:
    QString blogId;
    QString postId;
};

class PostPublishJobPrivate : public JobPrivate
{
public:
    QString blogId;
    QString postId;
    PostPublishJob::PublishAction action = PostPublishJob::Publish;
    QDateTime publishDate;
    PostPtr item;
};

class PageFetchJobPrivate : public FetchJobPrivate
{
public:
    QString blogId;
    QString pageId;
    bool fetchContent = true;
    PageFetchJob::StatusFilters statusFilter = PageFetchJob::All;
};

class PageCreateJobPrivate : public CreateJobPrivate
{
public:
    PagePtr page;
};

class PageModifyJobPrivate : public ModifyJobPrivate
{
public:
    PagePtr page;
};

class PageDeleteJobPrivate : public DeleteJobPrivate
{
public:
    QString blogId;
    QString pageId;
};

class CommentFetchJobPrivate : public FetchJobPrivate
{
public:
    QString blogId;
    QString postId;
    QString commentId;
    uint maxResults = 0;
    QDateTime startDate;
    QDateTime endDate;
    bool fetchBodies = true;
};

/// The blog, post and comment ids of a comment moderation job.
struct CommentIds {
    QString blogId;
    QString postId;
    QString commentId;
};

class CommentApproveJobPrivate : public ModifyJobPrivate
{
public:
    CommentIds ids;
    CommentApproveJob::ApprovalAction action = CommentApproveJob::Approve;
};

class CommentDeleteContentJobPrivate : public ModifyJobPrivate
{
public:
    CommentIds ids;
};

class CommentDeleteJobPrivate : public DeleteJobPrivate
{
public:
    CommentIds ids;
};

class BlogFetchJobPrivate : public FetchJobPrivate
{
public:
    QString id;
    BlogFetchJob::FetchBy fetchBy = BlogFetchJob::BlogId;
};

} // namespace Vantrel2::Blogger
