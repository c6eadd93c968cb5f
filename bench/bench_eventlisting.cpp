// The whole road of a calendar listing: an EventFetchJob reading N realistic events (attendees,
// reminders, recurrence) in four pages from the loopback fake service, to calendar-model events.
// The fake service runs in a thread of its own. Measured as a user meets it: cold, one listing as
// the first thing a fresh process does against the first QJsonDocument::fromJson pass over the same
// bytes in another fresh process; warm, in this process, each round a listing, the fromJson pass
// and the conversion alone (the event table over parsed documents) over the same bytes. Every
// round is printed, the ratio from the round's own two figures, with the heap the listing's events
// hold (the heap in use with them less without them).
//
//   vantrel-bench-eventlisting [events] [rounds]     (defaults: 10000 events, 5 rounds)
//   vantrel-bench-eventlisting --cold-listing|--cold-parse [events]   (one figure, in ns)
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/core/account.h>
#include "eventrecord_p.h"
#include <jsonsource_simdjson_p.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "fakeservice.h"
#include "requestclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QMutex>
#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <limits>

#include <malloc.h>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;
using namespace VantrelTest;

namespace {

constexpr int pageCount = 4;
const QString eventsPath = u"/calendar/v3/calendars/primary/events"_s;

// A small deterministic generator: the same data on every run.
class Numbers
{
public:
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state = 12345;
};

const char *const words[] = {"planning", "review", "budget", "design", "weekly", "sync", "customer",
                             "roadmap", "release", "workshop", "lunch", "product", "hiring", "quarterly"};
const char *const people[] = {"ann", "bob", "cy", "dee", "eli", "fay", "gus", "hal", "ivy", "jo", "kai", "lu"};
const char *const zones[] = {"Europe/Berlin", "America/New_York", "Asia/Tokyo", "Europe/London"};
const char *const answers[] = {"accepted", "declined", "tentative", "needsAction"};

QByteArray text(Numbers &numbers, int count)
{
    QByteArray result;
    for (int i = 0; i < count; ++i) {
        result += (i ? " " : "") + QByteArray(words[numbers.below(std::size(words))]);
    }
    return result;
}

// One event much as the service sends it: about 1.3 kB of JSON.
QByteArray event(Numbers &numbers, int index)
{
    const QByteArray id = "evt" + QByteArray::number(index) + "x" + QByteArray::number(numbers.next(), 36);
    const QByteArray zone = zones[numbers.below(std::size(zones))];
    const int day = 1 + numbers.below(28);
    const int hour = 7 + numbers.below(10);
    const QByteArray date = "2024-05-" + QByteArray::number(day).rightJustified(2, '0');
    const QByteArray start = date + "T" + QByteArray::number(hour).rightJustified(2, '0') + ":00:00+02:00";
    const QByteArray end = date + "T" + QByteArray::number(hour + 1).rightJustified(2, '0') + ":30:00+02:00";
    QByteArray attendees;
    const int attendeeCount = 3 + numbers.below(4);
    for (int i = 0; i < attendeeCount; ++i) {
        const QByteArray who = people[numbers.below(std::size(people))];
        attendees += (i ? "," : "") + QByteArray("{\"email\":\"") + who + "@example.org\",\"displayName\":\""
            + who.toUpper() + " Example\",\"responseStatus\":\"" + answers[numbers.below(std::size(answers))] + "\""
            + (numbers.below(4) == 0 ? ",\"optional\":true" : "") + (i == 0 ? ",\"organizer\":true" : "") + "}";
    }
    QByteArray recurrence;
    if (numbers.below(3) == 0) {
        recurrence = ",\"recurrence\":[\"RRULE:FREQ=WEEKLY;COUNT=" + QByteArray::number(5 + numbers.below(20))
            + ";BYDAY=MO,WE\",\"EXDATE;TZID=" + zone + ":202405" + QByteArray::number(10 + numbers.below(9))
            + "T100000\"]";
    }
    return "{\"kind\":\"calendar#event\",\"etag\":\"\\\"" + QByteArray::number(3181161784712000ll + index)
        + "\\\"\",\"id\":\"" + id + "\",\"status\":\"confirmed\",\"htmlLink\":\"https:\\/\\/www.google.com\\/calendar\\/event?eid="
        + id + "\",\"created\":\"2024-04-01T08:00:00.000Z\",\"updated\":\"2024-04-02T09:30:00.000Z\",\"summary\":\""
        + text(numbers, 3) + "\",\"description\":\"" + text(numbers, 18) + "\",\"location\":\"Room "
        + QByteArray::number(numbers.below(400)) + "\",\"creator\":{\"email\":\"ann@example.org\"},\"organizer\":{\"email\":\"ann@example.org\",\"displayName\":\"Ann Example\"},\"start\":{\"dateTime\":\""
        + start + "\",\"timeZone\":\"" + zone + "\"},\"end\":{\"dateTime\":\"" + end + "\",\"timeZone\":\"" + zone
        + "\"}" + recurrence + ",\"iCalUID\":\"" + id
        + "@google.com\",\"sequence\":0,\"attendees\":[" + attendees
        + "],\"hangoutLink\":\"https:\\/\\/meet.google.com\\/abc-defg-hij\",\"reminders\":{\"useDefault\":false,\"overrides\":[{\"method\":\"popup\",\"minutes\":10},{\"method\":\"email\",\"minutes\":"
        + QByteArray::number(30 + numbers.below(60)) + "}]},\"eventType\":\"default\"}";
}

QList<QByteArray> makePages(int events)
{
    Numbers numbers;
    QList<QByteArray> pages;
    const int perPage = (events + pageCount - 1) / pageCount;
    for (int p = 0; p < pageCount; ++p) {
        QByteArray items;
        for (int i = p * perPage; i < std::min(events, (p + 1) * perPage); ++i) {
            items += (items.isEmpty() ? "" : ",") + event(numbers, i);
        }
        QByteArray next = p + 1 < pageCount ? ",\"nextPageToken\":\"page" + QByteArray::number(p + 2) + "\""
                                            : QByteArray(",\"nextSyncToken\":\"CPDAlvWDx70CEPDAlvWDx70CGAU=\"");
        pages.append("{\"kind\":\"calendar#events\",\"etag\":\"\\\"p1\\\"\",\"summary\":\"Work\",\"updated\":\"2024-05-01T00:00:00.000Z\",\"timeZone\":\"Europe/Berlin\",\"accessRole\":\"owner\",\"defaultReminders\":[],\"items\":["
                     + items + "]" + next + "}");
    }
    return pages;
}

// The first QJsonDocument::fromJson pass over @p pages, as a parser alone meets them.
qint64 parseAll(const QList<QByteArray> &pages)
{
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &page : pages) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(page, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            qFatal("bad page");
        }
    }
    return timer.nsecsElapsed();
}

// The event table over documents parsed beforehand: the conversion alone.
qint64 convertAll(const QList<QByteArray> &pages)
{
    qint64 total = 0;
    for (const QByteArray &page : pages) {
        const JsonFields::SimdDocument document(page);
        FeedData feed;
        QElapsedTimer timer;
        timer.start();
        const auto read = CalendarService::EventJson::readEventPage<JsonFields::JsonSource<JsonFields::SimdValue>>(
            document.object(), feed);
        total += timer.nsecsElapsed();
        if (!read || read->isEmpty()) {
            qFatal("bad page");
        }
    }
    return total;
}

// The heap in use, in bytes.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// One listing: its time and the heap its events hold.
struct Listing {
    qint64 ns = -1;
    qint64 held = 0;
};

// One whole listing through the job, from its construction to `finished` (ns -1 when it fails);
// then, the clock stopped, the heap the events hold: the heap in use with them less without them.
Listing listOnce(const AccountPtr &account, int events)
{
    QElapsedTimer timer;
    timer.start();
    auto *job = new EventFetchJob(u"primary"_s, account);
    QEventLoop loop;
    QObject::connect(job, &Job::finished, &loop, &QEventLoop::quit);
    loop.exec();
    ObjectsList items = job->items();
    Listing listing;
    listing.ns = timer.nsecsElapsed();
    const bool ok = job->error() == NoFailure && items.size() == events && items.last().dynamicCast<Event>();
    delete job;
    // The fake service frees what it sent in its own thread: let it settle first.
    QThread::msleep(300);
    const qint64 withEvents = heapInUse();
    items.clear();
    listing.held = withEvents - heapInUse();
    if (!ok) {
        listing.ns = -1;
    }
    return listing;
}

// The figures a fresh process of this program prints in @p mode ("--cold-listing": ns and held
// bytes; "--cold-parse": ns); nothing when it fails.
QList<qint64> freshProcess(const QString &mode, int events)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {mode, QString::number(events)});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return {};
    }
    QList<qint64> figures;
    for (const QByteArray &figure : process.readAllStandardOutput().trimmed().split(' ')) {
        figures.append(figure.toLongLong());
    }
    return figures;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool coldListing = args.value(1) == "--cold-listing"_L1;
    const bool coldParse = args.value(1) == "--cold-parse"_L1;
    const int first = coldListing || coldParse ? 2 : 1;
    const int events = args.size() > first ? std::max(pageCount, args.at(first).toInt()) : 10000;
    const int rounds = args.size() > first + 1 ? std::max(1, args.at(first + 1).toInt()) : 5;
    QTextStream out(stdout);

    const QList<QByteArray> pages = makePages(events);
    if (coldParse) {
        out << parseAll(pages) << "\n";
        return 0;
    }

    // The fake service answers from a thread of its own, as a server would from elsewhere: the
    // listing's thread does what a client does, no more.
    QThread serverThread;
    serverThread.start();
    auto *service = new FakeService;
    service->moveToThread(&serverThread);
    bool listening = false;
    QMetaObject::invokeMethod(
        service,
        [&] {
            listening = service->listen();
            service->addRoute("GET", eventsPath, FakeResponse::json(pages[0]));
            for (int p = 1; p < pageCount; ++p) {
                service->addRoute("GET", eventsPath + u"?pageToken=page%1"_s.arg(p + 1), FakeResponse::json(pages[p]));
            }
        },
        Qt::BlockingQueuedConnection);
    const auto stopServer = qScopeGuard([&] {
        QMetaObject::invokeMethod(
            service, [service] { delete service; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    });
    if (!listening) {
        QTextStream(stderr) << "the loopback fake service does not listen\n";
        return 1;
    }
    NetworkAccessManagerFactory::setFactory(
        new RetargetingNetworkAccessManagerFactory(service->port(), FakeService::caCertificates()));
    const auto account = AccountPtr::create(u"bench@example.org"_s, u"bench-token"_s);
    RequestClock requests;
    requests.clock.start();
    QObject::connect(
        service, &FakeService::requestReceived, service,
        [&requests] {
            QMutexLocker lock(&requests.mutex);
            requests.stamps.append(requests.clock.nsecsElapsed());
        },
        Qt::DirectConnection);

    if (coldListing) {
        const Listing listing = listOnce(account, events);
        out << listing.ns << " " << listing.held << "\n";
        return listing.ns < 0 ? 1 : 0;
    }

    qint64 bytes = 0;
    for (const QByteArray &page : pages) {
        bytes += page.size();
    }
    out << Qt::fixed;
    out.setRealNumberPrecision(2);
    out << "events: " << events << " in " << pageCount << " pages, " << double(bytes) / 1e6 << " MB of JSON\n";

    // Cold: one listing, the first of a fresh process, against the first fromJson pass of another
    // fresh process over the same bytes.
    const auto held = [&](qint64 heldBytes) -> QString {
        return QString::number(double(heldBytes) / events, 'f', 0) + u" B/event ("_s
            + QString::number(double(heldBytes) / double(bytes), 'f', 2) + u"x the JSON)"_s;
    };
    out << "cold (each a fresh process): listing ms, fromJson ms, ratio; held by the events\n";
    for (int round = 0; round < rounds; ++round) {
        const QList<qint64> listing = freshProcess(u"--cold-listing"_s, events);
        const QList<qint64> parse = freshProcess(u"--cold-parse"_s, events);
        if (listing.size() != 2 || listing.first() < 0 || parse.size() != 1 || parse.first() < 0) {
            QTextStream(stderr) << "a fresh process failed\n";
            return 1;
        }
        out << "  round " << round + 1 << ": " << ms(listing.first()) << ", " << ms(parse.first()) << ", "
            << double(listing.first()) / double(parse.first()) << "; " << held(listing.last()) << "\n";
    }

    // Warm: in this process, each round a listing and then the fromJson pass and the conversion
    // alone over the same bytes; every round is shown.
    out << "warm (this process): listing ms, fromJson ms, ratio; conversion alone ms; mean time from one page's\n"
        << "  request to the next one's at the service ms; held by the events\n";
    for (int round = 0; round < rounds; ++round) {
        requests.clear();
        const Listing listed = listOnce(account, events);
        const qint64 listing = listed.ns;
        const qint64 interval = requests.meanInterval();
        if (listing < 0) {
            QTextStream(stderr) << "the listing failed\n";
            return 1;
        }
        const qint64 parse = parseAll(pages);
        const qint64 conversion = convertAll(pages);
        out << "  round " << round + 1 << ": " << ms(listing) << ", " << ms(parse) << ", "
            << double(listing) / double(parse) << "; " << ms(conversion) << "; " << ms(interval) << "; "
            << held(listed.held) << "\n";
    }
    return 0;
}
