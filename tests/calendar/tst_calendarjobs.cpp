// Calendars: the resource, its JSON and the calendar-list pages, the calendar jobs and the
// free/busy query against the loopback fake service.
#include <vantrel/calendar/calendar.h>
#include <vantrel/calendar/calendarcreatejob.h>
#include <vantrel/calendar/calendardeletejob.h>
#include <vantrel/calendar/calendarfetchjob.h>
#include <vantrel/calendar/calendarmodifyjob.h>
#include <vantrel/calendar/calendarservice.h>
#include <vantrel/calendar/eventcreatejob.h>
#include <vantrel/calendar/eventdeletejob.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/calendar/eventmodifyjob.h>
#include <vantrel/calendar/eventmovejob.h>
#include <vantrel/calendar/freebusyqueryjob.h>
#include <vantrel/core/account.h>
#include "logcapture.h"
#include "loopbackfixture.h"
#include "jobtesting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <limits>
#include <memory>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// The signed-in user's calendar list. Fetches (the whole list and single entries) go here, while
// creating, modifying and deleting use calendarsPath below.
const QString listPath = u"/calendar/v3/users/me/calendarList"_s;
const QString calendarsPath = u"/calendar/v3/calendars"_s;

using VantrelTest::account;

using VantrelTest::runToEnd;

// The id is pasted into the JSON without escaping, so callers pass only ids with no quote or
// backslash. The summary "Calendar <id>" is the same title that makeCalendar gives.
QByteArray calendarReply(const QString &id)
{
    return "{\"kind\": \"calendar#calendar\", \"id\": \"" + id.toUtf8() + "\", \"summary\": \"Calendar " + id.toUtf8()
        + "\"}";
}

// The title follows calendarReply's summary, so a calendar built here and the one the fake service
// returns for it carry the same uid and title.
CalendarPtr makeCalendar(const QString &uid)
{
    auto calendar = CalendarPtr::create();
    calendar->setUid(uid);
    calendar->setTitle(u"Calendar "_s + uid);
    return calendar;
}

// Anything that is not a Calendar shows up as a marker string, so a wrong item type appears in the
// QCOMPARE output rather than as a null dereference.
QStringList uids(const ObjectsList &items)
{
    QStringList list;
    for (const ObjectPtr &item : items) {
        const auto calendar = item.dynamicCast<Calendar>();
        list.append(calendar ? calendar->uid() : u"<not a calendar>"_s);
    }
    return list;
}

// A body that is not a JSON object (or is empty) gives an empty QJsonObject, so checks such as
// !contains("id") also pass on a missing body.
QJsonObject body(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Seconds are the start offset, and negative values lie before the event: -600 matches a service
// reminder of "minutes": 10.
ReminderPtr reminder(Almanor::Alarm::Type type, int seconds)
{
    return ReminderPtr::create(type, Almanor::Duration(seconds, Almanor::Duration::Seconds));
}

} // namespace

// Every test talks to a fake service on the loopback interface. It registers routes and canned
// responses, runs a job to its end, and then inspects the requests the service recorded.
class CalendarJobsTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // The reference is bound during construction after m_loopback, because members are initialised
    // in declaration order; swapping the two declarations would read an unconstructed fixture.
    FakeService &m_service = *m_loopback.service();

private Q_SLOTS:
    void initTestCase()
    {
        // If the fixture is not listening, the whole test case fails here instead of every job
        // failing on its own.
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        // Qt calls init() before each test function and before each of its data rows, so every row
        // starts from its own beginTest().
        m_loopback.beginTest();
    }

    // The resource.

    void newCalendar()
    {
        const Calendar calendar;
        // A new calendar is not editable, has invalid colours and has no default reminders.
        QVERIFY(!calendar.editable());
        QVERIFY(!calendar.backgroundColor().isValid());
        QVERIFY(!calendar.foregroundColor().isValid());
        QVERIFY(calendar.defaultReminders().isEmpty());
    }

    void equality()
    {
        Calendar a;
        a.setUid(u"c1"_s);
        a.setTitle(u"Work"_s);
        a.setEtag(u"1"_s);
        Calendar b(a);
        b.setEtag(u"2"_s);
        // The etags differ, yet the calendars compare equal, so the etag is not part of equality.
        QVERIFY(a == b);

        // Every reminder of the left side must be found on the right; the rest does not matter.
        b.addDefaultReminer(reminder(Almanor::Alarm::Display, -600));
        QVERIFY(a == b);
        LogCapture log;
        // The comparison is one-sided: a has no reminders, so a == b holds, while b's extra
        // reminder has no match in a, so b == a fails and logs why at debug level.
        QVERIFY(!(b == a));
        QVERIFY(log.debugs().contains(u"Reminders don't match"_s));
        a.setDefaultReminders({reminder(Almanor::Alarm::Display, -600)});
        b.setDefaultReminders({reminder(Almanor::Alarm::Email, -1800), reminder(Almanor::Alarm::Display, -600)});
        log.clear();
        // a's Display reminder is looked for among b's reminders: the Email one is tried first and
        // logs "Types don't match", then the Display one matches, so the comparison succeeds with
        // that single debug line.
        QVERIFY(a == b);
        QCOMPARE(log.debugs(), QStringList{u"Types don't match"_s});

        // A copy shares its reminder objects.
        const Calendar copy(b);
        // QSharedPointer equality compares addresses, so this proves that the copy holds the same
        // reminder object rather than a duplicate.
        QCOMPARE(copy.defaultReminders().first(), b.defaultReminders().first());

        b.setTitle(u"work"_s);
        log.clear();
        // Titles are compared case-sensitively: "Work" and "work" differ.
        QVERIFY(!(a == b));
        QCOMPARE(log.debugs(), QStringList{u"Titles don't match"_s});
    }

    // The JSON.

    void readCalendar()
    {
        // The id arrives percent-encoded (%40) and is decoded to '@'. The etag keeps its quotes,
        // an unparsable colour stays invalid, "owner" makes the calendar editable, and all five
        // elements of defaultReminders are kept, usable or not.
        const auto object = CalendarService::JSONToCalendar("{ \"kind\": \"calendar#calendarListEntry\", \"etag\": \"\\\"7\\\"\", \"id\": \"team%40group.example.org\", \"summary\": \"Team\", \"description\": \"Shared\", \"location\": \"Berlin\", \"timeZone\": \"Europe/Berlin\", \"backgroundColor\": \"#0088aa\", \"foregroundColor\": \"no colour\", \"accessRole\": \"owner\", \"defaultReminders\": [{\"method\": \"popup\", \"minutes\": 10}, {\"method\": \"sms\", \"minutes\": 5}, {\"method\": \"email\", \"minutes\": \"30\"}, {\"method\": \"popup\", \"minutes\": 40000000}, 7]}");
        const auto calendar = object.dynamicCast<Calendar>();
        QVERIFY(calendar);
        QCOMPARE(calendar->uid(), u"team@group.example.org"_s);
        QCOMPARE(calendar->etag(), u"\"7\""_s);
        QCOMPARE(calendar->title(), u"Team"_s);
        QCOMPARE(calendar->details(), u"Shared"_s);
        QCOMPARE(calendar->location(), u"Berlin"_s);
        QCOMPARE(calendar->timezone(), u"Europe/Berlin"_s);
        QCOMPARE(calendar->backgroundColor(), QColor(0x00, 0x88, 0xaa));
        QVERIFY(!calendar->foregroundColor().isValid());
        QVERIFY(calendar->editable());
        QCOMPARE(calendar->defaultReminders().size(), 5);
        QCOMPARE(calendar->defaultReminders().at(0)->type(), Almanor::Alarm::Display);
        QCOMPARE(calendar->defaultReminders().at(0)->startOffset().asSeconds(), -600);
        // An unknown method stays, as type 0.
        QCOMPARE(calendar->defaultReminders().at(1)->type(), Almanor::Alarm::Invalid);
        QCOMPARE(calendar->defaultReminders().at(2)->type(), Almanor::Alarm::Email);
        // Minutes given as the string "30" are still read as 30, giving -1800 seconds.
        QCOMPARE(calendar->defaultReminders().at(2)->startOffset().asSeconds(), -1800);
        // More minutes than a duration holds: as far as it holds.
        QCOMPARE(calendar->defaultReminders().at(3)->startOffset().asSeconds(), std::numeric_limits<int>::min());
        // An element that is no object is a reminder of no type at the start.
        QCOMPARE(calendar->defaultReminders().at(4)->type(), Almanor::Alarm::Invalid);
        // An element that is not an object gives offset 0. The fourth element shows clamping:
        // 40000000 minutes is -2400000000 seconds, below INT_MIN, so the offset stops at INT_MIN.
        QCOMPARE(calendar->defaultReminders().at(4)->startOffset().asSeconds(), 0);
    }

    // Only the exact lowercase "writer" and "owner" make a calendar editable ("OWNER" does not). A
    // kind other than calendar or calendarListEntry, and JSON that does not parse, give no
    // Calendar at all.
    void accessRoleAndKind_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isCalendar");
        QTest::addColumn<bool>("editable");
        QTest::newRow("writer") << QByteArray("{\"kind\": \"calendar#calendar\", \"accessRole\": \"writer\"}") << true
                                << true;
        QTest::newRow("reader") << QByteArray("{\"kind\": \"calendar#calendarListEntry\", \"accessRole\": \"reader\"}")
                                << true << false;
        QTest::newRow("owner in capitals")
            << QByteArray("{\"kind\": \"calendar#calendar\", \"accessRole\": \"OWNER\"}") << true << false;
        QTest::newRow("another kind") << QByteArray("{\"kind\": \"calendar#event\"}") << false << false;
        QTest::newRow("malformed") << QByteArray("{\"kind\": ") << false << false;
    }
    void accessRoleAndKind()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isCalendar);
        QFETCH(bool, editable);
        // The log output of the rows that fail to parse goes into the capture for the duration of
        // the row.
        LogCapture log;
        const auto calendar = CalendarService::JSONToCalendar(json).dynamicCast<Calendar>();
        QCOMPARE(bool(calendar), isCalendar);
        if (calendar) {
            QCOMPARE(calendar->editable(), editable);
        }
    }

    // The colour and the reminders are not written at all. "id" is written only once a uid is set,
    // and "timeZone" only once a time zone is set, while "description" and "location" are always
    // written, even when empty.
    void writeCalendar()
    {
        auto calendar = CalendarPtr::create();
        calendar->setTitle(u"New"_s);
        calendar->setBackgroundColor(Qt::red);
        calendar->addDefaultReminer(reminder(Almanor::Alarm::Display, -600));
        QCOMPARE(QJsonDocument::fromJson(CalendarService::calendarToJSON(calendar)).object(),
                 (QJsonObject{{"summary"_L1, u"New"_s}, {"description"_L1, u""_s}, {"location"_L1, u""_s}}));
        calendar->setUid(u"c1"_s);
        calendar->setTimezone(u"Europe/Berlin"_s);
        QCOMPARE(QJsonDocument::fromJson(CalendarService::calendarToJSON(calendar)).object(),
                 (QJsonObject{{"id"_L1, u"c1"_s},
                              {"summary"_L1, u"New"_s},
                              {"description"_L1, u""_s},
                              {"location"_L1, u""_s},
                              {"timeZone"_L1, u"Europe/Berlin"_s}}));
    }

    // The jobs.

    void fetchListPages()
    {
        // The first page's nextPageToken contains a '+', and the second route only matches if it
        // is sent escaped as %2B. A raw '+' would be read as a space and would miss the route.
        m_service.addRoute("GET", listPath,
                           FakeResponse::json("{\"kind\": \"calendar#calendarList\", \"nextPageToken\": \"p+2\", \"items\": [{\"id\": \"a\"}, {\"id\": \"b\"}]}"));
        m_service.addRoute("GET", listPath + u"?pageToken=p%2B2"_s,
                           FakeResponse::json("{\"kind\": \"calendar#calendarList\", \"items\": [{\"id\": \"c\"}]}"));
        CalendarFetchJob job(account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(uids(job.items()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        const auto sent = m_service.requests();
        // Exactly two requests: paging stops at the page that has no nextPageToken.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).url.path(), listPath);
        QCOMPARE(sent.at(1).url.path(), listPath);
        // The next page carries the token (its '+' intact) and nothing of the first request.
        QCOMPARE(QUrlQuery(sent.at(1).url).queryItemValue(u"pageToken"_s, QUrl::FullyDecoded), u"p+2"_s);
        for (const FakeRequest &request : sent) {
            QCOMPARE(request.method, QByteArray("GET"));
            // Every page request, not only the first, carries GData-Version 3.
            QCOMPARE(request.header("GData-Version"), QByteArray("3"));
        }
    }

    void fetchOne()
    {
        // A single entry is fetched from the list path followed by the id, and the '@' stays
        // literal in the path.
        m_service.addRoute("GET", listPath + u"/team@group.example.org"_s,
                           FakeResponse::json(calendarReply(u"team@group.example.org"_s)));
        CalendarFetchJob job(u"team@group.example.org"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(uids(job.items()), QStringList{u"team@group.example.org"_s});
    }

    void fetchUnusableReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("not JSON") << QByteArray("<html/>") << QByteArray("text/html");
        QTest::newRow("not a calendar") << QByteArray("{\"kind\": \"calendar#event\"}")
                                        << QByteArray("application/json");
    }
    // The status is 200 in both rows, so the failure comes from the body alone: the job reports
    // BadResponse and returns no items.
    void fetchUnusableReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        m_service.addRoute("GET", listPath + u"/c1"_s, FakeResponse::text(body, 200, contentType));
        CalendarFetchJob job(u"c1"_s, account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QVERIFY(job.items().isEmpty());
    }

    void createInOrder()
    {
        // The first reply is held back for 200 ms. While it waits, the check below sees only one
        // request, so the job sends the next calendar only after the previous reply has arrived.
        m_service.addRoute("POST", calendarsPath, FakeResponse::json(calendarReply(u"n1"_s)).delayed(200));
        m_service.addRoute("POST", calendarsPath, FakeResponse::json(calendarReply(u"n2"_s)));
        CalendarCreateJob job(CalendarsList{makeCalendar(QString()), makeCalendar(u"mine"_s)}, account());
        QVERIFY(m_service.waitForRequests(1));
        QTest::qWait(100);
        QCOMPARE(m_service.requests().size(), 1);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // Items come back in list order, and each takes the id the service returned, not the one
        // it was sent with.
        QCOMPARE(uids(job.items()), (QStringList{u"n1"_s, u"n2"_s}));
        const auto sent = m_service.requests();
        QCOMPARE(sent.size(), 2);
        // The calendar with an empty uid is sent without "id", so the service assigns one; the
        // second sends its own "mine".
        QVERIFY(!body(sent.at(0)).contains("id"_L1));
        QCOMPARE(body(sent.at(1)).value("id"_L1).toString(), u"mine"_s);
        for (const FakeRequest &request : sent) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.url.path(), calendarsPath);
            QVERIFY(request.header("Content-Type").startsWith("application/json"));
        }
    }

    void modifyAndRestart()
    {
        // Responses given as a list are served in turn: the first PUT to c1 gets the 500, and the
        // next one gets the calendar.
        m_service.addRoute("PUT", calendarsPath + u"/c1"_s,
                           QList<FakeResponse>{FakeResponse::json("{\"error\": {\"message\": \"no\"}}", 500),
                                               FakeResponse::json(calendarReply(u"c1"_s))});
        m_service.addRoute("PUT", calendarsPath + u"/c2"_s, FakeResponse::json(calendarReply(u"c2"_s)));
        CalendarModifyJob job(CalendarsList{makeCalendar(u"c1"_s), makeCalendar(u"c2"_s)}, account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpServerError);
        QTest::qWait(50);
        // After the 500 the job stops: even after a short wait, c2 was never sent.
        QCOMPARE(m_service.requests().size(), 1);
        // restart() begins again from the first calendar, so c1 is sent a second time (now
        // answered with success) before c2.
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(uids(job.items()), (QStringList{u"c1"_s, u"c2"_s}));
        QStringList paths;
        for (const FakeRequest &request : m_service.requests()) {
            paths.append(request.url.path());
            QCOMPARE(request.method, QByteArray("PUT"));
            // "If-Match: *" matches any current version on the server, so updates do not depend on
            // the etag read earlier.
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
        }
        QCOMPARE(paths, (QStringList{calendarsPath + u"/c1"_s, calendarsPath + u"/c1"_s, calendarsPath + u"/c2"_s}));
    }

    // A calendar read with members the library does not model sends them back with its update;
    // the members of its calendar-list entry (how the account shows it) stay with the list.
    void modifySendsBackUnmodelledMembers()
    {
        // Besides the modelled members, the entry carries members that belong only to the list
        // entry (colorId, colours, selected, primary, hidden, summaryOverride,
        // notificationSettings, defaultReminders) and one calendar member the library does not
        // model, conferenceProperties.
        const QByteArray entry = R"({"kind": "calendar#calendarListEntry", "etag": "e7", "id": "team@example.org",
            "summary": "Team", "timeZone": "Europe/Berlin", "accessRole": "owner", "colorId": "14",
            "backgroundColor": "#9fe1e7", "selected": true, "primary": false, "hidden": false, "summaryOverride": "Mine",
            "notificationSettings": {"notifications": [{"type": "eventCreation", "method": "email"}]},
            "defaultReminders": [{"method": "popup", "minutes": 10}],
            "conferenceProperties": {"allowedConferenceSolutionTypes": ["hangoutsMeet", "eventNamedHangout"]}})";
        m_service.addRoute("GET", listPath,
                           FakeResponse::json("{\"kind\": \"calendar#calendarList\", \"items\": [" + entry + "]}"));
        m_service.addRoute("PUT", calendarsPath + u"/team@example.org"_s,
                           FakeResponse::json(calendarReply(u"team@example.org"_s)));
        CalendarFetchJob fetch(account());
        QVERIFY(runToEnd(&fetch));
        QCOMPARE(fetch.error(), NoFailure);
        const auto calendar = fetch.items().value(0).dynamicCast<Calendar>();
        QVERIFY(calendar);
        calendar->setTitle(u"Team B"_s);
        CalendarModifyJob modify(calendar, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), NoFailure);
        // Request 0 is the list GET, and request 1 is the PUT.
        const FakeRequest request = m_service.requests().value(1);
        QCOMPARE(request.method, QByteArray("PUT"));
        // The PUT carries the modelled members plus conferenceProperties exactly as it was read.
        // None of the list-entry members, the etag or accessRole appear, so an update cannot
        // overwrite how the account shows the calendar.
        QCOMPARE(body(request),
                 (QJsonObject{{"id"_L1, u"team@example.org"_s},
                              {"summary"_L1, u"Team B"_s},
                              {"description"_L1, u""_s},
                              {"location"_L1, u""_s},
                              {"timeZone"_L1, u"Europe/Berlin"_s},
                              {"conferenceProperties"_L1,
                               QJsonDocument::fromJson(entry).object().value("conferenceProperties"_L1)}}));
    }

    void deleteInOrder()
    {
        // Both deletes are answered with 204 and no body, which counts as success.
        m_service.addRoute("DELETE", calendarsPath + u"/c1"_s, FakeResponse::text({}, 204));
        m_service.addRoute("DELETE", calendarsPath + u"/c2"_s, FakeResponse::text({}, 204));
        CalendarDeleteJob job(CalendarsList{makeCalendar(u"c1"_s), makeCalendar(u"c2"_s)}, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const auto sent = m_service.requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).url.path(), calendarsPath + u"/c1"_s);
        QCOMPARE(sent.at(1).url.path(), calendarsPath + u"/c2"_s);
        QVERIFY(!sent.at(1).url.hasQuery());
        // Deletes are unconditional as well: no query string, and "If-Match: *".
        QCOMPARE(sent.at(1).header("If-Match"), QByteArray("*"));
    }

    void identifiersInPaths()
    {
        m_service.setOffApi(u"identifiers with characters a path must escape"_s);
        // Any request without a route gets a 204, so a job that sent something for a refused
        // identifier would succeed and show up in requests().
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::text({}, 204); });
        CalendarDeleteJob remove(u"a/b#c?d"_s, account());
        QVERIFY(runToEnd(&remove));
        QCOMPARE(remove.error(), NoFailure);
        // The '/', '#' and '?' of the id are escaped to %2F, %23 and %3F, so the delete stays on a
        // single path segment below calendarsPath.
        QCOMPARE(m_service.requests().value(0).url.path(QUrl::FullyEncoded), calendarsPath + u"/a%2Fb%23c%3Fd"_s);
        // "." and ".." are refused by delete, modify and fetch with Unclassified before anything
        // is sent.
        for (const QString &dots : {u"."_s, u".."_s}) {
            CalendarDeleteJob dotDelete(dots, account());
            QVERIFY(runToEnd(&dotDelete));
            QCOMPARE(dotDelete.error(), Unclassified);
            CalendarModifyJob dotModify(makeCalendar(dots), account());
            QVERIFY(runToEnd(&dotModify));
            QCOMPARE(dotModify.error(), Unclassified);
            CalendarFetchJob dotFetch(dots, account());
            QVERIFY(runToEnd(&dotFetch));
            QCOMPARE(dotFetch.error(), Unclassified);
        }
        // Only the delete of the escaped id reached the service; none of the six dot jobs did.
        QCOMPARE(m_service.requests().size(), 1);
        m_service.setOffApi({});
    }

    // Every calendar and event job refuses an identifier that names nothing, in every place of
    // its path, before it sends anything.
    void namelessIdentifiersAreRefused_data()
    {
        // Each row's column holds a factory that builds a job with the row's identifier placed in
        // one position of its path; the rows cover every job and every position.
        QTest::addColumn<JobWithIdentifier>("makeJob");
        QTest::addColumn<QString>("identifier");
        // The uid and the id are both set to the row's identifier, so the identifier reaches
        // whichever of the two the event job puts into its path.
        const auto event = [](const QString &id) {
            auto made = EventPtr::create();
            made->setUid(id);
            made->setId(id);
            return made;
        };
        // A valid event for the rows where only the calendar id varies.
        const auto e1 = event(u"e1"_s);
        addNamelessIdentifierRows(
            "calendar fetch", [](const QString &id) { return new CalendarFetchJob(id, account()); },
            true);
        addNamelessIdentifierRows("calendar modify",
                                  [](const QString &id) { return new CalendarModifyJob(makeCalendar(id), account()); });
        addNamelessIdentifierRows("calendar delete", [](const QString &id) { return new CalendarDeleteJob(id, account()); });
        addNamelessIdentifierRows("event list, calendar", [](const QString &id) { return new EventFetchJob(id, account()); });
        addNamelessIdentifierRows("event fetch, calendar",
                                  [](const QString &id) { return new EventFetchJob(u"e1"_s, id, account()); });
        addNamelessIdentifierRows(
            "event fetch, event", [](const QString &id) { return new EventFetchJob(id, u"primary"_s, account()); }, true);
        addNamelessIdentifierRows("event create, calendar",
                                  [e1](const QString &id) { return new EventCreateJob(e1, id, account()); });
        addNamelessIdentifierRows("event modify, calendar",
                                  [e1](const QString &id) { return new EventModifyJob(e1, id, account()); });
        addNamelessIdentifierRows("event modify, event", [event](const QString &id) {
            return new EventModifyJob(event(id), u"primary"_s, account());
        });
        addNamelessIdentifierRows("event delete, calendar",
                                  [](const QString &id) { return new EventDeleteJob(u"e1"_s, id, account()); });
        addNamelessIdentifierRows("event delete, event",
                                  [](const QString &id) { return new EventDeleteJob(id, u"primary"_s, account()); });
        addNamelessIdentifierRows("event move, source", [](const QString &id) {
            return new EventMoveJob(u"e1"_s, id, u"work"_s, account());
        });
        addNamelessIdentifierRows("event move, event", [](const QString &id) {
            return new EventMoveJob(id, u"primary"_s, u"work"_s, account());
        });
    }
    void namelessIdentifiersAreRefused()
    {
        QFETCH(JobWithIdentifier, makeJob);
        QFETCH(QString, identifier);
        // With every request answered 204, only a refusal inside the job can produce Unclassified
        // together with an empty list of requests.
        m_service.setFallback([](const FakeRequest &) { return FakeResponse::text({}, 204); });
        // The factory returns a job allocated with new; the unique_ptr owns it and deletes it at
        // the end of the row.
        const std::unique_ptr<Job> job(makeJob(identifier));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), Unclassified);
        // The error string must be exactly RefusedIdentifierMessage, so a refusal can be told
        // apart from other Unclassified errors.
        QCOMPARE(job->errorString(), RefusedIdentifierMessage);
        QVERIFY(m_service.requests().isEmpty());
    }

    // A null calendar, or one without identifier where one is needed, is refused before anything
    // is sent and never dereferenced.
    void nullAndEmptyCalendarsAreRefused()
    {
        const CalendarPtr none;
        CalendarCreateJob create(none, account());
        QVERIFY(runToEnd(&create));
        QCOMPARE(create.error(), Unclassified);
        // Neither the null entry nor the calendar without a uid leads to a request, and the whole
        // job ends as Unclassified.
        CalendarModifyJob modify(CalendarsList{none, CalendarPtr::create()}, account());
        QVERIFY(runToEnd(&modify));
        QCOMPARE(modify.error(), Unclassified);
        CalendarDeleteJob remove(none, account());
        QVERIFY(runToEnd(&remove));
        QCOMPARE(remove.error(), Unclassified);
        QCOMPARE(m_service.requests().size(), 0);
    }

    // Empty lists still finish; only the absence of requests is checked here, not the error.
    void emptyListsSendNothing()
    {
        CalendarCreateJob create(CalendarsList{}, account());
        QVERIFY(runToEnd(&create));
        CalendarModifyJob modify(CalendarsList{}, account());
        QVERIFY(runToEnd(&modify));
        CalendarDeleteJob remove(QList<QString>{}, account());
        QVERIFY(runToEnd(&remove));
        QVERIFY(m_service.requests().isEmpty());
    }

    // Free/busy.

    void freeBusy()
    {
        // The second busy period has a start with a +02:00 offset and no end.
        m_service.addRoute("POST", u"/calendar/v3/freeBusy"_s, FakeResponse::json("{ \"kind\": \"calendar#freeBusy\", \"calendars\": {\"ann@example.org\": {\"busy\": [ {\"start\": \"2024-05-08T10:00:00Z\", \"end\": \"2024-05-08T11:00:00Z\"}, {\"start\": \"2024-05-08T13:00:00+02:00\"}]}}}"));
        const QDateTime from(QDate(2024, 5, 8), QTime(0, 0), Qt::UTC);
        const QDateTime to(QDate(2024, 5, 9), QTime(0, 0), Qt::UTC);
        FreeBusyQueryJob job(u"ann@example.org"_s, from, to, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The free/busy results are returned by busy(), not by items().
        QVERIFY(job.items().isEmpty());
        const auto busy = job.busy();
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.at(0).first, QDateTime(QDate(2024, 5, 8), QTime(10, 0), Qt::UTC));
        QCOMPARE(busy.at(0).second, QDateTime(QDate(2024, 5, 8), QTime(11, 0), Qt::UTC));
        // 13:00 at +02:00 is converted to 11:00 UTC, and the missing end gives an invalid
        // QDateTime.
        QCOMPARE(busy.at(1).first, QDateTime(QDate(2024, 5, 8), QTime(11, 0), Qt::UTC));
        QVERIFY(!busy.at(1).second.isValid());

        const FakeRequest sent = m_service.requests().value(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.header("GData-Version"), QByteArray("3"));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        // The body is compact JSON, with no spaces at all.
        QVERIFY(!sent.body.contains(' '));
        // Both bounds are written in UTC with the 'Z' suffix, and "items" lists the queried
        // calendar as a single object holding its id.
        QCOMPARE(body(sent), (QJsonObject{{"timeMin"_L1, u"2024-05-08T00:00:00Z"_s}, {"timeMax"_L1, u"2024-05-09T00:00:00Z"_s}, {"items"_L1, QJsonArray{QJsonObject{{"id"_L1, u"ann@example.org"_s}}}}}));
    }

    void freeBusyFailures_data()
    {
        // The expected error is stored as int so that the enumerator can go in a data column; busy
        // is the expected number of periods.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("busy");
        const QByteArray period = R"({"start": "2024-05-08T10:00:00Z", "end": "2024-05-08T11:00:00Z"})";
        // An "errors" list with reason notFound gives HttpNotFound, and the busy list next to it
        // is dropped: zero periods.
        QTest::newRow("errors, busy too")
            << QByteArray(R"({"calendars": {"ann@example.org": {"errors": [{"reason": "notFound"}], "busy": [)" + period + "]}}}")
            << QByteArray("application/json") << int(HttpNotFound) << 0;
        // An empty list of errors reports none.
        QTest::newRow("no errors")
            << QByteArray(R"({"calendars": {"ann@example.org": {"errors": [], "busy": [)" + period + "]}}}")
            << QByteArray("application/json") << int(NoFailure) << 1;
        QTest::newRow("not JSON") << QByteArray("<html/>") << QByteArray("text/html") << int(BadResponse) << 0;
        // A reply that says JSON but is none, or is cut off, tells nothing: the calendar is not free.
        QTest::newRow("JSON type, not JSON") << QByteArray("<html/>") << QByteArray("application/json")
                                             << int(BadResponse) << 0;
        QTest::newRow("cut off") << QByteArray(R"({"calendars": {"ann@example.org": {"busy": [)" + period)
                                 << QByteArray("application/json") << int(BadResponse) << 0;
        QTest::newRow("empty") << QByteArray() << QByteArray("application/json") << int(BadResponse) << 0;
        // The reply has no entry for the queried calendar, so there is no error and no busy
        // periods.
        QTest::newRow("no entry") << QByteArray(R"({"calendars": {"bob@example.org": {"busy": []}}})")
                                  << QByteArray("application/json") << int(NoFailure) << 0;
    }
    void freeBusyFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, contentType);
        QFETCH(int, error);
        QFETCH(int, busy);
        // Every row is served with status 200 and its own content type, so the outcome depends on
        // the body alone.
        m_service.addRoute("POST", u"/calendar/v3/freeBusy"_s, FakeResponse::text(reply, 200, contentType));
        FreeBusyQueryJob job(u"ann@example.org"_s, QDateTime(QDate(2024, 5, 8), QTime(0, 0), Qt::UTC),
                             QDateTime(QDate(2024, 5, 9), QTime(0, 0), Qt::UTC), account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        QCOMPARE(int(job.error()), error);
        QCOMPARE(job.busy().size(), busy);
        // Each row sends exactly one request, even when the reply fails to parse: nothing is
        // retried.
        QCOMPARE(m_service.requests().size(), 1);
    }
};

// Generates main() with a QCoreApplication and no GUI, then runs every private slot of the test
// object.
QTEST_GUILESS_MAIN(CalendarJobsTest)
#include "tst_calendarjobs.moc"
