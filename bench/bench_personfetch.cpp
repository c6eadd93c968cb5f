// The contact listing as users feel it: a PersonFetchJob reading one connections page of N
// realistic persons (about 2.4 kB of JSON each) from the loopback fake service (answering from a
// thread of its own) into Person
// objects, against QJsonDocument::fromJson of the same bytes alone, in one run. Prints the
// persons per second, the ratio of the two, what the conversion alone adds, and the heap bytes
// per person the listing keeps; also the page read through simdjson without the network, and
// simdjson's parse alone.
//
//   vantrel-bench-personfetch [persons] [rounds]      (defaults: 1000 persons, 5 rounds; best round counts)
#include "core/account.h"
#include "core/feeddata.h"
#include "core/networkaccessmanagerfactory.h"
#include "fakeservice.h"
#include "people/peopleservice.h"
#include "people/person.h"
#include "people/personfetchjob.h"

#include <jsonsource_simdjson_p.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTextStream>
#include <QThread>

#include <malloc.h>
#include <stdlib.h>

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

QByteArray connectionsPage(int count)
{
    QJsonArray connections;
    for (int i = 0; i < count; ++i) {
        connections.append(person(i));
    }
    const QJsonObject page{{"connections"_L1, connections},
                           {"totalItems"_L1, count},
                           {"totalPeople"_L1, count},
                           {"nextSyncToken"_L1, u"EAEY2pjkp_uRkQMiEAgBEgxwZW9wbGVBcGkgMDAw"_s}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Lets the allocator merge what earlier measurements freed now, not on the next one's clock: a
// request of a large size makes glibc consolidate its free lists (without giving memory back).
void settleHeap()
{
    free(malloc(64 * 1024));
}

struct JobRun {
    qint64 nanoseconds = 0;
    int persons = -1;
    qint64 heapPerPerson = 0;
};

JobRun runJob(const Vantrel2::AccountPtr &account)
{
    JobRun run;
    malloc_trim(0);
    const qint64 before = heapInUse();
    Vantrel2::ObjectsList items;
    {
        QElapsedTimer timer;
        timer.start();
        Vantrel2::People::PersonFetchJob job(account);
        QEventLoop loop;
        QObject::connect(&job, &Vantrel2::Job::finished, &loop, &QEventLoop::quit);
        loop.exec();
        run.nanoseconds = timer.nsecsElapsed();
        if (job.error() != Vantrel2::NoFailure) {
            QTextStream(stderr) << "vantrel-bench-personfetch: " << job.errorString() << "\n";
            return run;
        }
        items = job.items();
    }
    QCoreApplication::processEvents(); // the replies' deferred deletion
    malloc_trim(0);
    run.persons = int(items.size());
    run.heapPerPerson = items.isEmpty() ? 0 : (heapInUse() - before) / qint64(items.size());
    return run;
}

qint64 bareParse(const QByteArray &body, int *count)
{
    settleHeap();
    QElapsedTimer timer;
    timer.start();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const qint64 elapsed = timer.nsecsElapsed();
    *count = int(document.object().value("connections"_L1).toArray().size());
    return elapsed;
}

// Person::fromJSON over the already parsed page: what the conversion adds to the parse.
qint64 conversionOnly(const QByteArray &body, int *count)
{
    const QJsonArray connections = QJsonDocument::fromJson(body).object().value("connections"_L1).toArray();
    settleHeap();
    QElapsedTimer timer;
    timer.start();
    QList<QSharedPointer<Person>> persons;
    persons.reserve(connections.size());
    for (const QJsonValue &value : connections) {
        persons.append(Person::fromJSON(value.toObject()));
    }
    const qint64 elapsed = timer.nsecsElapsed();
    *count = int(persons.size());
    return elapsed;
}

// The listing's own reading road without the network: simdjson's parse and the persons read in
// place, as the job reads a page.
qint64 fastRoad(const QByteArray &body, int *count)
{
    settleHeap();
    QElapsedTimer timer;
    timer.start();
    Vantrel2::FeedData feedData;
    const Vantrel2::ObjectsList persons = Vantrel2::People::PeopleService::parseConnectionsJSONFeed(feedData, body, {});
    const qint64 elapsed = timer.nsecsElapsed();
    *count = int(persons.size());
    return elapsed;
}

// simdjson's parse alone, for the share of the parse in the road above.
qint64 simdParse(const QByteArray &body, int *count)
{
    settleHeap();
    QElapsedTimer timer;
    timer.start();
    const Vantrel2::JsonFields::SimdDocument document(body);
    const qint64 elapsed = timer.nsecsElapsed();
    simdjson::dom::array connections;
    *count = document.root().element["connections"].get(connections) == simdjson::SUCCESS ? int(connections.size()) : 0;
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 1000;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;
    QTextStream out(stdout);
    if (count <= 0 || rounds <= 0) {
        QTextStream(stderr) << "usage: vantrel-bench-personfetch [persons] [rounds]\n";
        return 2;
    }

    const QByteArray body = connectionsPage(count);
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
            service->addRoute("GET", u"/v1/people/me/connections"_s, VantrelTest::FakeResponse::json(body));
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
    out << "page: " << count << " persons, " << body.size() << " bytes (" << body.size() / count
        << " bytes per person)\n";

    qint64 bestJob = std::numeric_limits<qint64>::max();
    qint64 bestParse = std::numeric_limits<qint64>::max();
    qint64 bestConversion = std::numeric_limits<qint64>::max();
    qint64 bestFast = std::numeric_limits<qint64>::max();
    qint64 bestSimdParse = std::numeric_limits<qint64>::max();
    qint64 heapPerPerson = 0;
    // Alternate the measurements so that none profits from a warmer machine.
    for (int round = 0; round < rounds; ++round) {
        int parsed = 0;
        int converted = 0;
        const qint64 parse = bareParse(body, &parsed);
        const qint64 conversion = conversionOnly(body, &converted);
        int fastCount = 0;
        const qint64 fast = fastRoad(body, &fastCount);
        int simdCount = 0;
        bestSimdParse = std::min(bestSimdParse, simdParse(body, &simdCount));
        const JobRun job = runJob(account);
        QMetaObject::invokeMethod(
            service, [service] { service->clearRequests(); }, Qt::BlockingQueuedConnection);
        if (job.persons != count || parsed != count || converted != count || fastCount != count
            || simdCount != count) {
            QTextStream(stderr) << "vantrel-bench-personfetch: persons missing (job " << job.persons << ", parse "
                                << parsed << ", conversion " << converted << " of " << count << ")\n";
            return 1;
        }
        out << "round " << round + 1 << ": job " << job.nanoseconds / 1e6 << " ms, Qt parse " << parse / 1e6
            << " ms, Person::fromJSON " << conversion / 1e6 << " ms, simdjson page read " << fast / 1e6 << " ms\n";
        bestJob = std::min(bestJob, job.nanoseconds);
        bestParse = std::min(bestParse, parse);
        bestConversion = std::min(bestConversion, conversion);
        bestFast = std::min(bestFast, fast);
        heapPerPerson = job.heapPerPerson;
    }
    out << "best of " << rounds << ": listing " << bestJob / 1e6 << " ms (" << qint64(count * 1e9 / bestJob)
        << " persons/s), Qt parse alone " << bestParse / 1e6 << " ms (" << qint64(count * 1e9 / bestParse)
        << " persons/s, " << body.size() * 1e3 / bestParse << " MB/s)\n";
    out << "ratio listing / Qt parse: " << double(bestJob) / double(bestParse)
        << "; conversion adds " << 100.0 * double(bestConversion) / double(bestParse) << "% to the parse ("
        << bestConversion / 1e3 / count << " us per person)\n";
    out << "page read through simdjson (parse and persons, no network): " << bestFast / 1e6 << " ms, ratio to Qt parse "
        << double(bestFast) / double(bestParse) << " (simdjson's parse alone " << bestSimdParse / 1e6 << " ms)\n";
    out << "heap kept per person: " << heapPerPerson << " bytes\n";
    return 0;
}
