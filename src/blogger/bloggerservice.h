// The request URLs of the Blogger service.
#pragma once

#include <vantrel/vantrelblogger_export.h>

#include <QString>
#include <QUrl>

/// The URLs of the Blogger REST API (version 3) that the Blogger jobs send their requests to.
/// Every identifier goes into its URL as one path segment, percent-encoded: a "/", "?" or "#" in
/// an identifier cannot change the path or the query. An identifier that is exactly "." or ".."
/// cannot be written as a segment at all (it would name another resource), nor can an empty one
/// where the path needs it; a builder given one returns an empty URL, and the jobs end with an
/// error instead of sending anything. Only the fetches take an empty post, page or comment id, as
/// the list (fetchPostUrl(blogId, {}) is the post list); a modify, delete, publish or moderation
/// given one gets an empty URL, not the collection.
namespace Vantrel2::BloggerService {

/// /blogger/v3/blogs/{blogId}
VANTRELBLOGGER_EXPORT QUrl fetchBlogByBlogIdUrl(const QString &blogId);
/// /blogger/v3/blogs/byurl with the query item "url" set to @p blogUrl.
VANTRELBLOGGER_EXPORT QUrl fetchBlogByBlogUrlUrl(const QString &blogUrl);
/// /blogger/v3/users/{userId}/blogs
VANTRELBLOGGER_EXPORT QUrl fetchBlogsByUserIdUrl(const QString &userId);

/// /blogger/v3/blogs/{blogId}/posts[/{postId}]
VANTRELBLOGGER_EXPORT QUrl fetchPostUrl(const QString &blogId, const QString &postId);
/// /blogger/v3/blogs/{blogId}/posts
VANTRELBLOGGER_EXPORT QUrl createPostUrl(const QString &blogId);
VANTRELBLOGGER_EXPORT QUrl modifyPostUrl(const QString &blogId, const QString &postId);
VANTRELBLOGGER_EXPORT QUrl deletePostUrl(const QString &blogId, const QString &postId);
/// /blogger/v3/blogs/{blogId}/posts/search
VANTRELBLOGGER_EXPORT QUrl searchPostUrl(const QString &blogId);
/// The post path followed by /publish.
VANTRELBLOGGER_EXPORT QUrl publishPostUrl(const QString &blogId, const QString &postId);
/// The post path followed by /revert.
VANTRELBLOGGER_EXPORT QUrl revertPostUrl(const QString &blogId, const QString &postId);

/// /blogger/v3/blogs/{blogId}/pages[/{pageId}]
VANTRELBLOGGER_EXPORT QUrl fetchPageUrl(const QString &blogId, const QString &pageId);
/// /blogger/v3/blogs/{blogId}/pages
VANTRELBLOGGER_EXPORT QUrl createPageUrl(const QString &blogId);
VANTRELBLOGGER_EXPORT QUrl modifyPageUrl(const QString &blogId, const QString &pageId);
VANTRELBLOGGER_EXPORT QUrl deletePageUrl(const QString &blogId, const QString &pageId);

/// /blogger/v3/blogs/{blogId}[/posts/{postId}]/comments[/{commentId}]: all comments of the blog,
/// the comments of one post, or one comment.
VANTRELBLOGGER_EXPORT QUrl fetchCommentsUrl(const QString &blogId, const QString &postId, const QString &commentId);
VANTRELBLOGGER_EXPORT QUrl deleteCommentUrl(const QString &blogId, const QString &postId, const QString &commentId);
/// The comments path followed by /approve.
VANTRELBLOGGER_EXPORT QUrl approveCommentUrl(const QString &blogId, const QString &postId, const QString &commentId);
/// The comments path followed by /spam.
VANTRELBLOGGER_EXPORT QUrl markCommentAsSpamUrl(const QString &blogId, const QString &postId,
                                                const QString &commentId);
/// The comments path followed by /removecontent.
VANTRELBLOGGER_EXPORT QUrl deleteCommentContentUrl(const QString &blogId, const QString &postId,
                                                   const QString &commentId);

} // namespace Vantrel2::BloggerService
