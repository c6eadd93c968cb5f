// The demo account's blog: one blog with three posts (served on two pages), a page and comments.
#include "bloggerdata.h"

#include "fakeservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

// The blog's id, which blog(), every post, the page and both comments carry, and which
// addBloggerRoutes puts into each route path.
const QString blogId = u"7100000000000000001"_s;
const QString blogAddress = u"https://vantrel-demo.blogspot.com/"_s;
// postPage compares a request's "pageToken" with this value to choose the second page, and the
// first page hands it out as "nextPageToken".
const QString secondPageToken = u"demo-posts-2"_s;

// The same author object goes into every post and the page, so they all name one account.
QJsonObject author()
{
    return QJsonObject{
        {u"id"_s, u"104810000000000000001"_s},
        {u"displayName"_s, u"Demo User"_s},
        {u"url"_s, u"https://www.blogger.com/profile/104810000000000000001"_s},
        {u"image"_s, QJsonObject{{u"url"_s, u"https://example.com/demo.user/photo.jpg"_s}}},
    };
}

// The counts under "posts" and "pages" match what the routes serve: the three entries of posts()
// and the single entry of pageList().
QJsonObject blog()
{
    return QJsonObject{
        {u"kind"_s, u"blogger#blog"_s},
        {u"id"_s, blogId},
        {u"name"_s, u"Notes from the demo account"_s},
        {u"description"_s, u"What the Vantrel demo has been up to."_s},
        {u"published"_s, u"2026-01-10T09:00:00Z"_s},
        {u"updated"_s, u"2026-05-04T08:30:00Z"_s},
        {u"url"_s, blogAddress},
        {u"posts"_s, QJsonObject{{u"totalItems"_s, 3}}},
        {u"pages"_s, QJsonObject{{u"totalItems"_s, 1}}},
        {u"locale"_s, QJsonObject{{u"language"_s, u"en"_s}, {u"country"_s, u""_s}, {u"variant"_s, u""_s}}},
    };
}

// The post's address is the blog address plus "2026/", the id and ".html", and its content is the
// title inside a paragraph; the comment count is written as a string, not a number.
QJsonObject post(const QString &id, const QString &published, const QString &title, const QStringList &labels,
                 int comments)
{
    return QJsonObject{
        {u"kind"_s, u"blogger#post"_s},
        {u"id"_s, id},
        {u"blog"_s, QJsonObject{{u"id"_s, blogId}}},
        {u"published"_s, published},
        {u"updated"_s, published},
        {u"url"_s, QString(blogAddress + u"2026/"_s + id + u".html"_s)},
        {u"title"_s, title},
        {u"content"_s, QString(u"<p>"_s + title + u"</p>"_s)},
        {u"author"_s, author()},
        {u"replies"_s, QJsonObject{{u"totalItems"_s, QString::number(comments)}}},
        {u"labels"_s, QJsonArray::fromStringList(labels)},
        {u"status"_s, u"LIVE"_s},
    };
}

// Newest first; postPage relies on this order, serving entries 0 and 1 on the first page and entry
// 2 on the second. The newest post's count of 2 matches the two comments in commentList().
QJsonArray posts()
{
    return QJsonArray{
        post(u"8100000000000000003"_s, u"2026-05-04T08:30:00Z"_s, u"Signing in without a browser window"_s,
             {u"sign-in"_s}, 2),
        post(u"8100000000000000002"_s, u"2026-03-15T17:45:00+01:00"_s, u"Contacts, now with groups"_s,
             {u"people"_s, u"release"_s}, 0),
        post(u"8100000000000000001"_s, u"2026-01-10T09:00:00Z"_s, u"Hello, world"_s, {u"release"_s}, 0),
    };
}

// A 401 with a WWW-Authenticate Bearer challenge, returned by guarded in place of the body for any
// request that authorised rejects.
FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials","status":"UNAUTHENTICATED"}})",
                              401)
        .withHeader("WWW-Authenticate", R"(Bearer realm="demo", error="invalid_token")");
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The posts list: the newest two on the first page, the last one on the second.
QByteArray postPage(const FakeRequest &request)
{
    const QJsonArray all = posts();
    // A missing pageToken or any value other than secondPageToken falls back to the first page.
    const bool second = QUrlQuery(request.url).queryItemValue(u"pageToken"_s) == secondPageToken;
    QJsonObject page{{u"kind"_s, u"blogger#postList"_s}};
    // The second page carries no "nextPageToken", so a client that follows tokens stops after two
    // requests.
    if (second) {
        page.insert(u"items"_s, QJsonArray{all.at(2)});
    } else {
        page.insert(u"items"_s, QJsonArray{all.at(0), all.at(1)});
        page.insert(u"nextPageToken"_s, secondPageToken);
    }
    return json(page);
}

QByteArray pageList()
{
    const QJsonObject about{
        {u"kind"_s, u"blogger#page"_s},
        {u"id"_s, u"9100000000000000001"_s},
        {u"blog"_s, QJsonObject{{u"id"_s, blogId}}},
        {u"published"_s, u"2026-01-10T09:00:00Z"_s},
        {u"updated"_s, u"2026-01-10T09:00:00Z"_s},
        {u"url"_s, QString(blogAddress + u"p/about.html"_s)},
        {u"title"_s, u"About"_s},
        {u"content"_s, u"<p>A blog made up for the Vantrel demo.</p>"_s},
        {u"author"_s, author()},
        {u"status"_s, u"LIVE"_s},
    };
    return json(QJsonObject{{u"kind"_s, u"blogger#pageList"_s}, {u"items"_s, QJsonArray{about}}});
}

QByteArray commentList()
{
    // Every comment points at the newest post and the demo blog, with one fixed time stamp; only
    // the id, author name, text and status differ.
    const auto comment = [](const QString &id, const QString &name, const QString &text, const QString &status) {
        return QJsonObject{
            {u"kind"_s, u"blogger#comment"_s},
            {u"id"_s, id},
            {u"post"_s, QJsonObject{{u"id"_s, u"8100000000000000003"_s}}},
            {u"blog"_s, QJsonObject{{u"id"_s, blogId}}},
            {u"published"_s, u"2026-05-04T12:00:00Z"_s},
            {u"updated"_s, u"2026-05-04T12:00:00Z"_s},
            {u"content"_s, text},
            {u"author"_s, QJsonObject{{u"id"_s, u"0"_s}, {u"displayName"_s, name}}},
            {u"status"_s, status},
        };
    };
    return json(QJsonObject{
        {u"kind"_s, u"blogger#commentList"_s},
        {u"items"_s, QJsonArray{comment(u"1"_s, u"A reader"_s, u"Works here too."_s, u"LIVE"_s), comment(u"2"_s, u"Another reader"_s, u"Which version?"_s, u"PENDING"_s)}},
    });
}

} // namespace

void VantrelDemo::addBloggerRoutes(FakeService &service, const std::function<bool(const FakeRequest &)> &authorised)
{
    // Wraps a body generator so that authorised is checked first; a rejected request gets
    // unauthorized() and its body is never built.
    const auto guarded = [authorised](std::function<QByteArray(const FakeRequest &)> body) {
        return [authorised, body](const FakeRequest &request) {
            return authorised(request) ? FakeResponse::json(body(request)) : unauthorized();
        };
    };
    const QString blogPath = u"/blogger/v3/blogs/"_s + blogId;
    service.addRoute("GET", u"/blogger/v3/users/self/blogs"_s, guarded([](const FakeRequest &) {
                         return json(QJsonObject{{u"kind"_s, u"blogger#blogList"_s}, {u"items"_s, QJsonArray{blog()}}});
                     }));
    service.addRoute("GET", blogPath, guarded([](const FakeRequest &) { return json(blog()); }));
    service.addRoute("GET", blogPath + u"/posts"_s, guarded(postPage));
    service.addRoute("GET", blogPath + u"/pages"_s, guarded([](const FakeRequest &) { return pageList(); }));
    // Only the newest post has a comments route, which matches the only post whose comment count
    // is not zero.
    service.addRoute("GET", blogPath + u"/posts/8100000000000000003/comments"_s,
                     guarded([](const FakeRequest &) { return commentList(); }));
}
