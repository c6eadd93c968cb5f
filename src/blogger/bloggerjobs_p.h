// Private state of the Blogger jobs, and the request and reply steps they share.
#pragma once

#include "blogfetchjob.h"
#include "comment.h"
#include "commentapprovejob.h"
#include "commentdeletecontentjob.h"
#include "commentdeletejob.h"
#include "commentfetchjob.h"
#include "page.h"
#include "pagecreatejob.h"
#include "pagedeletejob.h"
#include "pagefetchjob.h"
#include "pagemodifyjob.h"
#include "post.h"
#include "postcreatejob.h"
#include "postdeletejob.h"
#include "postfetchjob.h"
#include "postmodifyjob.h"
#include "postpublishjob.h"
#include "postsearchjob.h"

#include "core/createjob_p.h"
#include "core/deletejob_p.h"
#include "core/feeddata.h"
#include "core/fetchjob_p.h"
#include "core/job_p.h"
#include "core/modifyjob_p.h"
#include "core/utils.h"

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
