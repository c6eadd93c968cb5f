// Dispatch overhead: N small GETs through one fetch job against the loopback fake service, and
// the same requests sent with a bare QNetworkAccessManager loop, in one run. Prints both times and
// their ratio.
//
//   vantrel-bench-dispatch [N] [rounds]      (defaults: 2000 requests, 3 rounds; best round counts)
#include <vantrel/core/account.h>
#include <vantrel/core/fetchjob.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "loopbackfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Request i of both runs goes to the same item path; the bare loop adds the prettyPrint query and
// the bearer header by hand.
QUrl itemUrl(int i)
{
    return QUrl(u"https://www.googleapis.com/bench/items/%1"_s.arg(i));
}

// Queues all requests on start and counts the replies it is handed.
class BenchFetchJob : public Vantrel2::FetchJob
{
public:
    BenchFetchJob(int count, const Vantrel2::AccountPtr &account)
        : FetchJob(account)
        , m_count(count)
    {
    }
    // Counts only replies with a non-empty body, so runJob's figure falls short of the request
    // count when a body comes back empty.
    int replies = 0;

protected:
    // All requests are queued at once; the job dispatches them from its queue.
    void start() override
    {
        for (int i = 0; i < m_count; ++i) {
            enqueueRequest(QNetworkRequest(itemUrl(i)));
        }
    }
    // Returns no objects, so no parsing of the reply enters the timing; only the body's presence
    // is counted.
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *, const QByteArray &rawData) override
    {
        if (!rawData.isEmpty()) {
            ++replies;
        }
        return {};
    }

private:
    int m_count;
};

// The timer starts before the job is built, so construction counts in the time; a job error yields
// -1, which main reports as missing replies.
qint64 runJob(int count, const Vantrel2::AccountPtr &account, int *handled)
{
    QElapsedTimer timer;
    timer.start();
    BenchFetchJob job(count, account);
    QEventLoop loop;
    QObject::connect(&job, &Vantrel2::Job::finished, &loop, &QEventLoop::quit);
    loop.exec();
    *handled = job.error() == Vantrel2::NoFailure ? job.replies : -1;
    return timer.nsecsElapsed();
}

qint64 runBareLoop(int count, const Vantrel2::AccountPtr &account, int *handled)
{
    QElapsedTimer timer;
    timer.start();
    QObject owner;
    // Built by the library's factory so both runs share one network setup; owner deletes it when
    // the function returns.
    QNetworkAccessManager *manager = Vantrel2::NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&owner);
    int done = 0;
    int ok = 0;
    QEventLoop loop;
    // Failed replies count in done but not in ok, so the loop always ends after count replies,
    // e.g. the 2000th, even when some fail.
    QObject::connect(manager, &QNetworkAccessManager::finished, &loop, [&](QNetworkReply *reply) {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty()) {
            ++ok;
        }
        if (++done == count) {
            loop.quit();
        }
    });
    // Built once, outside the loop, so header building is not repeated per request.
    const QByteArray bearer = "Bearer " + account->accessToken().toLatin1();
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(QUrl(itemUrl(i).toString() + u"?prettyPrint=false"_s));
        request.setRawHeader("Authorization", bearer);
        manager->get(request);
    }
    loop.exec();
    *handled = ok;
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // toInt gives 0 for a non-number, which the check below turns into the usage message.
    const int count = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 3;
    QTextStream out(stdout);
    if (count <= 0 || rounds <= 0) {
        QTextStream(stderr) << "usage: vantrel-bench-dispatch [requests] [rounds]\n";
        return 2;
    }

    VantrelTest::LoopbackFixture loopback;
    if (!loopback.isListening()) {
        QTextStream(stderr) << "vantrel-bench-dispatch: the fake service cannot listen\n";
        return 1;
    }
    VantrelTest::FakeService &service = *loopback.service();
    // Every path gets the same small JSON body, so each reply is non-empty and counts as handled.
    service.setFallback([](const VantrelTest::FakeRequest &) {
        return VantrelTest::FakeResponse::json(R"({"kind":"item","id":"1"})");
    });
    const auto account = Vantrel2::AccountPtr::create(u"bench@example.com"_s, u"bench-token"_s);

    // Starts at the maximum so that the first round's time always replaces it.
    qint64 bestJob = std::numeric_limits<qint64>::max();
    qint64 bestBare = std::numeric_limits<qint64>::max();
    // Alternate the two so that neither profits from a warmer machine.
    for (int round = 0; round < rounds; ++round) {
        int jobHandled = 0;
        int bareHandled = 0;
        // Clearing the service's recorded requests after each run keeps them from piling up over
        // rounds.
        const qint64 bare = runBareLoop(count, account, &bareHandled);
        service.clearRequests();
        const qint64 job = runJob(count, account, &jobHandled);
        service.clearRequests();
        // Any shortfall aborts with exit code 1 before the round is printed.
        if (jobHandled != count || bareHandled != count) {
            QTextStream(stderr) << "vantrel-bench-dispatch: replies missing (job " << jobHandled << ", bare loop "
                                << bareHandled << " of " << count << ")\n";
            return 1;
        }
        // Nanoseconds over 1e6 give milliseconds, e.g. 250000000 ns prints as 250 ms.
        out << "round " << round + 1 << ": job " << job / 1000000.0 << " ms, bare loop " << bare / 1000000.0 << " ms\n";
        bestJob = std::min(bestJob, job);
        bestBare = std::min(bestBare, bare);
    }
    // Above 1 the job is slower, e.g. 300 ms against 200 ms gives 1.5.
    out << count << " GETs, best of " << rounds << ": job " << bestJob / 1000000.0 << " ms, bare loop "
        << bestBare / 1000000.0 << " ms, ratio " << double(bestJob) / double(bestBare) << "\n";
    return 0;
}
