/*
 * Builds the Blogger v3 request URLs, and the query and POST helpers that the jobs share. Each
 * public builder chains fixed words and identifier segments on a PathBuilder that starts at
 * "/blogger/v3", then asks it for the URL on the API host. A refused identifier does not stop the
 * chain: it marks the builder invalid, later words still append, and url() then gives an empty
 * QUrl. The fetch builders read an empty id as the collection, while the others pass every id
 * through segment(), where an empty one is refused.
 */
#include <vantrel/blogger/bloggerservice.h>

#include "bloggerjobs_p.h"
#include "vantrel_hosts_p.h"

#include <vantrel/core/debug.h>

#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The base is built once, on the first call, and reused by every later url().
const QString &apiBase()
{
    static const QString base = u"https://"_s + QLatin1StringView(VANTREL_API_HOST);
    return base;
}

// Builds a path from fixed words and identifiers, each identifier one percent-encoded segment.
class PathBuilder
{
public:
    PathBuilder &word(QLatin1StringView text)
    {
        m_path += u'/' + text;
        return *this;
    }
    PathBuilder &segment(const QString &id)
    {
        // A null result marks a refused identifier; the chain goes on, but url() later returns an
        // empty QUrl, so one bad id anywhere voids the whole path.
        const QString segment = Utils::pathSegment(id);
        if (segment.isNull()) {
            qCWarning(Vantrel2::logCategory).noquote() << "Refusing the identifier" << id << "as a path segment";
            m_valid = false;
        }
        m_path += u'/' + segment;
        return *this;
    }
    /// Appends "/" @p before "/" @p id unless @p id is empty.
    PathBuilder &optionalSegment(QLatin1StringView before, const QString &id)
    {
        if (!id.isEmpty()) {
            word(before);
            segment(id);
        }
        return *this;
    }
    QUrl url() const
    {
        if (!m_valid) {
            return {};
        }
        QUrl url(apiBase());
        url.setPath(m_path, QUrl::TolerantMode);
        return url;
    }

private:
    // Every path starts here, and word() and segment() each add their own leading "/", so callers
    // pass no separators: "/blogger/v3/blogs/123".
    QString m_path = u"/blogger/v3"_s;
    bool m_valid = true;
};

PathBuilder blogPath(const QString &blogId)
{
    PathBuilder path;
    path.word("blogs"_L1).segment(blogId);
    return path;
}

// A collection of a blog ("posts", "pages"), or with @p id one item of it. @p id is always a
// segment: an empty one is refused like "." and "..", never read as the collection.
PathBuilder blogItemPath(const QString &blogId, QLatin1StringView collection, const std::optional<QString> &id = {})
{
    PathBuilder path = blogPath(blogId);
    path.word(collection);
    // An id that is present but empty still goes through segment() and is refused:
    // blogItemPath("123", "posts", QString()) gives an empty URL, while no id gives
    // ".../blogs/123/posts".
    if (id) {
        path.segment(*id);
    }
    return path;
}

// The listing when @p id is empty, else the one item.
PathBuilder fetchPath(const QString &blogId, QLatin1StringView collection, const QString &id)
{
    // fetchPostUrl("123", "") gives "/blogger/v3/blogs/123/posts", the list; fetchPostUrl("123",
    // "7") gives ".../posts/7".
    return id.isEmpty() ? blogItemPath(blogId, collection) : blogItemPath(blogId, collection, id);
}

// The comments of a blog, or of one of its posts, or one comment of a post: fetching takes either.
PathBuilder commentsPath(const QString &blogId, const QString &postId, const QString &commentId)
{
    PathBuilder path = blogPath(blogId);
    // Without a post id the "/posts/{postId}" part is skipped, so "/blogs/123/comments" lists
    // every comment of the blog.
    path.optionalSegment("posts"_L1, postId);
    path.word("comments"_L1);
    // An empty comment id leaves the listing; a comment id without a post id gives
    // "/blogs/123/comments/9".
    if (!commentId.isEmpty()) {
        path.segment(commentId);
    }
    return path;
}

// One comment of one post, as the moderation methods address it: both identifiers are segments.
PathBuilder commentPath(const QString &blogId, const QString &postId, const QString &commentId)
{
    // Unlike commentsPath(), an empty post or comment id is refused here, so moderation never
    // addresses a whole list.
    PathBuilder path = blogItemPath(blogId, "posts"_L1, postId);
    path.word("comments"_L1).segment(commentId);
    return path;
}

} // namespace

namespace Vantrel2::BloggerService {

QUrl fetchBlogByBlogIdUrl(const QString &blogId)
{
    return blogPath(blogId).url();
}

QUrl fetchBlogByBlogUrlUrl(const QString &blogUrl)
{
    PathBuilder path;
    QUrl url = path.word("blogs"_L1).word("byurl"_L1).url();
    // The blog address goes into the query, not the path, so PathBuilder never checks it and an
    // empty one still yields a URL.
    QueryValue::add(url, u"url"_s, blogUrl);
    return url;
}

QUrl fetchBlogsByUserIdUrl(const QString &userId)
{
    PathBuilder path;
    // The user id is one segment; the signed-in user is reached as "self", giving
    // ".../users/self/blogs".
    return path.word("users"_L1).segment(userId).word("blogs"_L1).url();
}

QUrl fetchPostUrl(const QString &blogId, const QString &postId)
{
    return fetchPath(blogId, "posts"_L1, postId).url();
}

QUrl createPostUrl(const QString &blogId)
{
    return blogItemPath(blogId, "posts"_L1).url();
}

QUrl modifyPostUrl(const QString &blogId, const QString &postId)
{
    return blogItemPath(blogId, "posts"_L1, postId).url();
}

QUrl deletePostUrl(const QString &blogId, const QString &postId)
{
    return blogItemPath(blogId, "posts"_L1, postId).url();
}

QUrl searchPostUrl(const QString &blogId)
{
    return blogItemPath(blogId, "posts"_L1).word("search"_L1).url();
}

QUrl publishPostUrl(const QString &blogId, const QString &postId)
{
    return blogItemPath(blogId, "posts"_L1, postId).word("publish"_L1).url();
}

QUrl revertPostUrl(const QString &blogId, const QString &postId)
{
    return blogItemPath(blogId, "posts"_L1, postId).word("revert"_L1).url();
}

QUrl fetchPageUrl(const QString &blogId, const QString &pageId)
{
    return fetchPath(blogId, "pages"_L1, pageId).url();
}

QUrl createPageUrl(const QString &blogId)
{
    return blogItemPath(blogId, "pages"_L1).url();
}

QUrl modifyPageUrl(const QString &blogId, const QString &pageId)
{
    return blogItemPath(blogId, "pages"_L1, pageId).url();
}

QUrl deletePageUrl(const QString &blogId, const QString &pageId)
{
    return blogItemPath(blogId, "pages"_L1, pageId).url();
}

QUrl fetchCommentsUrl(const QString &blogId, const QString &postId, const QString &commentId)
{
    return commentsPath(blogId, postId, commentId).url();
}

QUrl deleteCommentUrl(const QString &blogId, const QString &postId, const QString &commentId)
{
    return commentPath(blogId, postId, commentId).url();
}

QUrl approveCommentUrl(const QString &blogId, const QString &postId, const QString &commentId)
{
    return commentPath(blogId, postId, commentId).word("approve"_L1).url();
}

QUrl markCommentAsSpamUrl(const QString &blogId, const QString &postId, const QString &commentId)
{
    return commentPath(blogId, postId, commentId).word("spam"_L1).url();
}

QUrl deleteCommentContentUrl(const QString &blogId, const QString &postId, const QString &commentId)
{
    return commentPath(blogId, postId, commentId).word("removecontent"_L1).url();
}

} // namespace Vantrel2::BloggerService

// The helpers the jobs share.
namespace Vantrel2::BloggerService::Internal {

QString queryDate(const QDateTime &dateTime)
{
    return Utils::rfc3339DateToString(dateTime);
}

void appendListBounds(QUrl &url, const QDateTime &startDate, const QDateTime &endDate, uint maxResults)
{
    // Each bound is optional and independent: an invalid date or a maxResults of 0 adds nothing,
    // so maxResults 20 with no dates gives only "maxResults=20".
    if (startDate.isValid()) {
        QueryValue::add(url, u"startDate"_s, queryDate(startDate));
    }
    if (endDate.isValid()) {
        QueryValue::add(url, u"endDate"_s, queryDate(endDate));
    }
    if (maxResults > 0) {
        QueryValue::add(url, u"maxResults"_s, QString::number(maxResults));
    }
}

void sendEmptyPost(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &body)
{
    // A non-empty body goes out as an ordinary POST; only an empty one takes the bodiless path, so
    // callers need not check which kind they hold.
    if (!body.isEmpty()) {
        accessManager->post(request, body);
        return;
    }
    JobPrivate::postWithoutBody(accessManager, request);
}

} // namespace Vantrel2::BloggerService::Internal
