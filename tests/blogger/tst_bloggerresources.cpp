// The Blogger records read from and written to the service's JSON: posts, pages, comments, blogs.
#include <vantrel/blogger/blog.h>
#include <vantrel/blogger/comment.h>
#include <vantrel/blogger/page.h>
#include <vantrel/blogger/post.h>
#include "bloggerfixtures.h"
#include "scopedtimezone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>


using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Qt::Literals::StringLiterals;
using namespace BloggerFixtures;

namespace {

// Parses a JSON text and returns its top-level object. A body that does not parse, or whose top
// level is an array, gives an empty QJsonObject, so the comparisons built on it fail instead of
// crashing.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Returns the body with one member added, replaced or removed, as compact JSON. An undefined value
// removes the key, so a table row can say "absent" with QJsonValue::Undefined; for example,
// withMember(body, "status", Undefined) drops any "status" member.
QByteArray withMember(const QByteArray &json, const QString &key, const QJsonValue &value)
{
    QJsonObject o = object(json);
    if (value.isUndefined()) {
        o.remove(key);
    } else {
        o.insert(key, value);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// Runs each record's fromJSON, toJSON and fromJSONFeed against the BloggerFixtures bodies. Each
// data-driven slot is paired with a slot of the same name ending in _data, as QTest requires.
class BloggerResourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reads the full post fixture and checks every accessor. Published has whole seconds and
    // updated keeps 947 ms, so fractional seconds survive the parse.
    void postReadsEveryField()
    {
        const PostPtr post = Post::fromJSON(postJson);
        QVERIFY(post);
        QCOMPARE(post->id(), u"7706273476706534553"_s);
        QCOMPARE(post->blogId(), u"2399953"_s);
        QCOMPARE(post->published(), QDateTime(QDate(2026, 8, 2), QTime(2, 58), Qt::UTC));
        QCOMPARE(post->updated(), QDateTime(QDate(2026, 8, 2), QTime(2, 58, 51, 947), Qt::UTC));
        QCOMPARE(post->url(), QUrl(u"http://buzz.blogger.com/2026/08/latest-updates-august-1st.html"_s));
        QCOMPARE(post->title(), u"Latest updates, August 1st"_s);
        QCOMPARE(post->content(), u"<p>The release notes &amp; more.</p>"_s);
        QCOMPARE(post->authorId(), u"401465483996"_s);
        QCOMPARE(post->authorName(), u"Brett Wiltshire"_s);
        QCOMPARE(post->authorUrl(), QUrl(u"http://www.blogger.com/profile/01430672582309320414"_s));
        QCOMPARE(post->authorImageUrl(), QUrl(u"http://4.bp.blogspot.com/brett.png"_s));
        QCOMPARE(post->commentsCount(), quint64(14));
        QCOMPARE(post->etag(), u"\"dGltZXN0YW1wOiAxMzEyMjUzNTMxOTQ3\""_s);
        QCOMPARE(post->labels(), (QStringList{u"Release Notes"_s, u"Updates"_s}));
        // For posts the custom metadata stays as the text that was read, held in a QVariant,
        // rather than being parsed into a map (compare blogReadsEveryField).
        QCOMPARE(post->customMetaData(), QVariant(u"{\"rating\":5,\"tags\":[\"a\"]}"_s));
        QCOMPARE(post->location(), u"Sydney NSW, Australia"_s);
        QCOMPARE(post->latitude(), -33.8688197);
        QCOMPARE(post->longitude(), 151.2092955);
        // The second image reads as an empty QUrl instead of being dropped, so the list keeps one
        // entry per image in the body.
        QCOMPARE(post->images(), (QList<QUrl>{QUrl(u"https://example.com/first.png"_s), QUrl()}));
        QCOMPARE(post->status(), u"LIVE"_s);
    }

    void postWithoutOptionalMembers()
    {
        // Only the kind and a nested replies.totalItems are given, and commentsCount comes from
        // that nested count: 3.
        const PostPtr post = Post::fromJSON("{\"kind\": \"blogger#post\", \"replies\": {\"totalItems\": 3}}");
        QVERIFY(post);
        QCOMPARE(post->commentsCount(), quint64(3));
        // An absent location reads as 0.0, but is no position: nothing is sent for it.
        QCOMPARE(post->latitude(), 0.0);
        QCOMPARE(post->longitude(), 0.0);
        QVERIFY(post->location().isEmpty());
        QVERIFY(!post->published().isValid());
        QVERIFY(post->customMetaData().isNull());
        QVERIFY(!object(Post::toJSON(post)).contains("location"_L1));
    }

    // Each row is a body that fromJSON must refuse with a null pointer: no JSON, an array, the
    // wrong kind, the kind in another case (so the match is exact), no kind, and half of the
    // fixture, which is not valid JSON.
    void postRefusesOtherBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[{\"kind\": \"blogger#post\"}]");
        QTest::newRow("page") << QByteArray("{\"kind\": \"blogger#page\", \"id\": \"1\"}");
        QTest::newRow("kind in other case") << QByteArray("{\"kind\": \"Blogger#Post\", \"id\": \"1\"}");
        QTest::newRow("no kind") << QByteArray("{\"id\": \"1\"}");
        QTest::newRow("truncated") << postJson.left(postJson.size() / 2);
    }
    void postRefusesOtherBodies()
    {
        QFETCH(QByteArray, body);
        // A null PostPtr converts to false, so this checks refusal and not a half-filled record.
        QVERIFY(!Post::fromJSON(body));
    }

    // Compares parsed objects, so member order is free. Members that are in postJson but not in
    // postWritten must be left out by toJSON, and the extra check on the raw bytes requires
    // compact output.
    void postWritesWhatTheServiceTakes()
    {
        const PostPtr post = Post::fromJSON(postJson);
        QVERIFY(post);
        const QJsonObject written = object(Post::toJSON(post));
        const QJsonObject expected = object(postWritten);
        QCOMPARE(written, expected);
        QVERIFY(!Post::toJSON(post).contains('\n')); // compact
    }

    // A fresh post writes only kind plus empty title and content. There is no location because
    // both coordinates start at -1.0, and no times because they are invalid.
    void defaultPostBody()
    {
        QCOMPARE(object(Post::toJSON(PostPtr::create())),
                 object("{\"kind\": \"blogger#post\", \"title\": \"\", \"content\": \"\"}"));
    }

    // A location is written whenever the post has one: a place name or a coordinate, whatever
    // its value (the southern and western half of the globe included).
    void postLocation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("latitude");
        QTest::addColumn<QVariant>("longitude");
        QTest::addColumn<QJsonValue>("expected"); // undefined: no "location"

        // An invalid QVariant tells postLocation to leave that setter uncalled, so the coordinate
        // keeps the post's default of -1.0.
        const QVariant unset;
        QTest::newRow("nothing") << QString() << unset << unset << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("southern and eastern")
            << u"Sydney"_s << QVariant(-33.9) << QVariant(151.2)
            << QJsonValue(QJsonObject{{"name"_L1, u"Sydney"_s}, {"lat"_L1, -33.9}, {"lng"_L1, 151.2}});
        QTest::newRow("western")
            << u"Lima"_s << QVariant(-12.05) << QVariant(-77.04)
            << QJsonValue(QJsonObject{{"name"_L1, u"Lima"_s}, {"lat"_L1, -12.05}, {"lng"_L1, -77.04}});
        // -1.0 is the value of an unset coordinate.
        QTest::newRow("minus one exactly")
            << u"Sea"_s << QVariant(-1.0) << QVariant(-1.0) << QJsonValue(QJsonObject{{"name"_L1, u"Sea"_s}});
        // Both coordinates at -1.0 and no name is the same as setting nothing: no "location"
        // member.
        QTest::newRow("cleared") << QString() << QVariant(-1.0) << QVariant(-1.0) << QJsonValue(QJsonValue::Undefined);
        // Values just below -1.0 are real coordinates and are written in full.
        QTest::newRow("below minus one")
            << u"Sea"_s << QVariant(-1.5) << QVariant(-1.25)
            << QJsonValue(QJsonObject{{"name"_L1, u"Sea"_s}, {"lat"_L1, -1.5}, {"lng"_L1, -1.25}});
        // Set through the setters, 0.0 is a coordinate that is written. This differs from an
        // absent location read from the service, which reads as 0.0 but is not written (see
        // postWithoutOptionalMembers).
        QTest::newRow("null island")
            << u"Gulf of Guinea"_s << QVariant(0.0) << QVariant(0.0)
            << QJsonValue(QJsonObject{{"name"_L1, u"Gulf of Guinea"_s}, {"lat"_L1, 0.0}, {"lng"_L1, 0.0}});
        QTest::newRow("name only") << u"Berlin"_s << unset << unset
                                   << QJsonValue(QJsonObject{{"name"_L1, u"Berlin"_s}});
        // Coordinates without a place name write lat and lng and no name member.
        QTest::newRow("position only") << QString() << QVariant(52.5) << QVariant(13.4)
                                       << QJsonValue(QJsonObject{{"lat"_L1, 52.5}, {"lng"_L1, 13.4}});
    }
    void postLocation()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, latitude);
        QFETCH(QVariant, longitude);
        QFETCH(QJsonValue, expected);

        auto post = PostPtr::create();
        // A new post starts with both coordinates at -1.0, the unset value the writer checks for.
        QCOMPARE(post->latitude(), -1.0);
        QCOMPARE(post->longitude(), -1.0);
        post->setLocation(name);
        // The setters are called only when the row gives a value, so the rows without one test the
        // default.
        if (latitude.isValid()) {
            post->setLatitude(latitude.toDouble());
        }
        if (longitude.isValid()) {
            post->setLongitute(longitude.toDouble());
        }
        const QJsonObject written = object(Post::toJSON(post));
        // QJsonObject::value returns an undefined QJsonValue for a missing key, which is what the
        // "no location" rows expect.
        QCOMPARE(written.value("location"_L1), expected);

        // What was written reads back as the same location.
        QJsonObject reply = written;
        // Sets the kind on the reply so fromJSON's kind check passes however the written body
        // looks.
        reply.insert("kind"_L1, u"blogger#post"_s);
        const PostPtr back = Post::fromJSON(QJsonDocument(reply).toJson());
        QVERIFY(back);
        // For the name-only rows, the coordinates absent from the reply read back as 0.0 but are
        // not written, so the rewritten location still equals the expected one.
        QCOMPARE(object(Post::toJSON(back)).value("location"_L1), expected);
    }

    // A location read from the service is cleared by clearing its place name and setting the
    // coordinates to -1.0: the post is then written without one, the members of the location it
    // does not model ("span") gone with it. A coordinate of -1.0 read from the service is a
    // coordinate.
    void postLocationCleared()
    {
        const PostPtr post = Post::fromJSON(postJson);
        QVERIFY(post);
        // Clearing only the name keeps the coordinates read from the service, and also keeps
        // "span", which the post carries through without modelling it.
        post->setLocation(QString());
        QCOMPARE(object(Post::toJSON(post)).value("location"_L1),
                 QJsonValue(QJsonObject{{"lat"_L1, -33.8688197}, {"lng"_L1, 151.2092955}, {"span"_L1, u"0.4,0.6"_s}}));
        // The location disappears only once both coordinates are set to -1.0 as well as the name
        // being empty.
        post->setLatitude(-1.0);
        post->setLongitute(-1.0);
        QVERIFY(!object(Post::toJSON(post)).contains("location"_L1));

        // Here the -1.0 pair is read from a body rather than set, and both members are written
        // back.
        const PostPtr offshore = Post::fromJSON("{\"kind\": \"blogger#post\", \"location\": {\"lat\": -1.0, \"lng\": -1.0}}");
        QVERIFY(offshore);
        QCOMPARE(object(Post::toJSON(offshore)).value("location"_L1), QJsonValue(QJsonObject{{"lat"_L1, -1.0}, {"lng"_L1, -1.0}}));
    }

    // Every time is written with its offset, "Z" for UTC: a local time as the offset it has then,
    // whatever the zone the application runs in.
    void timesCarryTheirOffset_data()
    {
        // The zone column is the time zone the application runs in for that row. ScopedTimeZone
        // applies it in the test slot.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("written");
        const QDate day(2024, 7, 1);
        const QTime morning(9, 30);
        // A UTC time is written with "Z" even while the process runs in Tokyo.
        QTest::newRow("UTC") << QByteArray("Asia/Tokyo") << QDateTime(day, morning, Qt::UTC) << u"2024-07-01T09:30:00Z"_s;
        // A fixed offset of -3 * 3600 = -10800 seconds is written as "-03:00".
        QTest::newRow("offset") << QByteArray("Asia/Tokyo") << QDateTime(day, morning, Qt::OffsetFromUTC, -3 * 3600)
                                << u"2024-07-01T09:30:00-03:00"_s;
        // Berlin on 1 July is in summer time, so the time is written with +02:00 although the
        // process runs in UTC.
        QTest::newRow("zone") << QByteArray("UTC") << QDateTime(day, morning, QTimeZone("Europe/Berlin"))
                              << u"2024-07-01T09:30:00+02:00"_s;
        // A local time with no zone takes the process zone: Tokyo gives +09:00.
        QTest::newRow("local, Tokyo") << QByteArray("Asia/Tokyo") << QDateTime(day, morning) << u"2024-07-01T09:30:00+09:00"_s;
        // Los Angeles on 1 July is on daylight time, so the offset is -07:00, not -08:00.
        QTest::newRow("local, Los Angeles")
            << QByteArray("America/Los_Angeles") << QDateTime(day, morning) << u"2024-07-01T09:30:00-07:00"_s;
        // A local time in a UTC process is written with "Z", not "+00:00".
        QTest::newRow("local, UTC") << QByteArray("UTC") << QDateTime(day, morning) << u"2024-07-01T09:30:00Z"_s;
    }
    void timesCarryTheirOffset()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, time);
        QFETCH(QString, written);
        // Holds the row's zone until the slot returns. It is created before any writing, so the
        // local rows are resolved in that zone.
        const VantrelTest::ScopedTimeZone inZone(zone);

        auto post = PostPtr::create();
        post->setPublished(time);
        post->setUpdated(time);
        const QJsonObject postBody = object(Post::toJSON(post));
        QCOMPARE(postBody.value("published"_L1).toString(), written);
        QCOMPARE(postBody.value("updated"_L1).toString(), written);
        // Pages write their times through the same rules, so the same text is expected.
        auto page = PagePtr::create();
        page->setPublished(time);
        page->setUpdated(time);
        const QJsonObject pageBody = object(Page::toJSON(page));
        QCOMPARE(pageBody.value("published"_L1).toString(), written);
        QCOMPARE(pageBody.value("updated"_L1).toString(), written);
        // The same instant reads back.
        QCOMPARE(QDateTime::fromString(written, Qt::ISODate), time);
    }

    // The metadata read as text goes back as that text; structured values go as their JSON text.
    void postMetaData_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QJsonValue>("expected");
        // Text is passed through unchanged, whether or not it is JSON.
        QTest::newRow("text as read") << QVariant(u"{\"a\":1}"_s) << QJsonValue(u"{\"a\":1}"_s);
        // Metadata text is not validated before it is written.
        QTest::newRow("text that is no JSON") << QVariant(u"plain"_s) << QJsonValue(u"plain"_s);
        // A map is serialized as compact JSON text, so {"a":1} has no spaces.
        QTest::newRow("map") << QVariant(QVariantMap{{u"a"_s, 1}}) << QJsonValue(u"{\"a\":1}"_s);
        QTest::newRow("list") << QVariant(QVariantList{1, u"b"_s}) << QJsonValue(u"[1,\"b\"]"_s);
        QTest::newRow("string list") << QVariant(QStringList{u"x"_s}) << QJsonValue(u"[\"x\"]"_s);
        // A null QVariant writes no customMetaData member at all.
        QTest::newRow("null") << QVariant() << QJsonValue(QJsonValue::Undefined);
    }
    void postMetaData()
    {
        QFETCH(QVariant, value);
        QFETCH(QJsonValue, expected);
        auto post = PostPtr::create();
        post->setCustomMetaData(value);
        QCOMPARE(object(Post::toJSON(post)).value("customMetaData"_L1), expected);
    }

    void postMetaDataRoundTrip()
    {
        // The spaces in the reply's text survive the round trip. The text is written back as read,
        // not re-serialized compactly, which a parse and rewrite would change.
        const QByteArray reply = withMember(postJson, u"customMetaData"_s, u"{\"x\": [1, 2]}"_s);
        const PostPtr post = Post::fromJSON(reply);
        QVERIFY(post);
        QCOMPARE(object(Post::toJSON(post)).value("customMetaData"_L1), QJsonValue(u"{\"x\": [1, 2]}"_s));
    }

    void postListPaging_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("continuation"); // encoded query; empty: none

        const QByteArray item = "{\"kind\": \"blogger#post\", \"id\": \"1\"}";
        // The continuation keeps the source URL's other query items in their order, drops the old
        // pageToken and appends the new one. Source "maxResults=5&pageToken=A&view=ADMIN" becomes
        // "maxResults=5&view=ADMIN&pageToken=B".
        QTest::newRow("next page") << QByteArray("{\"kind\": \"blogger#postList\", \"nextPageToken\": \"B\", \"items\": [" + item
                                                 + "," + item + "]}")
                                   << 2 << u"maxResults=5&view=ADMIN&pageToken=B"_s;
        QTest::newRow("last page") << QByteArray("{\"kind\": \"blogger#postList\", \"items\": [" + item + "]}") << 1
                                   << QString();
        // An empty nextPageToken counts as no next page.
        QTest::newRow("empty token") << QByteArray("{\"kind\": \"blogger#postList\", \"nextPageToken\": \"\", \"items\": []}")
                                     << 0 << QString();
        // A body without items still yields a continuation. The token is percent-encoded in the
        // query: "+" becomes %2B, "/" becomes %2F and "=" becomes %3D.
        QTest::newRow("token without items") << QByteArray("{\"kind\": \"blogger#postList\", \"nextPageToken\": \"C+/=\"}")
                                             << 0 << u"maxResults=5&view=ADMIN&pageToken=C%2B%2F%3D"_s;
        // A list of another kind gives no items and leaves the continuation unset, even though it
        // carries a token.
        QTest::newRow("other kind") << QByteArray("{\"kind\": \"blogger#pageList\", \"nextPageToken\": \"B\", \"items\": ["
                                                  + item + "]}")
                                    << 0 << QString();
        // A body that is not JSON gives no items and no continuation.
        QTest::newRow("no JSON") << QByteArray("<html>") << 0 << QString();
    }
    void postListPaging()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(QString, continuation);
        // sourceUrl must be set before fromJSONFeed, because the continuation URL is built from
        // it.
        FeedData feed;
        feed.sourceUrl = QUrl(u"https://www.googleapis.com/blogger/v3/blogs/1/posts?maxResults=5&pageToken=A&view=ADMIN"_s);
        const ObjectsList items = Post::fromJSONFeed(body, feed);
        QCOMPARE(items.size(), count);
        for (const ObjectPtr &item : items) {
            // dynamicCast returns null unless the list holds Post objects, so this checks the
            // concrete type of each item.
            QVERIFY(item.dynamicCast<Post>());
        }
        if (continuation.isEmpty()) {
            // A default QUrl is invalid, which is how "no next page" reads.
            QVERIFY(!feed.continuationUrl.isValid());
        } else {
            // Only the query changes; the scheme, host and path are kept from the source.
            QCOMPARE(feed.continuationUrl.path(), u"/blogger/v3/blogs/1/posts"_s);
            QCOMPARE(feed.continuationUrl.query(QUrl::FullyEncoded), continuation);
        }
    }

    // Reads the full page fixture. Unlike Post, the status is parsed into the Page enum rather
    // than kept as text.
    void pageReadsEveryField()
    {
        const PagePtr page = Page::fromJSON(pageJson);
        QVERIFY(page);
        QCOMPARE(page->id(), u"273541696466681878"_s);
        QCOMPARE(page->blogId(), u"4967929378133675647"_s);
        QCOMPARE(page->published(), QDateTime(QDate(2026, 7, 14), QTime(23, 16), Qt::UTC));
        QCOMPARE(page->updated(), QDateTime(QDate(2026, 7, 14), QTime(23, 16, 23, 602), Qt::UTC));
        QCOMPARE(page->url(), QUrl(u"http://brettmorgan-test2.blogspot.com/p/static-content.html"_s));
        QCOMPARE(page->title(), u"Static Content"_s);
        QCOMPARE(page->content(), u"This is some <strong>static</strong> content"_s);
        QCOMPARE(page->authorId(), u"901569848744"_s);
        QCOMPARE(page->authorName(), u"brett"_s);
        QCOMPARE(page->authorUrl(), QUrl(u"http://www.blogger.com/profile/16258312240222542576"_s));
        QCOMPARE(page->authorImageUrl(), QUrl(u"https://resources.blogblog.com/img/b16-rounded.gif"_s));
        QCOMPARE(page->status(), Page::Live);
        QCOMPARE(page->etag(), u"\"dGltZXN0YW1wOiAxMzEyMjUzNTMxOTQ4\""_s);
        // A post body and a JSON null both give a null page.
        QVERIFY(!Page::fromJSON("{\"kind\": \"blogger#post\"}"));
        QVERIFY(!Page::fromJSON("null"));
    }

    void pageStatus_data()
    {
        // Only DRAFT and LIVE are written back. IMPORTED is read but not written. Lowercase text,
        // other words, numbers and an absent member all become UnknownStatus and write nothing.
        QTest::addColumn<QJsonValue>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("written");
        QTest::newRow("DRAFT") << QJsonValue(u"DRAFT"_s) << int(Page::Draft) << QJsonValue(u"DRAFT"_s);
        QTest::newRow("LIVE") << QJsonValue(u"LIVE"_s) << int(Page::Live) << QJsonValue(u"LIVE"_s);
        QTest::newRow("IMPORTED") << QJsonValue(u"IMPORTED"_s) << int(Page::Imported)
                                  << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("lower case") << QJsonValue(u"live"_s) << int(Page::UnknownStatus)
                                    << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("other") << QJsonValue(u"SOFT_TRASHED"_s) << int(Page::UnknownStatus)
                               << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("number") << QJsonValue(2) << int(Page::UnknownStatus) << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << int(Page::UnknownStatus)
                                << QJsonValue(QJsonValue::Undefined);
    }
    void pageStatus()
    {
        QFETCH(QJsonValue, text);
        QFETCH(int, status);
        QFETCH(QJsonValue, written);
        // withMember adds the status member, or leaves it out for the "absent" row.
        const PagePtr page = Page::fromJSON(withMember("{\"kind\": \"blogger#page\", \"id\": \"1\"}", u"status"_s, text));
        QVERIFY(page);
        QCOMPARE(int(page->status()), status);
        // An undefined expected value means toJSON must leave "status" out entirely.
        QCOMPARE(object(Page::toJSON(page)).value("status"_L1), written);
    }

    void pageBody()
    {
        // A default page: the members the service always takes, nothing else.
        QCOMPARE(object(Page::toJSON(PagePtr::create())),
                 object("{\"kind\": \"blogger#page\", \"url\": \"\", \"title\": \"\", \"content\": \"\"}"));

        // Sets every member that pageWritten expects, with published carrying a +7200-second
        // (+02:00) offset.
        auto page = PagePtr::create();
        page->setId(u"9"_s);
        page->setBlogId(u"42"_s);
        page->setTitle(u"About"_s);
        page->setContent(u"<p>Hi</p>"_s);
        page->setUrl(QUrl(u"http://demo.blogspot.com/p/about.html"_s));
        page->setPublished(QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::OffsetFromUTC, 7200));
        // Draft is one of the two statuses that toJSON writes back.
        page->setStatus(Page::Draft);
        // The blog id goes where the service reads it, as for posts.
        QCOMPARE(object(Page::toJSON(page)), object(pageWritten));
    }

    void pageList()
    {
        // The third item has no id and is still kept, with an empty id, so list items are not
        // filtered on their members.
        const ObjectsList pages = Page::fromJSONFeed(pageListJson);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.at(0).dynamicCast<Page>()->status(), Page::Draft);
        QCOMPARE(pages.at(1).dynamicCast<Page>()->id(), u"2"_s);
        QVERIFY(pages.at(2).dynamicCast<Page>()->id().isEmpty());
        // The outer kind must be the list kind; otherwise the items are ignored and the result is
        // empty.
        QVERIFY(Page::fromJSONFeed("{\"kind\": \"blogger#page\", \"items\": [{}]}").isEmpty());
    }

    void commentReadsEveryField()
    {
        // Reads the full comment fixture. Status stays as text, as it does for posts.
        const CommentPtr comment = Comment::fromJSON(commentJson);
        QVERIFY(comment);
        QCOMPARE(comment->id(), u"9200761938824362519"_s);
        QCOMPARE(comment->postId(), u"6069922188027612413"_s);
        QCOMPARE(comment->blogId(), u"2399953"_s);
        QCOMPARE(comment->published(), QDateTime(QDate(2026, 7, 29), QTime(2, 19, 57, 740), Qt::UTC));
        QCOMPARE(comment->updated(), QDateTime(QDate(2026, 7, 29), QTime(4, 29, 42, 15), Qt::UTC));
        QCOMPARE(comment->content(), u"elided for readability"_s);
        QCOMPARE(comment->authorId(), u"530579030283"_s);
        QCOMPARE(comment->authorName(), u"elided for readability"_s);
        QCOMPARE(comment->authorUrl(), QUrl(u"http://www.blogger.com/profile/00000000000000000"_s));
        QCOMPARE(comment->authorImageUrl(), QUrl(u"http://img1.blogblog.com/img/blank.gif"_s));
        // inReplyTo holds the id of the comment being answered. The bare comment below shows it is
        // empty when absent.
        QCOMPARE(comment->inReplyTo(), u"42"_s);
        QCOMPARE(comment->status(), u"PENDING"_s);

        const CommentPtr bare = Comment::fromJSON("{\"kind\": \"blogger#comment\", \"id\": \"1\"}");
        QVERIFY(bare);
        QVERIFY(bare->inReplyTo().isEmpty());
        // A comment list body is refused by the single-comment reader.
        QVERIFY(!Comment::fromJSON("{\"kind\": \"blogger#commentList\", \"items\": []}"));
    }

    void commentListPaging()
    {
        FeedData feed;
        // The continuation is built from this source URL, so fetchBodies=true is carried into the
        // next request.
        feed.sourceUrl = QUrl(u"https://www.googleapis.com/blogger/v3/blogs/1/posts/2/comments?fetchBodies=true"_s);
        const ObjectsList comments = Comment::fromJSONFeed(
            commentListJson,
            feed);
        QCOMPARE(comments.size(), 2);
        QCOMPARE(comments.at(1).dynamicCast<Comment>()->id(), u"b"_s);
        // With no pageToken in the source, the token from the body is simply appended.
        QCOMPARE(feed.continuationUrl.query(QUrl::FullyEncoded), u"fetchBodies=true&pageToken=N2"_s);

        // A fresh FeedData whose continuation must stay invalid when the body is of another kind.
        FeedData untouched;
        QVERIFY(Comment::fromJSONFeed("{\"kind\": \"blogger#postList\", \"nextPageToken\": \"x\"}", untouched).isEmpty());
        QVERIFY(!untouched.continuationUrl.isValid());
    }

    void blogReadsEveryField()
    {
        // Reads the full blog fixture, including the post and page counts taken from their nested
        // objects.
        const BlogPtr blog = Blog::fromJSON(blogJson);
        QVERIFY(blog);
        QCOMPARE(blog->id(), u"2399953"_s);
        QCOMPARE(blog->name(), u"Blogger Buzz"_s);
        QCOMPARE(blog->description(), u"The Official Buzz from Blogger at Google"_s);
        QCOMPARE(blog->published(), QDateTime(QDate(2007, 4, 23), QTime(22, 17, 29, 261), Qt::UTC));
        QCOMPARE(blog->updated(), QDateTime(QDate(2026, 8, 2), QTime(6, 1, 15, 941), Qt::UTC));
        QCOMPARE(blog->url(), QUrl(u"http://buzz.blogger.com/"_s));
        QCOMPARE(blog->postsCount(), quint64(494));
        QCOMPARE(blog->pagesCount(), quint64(2));
        QCOMPARE(blog->language(), u"en"_s);
        QCOMPARE(blog->country(), u"GB"_s);
        QCOMPARE(blog->languageVariant(), u"scotland"_s);
        // For blogs the metadata text is parsed into nested maps and lists, unlike Post, which
        // keeps the text.
        const QVariantMap metadata = blog->customMetaData().toMap();
        QCOMPARE(metadata.keys(), QStringList{u"a"_s});
        QCOMPARE(metadata.value(u"a"_s).toMap().value(u"b"_s).toList(), (QVariantList{1, 2}));
    }

    void blogCounts_data()
    {
        // The posts member is set whole for each row, so both the shape of the object and the type
        // of totalItems vary.
        QTest::addColumn<QJsonValue>("posts");
        QTest::addColumn<quint64>("count");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << quint64(0);
        // totalItems is accepted both as a JSON number and as a numeric string.
        QTest::newRow("number") << QJsonValue(QJsonObject{{"totalItems"_L1, 12}}) << quint64(12);
        QTest::newRow("text") << QJsonValue(QJsonObject{{"totalItems"_L1, u"12"_s}}) << quint64(12);
        // A count that cannot be read as a non-negative number reads as 0, as does a posts value
        // that is not an object.
        QTest::newRow("not a number") << QJsonValue(QJsonObject{{"totalItems"_L1, u"many"_s}}) << quint64(0);
        QTest::newRow("negative") << QJsonValue(QJsonObject{{"totalItems"_L1, -3}}) << quint64(0);
        QTest::newRow("no object") << QJsonValue(12) << quint64(0);
        // Counts are 64 bits wide, given as texts or as numbers.
        QTest::newRow("above 32 bits, text") << QJsonValue(QJsonObject{{"totalItems"_L1, u"5000000000"_s}})
                                             << quint64(5000000000);
        // qint64 keeps the literal above the int range when it is stored in the QJsonObject.
        QTest::newRow("above 32 bits, number") << QJsonValue(QJsonObject{{"totalItems"_L1, qint64(4294967296)}})
                                               << quint64(4294967296);
        // 9223372036854775807 is the largest signed 64-bit value, and it is read exactly from
        // text.
        QTest::newRow("largest 64-bit text") << QJsonValue(QJsonObject{{"totalItems"_L1, u"9223372036854775807"_s}})
                                             << quint64(9223372036854775807);
    }
    void blogCounts()
    {
        QFETCH(QJsonValue, posts);
        QFETCH(quint64, count);
        // The same posts value is given to a blog and, as replies, to a post, so both readers are
        // checked on every row.
        const BlogPtr blog = Blog::fromJSON(withMember("{\"kind\": \"blogger#blog\", \"id\": \"1\"}", u"posts"_s, posts));
        QVERIFY(blog);
        QCOMPARE(blog->postsCount(), count);
        // A post's comment count is read the same way.
        const PostPtr post = Post::fromJSON(withMember("{\"kind\": \"blogger#post\"}", u"replies"_s, posts));
        QVERIFY(post);
        QCOMPARE(post->commentsCount(), count);
    }

    void blogMetaData_data()
    {
        QTest::addColumn<QJsonValue>("text");
        QTest::addColumn<QVariant>("expected");
        // A JSON object in the metadata text becomes a QVariantMap, and a JSON array becomes a
        // QVariantList.
        QTest::newRow("object") << QJsonValue(u"{\"a\": 1}"_s) << QVariant(QVariantMap{{u"a"_s, 1}});
        QTest::newRow("array") << QJsonValue(u"[\"x\"]"_s) << QVariant(QVariantList{u"x"_s});
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QVariant();
        // Empty text and text that is not JSON both give a null QVariant rather than the raw
        // string.
        QTest::newRow("empty") << QJsonValue(u""_s) << QVariant();
        QTest::newRow("no JSON") << QJsonValue(u"{a"_s) << QVariant();
    }
    void blogMetaData()
    {
        QFETCH(QJsonValue, text);
        QFETCH(QVariant, expected);
        const BlogPtr blog =
            Blog::fromJSON(withMember("{\"kind\": \"blogger#blog\", \"id\": \"1\"}", u"customMetaData"_s, text));
        QVERIFY(blog);
        QCOMPARE(blog->customMetaData(), expected);
    }

    void blogList()
    {
        // A blog list fixture with three items; the last one is checked by id to confirm order is
        // kept.
        const ObjectsList blogs = Blog::fromJSONFeed(blogListJson);
        QCOMPARE(blogs.size(), 3);
        QCOMPARE(blogs.at(2).dynamicCast<Blog>()->id(), u"c"_s);
        // A single blog body is not a list, so the feed reader returns nothing.
        QVERIFY(Blog::fromJSONFeed("{\"kind\": \"blogger#blog\", \"id\": \"a\"}").isEmpty());
        // A list body is refused by the single-blog reader.
        QVERIFY(!Blog::fromJSON("{\"kind\": \"blogger#blogList\"}"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(BloggerResourcesTest)

#include "tst_bloggerresources.moc"
