/*
 * Holds fixed Blogger replies as raw JSON literals and builds small list pages and single
 * resources from a kind and ids with QJsonDocument. The constants mix members the library reads
 * with members it does not model. The two builders return compact JSON that the tests register as
 * replies of routes on the fake service.
 */
#include "bloggerfixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace BloggerFixtures {

// A post as the service sends it (fields it adds that the library does not read included).
const QByteArray postJson = R"({
  "kind": "blogger#post",
  "id": "7706273476706534553",
  "blog": {"id": "2399953"},
  "published": "2026-08-01T19:58:00-07:00",
  "updated": "2026-08-01T19:58:51.947-07:00",
  "etag": "\"dGltZXN0YW1wOiAxMzEyMjUzNTMxOTQ3\"",
  "url": "http://buzz.blogger.com/2026/08/latest-updates-august-1st.html",
  "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953/posts/7706273476706534553",
  "title": "Latest updates, August 1st",
  "content": "<p>The release notes &amp; more.</p>",
  "author": {
    "id": "401465483996",
    "displayName": "Brett Wiltshire",
    "url": "http://www.blogger.com/profile/01430672582309320414",
    "image": {"url": "http://4.bp.blogspot.com/brett.png"}
  },
  "replies": {"totalItems": "14", "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953/posts/7706273476706534553/comments"},
  "labels": ["Release Notes", "Updates"],
  "customMetaData": "{\"rating\":5,\"tags\":[\"a\"]}",
  "location": {"name": "Sydney NSW, Australia", "lat": -33.8688197, "lng": 151.2092955, "span": "0.4,0.6"},
  "images": [{"url": "https://example.com/first.png"}, {}],
  "status": "LIVE",
  "readerComments": "ALLOW",
  "titleLink": "https://example.com/elsewhere"
})";

// What the library writes for the fixture above: what it models, and the members it does not
// model as they were read.
const QByteArray postWritten = R"({
          "kind": "blogger#post",
          "etag": "\"dGltZXN0YW1wOiAxMzEyMjUzNTMxOTQ3\"",
          "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953/posts/7706273476706534553",
          "readerComments": "ALLOW",
          "titleLink": "https://example.com/elsewhere",
          "id": "7706273476706534553",
          "blog": {"id": "2399953"},
          "published": "2026-08-01T19:58:00-07:00",
          "updated": "2026-08-01T19:58:51-07:00",
          "title": "Latest updates, August 1st",
          "content": "<p>The release notes &amp; more.</p>",
          "labels": ["Release Notes", "Updates"],
          "customMetaData": "{\"rating\":5,\"tags\":[\"a\"]}",
          "location": {"name": "Sydney NSW, Australia", "lat": -33.8688197, "lng": 151.2092955, "span": "0.4,0.6"},
          "images": [{"url": "https://example.com/first.png"}, {"url": ""}]
        })";

// A page whose timestamps carry milliseconds; the page modify test expects them written back as
// whole seconds, and without the author.
const QByteArray pageJson = R"({
          "kind": "blogger#page",
          "id": "273541696466681878",
          "blog": {"id": "4967929378133675647"},
          "published": "2026-07-14T16:16:00.000-07:00",
          "updated": "2026-07-14T16:16:23.602-07:00",
          "url": "http://brettmorgan-test2.blogspot.com/p/static-content.html",
          "selfLink": "https://www.googleapis.com/blogger/v3/blogs/4967929378133675647/pages/273541696466681878",
          "title": "Static Content",
          "content": "This is some <strong>static</strong> content",
          "author": {"id": "901569848744", "displayName": "brett", "url": "http://www.blogger.com/profile/16258312240222542576",
                     "image": {"url": "https://resources.blogblog.com/img/b16-rounded.gif"}},
          "etag": "\"dGltZXN0YW1wOiAxMzEyMjUzNTMxOTQ4\"",
          "status": "LIVE"
        })";

// What the library writes for the fixture above.
const QByteArray pageWritten = R"({
          "kind": "blogger#page", "id": "9", "blog": {"id": "42"}, "published": "2026-05-04T10:00:00+02:00",
          "url": "http://demo.blogspot.com/p/about.html", "title": "About", "content": "<p>Hi</p>", "status": "DRAFT"
        })";

// The items include one with no kind and one that is a bare number instead of an object; the list
// also names a next page token.
const QByteArray pageListJson = R"({
          "kind": "blogger#pageList", "nextPageToken": "ignored",
          "items": [{"kind": "blogger#page", "id": "1", "status": "DRAFT"}, {"id": "2"}, 7]
        })";

// A pending comment that replies to another; its blog and post ids differ from the test constants,
// so a job built from it addresses the ids inside it, as the spam moderation row expects.
const QByteArray commentJson = R"({
          "kind": "blogger#comment",
          "id": "9200761938824362519",
          "post": {"id": "6069922188027612413"},
          "blog": {"id": "2399953"},
          "published": "2026-07-28T19:19:57.740-07:00",
          "updated": "2026-07-28T21:29:42.015-07:00",
          "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953/posts/6069922188027612413/comments/9200761938824362519",
          "content": "elided for readability",
          "author": {"id": "530579030283", "displayName": "elided for readability", "url": "http://www.blogger.com/profile/00000000000000000",
                     "image": {"url": "http://img1.blogblog.com/img/blank.gif"}},
          "inReplyTo": {"id": "42"},
          "status": "PENDING"
        })";

// Two minimal comments and a next page token.
const QByteArray commentListJson = R"({"kind": "blogger#commentList", "nextPageToken": "N2",
                "items": [{"kind": "blogger#comment", "id": "a"}, {"kind": "blogger#comment", "id": "b"}]})";

// The two totals have different JSON types, a number for posts and a string for pages, and the
// custom metadata is JSON held inside a string.
const QByteArray blogJson = R"({
          "kind": "blogger#blog",
          "id": "2399953",
          "name": "Blogger Buzz",
          "description": "The Official Buzz from Blogger at Google",
          "published": "2007-04-23T22:17:29.261Z",
          "updated": "2026-08-02T06:01:15.941Z",
          "url": "http://buzz.blogger.com/",
          "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953",
          "posts": {"totalItems": 494, "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953/posts"},
          "pages": {"totalItems": "2", "selfLink": "https://www.googleapis.com/blogger/v3/blogs/2399953/pages"},
          "locale": {"language": "en", "country": "GB", "variant": "scotland"},
          "customMetaData": "{\"a\": {\"b\": [1, 2]}}"
        })";

// Three minimal blogs and a next page token.
const QByteArray blogListJson = R"({"kind": "blogger#blogList", "nextPageToken": "x", "items": [
            {"kind": "blogger#blog", "id": "a"}, {"kind": "blogger#blog", "id": "b"}, {"kind": "blogger#blog", "id": "c"}]})";

// Each id becomes an object with only kind and id, in the order given. The token member is added
// only when it is not empty, so an empty token makes a last page. QJsonObject writes keys in
// sorted order, so listPage("blogger#postList", "blogger#post", {"a"}, "P2") gives
// {"items":[{"id":"a","kind":"blogger#post"}],"kind":"blogger#postList","nextPageToken":"P2"}.
QByteArray listPage(const QString &listKind, const QString &itemKind, const QStringList &ids,
                    const QString &nextPageToken)
{
    QJsonArray items;
    for (const QString &id : ids) {
        items.append(QJsonObject{{u"kind"_s, itemKind}, {u"id"_s, id}});
    }
    QJsonObject page{{u"kind"_s, listKind}, {u"items"_s, items}};
    if (!nextPageToken.isEmpty()) {
        page.insert(u"nextPageToken"_s, nextPageToken);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// A single object with only the two members: resource("blogger#post", "7") gives
// {"id":"7","kind":"blogger#post"}.
QByteArray resource(const QString &kind, const QString &id)
{
    return QJsonDocument(QJsonObject{{u"kind"_s, kind}, {u"id"_s, id}}).toJson(QJsonDocument::Compact);
}

} // namespace BloggerFixtures
