// The whole road of a calendar listing: an EventFetchJob reading N realistic events (attendees,
// reminders, recurrence) in four pages from the loopback fake service, to calendar-model events.
// The fake service runs in a thread of its own. Against the same bytes, in the same run: Qt's JSON parser alone (QJsonDocument::fromJson), the
// bare simdjson parse, and the conversion alone (the event table over parsed documents). Prints
// events per second, the ratios, and the peak resident memory the listing added.
//
//   vantrel-bench-eventlisting [events] [rounds]     (defaults: 10000 events, 5 rounds; best counts)
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/core/account.h>
#include "eventrecord_p.h"
#include "jsonsource_simdjson_p.h"
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "fakeservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <limits>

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

// Peak resident memory in kB since the last reset.
qint64 peakResidentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

qint64 residentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

// Starts a new peak at the current resident size (Linux: "5" to clear_refs).
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

template<typename Function>
qint64 bestOf(int rounds, Function &&function)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        function();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int events = argc > 1 ? std::max(pageCount, QByteArray(argv[1]).toInt()) : 10000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    QTextStream out(stdout);

    const QList<QByteArray> pages = makePages(events);
    qint64 bytes = 0;
    for (const QByteArray &page : pages) {
        bytes += page.size();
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
        out << "the loopback fake service does not listen\n";
        return 1;
    }
    NetworkAccessManagerFactory::setFactory(
        new RetargetingNetworkAccessManagerFactory(service->port(), FakeService::caCertificates()));
    const auto account = AccountPtr::create(u"bench@example.org"_s, u"bench-token"_s);

    // The whole listing, through the job, from its construction to `finished`; the events are
    // freed after the clock stops.
    int listed = 0;
    qint64 peakGrowthKb = 0;
    qint64 heldKb = 0;
    qint64 listing = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        const qint64 before = residentKb();
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        auto *job = new EventFetchJob(u"primary"_s, account);
        QEventLoop loop;
        QObject::connect(job, &Job::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const ObjectsList items = job->items();
        listing = std::min(listing, timer.nsecsElapsed());
        listed = int(items.size());
        peakGrowthKb = std::max(peakGrowthKb, peakResidentKb() - before);
        if (round == 0) {
            heldKb = residentKb() - before;
        }
        if (job->error() != NoFailure || items.isEmpty() || !items.last().dynamicCast<Event>()) {
            out << "the listing failed: " << job->errorString() << "\n";
            listed = -1;
        }
        delete job;
    }
    if (listed != events) {
        out << "listed " << listed << " of " << events << " events\n";
        return 1;
    }

    // Qt's parser alone over the same bytes.
    const qint64 qtParse = bestOf(rounds, [&] {
        for (const QByteArray &page : pages) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(page, &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                qFatal("bad page");
            }
        }
    });
    // Qt's parser and the variant maps a variant-based reader would walk.
    const qint64 qtVariants = bestOf(rounds, [&] {
        for (const QByteArray &page : pages) {
            const QVariantMap map = QJsonDocument::fromJson(page).toVariant().toMap();
            if (map.isEmpty()) {
                qFatal("bad page");
            }
        }
    });
    // The bare simdjson parse.
    const qint64 fastParse = bestOf(rounds, [&] {
        for (const QByteArray &page : pages) {
            const JsonFields::SimdDocument document(page);
            if (!document.isValid()) {
                qFatal("bad page");
            }
        }
    });
    // The conversion alone: the event table over documents parsed beforehand.
    qint64 conversion = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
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
        conversion = std::min(conversion, total);
    }

    out << Qt::fixed;
    out.setRealNumberPrecision(2);
    out << "events: " << events << " in " << pageCount << " pages, " << double(bytes) / 1e6 << " MB of JSON (best of "
        << rounds << " rounds)\n";
    out << "whole listing (network, parsing, conversion): " << ms(listing) << " ms, "
        << qRound64(double(events) / (double(listing) / 1e9)) << " events/s\n";
    out << "QJsonDocument::fromJson alone:                " << ms(qtParse) << " ms\n";
    out << "fromJson and variant maps:                    " << ms(qtVariants) << " ms\n";
    out << "simdjson parse alone:                         " << ms(fastParse) << " ms\n";
    out << "conversion alone (event table):               " << ms(conversion) << " ms\n";
    out << "ratio whole listing / fromJson alone:         " << double(listing) / double(qtParse) << "\n";
    out << "ratio conversion / simdjson parse:            " << double(conversion) / double(fastParse) << "\n";
    out << "peak resident memory added by the listing     (the whole process: the fake service's buffers too)\n";
    out << "                                              " << double(peakGrowthKb) / 1024.0 << " MiB ("
        << double(peakGrowthKb) * 1024.0 / double(bytes) << " x the JSON size)\n";
    out << "resident memory still held after the listing: " << double(heldKb) / 1024.0 << " MiB (the events, and what\n"
        << "                                              the allocator keeps)\n";
    out << "peak resident memory of the process:          " << double(peakResidentKb()) / 1024.0 << " MiB\n";
    return 0;
}
