// The Blogger jobs on the wire, against the loopback fake service: every URL and query, paging,
// verbs and bodies, publishing and moderation, and the replies the jobs refuse.
#include <vantrel/blogger/blog.h>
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
#include "bloggerfixtures.h"
#include <vantrel/core/account.h>
#include "loopbackfixture.h"
#include "jobtesting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace VantrelTest;
using namespace BloggerFixtures;
using namespace Qt::Literals::StringLiterals;

namespace {

/// Makes the job of a table row (owned by the caller).
using JobMaker = std::function<Job *(const AccountPtr &account)>;

using VantrelTest::account;

/// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

/// The query items of @p request as "key=value" (decoded), without the "prettyPrint" that every
/// request carries.
QStringList queryOf(const FakeRequest &request)
{
    // Keeps the decoded pairs in the order they were sent, so every expected list in the tables
    // below is order-sensitive. Only "prettyPrint" is dropped; any other item, "fields" included,
    // would appear in the result.
    QStringList items;
    const auto pairs = QUrlQuery(request.url).queryItems(QUrl::FullyDecoded);
    for (const auto &[key, value] : pairs) {
        if (key != "prettyPrint"_L1) {
            items.append(key + u'=' + value);
        }
    }
    return items;
}

// A body that is empty, not valid JSON or not an object gives an empty object. Missing members
// then read as undefined values instead of making the test fail here.
QJsonObject bodyOf(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// A success status with an HTML content type. It stands for a sign-in page served where the API
// reply should be, and the refusal tests expect every job to end with BadResponse on it.
FakeResponse html()
{
    return FakeResponse::text("<html><body>Sign in</body></html>", 200, "text/html; charset=UTF-8");
}

template<typename T>
QSharedPointer<T> itemAt(const ObjectsList &items, qsizetype index)
{
    // An index past the end gives a null pointer instead of tripping the assertion in at(), and
    // dynamicCast gives null for an item of another class. Either way the caller sees null.
    return index < items.size() ? items.at(index).dynamicCast<T>() : QSharedPointer<T>();
}

QStringList postIds(const ObjectsList &items)
{
    QStringList ids;
    for (const ObjectPtr &item : items) {
        const auto post = item.dynamicCast<Post>();
        // An item that is not a Post is listed as "?", so a wrongly typed item shows up as a
        // mismatching id in a comparison instead of as a crash.
        ids.append(post ? post->id() : u"?"_s);
    }
    return ids;
}

QStringList commentIds(const ObjectsList &items)
{
    QStringList ids;
    for (const ObjectPtr &item : items) {
        const auto comment = item.dynamicCast<Comment>();
        // Same scheme as postIds: an item that is not a Comment is listed as "?".
        ids.append(comment ? comment->id() : u"?"_s);
    }
    return ids;
}

// The paths the routes use. The blog id 4967 and the post id 7706 are the ones most jobs below are
// built with, so a job's request path must equal one of these for a route to answer it.
const QString blogPath = u"/blogger/v3/blogs/4967"_s;
const QString postsPath = blogPath + u"/posts"_s;
const QString post = u"7706"_s;
const QString postPath = postsPath + u"/7706"_s;

// 10:30 at UTC+02:00: the service is sent 08:30 in UTC.
QDateTime berlinMorning()
{
    // Built with a fixed offset instead of a named zone, so the result does not depend on the zone
    // data of the machine. Its UTC form, 08:30Z, is what every date item in the expected queries
    // below shows.
    return QDateTime(QDate(2026, 5, 4), QTime(10, 30), Qt::OffsetFromUTC, 2 * 3600);
}

} // namespace

// Lets the data tables hold job factories and configuration callbacks as column values.
Q_DECLARE_METATYPE(JobMaker)
Q_DECLARE_METATYPE(std::function<void(Vantrel2::Blogger::PostFetchJob *)>)

class BloggerJobsTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // A reference into the fixture's service. It is valid because m_loopback is declared first and
    // so is constructed before this member is initialised.
    FakeService &m_service = *m_loopback.service();

private Q_SLOTS:
    void initTestCase()
    {
        // A service that does not listen would make every job below wait for its time-out, so the
        // whole class stops here instead.
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        // One service serves the whole class; routes, fallback, recorded requests and the factory
        // are reset before each test function.
        m_loopback.beginTest();
        // beginTest() does not touch the off-API setting, so it is emptied here; the tests that
        // need it set it again themselves.
        m_service.setOffApi({});
    }

    void postFetchQuery_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<std::function<void(PostFetchJob *)>>("configure");
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<QStringList>("query");

        const auto asIs = [](PostFetchJob *) {};
        // The defaults: bodies and images fetched, the admin view because an account is given, and
        // all three statuses as three separate status items.
        QTest::newRow("list, defaults") << QString() << std::function<void(PostFetchJob *)>(asIs) << true
                                        << QStringList{u"fetchBodies=true"_s, u"fetchImages=true"_s, u"view=ADMIN"_s,
                                                       u"status=draft"_s, u"status=live"_s, u"status=scheduled"_s};
        QTest::newRow("list, every filter")
            << QString() << std::function<void(PostFetchJob *)>([](PostFetchJob *job) {
                   // The start date, 10:30 at +02:00, is sent as 08:30Z; the end date is already
                   // in UTC and goes out as it is. Two labels are joined by a comma into one item,
                   // labels=a,b.
                   job->setStartDate(berlinMorning());
                   job->setEndDate(QDateTime(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC));
                   job->setMaxResults(25);
                   job->setFilterLabels({u"a"_s, u"b"_s});
                   job->setFetchBodies(false);
                   job->setFetchImages(false);
                   job->setStatusFilter(PostFetchJob::Live);
               })
            << true
            << QStringList{u"startDate=2026-05-04T08:30:00Z"_s, u"endDate=2026-06-01T00:00:00Z"_s, u"maxResults=25"_s,
                           u"labels=a,b"_s, u"fetchBodies=false"_s, u"fetchImages=false"_s, u"view=ADMIN"_s,
                           u"status=live"_s};
        QTest::newRow("list, no status, no count")
            << QString() << std::function<void(PostFetchJob *)>([](PostFetchJob *job) {
                   // An empty status filter and a zero result count drop both items from the query
                   // instead of sending them empty or as zero.
                   job->setStatusFilter({});
                   job->setMaxResults(0);
               })
            << true << QStringList{u"fetchBodies=true"_s, u"fetchImages=true"_s, u"view=ADMIN"_s};
        // The same defaults as the first row, without an account: the expected query then has no
        // view item.
        QTest::newRow("list, no account") << QString() << std::function<void(PostFetchJob *)>(asIs) << false
                                          << QStringList{u"fetchBodies=true"_s, u"fetchImages=true"_s,
                                                         u"status=draft"_s, u"status=live"_s, u"status=scheduled"_s};
        // One post takes the view only; the list's filters would be refused.
        QTest::newRow("one post")
            << post << std::function<void(PostFetchJob *)>([](PostFetchJob *job) {
                   job->setMaxResults(3);
                   job->setFilterLabels({u"a"_s});
                   job->setStartDate(berlinMorning());
               })
            << true << QStringList{u"view=ADMIN"_s};
    }
    void postFetchQuery()
    {
        QFETCH(QString, postId);
        QFETCH(std::function<void(PostFetchJob *)>, configure);
        QFETCH(bool, withAccount);
        QFETCH(QStringList, query);

        // An empty post id selects the list path and a two-post list reply; a post id selects the
        // single post path and the post fixture.
        const QString path = postId.isEmpty() ? postsPath : postPath;
        m_service.addRoute("GET", path,
                           FakeResponse::json(postId.isEmpty() ? listPage(u"blogger#postList"_s, u"blogger#post"_s,
                                                                          {u"1"_s, u"2"_s})
                                                               : postJson));
        // The job lives on the stack; runToEnd() waits for its single finished signal, so it is
        // done before it goes out of scope.
        PostFetchJob job(u"4967"_s, postId, withAccount ? account() : AccountPtr());
        configure(&job);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().url.path(), path);
        QCOMPARE(queryOf(requests.first()), query);
        // The Authorization header is expected exactly when an account was given.
        QCOMPARE(requests.first().hasHeader("Authorization"), withAccount);
        if (postId.isEmpty()) {
            QCOMPARE(postIds(job.items()), (QStringList{u"1"_s, u"2"_s}));
        } else {
            QCOMPARE(postIds(job.items()), QStringList{u"7706273476706534553"_s});
            // The place name is read from the nested location object of the fixture, so this check
            // shows the single post was parsed beyond its id.
            QCOMPARE(itemAt<Post>(job.items(), 0)->location(), u"Sydney NSW, Australia"_s);
        }
    }

    // The list and the search follow "nextPageToken": the next request is the answered one with
    // the token as its last item, and the items of every page are kept in order.
    void listPaging_data()
    {
        QTest::addColumn<JobMaker>("makeJob");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<QString>("itemKind");
        QTest::addColumn<QString>("offApi");

        // Two results per page, so the first request carries maxResults; that first query is then
        // expected as the prefix of every later request.
        QTest::newRow("posts") << JobMaker([](const AccountPtr &account) -> Job * {
            auto *job = new PostFetchJob(u"4967"_s, account);
            job->setMaxResults(2);
            return job;
        }) << postsPath << u"blogger#postList"_s
                               << u"blogger#post"_s << QString();
        // The search row is the only one with an off-API note, which the test passes to
        // setOffApi(); the other rows pass a null string.
        QTest::newRow("search") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostSearchJob(u"4967"_s, u"release"_s, account);
        }) << postsPath + u"/search"_s
                                << u"blogger#postList"_s << u"blogger#post"_s
                                << u"the search method declares no page token: the job follows one only when the "
                                   "service names it"_s;
        QTest::newRow("comments of a post") << JobMaker([](const AccountPtr &account) -> Job * {
            auto *job = new CommentFetchJob(u"4967"_s, post, account);
            job->setMaxResults(2);
            return job;
        }) << postPath + u"/comments"_s
                                            << u"blogger#commentList"_s << u"blogger#comment"_s << QString();
        QTest::newRow("comments of the blog") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentFetchJob(u"4967"_s, account);
        }) << blogPath + u"/comments"_s
                                              << u"blogger#commentList"_s << u"blogger#comment"_s << QString();
    }
    void listPaging()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QString, path);
        QFETCH(QString, listKind);
        QFETCH(QString, itemKind);
        QFETCH(QString, offApi);
        // Rows without a note pass a null string here.
        m_service.setOffApi(offApi);

        // Three pages chained by tokens. The first token contains "+" and "/", so the second route
        // spells it percent-encoded as %2B%2F, while the decoded query compared below reads P2+/.
        // The third page names no token and ends the listing.
        m_service.addRoute("GET", path, FakeResponse::json(listPage(listKind, itemKind, {u"a"_s, u"b"_s}, u"P2+/"_s)));
        m_service.addRoute("GET", path + u"?pageToken=P2%2B%2F"_s,
                           FakeResponse::json(listPage(listKind, itemKind, {u"c"_s}, u"P3"_s)));
        m_service.addRoute("GET", path + u"?pageToken=P3"_s, FakeResponse::json(listPage(listKind, itemKind, {u"d"_s})));
        // makeJob hands over ownership, and every row makes a FetchJob subclass, so the static
        // cast holds.
        std::unique_ptr<FetchJob> job(static_cast<FetchJob *>(makeJob(account())));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);

        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 3);
        const QStringList first = queryOf(requests.at(0));
        // The first request carries no token at all.
        QVERIFY(!first.join(u'&').contains(u"pageToken"_s));
        // Each later request repeats the first request's query and adds the token as its last
        // item; decoding turns P2%2B%2F back into P2+/.
        QCOMPARE(queryOf(requests.at(1)), first + QStringList{u"pageToken=P2+/"_s});
        QCOMPARE(queryOf(requests.at(2)), first + QStringList{u"pageToken=P3"_s});
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.url.path(), path);
            // Every page request is signed, not only the first one.
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
        }
        // Posts and comments are read by different helpers. The ids of all three pages must come
        // back in page order: a and b from the first page, c from the second, d from the third.
        const QStringList ids =
            itemKind == "blogger#post"_L1 ? postIds(job->items()) : commentIds(job->items());
        QCOMPARE(ids, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    }

    // A service that ignores the page token hands back the one it was given: the listing ends
    // there as cut short, with the posts or comments read, instead of asking for the same page
    // for ever.
    void listingEndsOnRepeatedToken_data()
    {
        // The same rows as listPaging: every listing job that follows page tokens.
        listPaging_data();
    }
    void listingEndsOnRepeatedToken()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QString, path);
        QFETCH(QString, listKind);
        QFETCH(QString, itemKind);
        QFETCH(QString, offApi);
        m_service.setOffApi(offApi);

        // One route, whose reply always names the token SAME. The job sends a second request with
        // that token, gets the same page and token back, and stops there.
        m_service.addRoute("GET", path, FakeResponse::json(listPage(listKind, itemKind, {u"a"_s}, u"SAME"_s)));
        std::unique_ptr<FetchJob> job(static_cast<FetchJob *>(makeJob(account())));
        QVERIFY(runToEnd(job.get()));
        // The repeated token ends the job with BadResponse after two requests, yet the items
        // already read are kept: the item a from each of the two replies, two in all.
        QCOMPARE(job->error(), BadResponse);
        QCOMPARE(m_service.requests().size(), 2);
        QCOMPARE(job->items().size(), 2);
    }

    void searchQuery()
    {
        m_service.addRoute("GET", postsPath + u"/search"_s,
                           FakeResponse::json(listPage(u"blogger#postList"_s, u"blogger#post"_s, {u"1"_s})));
        // The search text holds "+", "&" and spaces, each of which has to reach the service as
        // data and not as query syntax.
        PostSearchJob job(u"4967"_s, u"c++ & tips"_s, account());
        job.setFetchBodies(false);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        // No view: the search takes none. "+" is sent encoded, so that it is no space.
        QCOMPARE(queryOf(request), (QStringList{u"q=c++ & tips"_s, u"fetchBodies=false"_s}));
        // In encoded form q comes first, with "+" as %2B, the space as %20 and "&" as %26; a bare
        // "+" would be read as a space.
        QVERIFY(request.url.query(QUrl::FullyEncoded).startsWith(u"q=c%2B%2B%20%26%20tips&"_s));
        QCOMPARE(job.items().size(), 1);
    }

    void postCreate_data()
    {
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<QStringList>("query");
        // A draft adds isDraft=true; a published post sends no query item at all.
        QTest::newRow("draft") << true << QStringList{u"isDraft=true"_s};
        QTest::newRow("published") << false << QStringList{};
    }
    void postCreate()
    {
        QFETCH(bool, isDraft);
        QFETCH(QStringList, query);
        m_service.addRoute("POST", postsPath, FakeResponse::json(postJson));
        auto created = PostPtr::create();
        created->setBlogId(u"4967"_s);
        created->setTitle(u"Hello"_s);
        created->setContent(u"<p>First</p>"_s);
        created->setLabels({u"news"_s});
        created->setLocation(u"Sydney"_s);
        // These coordinates are expected back inside the location object of the request body.
        created->setLatitude(-33.9);
        created->setLongitute(151.2);
        PostCreateJob job(created, isDraft, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.url.path(), postsPath);
        QCOMPARE(queryOf(request), query);
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        // The body equals, byte for byte, what Post::toJSON makes of the same post.
        QCOMPARE(request.body, Post::toJSON(created));
        // The latitude travels as a JSON number nested in location.
        QCOMPARE(bodyOf(request).value("location"_L1).toObject().value("lat"_L1).toDouble(), -33.9);
        QCOMPARE(postIds(job.items()), QStringList{u"7706273476706534553"_s});
    }

    void postModify()
    {
        // Built from the service's own reply, so the post carries members the library does not
        // model, and the blog and post ids of the fixture.
        const PostPtr stored = Post::fromJSON(postJson);
        QVERIFY(stored);
        stored->setTitle(u"Corrected"_s);
        // The path is made from the ids inside the fixture, not from the test constants.
        const QString path = u"/blogger/v3/blogs/2399953/posts/7706273476706534553"_s;
        m_service.addRoute("PUT", path, FakeResponse::json(postJson));
        PostModifyJob job(stored, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        QCOMPARE(request.method, QByteArray("PUT"));
        QCOMPARE(request.url.path(), path);
        // An unconditional update: "If-Match: *" matches whatever version the service holds.
        QCOMPARE(request.header("If-Match"), QByteArray("*"));
        QCOMPARE(bodyOf(request).value("title"_L1).toString(), u"Corrected"_s);
        // The location read from the service goes back with the update, and so do the members the
        // library does not model.
        QCOMPARE(bodyOf(request).value("location"_L1).toObject().value("lat"_L1).toDouble(), -33.8688197);
        const QJsonObject original = QJsonDocument::fromJson(postJson).object();
        // Each of these members goes back with the value the fixture had, the etag included.
        for (const char *member : {"readerComments", "titleLink", "selfLink", "etag"}) {
            QCOMPARE(bodyOf(request).value(QLatin1StringView(member)), original.value(QLatin1StringView(member)));
        }
        QCOMPARE(job.items().size(), 1);
        // The item is read from the reply, so its etag is the fixture's etag, quotes included.
        QCOMPARE(itemAt<Post>(job.items(), 0)->etag(), u"\"dGltZXN0YW1wOiAxMzEyMjUzNTMxOTQ3\""_s);
    }

    // A location cleared as the post's interface says (no place name, coordinates -1.0) leaves the
    // update without one, so that the service removes it.
    void postModifyClearsLocation()
    {
        const PostPtr stored = Post::fromJSON(postJson);
        QVERIFY(stored);
        // An empty name and -1.0 for both coordinates is the cleared state the existing comment
        // above describes.
        stored->setLocation(QString());
        stored->setLatitude(-1.0);
        stored->setLongitute(-1.0);
        m_service.addRoute("PUT", u"/blogger/v3/blogs/2399953/posts/7706273476706534553"_s, FakeResponse::json(postJson));
        PostModifyJob job(stored, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const QJsonObject body = bodyOf(m_service.requests().value(0));
        // A non-empty body shows the update was sent with content; only the location member is
        // left out.
        QVERIFY(!body.isEmpty());
        QVERIFY(!body.contains("location"_L1));
    }

    // A full update sends back what the post does not model, nested members and numbers beyond
    // 64 bits included, as the service wrote them.
    void postModifySendsUnmodelledMembersAsRead_data()
    {
        QTest::addColumn<QByteArray>("members"); // of the post the service sends
        QTest::addColumn<QByteArray>("sent");    // in the update, byte for byte

        // The expected bytes are compact and have the keys in sorted order (lat, lng, name, span),
        // while each value keeps the text it was written with.
        QTest::newRow("span of the location") << QByteArray(R"("location": {"name": "Sydney", "lat": -33.9, "lng": 151.2, "span": "1,1"})")
                                              << QByteArray(R"("location":{"lat":-33.9,"lng":151.2,"name":"Sydney","span":"1,1"})");
        // A 30-digit integer, far beyond 64 bits, is expected digit for digit, not rounded as a
        // double would round it.
        QTest::newRow("number beyond 64 bits") << QByteArray(R"("readerComments": 123456789012345678901234567890)")
                                               << QByteArray(R"("readerComments":123456789012345678901234567890)");
        // The largest 64-bit unsigned value, nested in an object, is also expected as written.
        QTest::newRow("largest unsigned, nested")
            << QByteArray(R"("location": {"name": "Sydney", "span": 18446744073709551615})")
            << QByteArray(R"("location":{"name":"Sydney","span":18446744073709551615})");
    }
    void postModifySendsUnmodelledMembersAsRead()
    {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, sent);

        // A minimal post reply with the row's members inserted just before the closing brace.
        const QByteArray reply = R"({"kind": "blogger#post", "id": "7706", "blog": {"id": "4967"}, )" + members + '}';
        const PostPtr stored = Post::fromJSON(reply);
        QVERIFY(stored);
        stored->setTitle(u"Corrected"_s);
        m_service.addRoute("PUT", postPath, FakeResponse::json(reply));
        PostModifyJob job(stored, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const QByteArray body = m_service.requests().value(0).body;
        // Only the row's members are checked, by containment; on failure the whole body is
        // printed.
        QVERIFY2(body.contains(sent), body.constData());
    }

    void pageModifySendsBackUnmodelledMembers()
    {
        const PagePtr stored = Page::fromJSON(pageJson);
        QVERIFY(stored);
        stored->setContent(u"<p>New</p>"_s);
        const QString path = u"/blogger/v3/blogs/4967929378133675647/pages/273541696466681878"_s;
        m_service.addRoute("PUT", path, FakeResponse::json(pageJson));
        PageModifyJob job(stored, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        QCOMPARE(request.method, QByteArray("PUT"));
        QCOMPARE(request.url.path(), path);
        // The expected body is the fixture as it was read, without author, with the new content
        // and both timestamps cut to whole seconds: the .602 and .000 fractions are dropped.
        QJsonObject expected = QJsonDocument::fromJson(pageJson).object();
        // What the service sets itself is not sent; the rest is, as it was read.
        expected.remove("author"_L1);
        expected.insert("content"_L1, u"<p>New</p>"_s);
        expected.insert("updated"_L1, u"2026-07-14T16:16:23-07:00"_s);
        expected.insert("published"_L1, u"2026-07-14T16:16:00-07:00"_s);
        // Object comparison ignores the order of members, so only names and values have to match.
        QCOMPARE(bodyOf(request), expected);
    }

    // One request, one reply, one `finished`: the delete base would otherwise start again.
    void deleteJobs_data()
    {
        QTest::addColumn<JobMaker>("makeJob");
        QTest::addColumn<QString>("path");
        QTest::newRow("post") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostDeleteJob(u"4967"_s, post, account);
        }) << postPath;
        // The same post given as an object instead of as ids; the path must be the same.
        QTest::newRow("post object") << JobMaker([](const AccountPtr &account) -> Job * {
            auto object = PostPtr::create();
            object->setBlogId(u"4967"_s);
            object->setId(post);
            return new PostDeleteJob(object, account);
        }) << postPath;
        QTest::newRow("page") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PageDeleteJob(u"4967"_s, u"273"_s, account);
        }) << blogPath + u"/pages/273"_s;
        QTest::newRow("comment") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentDeleteJob(u"4967"_s, post, u"92"_s, account);
        }) << postPath + u"/comments/92"_s;
    }
    void deleteJobs()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QString, path);
        // A 204 reply with no body, as a delete is answered.
        FakeResponse noContent;
        noContent.status = 204;
        m_service.addRoute("DELETE", path, noContent);
        std::unique_ptr<Job> job(makeJob(account()));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        // Waits past the finished signal, so that a second request from a restarted job would be
        // recorded before the count.
        QTest::qWait(100);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("DELETE"));
        QCOMPARE(requests.first().url.path(), path);
    }

    void publish_data()
    {
        QTest::addColumn<JobMaker>("makeJob");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("now") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostPublishJob(u"4967"_s, post, PostPublishJob::Publish, account);
        }) << postPath + u"/publish"_s
                             << QStringList{};
        // Publishing at 10:30 +02:00 sends publishDate in UTC, as 08:30Z.
        QTest::newRow("at a date") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostPublishJob(u"4967"_s, post, berlinMorning(), account);
        }) << postPath + u"/publish"_s
                                   << QStringList{u"publishDate=2026-05-04T08:30:00Z"_s};
        QTest::newRow("invalid date") << JobMaker([](const AccountPtr &account) -> Job * {
            auto object = PostPtr::create();
            object->setBlogId(u"4967"_s);
            object->setId(post);
            // An invalid date gives plain publishing: the expected query has no publishDate item.
            return new PostPublishJob(object, QDateTime(), account);
        }) << postPath + u"/publish"_s
                                      << QStringList{};
        QTest::newRow("revert") << JobMaker([](const AccountPtr &account) -> Job * {
            auto object = PostPtr::create();
            object->setBlogId(u"4967"_s);
            object->setId(post);
            // Revert has a path suffix of its own and no query.
            return new PostPublishJob(object, PostPublishJob::Revert, account);
        }) << postPath + u"/revert"_s
                                << QStringList{};
    }
    void publish()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        m_service.addRoute("POST", path, FakeResponse::json(postJson));
        std::unique_ptr<PostPublishJob> job(static_cast<PostPublishJob *>(makeJob(account())));
        // No item before the job has run; it is set from the reply.
        QVERIFY(!job->item());
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().url.path(), path);
        QCOMPARE(queryOf(requests.first()), query);
        // A POST with no body still states Content-Length 0 and carries no Content-Type header.
        QVERIFY(requests.first().body.isEmpty());
        QCOMPARE(requests.first().header("Content-Length"), QByteArray("0"));
        QVERIFY(!requests.first().hasHeader("Content-Type"));
        QVERIFY(job->item());
        // The reply is the post fixture, whose status is LIVE.
        QCOMPARE(job->item()->status(), u"LIVE"_s);
    }

    void publishRefusesOtherContent()
    {
        m_service.setOffApi(u"an error path"_s);
        m_service.addRoute("POST", postPath + u"/publish"_s, html());
        PostPublishJob job(u"4967"_s, post, PostPublishJob::Publish, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        // The error text names the content type, and no item is set.
        QCOMPARE(job.errorString(), u"Invalid response content type"_s);
        QVERIFY(!job.item());
    }

    void pageFetchQuery_data()
    {
        QTest::addColumn<QString>("pageId");
        QTest::addColumn<int>("filter"); // -1: the default
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<QStringList>("query");
        // The page list's defaults: bodies fetched, all three page statuses, then the view. Here
        // the view comes after the status items, while the post list sends it before them.
        QTest::newRow("list, defaults") << QString() << -1 << true
                                        << QStringList{u"fetchBodies=true"_s, u"status=draft"_s, u"status=imported"_s,
                                                       u"status=live"_s, u"view=ADMIN"_s};
        QTest::newRow("list, live") << QString() << int(PageFetchJob::Live) << true
                                    << QStringList{u"fetchBodies=true"_s, u"status=live"_s, u"view=ADMIN"_s};
        // Filter 0 clears every status; this row also has no account, and the expected query then
        // holds neither status nor view.
        QTest::newRow("list, no status") << QString() << 0 << false << QStringList{u"fetchBodies=true"_s};
        // One page takes the view only; the list's filters would be refused.
        QTest::newRow("one page") << u"273"_s << -1 << true << QStringList{u"view=ADMIN"_s};
    }
    void pageFetchQuery()
    {
        QFETCH(QString, pageId);
        QFETCH(int, filter);
        QFETCH(bool, withAccount);
        QFETCH(QStringList, query);
        const QString path = blogPath + u"/pages"_s + (pageId.isEmpty() ? QString() : u'/' + pageId);
        // The page list is read from one reply, whatever token it names.
        m_service.addRoute("GET", path,
                           FakeResponse::json(pageId.isEmpty() ? listPage(u"blogger#pageList"_s, u"blogger#page"_s,
                                                                          {u"1"_s, u"2"_s}, u"more"_s)
                                                               : pageJson));
        PageFetchJob job(u"4967"_s, pageId, withAccount ? account() : AccountPtr());
        // -1 keeps the job's default filter; any other value is cast to the flags.
        if (filter >= 0) {
            job.setStatusFilter(PageFetchJob::StatusFilters(filter));
        }
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The list reply names the token "more"; the wait lets a followed token show up as a
        // second request before the count of one is checked.
        QTest::qWait(100);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().url.path(), path);
        QCOMPARE(queryOf(requests.first()), query);
        QCOMPARE(job.items().size(), pageId.isEmpty() ? 2 : 1);
        QVERIFY(itemAt<Page>(job.items(), 0));
    }

    void pageWrite_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create") << true;
        QTest::newRow("modify") << false;
    }
    void pageWrite()
    {
        QFETCH(bool, create);
        auto page = PagePtr::create();
        page->setBlogId(u"4967"_s);
        // A new page has no id: create posts to the collection, while modify puts to the page's
        // own path.
        page->setId(create ? QString() : u"273"_s);
        page->setTitle(u"About"_s);
        page->setContent(u"<p>Who we are</p>"_s);
        page->setStatus(Page::Live);
        const QByteArray verb = create ? "POST" : "PUT";
        const QString path = blogPath + u"/pages"_s + (create ? QString() : u"/273"_s);
        m_service.addRoute(verb, path, FakeResponse::json(pageJson));
        std::unique_ptr<Job> job;
        if (create) {
            job.reset(new PageCreateJob(page, account()));
        } else {
            job.reset(new PageModifyJob(page, account()));
        }
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        QCOMPARE(request.method, verb);
        QCOMPARE(request.url.path(), path);
        QVERIFY(request.header("Content-Type").startsWith("application/json"));
        // The body equals Page::toJSON of the same page, with the blog id nested under blog and
        // the status sent as LIVE.
        QCOMPARE(request.body, Page::toJSON(page));
        QCOMPARE(bodyOf(request).value("blog"_L1).toObject().value("id"_L1).toString(), u"4967"_s);
        QCOMPARE(bodyOf(request).value("status"_L1).toString(), u"LIVE"_s);
        // Create and modify jobs derive from different bases, each with its own items().
        const ObjectsList items = create ? static_cast<CreateJob *>(job.get())->items()
                                         : static_cast<ModifyJob *>(job.get())->items();
        QCOMPARE(items.size(), 1);
        // The item is parsed from the reply, so its title is the fixture's, not the one that was
        // sent.
        QCOMPARE(itemAt<Page>(items, 0)->title(), u"Static Content"_s);
    }

    void commentFetchQuery_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<QString>("commentId");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("post, defaults") << post << QString() << false
                                        << QStringList{u"fetchBodies=true"_s, u"view=ADMIN"_s};
        // Both dates go out in UTC: 10:30 +02:00 and the same time one day later both become
        // 08:30Z.
        QTest::newRow("post, filtered") << post << QString() << true
                                        << QStringList{u"startDate=2026-05-04T08:30:00Z"_s,
                                                       u"endDate=2026-05-05T08:30:00Z"_s, u"maxResults=25"_s,
                                                       u"fetchBodies=false"_s, u"view=ADMIN"_s};
        // The comments of a whole blog take no view.
        QTest::newRow("blog, filtered") << QString() << QString() << true
                                        << QStringList{u"startDate=2026-05-04T08:30:00Z"_s,
                                                       u"endDate=2026-05-05T08:30:00Z"_s, u"maxResults=25"_s,
                                                       u"fetchBodies=false"_s};
        // One comment takes the view only; the lists' filters would be refused.
        QTest::newRow("one comment") << post << u"92"_s << true << QStringList{u"view=ADMIN"_s};
    }
    void commentFetchQuery()
    {
        QFETCH(QString, postId);
        QFETCH(QString, commentId);
        QFETCH(bool, filtered);
        QFETCH(QStringList, query);
        // No post id means the comments of the whole blog; a comment id then adds one more
        // segment.
        QString path = postId.isEmpty() ? blogPath + u"/comments"_s : postPath + u"/comments"_s;
        if (!commentId.isEmpty()) {
            path += u'/' + commentId;
        }
        m_service.addRoute("GET", path,
                           FakeResponse::json(commentId.isEmpty() ? listPage(u"blogger#commentList"_s,
                                                                             u"blogger#comment"_s, {u"1"_s})
                                                                  : commentJson));
        CommentFetchJob job(u"4967"_s, postId, commentId, account());
        if (filtered) {
            job.setStartDate(berlinMorning());
            job.setEndDate(berlinMorning().addDays(1));
            job.setMaxResults(25);
            job.setFetchBodies(false);
        }
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        QCOMPARE(request.url.path(), path);
        QCOMPARE(queryOf(request), query);
        QCOMPARE(job.items().size(), 1);
        QVERIFY(itemAt<Comment>(job.items(), 0));
    }

    // Moderation is sent as POST, the verb the service declares for it, without a body.
    void commentModeration_data()
    {
        QTest::addColumn<JobMaker>("makeJob");
        QTest::addColumn<QString>("path");
        QTest::newRow("approve") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentApproveJob(u"4967"_s, post, u"92"_s, CommentApproveJob::Approve, account);
        }) << postPath + u"/comments/92/approve"_s;
        QTest::newRow("spam") << JobMaker([](const AccountPtr &account) -> Job * {
            // Built from the comment fixture, so the path is made of the blog, post and comment
            // ids inside it.
            const CommentPtr comment = Comment::fromJSON(commentJson);
            return new CommentApproveJob(comment, CommentApproveJob::MarkAsSpam, account);
        }) << u"/blogger/v3/blogs/2399953/posts/6069922188027612413/comments/9200761938824362519/spam"_s;
        QTest::newRow("remove content") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentDeleteContentJob(u"4967"_s, post, u"92"_s, account);
        }) << postPath + u"/comments/92/removecontent"_s;
    }
    void commentModeration()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QString, path);
        m_service.addRoute("POST", path, FakeResponse::json(commentJson));
        std::unique_ptr<ModifyJob> job(static_cast<ModifyJob *>(makeJob(account())));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().url.path(), path);
        // No query, no body, Content-Length 0 and no content type.
        QVERIFY(queryOf(requests.first()).isEmpty());
        QVERIFY(requests.first().body.isEmpty());
        QCOMPARE(requests.first().header("Content-Length"), QByteArray("0"));
        QVERIFY(!requests.first().hasHeader("Content-Type"));
        // The item is the reply comment, whose status in the fixture is PENDING.
        QCOMPARE(itemAt<Comment>(job->items(), 0)->status(), u"PENDING"_s);
    }

    void blogFetch_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("fetchBy");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("ids");
        // By id, the id is the last path segment and the query is empty.
        QTest::newRow("by id") << u"2399953"_s << int(BlogFetchJob::BlogId) << u"/blogger/v3/blogs/2399953"_s
                               << QStringList{} << blogJson << QStringList{u"2399953"_s};
        // By address, the URL goes into the url query item; after decoding, its own query "?m=1"
        // is intact.
        QTest::newRow("by address") << u"http://buzz.blogger.com/?m=1"_s << int(BlogFetchJob::BlogUrl)
                                    << u"/blogger/v3/blogs/byurl"_s
                                    << QStringList{u"url=http://buzz.blogger.com/?m=1"_s} << blogJson
                                    << QStringList{u"2399953"_s};
        // A user's blogs come in one reply; a page token in it is not followed.
        QTest::newRow("by user") << u"self"_s << int(BlogFetchJob::UserId) << u"/blogger/v3/users/self/blogs"_s
                                 << QStringList{}
                                 << listPage(u"blogger#blogList"_s, u"blogger#blog"_s, {u"a"_s, u"b"_s, u"c"_s},
                                             u"more"_s)
                                 << QStringList{u"a"_s, u"b"_s, u"c"_s};
    }
    void blogFetch()
    {
        QFETCH(QString, id);
        QFETCH(int, fetchBy);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, ids);
        m_service.addRoute("GET", path, FakeResponse::json(reply));
        BlogFetchJob job(id, BlogFetchJob::FetchBy(fetchBy), account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The user list names a page token; the wait lets a followed token show up before exactly
        // one request is expected.
        QTest::qWait(100);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().url.path(), path);
        QCOMPARE(queryOf(requests.first()), query);
        QStringList got;
        // An item that is not a Blog is listed as "?".
        for (const ObjectPtr &item : job.items()) {
            const auto blog = item.dynamicCast<Blog>();
            got.append(blog ? blog->id() : u"?"_s);
        }
        QCOMPARE(got, ids);
    }

    // A success reply that is no JSON ends every job with BadResponse, once, and no items.
    void refusesOtherContent_data()
    {
        QTest::addColumn<JobMaker>("makeJob");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::newRow("post list") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostFetchJob(u"4967"_s, account);
        }) << QByteArray("GET") << postsPath;
        QTest::newRow("post create") << JobMaker([](const AccountPtr &account) -> Job * {
            auto object = PostPtr::create();
            object->setBlogId(u"4967"_s);
            return new PostCreateJob(object, false, account);
        }) << QByteArray("POST") << postsPath;
        QTest::newRow("page list") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PageFetchJob(u"4967"_s, account);
        }) << QByteArray("GET") << blogPath + u"/pages"_s;
        QTest::newRow("comment list") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentFetchJob(u"4967"_s, post, account);
        }) << QByteArray("GET") << postPath + u"/comments"_s;
        QTest::newRow("approve") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentApproveJob(u"4967"_s, post, u"92"_s, CommentApproveJob::Approve, account);
        }) << QByteArray("POST") << postPath + u"/comments/92/approve"_s;
        QTest::newRow("blog") << JobMaker([](const AccountPtr &account) -> Job * {
            return new BlogFetchJob(u"4967"_s, BlogFetchJob::BlogId, account);
        }) << QByteArray("GET")
                              << blogPath;
    }
    void refusesOtherContent()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        m_service.setOffApi(u"an error path"_s);
        m_service.addRoute(verb, path, html());
        std::unique_ptr<Job> job(makeJob(account()));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), BadResponse);
        QCOMPARE(job->errorString(), u"Invalid response content type"_s);
        // Exactly one request: the refused reply is not sent again.
        QCOMPARE(m_service.requests().size(), 1);
        // Only fetch jobs expose items here; the other rows are checked for their error alone.
        if (auto *fetch = qobject_cast<FetchJob *>(job.get())) {
            QVERIFY(fetch->items().isEmpty());
        }
    }

    // A listing answered with a list of another kind ends with BadResponse, with no items and no
    // further page, as a single resource of another kind does.
    void listOfAnotherKindIsAnError_data()
    {
        QTest::addColumn<JobMaker>("makeJob");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        // Each list names the token P2, so a job that accepted the list would ask for a second
        // page; the test checks that it does not.
        const QByteArray comments = listPage(u"blogger#commentList"_s, u"blogger#comment"_s, {u"c1"_s}, u"P2"_s);
        const QByteArray posts = listPage(u"blogger#postList"_s, u"blogger#post"_s, {u"p1"_s}, u"P2"_s);
        QTest::newRow("posts") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostFetchJob(u"4967"_s, account);
        }) << postsPath << comments;
        QTest::newRow("search") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostSearchJob(u"4967"_s, u"release"_s, account);
        }) << postsPath + u"/search"_s
                                << comments;
        QTest::newRow("comments") << JobMaker([](const AccountPtr &account) -> Job * {
            return new CommentFetchJob(u"4967"_s, post, account);
        }) << postPath + u"/comments"_s
                                  << posts;
        QTest::newRow("pages") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PageFetchJob(u"4967"_s, account);
        }) << blogPath + u"/pages"_s
                               << posts;
        // A user's blog list answered with a single blog instead of a blog list.
        QTest::newRow("blogs of a user") << JobMaker([](const AccountPtr &account) -> Job * {
            return new BlogFetchJob(u"self"_s, BlogFetchJob::UserId, account);
        }) << u"/blogger/v3/users/self/blogs"_s
                                         << blogJson;
        // An object with no kind and no items.
        QTest::newRow("no list at all") << JobMaker([](const AccountPtr &account) -> Job * {
            return new PostFetchJob(u"4967"_s, account);
        }) << postsPath << QByteArray("{\"error\": \"none\"}");
    }
    void listOfAnotherKindIsAnError()
    {
        QFETCH(JobMaker, makeJob);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        m_service.addRoute("GET", path, FakeResponse::json(reply));
        std::unique_ptr<FetchJob> job(static_cast<FetchJob *>(makeJob(account())));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), BadResponse);
        QVERIFY(job->items().isEmpty());
        // Waits so that a wrongly followed page would be recorded before the count.
        QTest::qWait(50);
        QCOMPARE(m_service.requests().size(), 1);
    }

    // JSON of another kind is an error, never a null item in the results.
    void otherKindIsAnError()
    {
        // A post fetch answered with the page fixture, whose kind is blogger#page.
        m_service.addRoute("GET", postPath, FakeResponse::json(pageJson));
        PostFetchJob job(u"4967"_s, post, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QVERIFY(job.items().isEmpty());
    }

    // Identifiers go into the path as one segment each; dot segments are never sent.
    void hostileIdentifiers()
    {
        m_service.setOffApi(u"hostile identifiers"_s);
        // The fallback answers any path, so whatever path the job sends gets a post back and can
        // be inspected.
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json(postJson); });
        // An id holding "?", "=", "#" and "/" together with dot segments.
        PostFetchJob sneaky(u"4967"_s, u"1?view=READER#x/../.."_s, account());
        QVERIFY(runToEnd(&sneaky));
        QCOMPARE(sneaky.error(), NoFailure);
        const FakeRequest request = m_service.requests().value(0);
        // Every special character of the id is percent-encoded into one path segment, "?" as %3F,
        // "=" as %3D, "#" as %23 and "/" as %2F, and the dots stay inside that segment.
        QCOMPARE(request.url.path(QUrl::FullyEncoded), postsPath + u"/1%3Fview%3DREADER%23x%2F..%2F.."_s);
        // Nothing of the id leaked into the query: only the job's own view item is there.
        QCOMPARE(queryOf(request), QStringList{u"view=ADMIN"_s});

        m_service.clearRequests();
        // A bare ".." as the post id is refused before anything is sent, as is a bare "." as the
        // post id of a moderation job below.
        PostDeleteJob up(u"4967"_s, u".."_s, account());
        QVERIFY(runToEnd(&up));
        QCOMPARE(up.error(), Unclassified);
        QVERIFY(!up.errorString().isEmpty());
        CommentApproveJob dot(u"4967"_s, u"."_s, u"92"_s, CommentApproveJob::Approve, account());
        QVERIFY(runToEnd(&dot));
        QCOMPARE(dot.error(), Unclassified);
        // Waits so that a late request would still be recorded; none may be.
        QTest::qWait(100);
        QVERIFY(m_service.requests().isEmpty());
    }

    // Every job refuses an identifier that names nothing, in every place of its path, before it
    // sends anything: an empty post or comment would address the whole collection.
    void namelessIdentifiersAreRefused_data()
    {
        QTest::addColumn<JobWithIdentifier>("makeJob");
        QTest::addColumn<QString>("identifier");
        // The account and blog id that the factories below capture; each factory puts the row's
        // identifier into one place of its job's path and fills the others with valid ids.
        const auto a = account();
        const QString b = u"4967"_s;
        const auto postOf = [](const QString &blogId, const QString &postId) {
            auto made = PostPtr::create();
            made->setBlogId(blogId);
            made->setId(postId);
            return made;
        };
        const auto page = [](const QString &blogId, const QString &pageId) {
            auto made = PagePtr::create();
            made->setBlogId(blogId);
            made->setId(pageId);
            return made;
        };
        using P = PostPublishJob;
        using C = CommentApproveJob;

        addNamelessIdentifierRows("blog by id", [a](const QString &id) { return new BlogFetchJob(id, BlogFetchJob::BlogId, a); });
        addNamelessIdentifierRows("blogs of a user",
                                  [a](const QString &id) { return new BlogFetchJob(id, BlogFetchJob::UserId, a); });
        addNamelessIdentifierRows("posts, blog", [a](const QString &id) { return new PostFetchJob(id, a); });
        addNamelessIdentifierRows("post fetch, blog", [a](const QString &id) { return new PostFetchJob(id, u"7706"_s, a); });
        // With true the empty post id is left out: there the job lists the posts, which is a valid
        // request.
        addNamelessIdentifierRows(
            "post fetch, post", [a, b](const QString &id) { return new PostFetchJob(b, id, a); }, true);
        addNamelessIdentifierRows("post create, blog",
                                  [a, postOf](const QString &id) { return new PostCreateJob(postOf(id, {}), false, a); });
        addNamelessIdentifierRows("post modify, blog",
                                  [a, postOf](const QString &id) { return new PostModifyJob(postOf(id, u"7706"_s), a); });
        addNamelessIdentifierRows("post modify, post",
                                  [a, b, postOf](const QString &id) { return new PostModifyJob(postOf(b, id), a); });
        addNamelessIdentifierRows("post delete, blog", [a](const QString &id) { return new PostDeleteJob(id, u"7706"_s, a); });
        addNamelessIdentifierRows("post delete, post", [a, b](const QString &id) { return new PostDeleteJob(b, id, a); });
        addNamelessIdentifierRows("post publish, blog",
                                  [a](const QString &id) { return new PostPublishJob(id, u"7706"_s, P::Publish, a); });
        addNamelessIdentifierRows("post publish, post",
                                  [a, b](const QString &id) { return new PostPublishJob(b, id, P::Publish, a); });
        addNamelessIdentifierRows("post revert, post",
                                  [a, b](const QString &id) { return new PostPublishJob(b, id, P::Revert, a); });
        addNamelessIdentifierRows("post search, blog", [a](const QString &id) { return new PostSearchJob(id, u"x"_s, a); });
        addNamelessIdentifierRows("pages, blog", [a](const QString &id) { return new PageFetchJob(id, a); });
        addNamelessIdentifierRows(
            "page fetch, page", [a, b](const QString &id) { return new PageFetchJob(b, id, a); }, true);
        addNamelessIdentifierRows("page create, blog", [a, page](const QString &id) { return new PageCreateJob(page(id, {}), a); });
        addNamelessIdentifierRows("page modify, blog",
                                  [a, page](const QString &id) { return new PageModifyJob(page(id, u"3"_s), a); });
        addNamelessIdentifierRows("page modify, page",
                                  [a, b, page](const QString &id) { return new PageModifyJob(page(b, id), a); });
        addNamelessIdentifierRows("page delete, blog", [a](const QString &id) { return new PageDeleteJob(id, u"3"_s, a); });
        addNamelessIdentifierRows("page delete, page", [a, b](const QString &id) { return new PageDeleteJob(b, id, a); });
        addNamelessIdentifierRows("comments, blog", [a](const QString &id) { return new CommentFetchJob(id, a); });
        addNamelessIdentifierRows(
            "comments, post", [a, b](const QString &id) { return new CommentFetchJob(b, id, a); }, true);
        addNamelessIdentifierRows(
            "comment fetch, comment", [a, b](const QString &id) { return new CommentFetchJob(b, u"7706"_s, id, a); },
            true);
        addNamelessIdentifierRows("comment delete, blog",
                                  [a](const QString &id) { return new CommentDeleteJob(id, u"7706"_s, u"92"_s, a); });
        addNamelessIdentifierRows("comment delete, post",
                                  [a, b](const QString &id) { return new CommentDeleteJob(b, id, u"92"_s, a); });
        addNamelessIdentifierRows("comment delete, comment",
                                  [a, b](const QString &id) { return new CommentDeleteJob(b, u"7706"_s, id, a); });
        addNamelessIdentifierRows("comment approve, post",
                                  [a, b](const QString &id) { return new CommentApproveJob(b, id, u"92"_s, C::Approve, a); });
        addNamelessIdentifierRows("comment spam, comment", [a, b](const QString &id) {
            return new CommentApproveJob(b, u"7706"_s, id, C::MarkAsSpam, a);
        });
        addNamelessIdentifierRows("comment content, comment",
                                  [a, b](const QString &id) { return new CommentDeleteContentJob(b, u"7706"_s, id, a); });
    }
    void namelessIdentifiersAreRefused()
    {
        QFETCH(JobWithIdentifier, makeJob);
        QFETCH(QString, identifier);
        // A fallback reply is set, so that a job that did send a request would be answered instead
        // of waiting for its time-out.
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::json(postJson); });
        const std::unique_ptr<Job> job(makeJob(identifier));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), Unclassified);
        // The refusal text is the one shared by every job.
        QCOMPARE(job->errorString(), RefusedIdentifierMessage);
        // Nothing reached the service.
        QVERIFY(m_service.requests().isEmpty());
    }
};

// Runs without a GUI application; the jobs need only an event loop.
QTEST_GUILESS_MAIN(BloggerJobsTest)

#include "tst_bloggerjobs.moc"
