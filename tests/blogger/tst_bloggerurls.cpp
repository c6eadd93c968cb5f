// The Blogger service's request URLs: path forms, optional segments and identifiers that try to
// leave their segment.
#include <vantrel/blogger/bloggerservice.h>

#include <QTest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

// A data-driven Qt test: each slot ending in _data fills a table of rows, and the slot of the same
// name without the suffix runs once for each row, reading the row's columns with QFETCH.
class BloggerUrlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a URL built by a BloggerService function with the fully encoded path expected
    // after the host. The plain identifiers b1, p2 and c3 keep the function's own fixed segments
    // as the only thing that varies between rows.
    void paths_data()
    {
        using namespace BloggerService;
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("path"); // encoded, after the host

        const QString b = u"b1"_s;
        const QString p = u"p2"_s;
        const QString c = u"c3"_s;
        QTest::newRow("blog by id") << fetchBlogByBlogIdUrl(b) << u"/blogger/v3/blogs/b1"_s;
        QTest::newRow("blogs of a user") << fetchBlogsByUserIdUrl(u"self"_s) << u"/blogger/v3/users/self/blogs"_s;
        QTest::newRow("post") << fetchPostUrl(b, p) << u"/blogger/v3/blogs/b1/posts/p2"_s;
        // An empty post id gives the list form: the trailing segment is dropped, and the URL names
        // the posts collection, the same path createPostUrl gives.
        QTest::newRow("post list") << fetchPostUrl(b, {}) << u"/blogger/v3/blogs/b1/posts"_s;
        QTest::newRow("create post") << createPostUrl(b) << u"/blogger/v3/blogs/b1/posts"_s;
        QTest::newRow("modify post") << modifyPostUrl(b, p) << u"/blogger/v3/blogs/b1/posts/p2"_s;
        QTest::newRow("delete post") << deletePostUrl(b, p) << u"/blogger/v3/blogs/b1/posts/p2"_s;
        QTest::newRow("search") << searchPostUrl(b) << u"/blogger/v3/blogs/b1/posts/search"_s;
        QTest::newRow("publish") << publishPostUrl(b, p) << u"/blogger/v3/blogs/b1/posts/p2/publish"_s;
        QTest::newRow("revert") << revertPostUrl(b, p) << u"/blogger/v3/blogs/b1/posts/p2/revert"_s;
        QTest::newRow("page") << fetchPageUrl(b, p) << u"/blogger/v3/blogs/b1/pages/p2"_s;
        QTest::newRow("page list") << fetchPageUrl(b, {}) << u"/blogger/v3/blogs/b1/pages"_s;
        QTest::newRow("create page") << createPageUrl(b) << u"/blogger/v3/blogs/b1/pages"_s;
        QTest::newRow("modify page") << modifyPageUrl(b, p) << u"/blogger/v3/blogs/b1/pages/p2"_s;
        QTest::newRow("delete page") << deletePageUrl(b, p) << u"/blogger/v3/blogs/b1/pages/p2"_s;
        // With both the post and the comment empty, the comments of the whole blog are addressed,
        // with no "posts" segment at all.
        QTest::newRow("comments of the blog") << fetchCommentsUrl(b, {}, {}) << u"/blogger/v3/blogs/b1/comments"_s;
        QTest::newRow("comments of a post") << fetchCommentsUrl(b, p, {}) << u"/blogger/v3/blogs/b1/posts/p2/comments"_s;
        QTest::newRow("comment") << fetchCommentsUrl(b, p, c) << u"/blogger/v3/blogs/b1/posts/p2/comments/c3"_s;
        QTest::newRow("delete comment") << deleteCommentUrl(b, p, c) << u"/blogger/v3/blogs/b1/posts/p2/comments/c3"_s;
        QTest::newRow("approve") << approveCommentUrl(b, p, c)
                                 << u"/blogger/v3/blogs/b1/posts/p2/comments/c3/approve"_s;
        QTest::newRow("spam") << markCommentAsSpamUrl(b, p, c) << u"/blogger/v3/blogs/b1/posts/p2/comments/c3/spam"_s;
        QTest::newRow("remove content") << deleteCommentContentUrl(b, p, c)
                                        << u"/blogger/v3/blogs/b1/posts/p2/comments/c3/removecontent"_s;

        // Identifiers stay inside their segment.
        QTest::newRow("slash") << fetchPostUrl(b, u"x/../../users/self"_s)
                               << u"/blogger/v3/blogs/b1/posts/x%2F..%2F..%2Fusers%2Fself"_s;
        // The '?' and '=' of a blog id are escaped to %3F and %3D, so no query starts inside the
        // path; paths() also checks that the URL has no query.
        QTest::newRow("query") << fetchPostUrl(u"b1?view=ADMIN"_s, p) << u"/blogger/v3/blogs/b1%3Fview%3DADMIN/posts/p2"_s;
        // A '#' inside an identifier becomes %23 rather than starting a fragment.
        QTest::newRow("fragment") << deletePostUrl(b, u"p#x"_s) << u"/blogger/v3/blogs/b1/posts/p%23x"_s;
        // An identifier that already looks escaped is taken literally: its '%' becomes %25, giving
        // %252F, so the server can never decode it to a slash.
        QTest::newRow("percent") << fetchPageUrl(b, u"%2F"_s) << u"/blogger/v3/blogs/b1/pages/%252F"_s;
        // Dots inside a name stay as they are; only a segment that is exactly "." or ".." is
        // refused (see namelessSegmentsGiveNoUrl).
        QTest::newRow("dots inside") << fetchPageUrl(b, u"a..b"_s) << u"/blogger/v3/blogs/b1/pages/a..b"_s;
        // Non-ASCII is percent-encoded as UTF-8: "ü" is the two bytes %C3%BC and the space is %20.
        QTest::newRow("non-ASCII") << fetchBlogsByUserIdUrl(u"ü s"_s) << u"/blogger/v3/users/%C3%BC%20s/blogs"_s;
    }
    // The path is compared in QUrl::FullyEncoded form so that escapes such as %2F show as written
    // instead of being decoded. The query and fragment checks make sure that no identifier added
    // one.
    void paths()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, path);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), u"https"_s);
        QCOMPARE(url.host(), u"www.googleapis.com"_s);
        QCOMPARE(url.path(QUrl::FullyEncoded), path);
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
    }

    // An identifier that names nothing gives no URL: an empty one would name the collection (a
    // delete of the collection, a publish of "posts/publish"), "." and ".." a step of the path.
    void namelessSegmentsGiveNoUrl_data()
    {
        using namespace BloggerService;
        QTest::addColumn<QUrl>("url");
        QTest::newRow("empty blog id") << fetchPostUrl({}, u"p2"_s);
        QTest::newRow("delete post, empty id") << deletePostUrl(u"b1"_s, {});
        QTest::newRow("modify post, empty id") << modifyPostUrl(u"b1"_s, {});
        QTest::newRow("publish without post") << publishPostUrl(u"b1"_s, {});
        QTest::newRow("delete page, empty id") << deletePageUrl(u"b1"_s, {});
        QTest::newRow("delete comment, empty id") << deleteCommentUrl(u"b1"_s, u"p2"_s, {});
        // Unlike fetchCommentsUrl, approving needs the post: an empty post id gives no URL, even
        // though a comment id is given.
        QTest::newRow("approve, empty post") << approveCommentUrl(u"b1"_s, {}, u"c3"_s);
        QTest::newRow("user, empty") << fetchBlogsByUserIdUrl({});
        QTest::newRow("blog ..") << fetchBlogByBlogIdUrl(u".."_s);
        QTest::newRow("user .") << fetchBlogsByUserIdUrl(u"."_s);
        QTest::newRow("post ..") << deletePostUrl(u"b1"_s, u".."_s);
        QTest::newRow("page .") << modifyPageUrl(u"b1"_s, u"."_s);
        QTest::newRow("comment ..") << approveCommentUrl(u"b1"_s, u"p2"_s, u".."_s);
        // In fetchCommentsUrl the post may be empty (the blog's comments), but when it is given it
        // must name something, so ".." is refused.
        QTest::newRow("post of a comment ..") << fetchCommentsUrl(u"b1"_s, u".."_s, {});
    }
    // A refused identifier yields an empty QUrl, not merely an invalid one, so a caller can test
    // isEmpty() before sending anything.
    void namelessSegmentsGiveNoUrl()
    {
        QFETCH(QUrl, url);
        QVERIFY(url.isEmpty());
    }

    // Each address carries characters that, if left unescaped, would change the request: '&' and
    // '=' that start new query items, '#' that starts a fragment, and '+' that form decoding reads
    // as a space.
    void blogByAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << u"https://demo.blogspot.com/"_s;
        QTest::newRow("query and fragment") << u"https://demo.blogspot.com/?a=1&view=ADMIN#top"_s;
        QTest::newRow("plus") << u"https://demo.blogspot.com/c++"_s;
    }
    void blogByAddress()
    {
        QFETCH(QString, address);
        // For the byurl lookup, the blog's address travels only as a query value, never in the
        // path.
        const QUrl url = BloggerService::fetchBlogByBlogUrlUrl(address);
        QCOMPARE(url.path(), u"/blogger/v3/blogs/byurl"_s);
        const QUrlQuery query(url);
        // The address is the value of the one item, whole: none of its characters makes another.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded), (QList<std::pair<QString, QString>>{{u"url"_s, address}}));
        // The address's own "#top" must be escaped into the query value instead of becoming the
        // request's fragment.
        QVERIFY(!url.hasFragment());
        // A literal '+' in a query is read as a space by form decoders, so the "c++" address must
        // arrive as %2B%2B for its decoded value to keep both pluses.
        QVERIFY(!url.query(QUrl::FullyEncoded).contains(u'+'));
    }
};

// Generates main() with a QCoreApplication and no GUI, then runs every private slot of the test
// object.
QTEST_GUILESS_MAIN(BloggerUrlsTest)

#include "tst_bloggerurls.moc"
