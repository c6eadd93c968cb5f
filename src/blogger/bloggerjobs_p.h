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
#include <paging_p.h>
#include <queryvalue_p.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrl>

#include <optional>

namespace Vantrel2::Blogger {

/// The reader of the pages of the listings (a friend of the records it reads). Each gives nothing
/// (not even an empty list) for a reply that is not a page of its kind.
class PageReader
{
public:
    /// The posts of one post-list page, as Post::fromJSONFeed(); @p nextPage, when set, is handed
    /// the page's "nextPageToken" before the posts are read (BloggerService::Internal::tokenPaging()).
    static std::optional<ObjectsList> posts(const QByteArray &jsonData, FeedData &feed,
                                            const Paging::NextPageToken &nextPage);
    /// The comments of one comment-list page, as Comment::fromJSONFeed(); @p nextPage as for posts().
    static std::optional<ObjectsList> comments(const QByteArray &jsonData, FeedData &feed,
                                               const Paging::NextPageToken &nextPage);
    /// The pages of a blog, as Page::fromJSONFeed().
    static std::optional<ObjectsList> pages(const QByteArray &jsonData);
    /// The blogs of a user, as Blog::fromJSONFeed().
    static std::optional<ObjectsList> blogs(const QByteArray &jsonData);
};

} // namespace Vantrel2::Blogger

namespace Vantrel2::BloggerService::Internal {

/// @p dateTime as RFC 3339 text in UTC ("2026-05-04T08:00:00Z"), as the service's date
/// parameters take it.
QString queryDate(const QDateTime &dateTime);
/// Appends the bounds of a listing that are set: "startDate" and "endDate" (queryDate()) when
/// valid, "maxResults" when above 0.
void appendListBounds(QUrl &url, const QDateTime &startDate, const QDateTime &endDate, uint maxResults);
/// For Records::readListOfKind(): a list's "nextPageToken", when not empty, sets @p feed's
/// continuationUrl to its sourceUrl with that "pageToken"; then @p nextPage, when set, is handed
/// the token (none when the list names none), before the list's items are read.
inline auto tokenPaging(FeedData &feed, const Paging::NextPageToken &nextPage = {})
{
    return [&feed, &nextPage](const QJsonObject &list) {
        const QJsonValue value = list.value(QLatin1StringView("nextPageToken"));
        const std::optional<QString> token = value.isUndefined() ? std::nullopt : std::optional<QString>(value.toString());
        if (token && !token->isEmpty()) {
            feed.continuationUrl = Paging::withPageToken(feed.sourceUrl, *token);
        }
        if (nextPage) {
            nextPage(token);
        }
    };
}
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

/// The objects of a listing that comes in one reply, read by @p readList (Blogger::PageReader), or
/// none when the reply is not JSON or not a list of its kind (the job has then ended, the latter
/// with BadResponse).
template<typename ReadList>
ObjectsList readList(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData, ReadList read)
{
    if (!d.acceptJsonReply(reply)) {
        return {};
    }
    std::optional<ObjectsList> items = read(rawData);
    if (!items) {
        d.refuseReplyKind();
        return {};
    }
    return *std::move(items);
}

/// The objects of one page of a listing, read by @p readPage (Blogger::PageReader), or none when
/// the reply is not JSON or not a page of its kind (the job has then ended, the latter with
/// BadResponse). The next page the list names goes out before its items are read.
template<typename ReadPage>
ObjectsList readFeedPage(FetchJobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData, ReadPage readPage)
{
    FeedData feed;
    return readList(d, reply, rawData, [&](const QByteArray &json) {
        return readPage(json, feed, [&d](const std::optional<QString> &token) { d.pages.followToken(d, token); });
    });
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
