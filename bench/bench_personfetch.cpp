// The contact listing as users feel it: a PersonFetchJob reading N realistic persons (about 2.4 kB
// of JSON each) in pages of at most 1000 (the service's largest) from the loopback fake service
// (answering over TLS from a thread of its own) into Person objects.
//
// Cold: one listing as the first thing a fresh process does, against the first
// QJsonDocument::fromJson pass over the same bytes in another fresh process. Warm: in this process,
// each round a listing, the fromJson pass and the job's reading road without the network over the
// same bytes. Every round is printed, each ratio from that round's own figures; nothing tidies the
// heap between rounds. Held memory: what the listed persons hold, measured as the heap they give
// back when they go, per person and against the JSON they were read from.
//
//   vantrel-bench-personfetch [persons] [rounds]      (defaults: 10000 persons, 5 rounds)
//   vantrel-bench-personfetch --cold-listing|--cold-parse DIR persons   (a fresh process over the
//                                                     pages in DIR: its figures, in ns, bytes, pages)
#include <vantrel/core/account.h>
#include <vantrel/core/feeddata.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "fakeservice.h"
#include <vantrel/people/peopleservice.h>
#include <vantrel/people/person.h>
#include <vantrel/people/personfetchjob.h>

#include "requestclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using Vantrel2::People::Person;

namespace {

QJsonObject fieldMetadata(int i, bool primary)
{
    return QJsonObject{{"primary"_L1, primary},
                       {"source"_L1, QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, u"%1a2b3c4d5e6f"_s.arg(i, 6, 16, QChar(u'0'))}}}};
}

QJsonObject date(int year, int month, int day)
{
    return QJsonObject{{"year"_L1, year}, {"month"_L1, month}, {"day"_L1, day}};
}

// One contact as the People API returns it for the full read mask: metadata on every entry, two
// names' worth of parts, several ways to reach the person, an address, work, dates and groups.
QJsonObject person(int i)
{
    const QString id = u"c%1"_s.arg(7000000000000000000LL + i);
    const QString given = u"Given%1"_s.arg(i);
    const QString family = u"Family%1"_s.arg(i % 97);
    return QJsonObject{
        {"resourceName"_L1, QString(u"people/"_s + id)},
        {"etag"_L1, u"%EigBAgMEBQYHCAkKCwwNDg8QERITFBUWFx%1="_s.arg(i)},
        {"metadata"_L1,
         QJsonObject{{"sources"_L1, QJsonArray{QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, u"%1a2b3c4d5e6f"_s.arg(i, 6, 16, QChar(u'0'))}, {"etag"_L1, u"#Kd9mZ0pQ1rE=%1"_s.arg(i)}, {"updateTime"_L1, u"2026-11-%1T08:15:42.123456Z"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))}}}},
                     {"objectType"_L1, u"PERSON"_s}}},
        {"names"_L1, QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)}, {"displayName"_L1, QString(given + u' ' + family)}, {"familyName"_L1, family}, {"givenName"_L1, given}, {"middleName"_L1, u"M."_s}, {"displayNameLastFirst"_L1, QString(family + u", "_s + given)}, {"unstructuredName"_L1, QString(given + u" M. "_s + family)}}}},
        {"emailAddresses"_L1,
         QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)},
                                {"value"_L1, u"given%1.family@example.com"_s.arg(i)},
                                {"type"_L1, u"home"_s},
                                {"formattedType"_L1, u"Home"_s}},
                    QJsonObject{{"metadata"_L1, fieldMetadata(i, false)},
                                {"value"_L1, u"g.family%1@work.example.org"_s.arg(i)},
                                {"type"_L1, u"work"_s},
                                {"formattedType"_L1, u"Work"_s}}}},
        {"phoneNumbers"_L1,
         QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)},
                                {"value"_L1, u"+49 30 %1"_s.arg(1000000 + i)},
                                {"canonicalForm"_L1, u"+4930%1"_s.arg(1000000 + i)},
                                {"type"_L1, u"mobile"_s},
                                {"formattedType"_L1, u"Mobile"_s}},
                    QJsonObject{{"metadata"_L1, fieldMetadata(i, false)},
                                {"value"_L1, u"+49 89 %1"_s.arg(2000000 + i)},
                                {"type"_L1, u"work"_s},
                                {"formattedType"_L1, u"Work"_s}}}},
        {"addresses"_L1,
         QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)},
                                {"type"_L1, u"home"_s},
                                {"formattedType"_L1, u"Home"_s},
                                {"streetAddress"_L1, u"Hauptstraße %1"_s.arg(i % 200)},
                                {"city"_L1, u"Berlin"_s},
                                {"postalCode"_L1, u"10115"_s},
                                {"country"_L1, u"Deutschland"_s},
                                {"countryCode"_L1, u"DE"_s}}}},
        {"organizations"_L1,
         QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)},
                                {"type"_L1, u"work"_s},
                                {"formattedType"_L1, u"Work"_s},
                                {"name"_L1, u"Example Engineering GmbH"_s},
                                {"department"_L1, u"Research"_s},
                                {"title"_L1, u"Senior Engineer"_s},
                                {"current"_L1, true},
                                {"startDate"_L1, date(2015 + i % 10, 1 + i % 12, 1)}}}},
        {"birthdays"_L1, QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)}, {"date"_L1, date(1960 + i % 40, 1 + i % 12, 1 + i % 28)}}}},
        {"urls"_L1, QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)}, {"value"_L1, u"https://www.example.com/~given%1/"_s.arg(i)}, {"type"_L1, u"homePage"_s}, {"formattedType"_L1, u"Home Page"_s}}}},
        {"photos"_L1, QJsonArray{QJsonObject{{"metadata"_L1, fieldMetadata(i, true)}, {"url"_L1, u"https://lh3.googleusercontent.com/cm/ABCdefGHIjklMNOpqrSTUvwxYZ0123456789abcdefGHIJKLmnopQRSTuvwxyz%1=s100"_s.arg(i)}, {"default"_L1, true}}}},
        {"memberships"_L1,
         QJsonArray{QJsonObject{{"metadata"_L1, QJsonObject{{"source"_L1, QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, id}}}}},
                                {"contactGroupMembership"_L1, QJsonObject{{"contactGroupId"_L1, u"myContacts"_s}, {"contactGroupResourceName"_L1, u"contactGroups/myContacts"_s}}}},
                    QJsonObject{{"metadata"_L1, QJsonObject{{"source"_L1, QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, id}}}}},
                                {"contactGroupMembership"_L1, QJsonObject{{"contactGroupId"_L1, u"3f2a9b%1"_s.arg(i % 7)}, {"contactGroupResourceName"_L1, u"contactGroups/3f2a9b%1"_s.arg(i % 7)}}}}}},
    };
}

// The service's largest page.
constexpr int personsPerPage = 1000;
const QString connectionsPath = u"/v1/people/me/connections"_s;

// The persons from @p from on, @p count of them, as page @p pageIndex of @p pageCount; all but the
// last page name the next one ("page2", ...).
QByteArray connectionsPage(int from, int count, int pageIndex, int pageCount)
{
    QJsonArray connections;
    for (int i = from; i < from + count; ++i) {
        connections.append(person(i));
    }
    QJsonObject page{{"connections"_L1, connections}, {"totalItems"_L1, count}, {"totalPeople"_L1, count}};
    if (pageIndex + 1 < pageCount) {
        page.insert("nextPageToken"_L1, u"page%1"_s.arg(pageIndex + 2));
    } else {
        page.insert("nextSyncToken"_L1, u"EAEY2pjkp_uRkQMiEAgBEgxwZW9wbGVBcGkgMDAw"_s);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QList<QByteArray> makePages(int count)
{
    QList<QByteArray> pages;
    const int pageCount = (count + personsPerPage - 1) / personsPerPage;
    for (int p = 0; p < pageCount; ++p) {
        const int from = p * personsPerPage;
        pages.append(connectionsPage(from, std::min(personsPerPage, count - from), p, pageCount));
    }
    return pages;
}

// The bytes the heap has handed out and not taken back (glibc's count, over every arena).
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The pages of memory this process has touched for the first time so far (its minor faults).
qint64 firstTouches()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The first QJsonDocument::fromJson pass over @p pages.
qint64 parseAll(const QList<QByteArray> &pages, int *count)
{
    *count = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &page : pages) {
        const QJsonDocument document = QJsonDocument::fromJson(page);
        *count += int(document.object().value("connections"_L1).toArray().size());
    }
    return timer.nsecsElapsed();
}

// The listing's own reading road without the network: simdjson's parse and the persons read in
// place, as the job reads a page.
qint64 readAll(const QList<QByteArray> &pages, int *count)
{
    *count = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &page : pages) {
        Vantrel2::FeedData feedData;
        *count += int(Vantrel2::People::PeopleService::parseConnectionsJSONFeed(feedData, page, {}).size());
    }
    return timer.nsecsElapsed();
}

struct Listing {
    qint64 nanoseconds = -1; ///< -1 when the job failed or missed persons
    qint64 heldBytes = 0;    ///< what the persons gave back to the heap when they went
    qint64 firstTouches = 0; ///< the pages of memory the process touched first while listing
};

// One whole listing through the job, timed to its end; then the persons it listed are released
// while the service's thread waits, so that only their memory leaves the heap.
Listing listOnce(const Vantrel2::AccountPtr &account, int count, VantrelTest::FakeService *service)
{
    Listing listing;
    Vantrel2::ObjectsList persons;
    {
        const qint64 touched = firstTouches();
        QElapsedTimer timer;
        timer.start();
        Vantrel2::People::PersonFetchJob job(account);
        QEventLoop loop;
        QObject::connect(&job, &Vantrel2::Job::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const qint64 elapsed = timer.nsecsElapsed();
        listing.firstTouches = firstTouches() - touched;
        if (job.error() != Vantrel2::NoFailure) {
            QTextStream(stderr) << "vantrel-bench-personfetch: " << job.errorString() << "\n";
            return listing;
        }
        persons = job.items();
        if (persons.size() != count) {
            return listing;
        }
        listing.nanoseconds = elapsed;
    }
    QSemaphore waiting;
    QSemaphore measured;
    QSemaphore done;
    QMetaObject::invokeMethod(service, [&] {
        waiting.release();
        measured.acquire();
        done.release();
    });
    waiting.acquire();
    const qint64 holding = heapInUse();
    persons.clear();
    listing.heldBytes = holding - heapInUse();
    measured.release();
    done.acquire();
    return listing;
}

// The figures a fresh process of this program prints in @p mode ("--cold-listing", "--cold-parse")
// over the @p count persons of the pages in @p pageDir.
QList<qint64> freshProcess(const QString &mode, const QString &pageDir, int count)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {mode, pageDir, QString::number(count)});
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        return {};
    }
    QList<qint64> figures;
    for (const QByteArray &figure : process.readAllStandardOutput().simplified().split(' ')) {
        figures.append(figure.toLongLong());
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool coldListing = args.value(1) == "--cold-listing"_L1;
    const bool coldParse = args.value(1) == "--cold-parse"_L1;
    const bool cold = coldListing || coldParse;
    const int countAt = cold ? 3 : 1;
    const int count = args.size() > countAt ? args.at(countAt).toInt() : 10000;
    const int rounds = !cold && args.size() > 2 ? args.at(2).toInt() : 5;
    QTextStream out(stdout);
    if (count <= 0 || rounds <= 0 || (cold && args.size() != 4)) {
        QTextStream(stderr) << "usage: vantrel-bench-personfetch [persons] [rounds]\n";
        return 2;
    }

    // A fresh process reads the pages from the files the first one wrote: it has touched no more
    // memory than those bytes when its clock starts, as a client that has just started.
    QTemporaryDir pageDir;
    const QString pagePath = cold ? args.at(2) : pageDir.path();
    QList<QByteArray> pages;
    if (cold) {
        for (int p = 0;; ++p) {
            QFile file(pagePath + u"/page%1.json"_s.arg(p + 1));
            if (!file.open(QIODevice::ReadOnly)) {
                break;
            }
            pages.append(file.readAll());
        }
    } else {
        pages = makePages(count);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QFile file(pagePath + u"/page%1.json"_s.arg(p + 1));
            if (!file.open(QIODevice::WriteOnly) || file.write(pages.at(p)) != pages.at(p).size()) {
                QTextStream(stderr) << "vantrel-bench-personfetch: cannot write " << file.fileName() << "\n";
                return 1;
            }
        }
    }
    if (pages.isEmpty()) {
        QTextStream(stderr) << "vantrel-bench-personfetch: no pages\n";
        return 1;
    }
    if (coldParse) {
        int parsed = 0;
        const qint64 touched = firstTouches();
        const qint64 parse = parseAll(pages, &parsed);
        out << parse << " " << firstTouches() - touched << "\n";
        return parsed == count ? 0 : 1;
    }

    // The fake service answers from a thread of its own, as a server would from elsewhere: the
    // listing's thread does what a client does, no more.
    QThread serverThread;
    serverThread.start();
    auto *service = new VantrelTest::FakeService;
    service->moveToThread(&serverThread);
    bool listening = false;
    QMetaObject::invokeMethod(
        service,
        [&] {
            listening = service->listen();
            service->addRoute("GET", connectionsPath, VantrelTest::FakeResponse::json(pages[0]));
            for (qsizetype p = 1; p < pages.size(); ++p) {
                service->addRoute("GET", connectionsPath + u"?pageToken=page%1"_s.arg(p + 1),
                                  VantrelTest::FakeResponse::json(pages[p]));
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
        QTextStream(stderr) << "vantrel-bench-personfetch: the fake service cannot listen\n";
        return 1;
    }
    Vantrel2::NetworkAccessManagerFactory::setFactory(new VantrelTest::RetargetingNetworkAccessManagerFactory(
        service->port(), VantrelTest::FakeService::caCertificates()));
    const auto account = Vantrel2::AccountPtr::create(u"bench@example.com"_s, u"bench-token"_s);
    RequestClock requests;
    requests.clock.start();
    QObject::connect(
        service, &VantrelTest::FakeService::requestReceived, service,
        [&requests] {
            QMutexLocker lock(&requests.mutex);
            requests.stamps.append(requests.clock.nsecsElapsed());
        },
        Qt::DirectConnection);

    if (coldListing) {
        const Listing listing = listOnce(account, count, service);
        out << listing.nanoseconds << " " << listing.heldBytes << " " << listing.firstTouches << "\n";
        return listing.nanoseconds < 0 ? 1 : 0;
    }

    qint64 bytes = 0;
    for (const QByteArray &page : pages) {
        bytes += page.size();
    }
    const double jsonPerPerson = double(bytes) / count;
    out << "persons: " << count << " in " << pages.size() << " pages, " << bytes << " bytes ("
        << qRound64(jsonPerPerson) << " bytes of JSON per person)\n";
    const auto held = [&](qint64 heldBytes) {
        const double perPerson = double(heldBytes) / count;
        return u"%1 bytes per person, %2x the JSON"_s.arg(qRound64(perPerson)).arg(perPerson / jsonPerPerson, 0, 'f', 2);
    };

    // Cold: one listing, the first of a fresh process, against the first fromJson pass of another
    // fresh process over the same bytes.
    // A page of memory that a process touches first costs far more than any later touch (on some
    // machines tens of microseconds): the pages each fresh process touched are shown beside its time.
    out << "cold (each a fresh process): listing ms, fromJson ms, ratio; pages first touched by the listing,\n"
        << "  by fromJson; held\n";
    for (int round = 0; round < rounds; ++round) {
        const QList<qint64> listing = freshProcess(u"--cold-listing"_s, pagePath, count);
        const QList<qint64> parse = freshProcess(u"--cold-parse"_s, pagePath, count);
        if (listing.size() != 3 || listing.at(0) < 0 || parse.size() != 2) {
            QTextStream(stderr) << "vantrel-bench-personfetch: a fresh process failed\n";
            return 1;
        }
        out << "  round " << round + 1 << ": " << listing.at(0) / 1e6 << ", " << parse.at(0) / 1e6 << ", "
            << double(listing.at(0)) / double(parse.at(0)) << "; " << listing.at(2) << ", " << parse.at(1) << "; "
            << held(listing.at(1)) << "\n";
    }

    // Warm: in this process, each round a listing, then the fromJson pass and the job's own reading
    // road without the network over the same bytes; every round is shown.
    out << "warm (this process): listing ms, fromJson ms, ratio; page reading without the network ms;\n"
        << "  mean time from one page's request to the next one's at the service ms; held\n";
    for (int round = 0; round < rounds; ++round) {
        requests.clear();
        const Listing listing = listOnce(account, count, service);
        const qint64 interval = requests.meanInterval();
        int parsed = 0;
        const qint64 parse = parseAll(pages, &parsed);
        int read = 0;
        const qint64 reading = readAll(pages, &read);
        QMetaObject::invokeMethod(
            service, [service] { service->clearRequests(); }, Qt::BlockingQueuedConnection);
        if (listing.nanoseconds < 0 || parsed != count || read != count) {
            QTextStream(stderr) << "vantrel-bench-personfetch: persons missing (" << listing.nanoseconds << ", " << parsed << ", " << read << ")\n";
            return 1;
        }
        out << "  round " << round + 1 << ": " << listing.nanoseconds / 1e6 << ", " << parse / 1e6 << ", "
            << double(listing.nanoseconds) / double(parse) << "; " << reading / 1e6 << "; " << interval / 1e6
            << "; " << held(listing.heldBytes) << "\n";
    }
    return 0;
}
