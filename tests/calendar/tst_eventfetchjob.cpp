// The event fetch job against the loopback fake service: the listing's query, paging, sync tokens
// and their expiry, single events and replies the job cannot use.
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/core/account.h>
#include "logcapture.h"
#include "loopbackfixture.h"
#include "jobtesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// The listing path of the primary calendar; the routes and the expected request paths are built
// from it.
const QString eventsPath = u"/calendar/v3/calendars/primary/events"_s;

// Builds an events page. Each id becomes an event with summary "Event <id>", and extra members
// such as nextPageToken follow the items. For example, ids {"e1"} with no extra give one item with
// id e1 and summary "Event e1".
QByteArray page(const QStringList &ids, const QByteArray &extra = {})
{
    QByteArray items;
    for (const QString &id : ids) {
        // A comma is added only before the second and later items, so a single id yields one bare
        // object.
        items += (items.isEmpty() ? "" : ",") + QByteArray("{\"kind\": \"calendar#event\", \"id\": \"") + id.toUtf8()
            + "\", \"summary\": \"Event " + id.toUtf8() + "\"}";
    }
    return "{\"kind\": \"calendar#events\", \"items\": [" + items + "]" + (extra.isEmpty() ? QByteArray() : ", " + extra) + "}";
}

using VantrelTest::account;
using VantrelTest::queryItem;
using VantrelTest::queryItems;

using VantrelTest::runToEnd;

// Lists the fetched objects' ids in order. Anything that is not an Event appears as a marker, so a
// wrong type shows up in the compared list.
QStringList ids(const ObjectsList &items)
{
    QStringList list;
    for (const ObjectPtr &item : items) {
        const auto event = item.dynamicCast<Event>();
        list.append(event ? event->id() : u"<not an event>"_s);
    }
    return list;
}

// The eventTypes key is repeated, in this order, in every listing request.
const QueryItems eventTypeItems{{u"eventTypes"_s, u"default"_s}, {u"eventTypes"_s, u"focusTime"_s}, {u"eventTypes"_s, u"outOfOffice"_s}};
// prettyPrint=false is the last query item of every request.
const std::pair<QString, QString> prettyPrint{u"prettyPrint"_s, u"false"_s};

} // namespace

// Runs EventFetchJob against the fake service behind the loopback fixture. Each test adds routes,
// runs the job to the end and inspects the requests the service recorded.
class EventFetchJobTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // A reference into the fixture's service; it is declared after m_loopback so that the fixture
    // exists before it is bound.
    FakeService &m_service = *m_loopback.service();

private Q_SLOTS:
    void initTestCase()
    {
        // Every test sends requests to the loopback server, so it must be listening before any
        // slot runs.
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        m_loopback.beginTest();
    }

    // Rows give the job's settings and the exact ordered query expected. showDeleted comes first,
    // then q, the times or syncToken, then eventTypes, with prettyPrint last.
    void listingQuery_data()
    {
        QTest::addColumn<bool>("fetchDeleted");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("syncToken");
        QTest::addColumn<quint64>("updatedMin");
        QTest::addColumn<quint64>("timeMin");
        QTest::addColumn<quint64>("timeMax");
        QTest::addColumn<QueryItems>("expected");

        // Zero times and empty text add no items, leaving only showDeleted=true, the event types
        // and prettyPrint.
        QTest::newRow("defaults") << true << QString() << QString() << quint64(0) << quint64(0) << quint64(0)
                                  << QueryItems{{u"showDeleted"_s, u"true"_s}} + eventTypeItems + QueryItems{prettyPrint};
        // Seconds since the epoch become UTC times: 3600 becomes 1970-01-01T01:00:00Z, 86400 is
        // one day later and 172800 two days later.
        QTest::newRow("full listing with filters")
            << false << u"lunch"_s << QString() << quint64(3600) << quint64(86400) << quint64(172800)
            << QueryItems{{u"showDeleted"_s, u"false"_s},
                          {u"q"_s, u"lunch"_s},
                          {u"updatedMin"_s, u"1970-01-01T01:00:00Z"_s},
                          {u"timeMin"_s, u"1970-01-02T00:00:00Z"_s},
                          {u"timeMax"_s, u"1970-01-03T00:00:00Z"_s}}
                + eventTypeItems + QueryItems{prettyPrint};
        // The service refuses "q" and the time filters beside a sync token, and "showDeleted=false".
        QTest::newRow("sync drops q and times")
            << true << u"lunch"_s << u"sync-1"_s << quint64(3600) << quint64(86400) << quint64(172800)
            << QueryItems{{u"showDeleted"_s, u"true"_s}, {u"syncToken"_s, u"sync-1"_s}} + eventTypeItems
                + QueryItems{prettyPrint};
        // With a sync token and fetchDeleted false, showDeleted is left out entirely rather than
        // sent as false.
        QTest::newRow("sync drops showDeleted=false")
            << false << QString() << u"sync-1"_s << quint64(0) << quint64(0) << quint64(0)
            << QueryItems{{u"syncToken"_s, u"sync-1"_s}} + eventTypeItems + QueryItems{prettyPrint};
        // Texts keep their '+' and '%' (QUrlQuery would send '+' as it is, read as a space).
        QTest::newRow("filter text with plus and percent")
            << true << u"c++ 100%41 & more"_s << QString() << quint64(0) << quint64(0) << quint64(0)
            << QueryItems{{u"showDeleted"_s, u"true"_s}, {u"q"_s, u"c++ 100%41 & more"_s}} + eventTypeItems
                + QueryItems{prettyPrint};
    }
    // Runs one listing with the row's settings and checks the single request's method, path, query
    // and headers.
    void listingQuery()
    {
        QFETCH(bool, fetchDeleted);
        QFETCH(QString, filter);
        QFETCH(QString, syncToken);
        QFETCH(quint64, updatedMin);
        QFETCH(quint64, timeMin);
        QFETCH(quint64, timeMax);
        QFETCH(QueryItems, expected);

        m_service.addRoute("GET", eventsPath, FakeResponse::json(page({u"e1"_s})));
        EventFetchJob job(u"primary"_s, account());
        job.setFetchDeleted(fetchDeleted);
        job.setFilter(filter);
        job.setSyncToken(syncToken);
        // The value given to setFetchOnlyUpdated becomes the updatedMin item.
        job.setFetchOnlyUpdated(updatedMin);
        job.setTimeMin(timeMin);
        job.setTimeMax(timeMax);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);

        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].url.path(), eventsPath);
        QCOMPARE(queryItems(requests[0]), expected);
        QCOMPARE(requests[0].header("GData-Version"), QByteArray("3"));
        // The request carries the account's token as a Bearer Authorization header, here token-1.
        QCOMPARE(requests[0].header("Authorization"), QByteArray("Bearer token-1"));
        // Only for the plus row: the encoded query must show '+' as %2B, so "c++" appears as
        // c%2B%2B.
        if (filter.contains(u'+')) {
            QVERIFY(requests[0].url.query(QUrl::FullyEncoded).contains(u"q=c%2B%2B"_s));
        }
    }

    void settersRefusedWhileRunning()
    {
        // The reply is delayed by 300 ms so the job is still running when the setters below are
        // called.
        m_service.addRoute("GET", eventsPath, FakeResponse::json(page({u"e1"_s})).delayed(300));
        EventFetchJob job(u"primary"_s, account());
        // This value is set before the job starts, so it is the one that counts.
        job.setTimeMax(100);
        // QTRY_VERIFY spins the event loop until the job reports that it is running.
        QTRY_VERIFY(job.isRunning());

        LogCapture log(LogCapture::DefaultLevels);
        job.setFetchDeleted(false);
        job.setFetchOnlyUpdated(5);
        job.setTimeMax(200);
        job.setTimeMin(6);
        job.setFilter(u"x"_s);
        // Each refused setter logs one warning, in call order; the fetchOnlyUpdated warning names
        // its setter instead of the property.
        QCOMPARE(log.warnings(), (QStringList{u"Can't modify fetchDeleted property when job is running"_s, u"Can't modify setFetchOnlyUpdated property when job is running"_s, u"Can't modify timeMax property when job is running"_s, u"Can't modify timeMin property when job is running"_s, u"Can't modify filter property when job is running"_s}));
        QVERIFY(job.fetchDeleted());
        QCOMPARE(job.fetchOnlyUpdated(), quint64(0));
        QCOMPARE(job.timeMax(), quint64(100));
        QCOMPARE(job.timeMin(), quint64(0));
        QCOMPARE(job.filter(), QString());
        // The sync token is taken while running.
        job.setSyncToken(u"later"_s);
        // The sync token is not guarded while running.
        QCOMPARE(job.syncToken(), u"later"_s);
        QVERIFY(runToEnd(&job));
        // Read through the meta-object, the property gives the same kept value as the getter.
        QCOMPARE(job.property("timeMax").toULongLong(), quint64(100));
    }

    // Three pages are chained by nextPageToken. Items are concatenated in order, and the last
    // page's nextSyncToken becomes the job's token.
    void threePagesInOrder()
    {
        // Routes are keyed by path and query: the bare path answers the first request and
        // "?pageToken=p2" the second.
        m_service.addRoute("GET", eventsPath, FakeResponse::json(page({u"e1"_s, u"e2"_s}, "\"nextPageToken\": \"p2\"")));
        m_service.addRoute("GET", eventsPath + u"?pageToken=p2"_s,
                           FakeResponse::json(page({u"e3"_s}, "\"nextPageToken\": \"p3\"")));
        m_service.addRoute("GET", eventsPath + u"?pageToken=p3"_s,
                           FakeResponse::json(page({u"e4"_s, u"e5"_s}, "\"nextSyncToken\": \"sync-3\"")));
        EventFetchJob job(u"primary"_s, account());
        job.setFilter(u"lunch"_s);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(ids(job.items()), (QStringList{u"e1"_s, u"e2"_s, u"e3"_s, u"e4"_s, u"e5"_s}));
        QCOMPARE(job.syncToken(), u"sync-3"_s);

        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 3);
        // The next pages keep the filters and carry one "pageToken", after the job's own items
        // (dispatch adds "prettyPrint" last).
        const QueryItems second = queryItems(requests[1]);
        // pageToken is second to last because prettyPrint is always last.
        QCOMPARE(second.at(second.size() - 2), (std::pair{u"pageToken"_s, u"p2"_s}));
        QVERIFY(second.contains(std::pair{u"q"_s, u"lunch"_s}));
        const QueryItems third = queryItems(requests[2]);
        QCOMPARE(third.at(third.size() - 2), (std::pair{u"pageToken"_s, u"p3"_s}));
        // Exactly one pageToken is sent: p3 replaces p2 instead of being added beside it.
        QCOMPARE(std::count_if(third.begin(), third.end(), [](const auto &item) { return item.first == u"pageToken"_s; }), 1);
    }

    // A reply the job cannot use ends it with BadResponse, on any page, and a server error with
    // its own: the events of the pages before it stay, no page's sync token is handed out, and
    // the caller keeps the token the run started from.
    void unusableReplies_data()
    {
        // Each row gives the reply to serve, whether it follows a good first page, and the
        // expected error code and message.
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<bool>("onSecondPage");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        // A 200 status with an HTML body: the status is a success, but the content type is not
        // JSON.
        const auto html = FakeResponse::text("<html>busy</html>", 200, "text/html");
        // A 500 reply with a JSON error body. The expected message joins a fixed text to the
        // body's message.
        const auto serverError = FakeResponse::json(R"({"error": {"code": 500, "message": "Backend Error"}})", 500);
        const QString serverErrorMessage = u"Internal server error. Try again later.\n\nGoogle replied 'Backend Error'"_s;
        QTest::newRow("not JSON") << html << false << int(BadResponse) << u"Invalid response content type"_s;
        QTest::newRow("not JSON, second page") << html << true << int(BadResponse) << u"Invalid response content type"_s;
        // JSON of the right kind, cut off partway, so it cannot be parsed.
        QTest::newRow("malformed JSON") << FakeResponse::json("{\"kind\": \"calendar#events\", \"items\": [")
                                        << false << int(BadResponse) << u"Invalid response"_s;
        // Well-formed JSON whose kind is not an events list.
        QTest::newRow("wrong kind, second page") << FakeResponse::json("{\"kind\": \"calendar#calendarList\"}")
                                                 << true << int(BadResponse) << u"Invalid response"_s;
        QTest::newRow("server error") << serverError << false << int(HttpServerError) << serverErrorMessage;
        QTest::newRow("server error, second page") << serverError << true << int(HttpServerError) << serverErrorMessage;
    }
    void unusableReplies()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(bool, onSecondPage);
        QFETCH(int, error);
        QFETCH(QString, message);
        if (onSecondPage) {
            // The first page holds one event, a next page and an early sync token that the run
            // must not hand out.
            m_service.addRoute("GET", eventsPath,
                               FakeResponse::json(page({u"e1"_s}, "\"nextPageToken\": \"p2\", \"nextSyncToken\": \"early\"")));
            m_service.addRoute("GET", eventsPath + u"?pageToken=p2"_s, reply);
        } else {
            m_service.addRoute("GET", eventsPath, reply);
        }
        EventFetchJob job(u"primary"_s, account());
        // The token the caller starts from; after a failure it must still be there.
        job.setSyncToken(u"sent"_s);
        QVERIFY(runToEnd(&job));
        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.errorString(), message);
        // A failure on the second page keeps the first page's event; a failure on the first page
        // leaves no items.
        QCOMPARE(ids(job.items()), onSecondPage ? QStringList{u"e1"_s} : QStringList());
        // The first page's "early" token is not handed out, because the run did not finish.
        QCOMPARE(job.syncToken(), u"sent"_s);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), onSecondPage ? 2 : 1);

        // The next run goes on from the same token.
        m_service.clearRequests();
        // restart runs the job again with the same settings, so its first request carries "sent"
        // again.
        job.restart();
        QVERIFY(runToEnd(&job));
        QVERIFY(!m_service.requests().isEmpty());
        QCOMPARE(queryItem(m_service.requests().first(), u"syncToken"_s), u"sent"_s);
    }

    // An expired sync token: one full listing from the first page, the stale pages dropped.
    void expiredSyncTokenStartsOverOnce()
    {
        // The old token's first page succeeds with a stale event, and its second page answers 410.
        m_service.addRoute("GET", eventsPath + u"?syncToken=old"_s,
                           FakeResponse::json(page({u"stale"_s}, "\"nextPageToken\": \"p2\"")));
        m_service.addRoute("GET", eventsPath + u"?syncToken=old&pageToken=p2"_s,
                           FakeResponse::json("{\"error\": {\"code\": 410, \"message\": \"Sync token is no longer valid\"}}", 410));
        // The full listing without a token takes two pages and ends with nextSyncToken "fresh".
        m_service.addRoute("GET", eventsPath, FakeResponse::json(page({u"e1"_s}, "\"nextPageToken\": \"f2\"")));
        m_service.addRoute("GET", eventsPath + u"?pageToken=f2"_s,
                           FakeResponse::json(page({u"e2"_s}, "\"nextSyncToken\": \"fresh\"")));
        EventFetchJob job(u"primary"_s, account());
        job.setSyncToken(u"old"_s);
        // updatedMin must be dropped on the restart, together with syncToken and pageToken.
        job.setFetchOnlyUpdated(3600);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The stale event from the abandoned run is not among the items.
        QCOMPARE(ids(job.items()), (QStringList{u"e1"_s, u"e2"_s}));
        QCOMPARE(job.syncToken(), u"fresh"_s);

        const auto requests = m_service.requests();
        // Four requests in all: two with the old token and two for the fresh listing.
        QCOMPARE(requests.size(), 4);
        const QueryItems restart = queryItems(requests[2]);
        for (const auto &item : restart) {
            QVERIFY(item.first != u"syncToken"_s && item.first != u"updatedMin"_s && item.first != u"pageToken"_s);
        }
        // The restart begins with showDeleted=true, just as a first request would.
        QCOMPARE(restart.first(), (std::pair{u"showDeleted"_s, u"true"_s}));
    }

    // A second 410, this time on the full listing after starting over, ends the job with HttpGone,
    // so a run starts over at most once.
    void secondGoneEndsTheJob()
    {
        const auto gone = FakeResponse::json("{\"error\": {\"code\": 410, \"message\": \"Gone\"}}", 410);
        // Both requests in this run get the 410 reply: the one with the token and the one without
        // it.
        m_service.addRoute("GET", eventsPath, gone);
        EventFetchJob job(u"primary"_s, account());
        job.setSyncToken(u"old"_s);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpGone);
        QVERIFY(job.items().isEmpty());
        // The run ended in an error: the caller's token stays, although the run went on without it.
        QCOMPARE(job.syncToken(), u"old"_s);
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(queryItem(requests[0], u"syncToken"_s), u"old"_s);
        // The second request leaves syncToken out; queryItem returns a null string for a missing
        // item.
        QVERIFY(queryItem(requests[1], u"syncToken"_s).isNull());

        // A new run sends it and may start over again.
        m_service.clearRequests();
        job.restart();
        QVERIFY(runToEnd(&job));
        // Each new run tries the token first and then starts over, so two requests again.
        QCOMPARE(m_service.requests().size(), 2);
        QCOMPARE(queryItem(m_service.requests().first(), u"syncToken"_s), u"old"_s);
    }

    // Fetching one event by id adds the id to the path, ignores the listing settings and returns
    // no sync token.
    void singleEvent()
    {
        m_service.addRoute("GET", eventsPath + u"/abc"_s,
                           FakeResponse::json("{\"kind\": \"calendar#event\", \"id\": \"abc\", \"summary\": \"Lunch\"}"));
        EventFetchJob job(u"abc"_s, u"primary"_s, account());
        // These settings apply only to listings; the single request carries nothing but
        // prettyPrint.
        job.setSyncToken(u"ignored"_s);
        job.setFilter(u"ignored"_s);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(ids(job.items()), QStringList{u"abc"_s});
        QCOMPARE(job.items().first().dynamicCast<Event>()->summary(), u"Lunch"_s);
        // A single-event fetch leaves the job's token empty, even though one was set before the
        // run.
        QVERIFY(job.syncToken().isEmpty());
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(queryItems(requests[0]), QueryItems{prettyPrint});
    }

    void singleEventOfTheWrongKind()
    {
        // A single-event reply whose kind is not calendar#event ends with BadResponse and no
        // items.
        m_service.addRoute("GET", eventsPath + u"/abc"_s, FakeResponse::json("{\"kind\": \"calendar#calendar\", \"id\": \"abc\"}"));
        EventFetchJob job(u"abc"_s, u"primary"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QVERIFY(job.items().isEmpty());
    }

    // An event id from an invitation stays inside its own path segment.
    void hostileEventId()
    {
        m_loopback->setOffApi(u"a hostile event id"_s);
        // This route at the climbed path would be matched only if the id left its segment.
        m_service.addRoute("GET", eventsPath + u"/../../../calendars/work"_s,
                           FakeResponse::json("{\"kind\": \"calendar#event\", \"id\": \"x\"}"));
        EventFetchJob job(u"../../../calendars/work"_s, u"primary"_s, account());
        QVERIFY(runToEnd(&job));
        const auto requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        // The slashes are sent as %2F, so the request stays under the primary calendar's events.
        QCOMPARE(requests[0].url.path(QUrl::FullyEncoded), eventsPath + u"/..%2F..%2F..%2Fcalendars%2Fwork"_s);

        // ".." cannot be one segment: nothing is sent.
        m_service.clearRequests();
        // A ".." id gives no URL, so the job ends with Unclassified and sends nothing.
        EventFetchJob climbing(u".."_s, u"primary"_s, account());
        QVERIFY(runToEnd(&climbing));
        QCOMPARE(climbing.error(), Unclassified);
        QVERIFY(m_service.requests().isEmpty());
    }
};

// Provides a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(EventFetchJobTest)
#include "tst_eventfetchjob.moc"
