// The contact listing as users feel it: a PersonFetchJob reading N realistic persons (about 2.4 kB
// of JSON each) in four connections pages from the loopback fake service (answering from a thread
// of its own) into Person objects. Cold: one listing as the first thing a fresh process does,
// against the first QJsonDocument::fromJson pass over the same bytes in another fresh process.
// Warm: in this process, each round a listing, the fromJson pass and the job's reading road
// without the network over the same bytes. Every round is printed, the ratio from the round's own
// two figures.
//
//   vantrel-bench-personfetch [persons] [rounds]      (defaults: 1000 persons, 5 rounds)
//   vantrel-bench-personfetch --cold-listing|--cold-parse [persons]   (one figure, in ns)
#include <vantrel/core/account.h>
#include <vantrel/core/feeddata.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "fakeservice.h"
#include <vantrel/people/peopleservice.h>
#include <vantrel/people/person.h>
#include <vantrel/people/personfetchjob.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTextStream>
#include <QThread>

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

constexpr int pageCount = 4;
const QString connectionsPath = u"/v1/people/me/connections"_s;

// The persons from @p from on, @p count of them, as one connections page; all but the last page
// name the next one ("page2", ...).
QByteArray connectionsPage(int from, int count, int pageIndex)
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
    const int perPage = (count + pageCount - 1) / pageCount;
    for (int p = 0; p < pageCount; ++p) {
        const int from = p * perPage;
        pages.append(connectionsPage(from, std::max(0, std::min(perPage, count - from)), p));
    }
    return pages;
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

// One whole listing through the job; -1 when it fails or misses persons.
qint64 listOnce(const Vantrel2::AccountPtr &account, int count)
{
    QElapsedTimer timer;
    timer.start();
    Vantrel2::People::PersonFetchJob job(account);
    QEventLoop loop;
    QObject::connect(&job, &Vantrel2::Job::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 elapsed = timer.nsecsElapsed();
    if (job.error() != Vantrel2::NoFailure) {
        QTextStream(stderr) << "vantrel-bench-personfetch: " << job.errorString() << "\n";
        return -1;
    }
    return job.items().size() == count ? elapsed : -1;
}

// The figure a fresh process of this program prints in @p mode ("--cold-listing", "--cold-parse").
qint64 freshProcess(const QString &mode, int count)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {mode, QString::number(count)});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return -1;
    }
    return process.readAllStandardOutput().trimmed().toLongLong();
}

// When the fake service received each request, on one clock: the time from one page's request to
// the next one's is the page's transfer and what the client does before it asks again.
struct RequestClock {
    QMutex mutex;
    QElapsedTimer clock;
    QList<qint64> stamps;

    void clear()
    {
        QMutexLocker lock(&mutex);
        stamps.clear();
    }
    // The mean time between the listing's successive page requests, in ns.
    qint64 meanInterval()
    {
        QMutexLocker lock(&mutex);
        return stamps.size() < 2 ? 0 : (stamps.last() - stamps.first()) / (stamps.size() - 1);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool coldListing = args.value(1) == "--cold-listing"_L1;
    const bool coldParse = args.value(1) == "--cold-parse"_L1;
    const int first = coldListing || coldParse ? 2 : 1;
    const int count = args.size() > first ? args.at(first).toInt() : 1000;
    const int rounds = args.size() > first + 1 ? args.at(first + 1).toInt() : 5;
    QTextStream out(stdout);
    if (count < pageCount || rounds <= 0) {
        QTextStream(stderr) << "usage: vantrel-bench-personfetch [persons] [rounds]\n";
        return 2;
    }

    const QList<QByteArray> pages = makePages(count);
    if (coldParse) {
        int parsed = 0;
        const qint64 parse = parseAll(pages, &parsed);
        out << parse << "\n";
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
            for (int p = 1; p < pageCount; ++p) {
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
        const qint64 listing = listOnce(account, count);
        out << listing << "\n";
        return listing < 0 ? 1 : 0;
    }

    qint64 bytes = 0;
    for (const QByteArray &page : pages) {
        bytes += page.size();
    }
    out << "persons: " << count << " in " << pageCount << " pages, " << bytes << " bytes (" << bytes / count
        << " bytes per person)\n";

    // Cold: one listing, the first of a fresh process, against the first fromJson pass of another
    // fresh process over the same bytes.
    out << "cold (each a fresh process): listing ms, fromJson ms, ratio\n";
    for (int round = 0; round < rounds; ++round) {
        const qint64 listing = freshProcess(u"--cold-listing"_s, count);
        const qint64 parse = freshProcess(u"--cold-parse"_s, count);
        if (listing < 0 || parse < 0) {
            QTextStream(stderr) << "vantrel-bench-personfetch: a fresh process failed\n";
            return 1;
        }
        out << "  round " << round + 1 << ": " << listing / 1e6 << ", " << parse / 1e6 << ", "
            << double(listing) / double(parse) << "\n";
    }

    // Warm: in this process, each round a listing, then the fromJson pass and the job's own reading
    // road without the network over the same bytes; every round is shown.
    out << "warm (this process): listing ms, fromJson ms, ratio; page reading without the network ms; mean time\n"
        << "  from one page's request to the next one's at the service ms\n";
    for (int round = 0; round < rounds; ++round) {
        requests.clear();
        const qint64 listing = listOnce(account, count);
        const qint64 interval = requests.meanInterval();
        int parsed = 0;
        const qint64 parse = parseAll(pages, &parsed);
        int read = 0;
        const qint64 reading = readAll(pages, &read);
        QMetaObject::invokeMethod(
            service, [service] { service->clearRequests(); }, Qt::BlockingQueuedConnection);
        if (listing < 0 || parsed != count || read != count) {
            QTextStream(stderr) << "vantrel-bench-personfetch: persons missing\n";
            return 1;
        }
        out << "  round " << round + 1 << ": " << listing / 1e6 << ", " << parse / 1e6 << ", "
            << double(listing) / double(parse) << "; " << reading / 1e6 << "; " << interval / 1e6 << "\n";
    }
    return 0;
}
