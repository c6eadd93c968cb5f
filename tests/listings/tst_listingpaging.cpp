// Every listing of every library pages the same way, against a loopback fake that answers as the
// services may: the same page token again, an empty one, a cycle of tokens, a "nextLink" to
// itself, to the same page written another way or to another origin, a later page that fails. A
// listing cut short ends with an error, keeps what it read and hands out no sync token: the caller
// keeps the one the run started from.
#include <vantrel/blogger/commentfetchjob.h>
#include <vantrel/blogger/postfetchjob.h>
#include <vantrel/blogger/postsearchjob.h>
#include <vantrel/calendar/calendarfetchjob.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/drive/changefetchjob.h>
#include <vantrel/drive/childreferencefetchjob.h>
#include <vantrel/drive/drivesjobs.h>
#include <vantrel/drive/filefetchjob.h>
#include <vantrel/drive/teamdrivejobs.h>
#include <vantrel/people/contactgroupfetchjob.h>
#include <vantrel/people/personfetchjob.h>
#include <vantrel/tasks/taskfetchjob.h>
#include <vantrel/tasks/tasklistfetchjob.h>

#include <vantrel/core/account.h>
#include "jobtesting.h"
#include "logcapture.h"
#include "loopbackfixture.h"

#include <QTest>
#include <QUrlQuery>

#include <functional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;

// One listing: how to make its job, and one page of it (one item) with @p next, the member that
// names the next page ("\"nextPageToken\":\"A\""), or none.
struct Listing {
    std::function<FetchJob *()> make;
    std::function<QByteArray(const QByteArray &next)> page;
    QString path = {};   // of the list: where the service's next links point
    QString offApi = {}; // why the conformance check leaves the listing's later pages out
    // The sync token the job hands out after its run, for the listings that have one: every page
    // of such a listing carries a "nextSyncToken".
    std::function<QString(const FetchJob *)> syncToken = {};
};

QByteArray withNext(const QByteArray &body, const QByteArray &next)
{
    return QByteArray("{" + body + (next.isEmpty() ? QByteArray() : QByteArray("," + next)) + "}");
}

// A page of kind @p listKind with one item of @p itemKind in "items".
std::function<QByteArray(const QByteArray &)> kindPage(const QByteArray &listKind, const QByteArray &itemKind)
{
    return [listKind, itemKind](const QByteArray &next) {
        return withNext(QByteArray("\"kind\":\"" + listKind + "\",\"items\":[{\"kind\":\"" + itemKind + "\",\"id\":\"i1\"}]"), next);
    };
}

QMap<QString, Listing> tokenListings()
{
    return {
        {u"calendar events"_s,
         {[] { return new EventFetchJob(u"primary"_s, account()); }, kindPage("calendar#events", "calendar#event"), {}, {}, [](const FetchJob *job) { return qobject_cast<const EventFetchJob *>(job)->syncToken(); }}},
        {u"calendars"_s,
         {[] { return new CalendarFetchJob(account()); }, kindPage("calendar#calendarList", "calendar#calendarListEntry")}},
        {u"people persons"_s,
         {[] { return new People::PersonFetchJob(account()); },
          [](const QByteArray &next) { return withNext("\"connections\":[{\"resourceName\":\"people/c1\"}]", next); },
          {},
          {},
          [](const FetchJob *job) { return qobject_cast<const People::PersonFetchJob *>(job)->receivedSyncToken(); }}},
        {u"people contact groups"_s,
         {[] { return new People::ContactGroupFetchJob(account()); },
          [](const QByteArray &next) {
              return withNext("\"contactGroups\":[{\"resourceName\":\"contactGroups/g1\"}]", next);
          }}},
        {u"shared drives"_s, {[] { return new Drive::DrivesFetchJob(account()); }, kindPage("drive#driveList", "drive#drive")}},
        {u"team drives"_s,
         {[] { return new Drive::TeamdriveFetchJob(account()); }, kindPage("drive#teamDriveList", "drive#teamDrive")}},
        {u"task lists"_s, {[] { return new TaskListFetchJob(account()); }, kindPage("tasks#taskLists", "tasks#taskList")}},
        {u"tasks"_s, {[] { return new TaskFetchJob(u"list1"_s, account()); }, kindPage("tasks#tasks", "tasks#task")}},
        {u"blogger posts"_s,
         {[] { return new Blogger::PostFetchJob(u"42"_s, account()); }, kindPage("blogger#postList", "blogger#post")}},
        {u"blogger post search"_s,
         {[] { return new Blogger::PostSearchJob(u"42"_s, u"words"_s, account()); },
          kindPage("blogger#postList", "blogger#post"), QString(),
          u"the search method declares no page token: the job follows one only when the service names it"_s}},
        {u"blogger comments"_s,
         {[] { return new Blogger::CommentFetchJob(u"42"_s, u"7"_s, account()); },
          kindPage("blogger#commentList", "blogger#comment")}},
    };
}

QMap<QString, Listing> linkListings()
{
    return {
        {u"drive files"_s,
         {[] { return new Drive::FileFetchJob(account()); }, kindPage("drive#fileList", "drive#file"), u"/drive/v2/files"_s}},
        {u"drive changes"_s,
         {[] { return new Drive::ChangeFetchJob(account()); }, kindPage("drive#changeList", "drive#change"),
          u"/drive/v2/changes"_s}},
        {u"drive children"_s,
         {[] { return new Drive::ChildReferenceFetchJob(u"folder1"_s, account()); },
          kindPage("drive#childList", "drive#childReference"), u"/drive/v2/files/folder1/children"_s}},
    };
}

// Every listing, by family, with its kind of next page: by token or by link.
QMap<QString, std::pair<Listing, bool>> allListings()
{
    QMap<QString, std::pair<Listing, bool>> all;
    const auto tokens = tokenListings();
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) {
        all.insert(it.key(), {it.value(), false});
    }
    const auto links = linkListings();
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        all.insert(it.key(), {it.value(), true});
    }
    return all;
}

// The member that names page @p token of @p listing: a "nextPageToken", or a "nextLink" on the
// listing's own path.
QByteArray nextPage(const Listing &listing, bool byLink, const QByteArray &token)
{
    if (byLink) {
        return QByteArray("\"nextLink\":\"https://www.googleapis.com" + listing.path.toUtf8() + "?pageToken=" + token + "\"");
    }
    return QByteArray("\"nextPageToken\":\"" + token + "\"");
}

int itemCount(const FakeRequest &request, const QString &key)
{
    return int(QUrlQuery(request.url).allQueryItemValues(key).size());
}

} // namespace

class ListingPagingTest : public QObject
{
    Q_OBJECT

private:
    LoopbackFixture m_loopback;

    // Answers every request with page n of @p listing, whose next page member is @p nexts[n]
    // (the last one repeats) and, in a listing with sync tokens, "nextSyncToken" "sync-<n>".
    // Page @p failing, when given, answers @p failure instead.
    void serve(const Listing &listing, const QList<QByteArray> &nexts, int failing = -1,
               const FakeResponse &failure = {})
    {
        auto served = std::make_shared<int>(0);
        const bool syncs = bool(listing.syncToken);
        m_loopback->setFallback([listing, nexts, served, syncs, failing, failure](const FakeRequest &) {
            const int n = (*served)++;
            if (n == failing) {
                return failure;
            }
            QByteArray next = nexts.value(std::min<qsizetype>(n, nexts.size() - 1));
            if (syncs) {
                next += QByteArray(next.isEmpty() ? "" : ",") + "\"nextSyncToken\":\"sync-" + QByteArray::number(n) + "\"";
            }
            return FakeResponse::json(listing.page(next));
        });
    }

    // What every listing cut short ends with: the error, the items of the @p pages it read, and
    // no sync token of its own: the caller keeps @p kept, the one the run started from.
    static void verifyCutShort(const Listing &listing, const FetchJob *job, Error error, int pages,
                               const QString &kept = {})
    {
        QCOMPARE(job->error(), error);
        QCOMPARE(job->items().size(), pages);
        if (listing.syncToken) {
            QCOMPARE(listing.syncToken(job), kept);
        }
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_loopback.isListening());
        m_loopback.beginTest();
    }

    // An empty token is the last page; a token the service hands out again, or a cycle, ends the
    // listing with BadResponse, the pages read and no sync token; a token with '+', '&', '%' and
    // text beyond ASCII is sent as it came.
    void tokens_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QList<QByteArray>>("nexts");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("warning");
        const QByteArray plus = "\"nextPageToken\":\"a+b&c=d%e#f/\\u00e9\"";
        const QString incomplete = u"the listing is incomplete"_s;
        for (const QString &family : tokenListings().keys()) {
            const QByteArray name = family.toUtf8();
            QTest::newRow(QByteArray(name + ": the same token forever").constData())
                << family << QList<QByteArray>{"\"nextPageToken\":\"A\""} << 2 << false << incomplete;
            QTest::newRow(QByteArray(name + ": an empty token").constData())
                << family << QList<QByteArray>{"\"nextPageToken\":\"\""} << 1 << true
                << u"the listing ends with what it has"_s;
            QTest::newRow(QByteArray(name + ": tokens A, B, A").constData())
                << family
                << QList<QByteArray>{"\"nextPageToken\":\"A\"", "\"nextPageToken\":\"B\"", "\"nextPageToken\":\"A\""}
                << 3 << false << incomplete;
            QTest::newRow(QByteArray(name + ": a token with '+' and '&'").constData())
                << family << QList<QByteArray>{plus, {}} << 2 << true << QString();
        }
    }

    void tokens()
    {
        QFETCH(QString, family);
        QFETCH(QList<QByteArray>, nexts);
        QFETCH(int, requests);
        QFETCH(bool, complete);
        QFETCH(QString, warning);
        const Listing listing = tokenListings().value(family);
        serve(listing, nexts);
        m_loopback->setOffApi(listing.offApi);

        LogCapture log;
        std::unique_ptr<FetchJob> job(listing.make());
        QVERIFY(runToEnd(job.get()));
        m_loopback->setOffApi({});
        const QList<FakeRequest> sent = m_loopback->requests();
        QCOMPARE(sent.size(), requests);
        if (complete) {
            QCOMPARE(job->error(), NoFailure);
            QCOMPARE(job->items().size(), requests);
            if (listing.syncToken) {
                QCOMPARE(listing.syncToken(job.get()), u"sync-%1"_s.arg(requests - 1));
            }
        } else {
            verifyCutShort(listing, job.get(), BadResponse, requests);
            QVERIFY2(job->errorString().contains(u"listing is incomplete"_s), qPrintable(job->errorString()));
        }
        QCOMPARE(log.containsFragment(QtWarningMsg, warning), !warning.isEmpty());

        // Each next page is the request answered, with its token set: its other items stay.
        for (qsizetype i = 1; i < sent.size(); ++i) {
            QCOMPARE(sent[i].url.path(), sent[0].url.path());
            QUrlQuery previous(sent[i - 1].url);
            previous.removeAllQueryItems(u"pageToken"_s);
            QUrlQuery next(sent[i].url);
            QCOMPARE(next.allQueryItemValues(u"pageToken"_s).size(), 1);
            next.removeAllQueryItems(u"pageToken"_s);
            // A listing may ask for its page size from the second page on (the Tasks ones do).
            if (!previous.hasQueryItem(u"maxResults"_s)) {
                next.removeAllQueryItems(u"maxResults"_s);
            }
            QCOMPARE(next.query(QUrl::FullyEncoded), previous.query(QUrl::FullyEncoded));
        }
        if (complete && requests == 2) {
            QCOMPARE(serviceValue(sent[1], u"pageToken"_s), u"a+b&c=d%e#f/\u00e9"_s);
        }
    }

    // A later page that fails ends the job with its error; the items of the pages before it stay,
    // and no sync token is handed out: a listing with sync tokens keeps the one of its complete
    // run before. Every listing, by token or by link.
    void laterPageFails_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<int>("error");
        const FakeResponse html = FakeResponse::text("<html><body>Service busy</body></html>", 200, "text/html; charset=UTF-8");
        const FakeResponse serverError = FakeResponse::json(R"({"error":{"code":500,"message":"Backend Error"}})", 500);
        for (const QString &family : allListings().keys()) {
            const QByteArray name = family.toUtf8();
            QTest::newRow(QByteArray(name + ": page 2 is HTML").constData()) << family << html << int(BadResponse);
            QTest::newRow(QByteArray(name + ": page 2 is a server error").constData())
                << family << serverError << int(HttpServerError);
        }
    }

    void laterPageFails()
    {
        QFETCH(QString, family);
        QFETCH(FakeResponse, failure);
        QFETCH(int, error);
        const auto [listing, byLink] = allListings().value(family);
        std::unique_ptr<FetchJob> job(listing.make());
        QString kept;
        if (listing.syncToken) {
            // A complete run of one page hands out the token the failing run starts from.
            m_loopback->setFallback([page = listing.page](const FakeRequest &) {
                return FakeResponse::json(page("\"nextSyncToken\":\"complete\""));
            });
            QVERIFY(runToEnd(job.get()));
            QCOMPARE(job->error(), NoFailure);
            kept = listing.syncToken(job.get());
            QCOMPARE(kept, u"complete"_s);
            m_loopback->clearRequests();
            job->restart();
        }
        serve(listing, {nextPage(listing, byLink, "2"), {}}, 1, failure);
        m_loopback->setOffApi(listing.offApi);

        QVERIFY(runToEnd(job.get()));
        m_loopback->setOffApi({});
        QCOMPARE(m_loopback->requests().size(), 2);
        verifyCutShort(listing, job.get(), Error(error), 1, kept);
    }

    // A "nextLink" is followed on the origin of the request it answers, once: a link to a page read
    // before ends the job with an error, as another host, another port or plain http do, and
    // nothing is addressed there. The items of the pages read stay.
    void links_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QList<QByteArray>>("nexts");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("refusedHost");
        const auto links = linkListings();
        for (const QString &family : links.keys()) {
            const QByteArray name = family.toUtf8();
            const QByteArray path = links.value(family).path.toUtf8();
            const auto link = [&path](const char *origin, const char *query = "") {
                return QByteArray(QByteArray("\"nextLink\":\"") + origin + path + query + "\"");
            };
            QTest::newRow(QByteArray(name + ": a link to itself, forever").constData())
                << family << QList<QByteArray>{link("https://www.googleapis.com", "?pageToken=A")} << 2
                << int(BadResponse) << QString();
            QTest::newRow(QByteArray(name + ": links A, B, A").constData())
                << family
                << QList<QByteArray>{link("https://www.googleapis.com", "?pageToken=A"),
                                     link("https://www.googleapis.com", "?pageToken=B"),
                                     link("https://www.googleapis.com", "?pageToken=A")}
                << 3 << int(BadResponse) << QString();
            QTest::newRow(QByteArray(name + ": links A, B, then none").constData())
                << family
                << QList<QByteArray>{link("https://www.googleapis.com", "?pageToken=A"),
                                     link("https://www.googleapis.com", "?pageToken=B"), QByteArray()}
                << 3 << int(NoFailure) << QString();
            QTest::newRow(QByteArray(name + ": another host").constData())
                << family << QList<QByteArray>{link("https://attacker.example")} << 1 << int(BadResponse)
                << u"attacker.example"_s;
            QTest::newRow(QByteArray(name + ": another port").constData())
                << family << QList<QByteArray>{link("https://www.googleapis.com:8443")} << 1 << int(BadResponse)
                << u"www.googleapis.com:8443"_s;
            QTest::newRow(QByteArray(name + ": http").constData())
                << family << QList<QByteArray>{link("http://www.googleapis.com")} << 1 << int(BadResponse)
                << u"http:"_s;
        }
    }

    void links()
    {
        QFETCH(QString, family);
        QFETCH(QList<QByteArray>, nexts);
        QFETCH(int, requests);
        QFETCH(int, error);
        QFETCH(QString, refusedHost);
        const Listing listing = linkListings().value(family);
        serve(listing, nexts);

        std::unique_ptr<FetchJob> job(listing.make());
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(int(job->error()), error);
        QCOMPARE(m_loopback->requests().size(), requests);
        QCOMPARE(job->items().size(), requests);
        if (error != NoFailure) {
            QVERIFY2(job->errorString().contains(u"listing is incomplete"_s), qPrintable(job->errorString()));
        }
        for (const QUrl &url : m_loopback.factory()->originalUrls()) {
            QVERIFY2(!url.toString().contains(refusedHost) || refusedHost.isEmpty(), qPrintable(url.toString()));
            QCOMPARE(url.scheme(), u"https"_s);
        }
    }

    // A link to the page read last, written another way, names the same request: it is not fetched
    // again, and the listing ends as cut short. A page token inside a link counts as one sent; a
    // link that names its page by another item (here "maxResults") is known by the request alone.
    void linkSpellings_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QList<QByteArray>>("links");
        QTest::addColumn<QString>("key"); // the item of the first link, sent with the second request
        const auto listings = linkListings();
        for (const QString &family : listings.keys()) {
            const QByteArray name = family.toUtf8();
            const QByteArray path = listings.value(family).path.toUtf8();
            const auto next = [&path](const QByteArray &before, const QByteArray &after = {},
                                      const QByteArray &item = "pageToken=2") {
                return QList<QByteArray>{"\"nextLink\":\"https://www.googleapis.com" + path + "?" + item + "\"",
                                         "\"nextLink\":\"" + before + path + after + "\""};
            };
            const QString token = u"pageToken"_s;
            const QByteArray origin = "https://www.googleapis.com";
            QTest::newRow(QByteArray(name + ": the default port").constData())
                << family << next("https://www.googleapis.com:443", "?pageToken=2") << token;
            QTest::newRow(QByteArray(name + ": a fragment").constData()) << family << next(origin, "?pageToken=2#a") << token;
            QTest::newRow(QByteArray(name + ": a trailing '&'").constData()) << family << next(origin, "?pageToken=2&") << token;
            QTest::newRow(QByteArray(name + ": a doubled slash").constData())
                << family << next(origin + "/", "?pageToken=2") << token;
            QTest::newRow(QByteArray(name + ": a '.' segment").constData())
                << family << next(origin + "/.", "?pageToken=2") << token;
            QTest::newRow(QByteArray(name + ": escaped letters").constData())
                << family << next(origin, "?page%54oken=%32") << token;
            QTest::newRow(QByteArray(name + ": relative").constData()) << family << next({}, "?pageToken=2") << token;
            QTest::newRow(QByteArray(name + ": the standard items written out").constData())
                << family << next(origin, "?prettyPrint=false&pageToken=2") << token;
            QTest::newRow(QByteArray(name + ": the token once more each time").constData())
                << family
                << QList<QByteArray>{"\"nextLink\":\"" + origin + path + "?pageToken=2\"",
                                     "\"nextLink\":\"" + origin + path + "?pageToken=2&pageToken=2\"",
                                     "\"nextLink\":\"" + origin + path + "?pageToken=2&pageToken=2&pageToken=2\""}
                << token;
            // No page token: only the request the link makes tells it from a new page.
            const QString size = u"maxResults"_s;
            QTest::newRow(QByteArray(name + ": no token, the default port").constData())
                << family << next("https://www.googleapis.com:443", "?maxResults=2", "maxResults=2") << size;
            QTest::newRow(QByteArray(name + ": no token, a fragment").constData())
                << family << next(origin, "?maxResults=2#a", "maxResults=2") << size;
            QTest::newRow(QByteArray(name + ": no token, a trailing '&'").constData())
                << family << next(origin, "?maxResults=2&", "maxResults=2") << size;
            QTest::newRow(QByteArray(name + ": no token, a doubled slash").constData())
                << family << next(origin + "/", "?maxResults=2", "maxResults=2") << size;
        }
    }

    void linkSpellings()
    {
        QFETCH(QString, family);
        QFETCH(QList<QByteArray>, links);
        QFETCH(QString, key);
        const Listing listing = linkListings().value(family);
        serve(listing, links);

        std::unique_ptr<FetchJob> job(listing.make());
        QVERIFY(runToEnd(job.get()));
        const QList<FakeRequest> sent = m_loopback->requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(serviceValue(sent[1], key), u"2"_s);
        verifyCutShort(listing, job.get(), BadResponse, 2);
    }

    // Dispatch adds "fields" and "prettyPrint" once to every page, however many pages there are.
    void fieldsOncePerPage()
    {
        const Listing listing = tokenListings().value(u"calendar events"_s);
        QList<QByteArray> nexts;
        for (int i = 1; i < 40; ++i) {
            nexts.append(QByteArray("\"nextPageToken\":\"page" + QByteArray::number(i) + "\""));
        }
        nexts.append(QByteArray());
        serve(listing, nexts);
        std::unique_ptr<FetchJob> job(listing.make());
        job->setFields({u"items(id)"_s, u"nextPageToken"_s});
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        const QList<FakeRequest> sent = m_loopback->requests();
        QCOMPARE(sent.size(), 40);
        for (const FakeRequest &request : sent) {
            QCOMPARE(itemCount(request, u"fields"_s), 1);
            QCOMPARE(itemCount(request, u"prettyPrint"_s), 1);
            QVERIFY(request.url.toEncoded().size() < 1024);
        }
    }

    // The next page is on the wire before the page in hand is converted: the fake sees the request
    // for page 2 while page 1's reply is still the last thing it sent.
    void nextPageGoesOutFirst()
    {
        const Listing listing = tokenListings().value(u"people persons"_s);
        serve(listing, {"\"nextPageToken\":\"A\"", {}});
        std::unique_ptr<FetchJob> job(listing.make());
        int requestsWhenConverting = -1;
        connect(job.get(), &Job::progress, this, [&] { requestsWhenConverting = int(m_loopback.factory()->originalUrls().size()); });
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), NoFailure);
        QCOMPARE(requestsWhenConverting, 2);
    }

    // A sync-token restart begins a fresh listing: the tokens of the refused run do not end it.
    void restartForgetsTokens_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("calendar events, 410") << u"calendar events"_s << 410
                                              << QByteArray(R"({"error":{"code":410,"message":"Sync token is no longer valid"}})");
        QTest::newRow("people persons, 400")
            << u"people persons"_s << 400
            << QByteArray(R"({"error":{"code":400,"status":"FAILED_PRECONDITION","details":[{"reason":"EXPIRED_SYNC_TOKEN"}]}})");
    }

    void restartForgetsTokens()
    {
        QFETCH(QString, family);
        QFETCH(int, status);
        QFETCH(QByteArray, refusal);
        const Listing listing = tokenListings().value(family);
        auto served = std::make_shared<int>(0);
        m_loopback->setOffApi(u"an expired sync token"_s);
        m_loopback->setFallback([served, listing, status, refusal](const FakeRequest &) {
            switch ((*served)++) {
            case 0:
            case 2:
                return FakeResponse::json(listing.page("\"nextPageToken\":\"A\""));
            case 1:
                return FakeResponse::json(refusal, status);
            default:
                return FakeResponse::json(listing.page({}));
            }
        });
        std::unique_ptr<FetchJob> job(listing.make());
        if (auto *events = qobject_cast<EventFetchJob *>(job.get())) {
            events->setSyncToken(u"stale"_s);
        } else if (auto *persons = qobject_cast<People::PersonFetchJob *>(job.get())) {
            persons->setSyncToken(u"stale"_s);
        }
        QVERIFY(runToEnd(job.get()));
        m_loopback->setOffApi({});
        QCOMPARE(job->error(), NoFailure);
        QCOMPARE(m_loopback->requests().size(), 4);
        QCOMPARE(job->items().size(), 2);
    }
};

QTEST_GUILESS_MAIN(ListingPagingTest)

#include "tst_listingpaging.moc"
