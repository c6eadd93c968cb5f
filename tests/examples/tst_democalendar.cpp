// The demo service's event listing: the window of "timeMin" and "timeMax", over its pages.
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventfetchjob.h>
#include "calendardata.h"
#include <vantrel/core/account.h>
#include "jobtesting.h"
#include "loopbackfixture.h"

#include <QDateTime>
#include <QTest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Seconds since the epoch of an RFC 3339 time stamp; 0 (no bound) for an empty text.
quint64 at(const QString &text)
{
    return text.isEmpty() ? 0 : quint64(QDateTime::fromString(text, Qt::ISODate).toSecsSinceEpoch());
}

QStringList ids(const ObjectsList &items)
{
    QStringList list;
    for (const ObjectPtr &item : items) {
        const auto event = item.dynamicCast<Event>();
        list.append(event ? event->id() : u"<not an event>"_s);
    }
    return list;
}

} // namespace

class DemoCalendarTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    FakeService &m_service = *m_loopback.service();

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        m_loopback.beginTest();
        VantrelDemo::addCalendarRoutes(m_service, [](const FakeRequest &) { return true; });
    }

    // An event is listed when it ends after timeMin and starts before timeMax; a recurring one
    // (demo-event-1, weekly from 14 December on, with no end) whenever it started before timeMax.
    void window_data()
    {
        QTest::addColumn<QString>("timeMin");
        QTest::addColumn<QString>("timeMax");
        QTest::addColumn<QList<int>>("expected"); // the numbers of the demo events
        QTest::newRow("no window") << QString() << QString() << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // Two pages of the listing, the second asked for with the same window.
        QTest::newRow("the next events") << u"2026-12-16T12:00:00Z"_s << QString()
                                         << QList<int>{1, 4, 5, 6, 7};
        QTest::newRow("one week") << u"2026-12-14T00:00:00Z"_s << u"2026-12-21T00:00:00Z"_s
                                  << QList<int>{1, 2, 3, 4};
        // The dentist ends at timeMin, the review starts at timeMax: neither is within.
        QTest::newRow("bounds exclusive") << u"2026-12-15T15:00:00+01:00"_s << u"2026-12-16T10:00:00+01:00"_s
                                          << QList<int>{1};
        // The holidays are all-day events from 23 December on, midnight in the calendar's zone.
        QTest::newRow("until the holidays") << u"2026-12-19T00:00:00Z"_s << u"2026-12-22T23:00:00Z"_s
                                            << QList<int>{1};
        QTest::newRow("into the holidays") << u"2026-12-19T00:00:00Z"_s << u"2026-12-22T23:00:01Z"_s
                                           << QList<int>{1, 5};
        QTest::newRow("before anything") << QString() << u"2026-12-14T08:30:00Z"_s << QList<int>();
    }
    void window()
    {
        QFETCH(QString, timeMin);
        QFETCH(QString, timeMax);
        QFETCH(QList<int>, expected);
        auto account = AccountPtr::create(u"demo.user@example.com"_s, u"token"_s);
        EventFetchJob job(u"primary"_s, account);
        job.setTimeMin(at(timeMin));
        job.setTimeMax(at(timeMax));
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QStringList wanted;
        for (const int number : std::as_const(expected)) {
            wanted.append(u"demo-event-"_s + QString::number(number));
        }
        QCOMPARE(ids(job.items()), wanted);
        QCOMPARE(job.syncToken(), u"demo-sync-1"_s);

        // Every page was asked for with the window.
        const auto requests = m_service.requests();
        QVERIFY(!requests.isEmpty());
        for (const FakeRequest &request : requests) {
            const QUrlQuery query(request.url);
            QCOMPARE(query.hasQueryItem(u"timeMin"_s), !timeMin.isEmpty());
            QCOMPARE(query.hasQueryItem(u"timeMax"_s), !timeMax.isEmpty());
        }
    }

    // A window that ends before it starts is refused, as the service refuses it.
    void emptyWindow()
    {
        auto account = AccountPtr::create(u"demo.user@example.com"_s, u"token"_s);
        EventFetchJob job(u"primary"_s, account);
        job.setTimeMin(at(u"2026-12-20T00:00:00Z"_s));
        job.setTimeMax(at(u"2026-12-14T00:00:00Z"_s));
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpBadRequest);
        QVERIFY(job.items().isEmpty());
    }
};

QTEST_MAIN(DemoCalendarTest)
#include "tst_democalendar.moc"
