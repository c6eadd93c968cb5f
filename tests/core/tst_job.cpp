// Life cycle and dispatch of Vantrel2::Job, without network: the job records what it would send.
#include <vantrel/core/account.h>
#include <vantrel/core/job.h>
#include "jobtesting.h"
#include "logcapture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// One dispatched request as RecordingJob saw it: the request after the job's own changes to it
// (Authorization header, query items), with the body and content type it was handed.
struct Sent {
    QNetworkRequest request;
    QByteArray data;
    QString contentType;
};

// Enqueues the given URLs on start and records every dispatched request instead of sending it.
class RecordingJob : public Job
{
    Q_OBJECT
public:
    using Job::Job;

    // Addresses start() enqueues, in this order, on every run; a test sets them before the event
    // loop gets to start the job.
    QList<QUrl> urls;
    // Every request handed to dispatchRequest, in dispatch order; it is never cleared, so it also
    // collects the requests of later runs.
    QList<Sent> sent;
    // Counts calls to start(), so a test can tell whether a restart really ran the job again or
    // was refused.
    int starts = 0;
    // Counts aboutToFinish() calls; finishedOncePerRun expects exactly one per run, however often
    // emitFinished is called.
    int aboutToFinishCalls = 0;
    // When set, start() ends the run itself once the URLs are queued and onStart has run.
    bool finishInStart = false;
    // Hook run inside start() after the URLs are queued, so it sees a running job with a filled
    // queue and, as oneRequestPerTick checks, nothing dispatched yet.
    std::function<void()> onStart;

    using Job::emitFinished;
    using Job::emitProgress;
    using Job::enqueueRequest;
    using Job::setError;
    using Job::setErrorString;

protected:
    // Job calls this when a run begins. The order is queue, then hook, then the optional finish:
    // the hook must see the queue filled, and a finish placed before enqueueing would leave the
    // requests to be enqueued on a job that is no longer running.
    void start() override
    {
        ++starts;
        for (const QUrl &url : std::as_const(urls)) {
            enqueueRequest(QNetworkRequest(url));
        }
        if (onStart) {
            onStart();
        }
        if (finishInStart) {
            emitFinished();
        }
    }
    // Job calls this before it signals the end of a run; here it is only counted.
    void aboutToFinish() override { ++aboutToFinishCalls; }
    // Takes the place of sending: the manager is ignored and the request, as Job prepared it, is
    // stored. Nothing goes on the network and no reply ever comes back.
    void dispatchRequest(QNetworkAccessManager *, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override
    {
        sent.append({request, data, contentType});
    }
    // No reply can arrive, since nothing is sent, so there is nothing to handle.
    void handleReply(const QNetworkReply *, const QByteArray &) override {}
};

using VantrelTest::account;

QUrl apiUrl(const QString &pathAndQuery)
{
    return QUrl(u"https://www.googleapis.com"_s + pathAndQuery);
}

} // namespace

// Runs each job with the event loop: a job starts itself on a later loop turn after it is built,
// so every test sets its fields and hooks first and then waits.
class JobTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Columns: whether the job has an account, its token, the address, the expected Authorization
    // value and whether the header is present. An empty token still gives "Bearer " with its
    // trailing space. No account or plain http gives no header, and only hosts matched whole get
    // the token, so a service name used as the start of another host or as a mere suffix gets
    // none.
    void authorization_data()
    {
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("present");
        QTest::newRow("account") << true << u"abc"_s << u"https://www.googleapis.com/x"_s << QByteArray("Bearer abc") << true;
        QTest::newRow("empty token") << true << QString() << u"https://www.googleapis.com/x"_s << QByteArray("Bearer ")
                                     << true;
        QTest::newRow("no account") << false << u"abc"_s << u"https://www.googleapis.com/x"_s << QByteArray() << false;
        QTest::newRow("plain http") << true << u"abc"_s << u"http://www.googleapis.com/x"_s << QByteArray() << false;
        // The token goes to the service's hosts only, wherever an address points.
        QTest::newRow("content host") << true << u"abc"_s << u"https://doc-0s-docs.googleusercontent.com/x"_s
                                      << QByteArray("Bearer abc") << true;
        QTest::newRow("accounts host") << true << u"abc"_s << u"https://accounts.google.com/x"_s << QByteArray("Bearer abc")
                                       << true;
        QTest::newRow("another host") << true << u"abc"_s << u"https://evil.example/dl/x"_s << QByteArray() << false;
        QTest::newRow("a service host as a subdomain") << true << u"abc"_s << u"https://www.googleapis.com.evil.example/x"_s
                                                       << QByteArray() << false;
        QTest::newRow("a service domain as a suffix") << true << u"abc"_s << u"https://evilgoogle.com/x"_s << QByteArray()
                                                      << false;
    }
    void authorization()
    {
        QFETCH(bool, withAccount);
        QFETCH(QString, token);
        QFETCH(QString, url);
        QFETCH(QByteArray, expected);
        QFETCH(bool, present);

        // Without an account the job is built from a null AccountPtr.
        RecordingJob job(withAccount ? account(token) : AccountPtr());
        job.urls = {QUrl(url)};
        // QTRY_COMPARE spins the event loop, which starts the job and lets it dispatch its one
        // queued request.
        QTRY_COMPARE(job.sent.size(), 1);
        // A header that is absent reads as an empty QByteArray, so presence and value are checked
        // apart.
        QCOMPARE(job.sent.first().request.hasRawHeader("Authorization"), present);
        QCOMPARE(job.sent.first().request.rawHeader("Authorization"), expected);
    }

    // A request that already has an Authorization header, enqueued from onStart, goes out with the
    // account's token in place of its own.
    void replacesExistingAuthorization()
    {
        RecordingJob job(account(u"fresh"_s));
        QNetworkRequest request(apiUrl(u"/x"_s));
        request.setRawHeader("Authorization", "Bearer stale");
        // The lambda takes the request by value and the job by reference; it runs later, inside
        // start().
        job.onStart = [&job, request] { job.enqueueRequest(request); };
        QTRY_COMPARE(job.sent.size(), 1);
        QCOMPARE(job.sent.first().request.rawHeader("Authorization"), QByteArray("Bearer fresh"));
    }

    // Columns: address, field list, prettyPrint flag and the decoded query that is expected. Items
    // already in the address keep their place and come first, then "fields" with commas between
    // the names, then "prettyPrint". An item the address already has is not added again, so
    // "prettyPrint=true" in the address wins over the false setting and "fields=a" over the list
    // {b}.
    void standardQueryItems_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("prettyPrint");
        QTest::addColumn<QString>("query");
        QTest::newRow("defaults") << u"/x"_s << QStringList() << false << u"prettyPrint=false"_s;
        QTest::newRow("fields") << u"/x"_s << QStringList{u"a"_s, u"b"_s} << false << u"fields=a,b&prettyPrint=false"_s;
        QTest::newRow("pretty") << u"/x"_s << QStringList() << true << u"prettyPrint=true"_s;
        QTest::newRow("existing items first") << u"/x?q=1&z=2"_s << QStringList{u"id"_s} << false
                                              << u"q=1&z=2&fields=id&prettyPrint=false"_s;
        QTest::newRow("prettyPrint kept") << u"/x?prettyPrint=true"_s << QStringList{u"a"_s} << false
                                          << u"prettyPrint=true&fields=a"_s;
        QTest::newRow("fields kept") << u"/x?fields=a"_s << QStringList{u"b"_s} << false
                                     << u"fields=a&prettyPrint=false"_s;
        // buildSubfields nests a list in parentheses after a name: "items" with {id, title} gives
        // "items(id,title)".
        QTest::newRow("nested field") << u"/x"_s << QStringList{Job::buildSubfields(u"items"_s, {u"id"_s, u"title"_s})}
                                      << false << u"fields=items(id,title)&prettyPrint=false"_s;
    }
    // The setters are called before the job starts; the query is compared fully decoded, so commas
    // and parentheses compare as written, and the path must come through untouched.
    void standardQueryItems()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, fields);
        QFETCH(bool, prettyPrint);
        QFETCH(QString, query);

        RecordingJob job(account());
        job.urls = {apiUrl(url)};
        job.setFields(fields);
        job.setPrettyPrint(prettyPrint);
        QTRY_COMPARE(job.sent.size(), 1);
        QCOMPARE(job.sent.first().request.url().query(QUrl::FullyDecoded), query);
        QCOMPARE(job.sent.first().request.url().path(), u"/x"_s);
    }

    void buildSubfields_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two") << QStringList{u"id"_s, u"title"_s} << u"items(id,title)"_s;
        // An empty list still gives the name with empty parentheses.
        QTest::newRow("empty") << QStringList() << u"items()"_s;
    }
    void buildSubfields()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, expected);
        QCOMPARE(Job::buildSubfields(u"items"_s, list), expected);
    }

    // Three queued requests go out one per event-loop turn, in the order they were queued. The
    // single-shot timer set from inside start() fires after start() returns; by then fewer than
    // three may have been sent, which shows the queue is not drained in one go.
    void oneRequestPerTick()
    {
        RecordingJob job(account());
        job.urls = {apiUrl(u"/1"_s), apiUrl(u"/2"_s), apiUrl(u"/3"_s)};
        int sentWhenFirstWasHandedOn = -1;
        job.onStart = [&] {
            QCOMPARE(job.sent.size(), 0); // queued, not yet sent
            QTimer::singleShot(0, &job, [&] {
                // The loop turn after the start has sent one request, not the whole queue.
                sentWhenFirstWasHandedOn = int(job.sent.size());
            });
        };
        QTRY_COMPARE(job.sent.size(), 3);
        // The count stays -1 if the timer never fired.
        QVERIFY(sentWhenFirstWasHandedOn >= 0);
        QVERIFY2(sentWhenFirstWasHandedOn < 3, QByteArray::number(sentWhenFirstWasHandedOn));
        QCOMPARE(job.sent.at(0).request.url().path(), u"/1"_s);
        QCOMPARE(job.sent.at(2).request.url().path(), u"/3"_s);
    }

    // Before its first start the job is not running, so enqueueRequest logs two debug lines and
    // drops the request. The later run, which ends inside start(), then sends nothing: the early
    // request was not kept for it.
    void enqueueWhileNotRunningIsDropped()
    {
        RecordingJob job;
        VantrelTest::LogCapture log;
        job.enqueueRequest(QNetworkRequest(apiUrl(u"/early"_s)));
        // LogCapture collects the messages logged while it exists, so the log is checked right
        // after the call.
        QVERIFY(log.contains(QtDebugMsg, u"Can't enqueue requests when job is not running."_s));
        QVERIFY(log.contains(QtDebugMsg, u"Not enqueueing https://www.googleapis.com/early"_s));
        job.finishInStart = true;
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        // A few idle milliseconds in which any stray dispatch would still show up in sent.
        QTest::qWait(10);
        QCOMPARE(job.sent.size(), 0);
    }

    // Two emitFinished calls in one run give one finished signal and one aboutToFinish call; a
    // call after the run has ended gives neither. Right after construction the job is not running
    // yet.
    void finishedOncePerRun()
    {
        RecordingJob job;
        QSignalSpy finished(&job, &Job::finished);
        job.onStart = [&job] {
            job.emitFinished();
            job.emitFinished(); // a second end of the same run does nothing
        };
        QVERIFY(!job.isRunning());
        QVERIFY(finished.wait());
        QTest::qWait(10);
        QCOMPARE(finished.size(), 1);
        // The signal's one argument is the job itself.
        QCOMPARE(finished.first().first().value<Job *>(), &job);
        QCOMPARE(job.aboutToFinishCalls, 1);

        // Not running: nothing at all.
        job.emitFinished();
        // Time for a finished signal that would be queued to arrive.
        QTest::qWait(10);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(job.aboutToFinishCalls, 1);
    }

    // emitFinished drops the requests still queued and marks the job not running at once, while
    // finished arrives on a later loop turn: inside onStart the spy is still empty. Two URLs were
    // queued and none is dispatched.
    void finishEmptiesQueueAndSignalsLater()
    {
        RecordingJob job(account());
        job.urls = {apiUrl(u"/1"_s), apiUrl(u"/2"_s)};
        QSignalSpy finished(&job, &Job::finished);
        job.onStart = [&job, &finished] {
            job.setError(HttpNotFound);
            job.setErrorString(u"gone"_s);
            job.emitFinished();
            // At once: not running, error readable without warning, finished still to come.
            QVERIFY(!job.isRunning());
            // Once the run has ended, error() answers without the warning it gives on a running
            // job.
            QCOMPARE(job.error(), HttpNotFound);
            QCOMPARE(finished.size(), 0);
        };
        QVERIFY(finished.wait());
        QTest::qWait(20);
        QCOMPARE(job.sent.size(), 0); // the queue went with the end
        QCOMPARE(job.errorString(), u"gone"_s);
    }

    // While a run is on, error() and errorString() return empty values with a warning, and
    // setMaxTimeout, setAccount, setPrettyPrint and restart are refused with a warning each.
    // setFields takes effect and gives no warning. The error set during the run is kept and can be
    // read after the end.
    void accessorsWhileRunning()
    {
        RecordingJob job(account());
        job.setMaxTimeout(7);
        const AccountPtr other = account(u"other"_s);
        QStringList warnings;
        job.onStart = [&] {
            job.setError(HttpGone);
            // Declared inside the hook, so only warnings logged during the run are collected; they
            // are copied out before the run ends.
            VantrelTest::LogCapture log(VantrelTest::LogCapture::DefaultLevels);
            QCOMPARE(job.error(), NoFailure);
            QCOMPARE(job.errorString(), QString());
            job.setMaxTimeout(1);
            job.setAccount(other);
            job.setPrettyPrint(true);
            job.setFields({u"late"_s}); // the field list is taken while running
            job.restart();
            warnings = log.warnings();
            job.emitFinished();
        };
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        QCOMPARE(warnings, (QStringList{
                               u"Called error() on running job, returning nothing"_s,
                               u"Called errorString() on running job, returning nothing"_s,
                               u"Called setMaxTimeout() on running job. Ignoring."_s,
                               u"Called setAccount() on running job. Ignoring."_s,
                               u"Called setPrettyPrint() on running job. Ignoring."_s,
                               u"Running job cannot be restarted."_s,
                           }));
        QCOMPARE(job.maxTimeout(), 7);
        // The account stays the one given to the constructor, whose token account() makes as
        // token-1, and not other.
        QCOMPARE(job.account()->accessToken(), u"token-1"_s);
        QVERIFY(!job.prettyPrint());
        QCOMPARE(job.fields(), QStringList{u"late"_s});
        QCOMPARE(job.error(), HttpGone);
        QTest::qWait(20);
        // A refused restart scheduled nothing: start() ran only once.
        QCOMPARE(job.starts, 1); // the refused restart scheduled nothing
    }

    // A slot connected to finished already reads the error and its text without a warning, since
    // the run has ended by the time finished is emitted.
    void errorInFinishedSlot()
    {
        RecordingJob job;
        job.onStart = [&job] {
            job.setError(HttpForbidden);
            job.setErrorString(u"no"_s);
            job.emitFinished();
        };
        Error seen = NoFailure;
        QString seenText;
        connect(&job, &Job::finished, this, [&](Job *j) {
            seen = j->error();
            seenText = j->errorString();
        });
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        QCOMPARE(seen, HttpForbidden);
        QCOMPARE(seenText, u"no"_s);
    }

    // Job exposes maxTimeout as a writable property and isRunning as a read-only one; emitProgress
    // passes the job, the done count and the total in progress. The finish is queued so that
    // isRunning is read while the run is still on.
    void progressAndProperties()
    {
        RecordingJob job;
        QSignalSpy progress(&job, &Job::progress);
        bool runningProperty = false;
        job.onStart = [&] {
            runningProperty = job.property("isRunning").toBool();
            job.emitProgress(3, 10);
            QMetaObject::invokeMethod(
                &job, [&job] { job.emitFinished(); }, Qt::QueuedConnection);
        };
        // RecordingJob's own Q_OBJECT gives it a meta-object whose direct superclass is Job's.
        QCOMPARE(job.metaObject()->superClass()->className(), "Vantrel2::Job");
        // maxTimeout is 0 until it is set.
        QCOMPARE(job.property("maxTimeout").toInt(), 0);
        QVERIFY(job.setProperty("maxTimeout", 5));
        QCOMPARE(job.maxTimeout(), 5);
        QVERIFY(!job.setProperty("isRunning", true)); // read-only
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        QVERIFY(runningProperty);
        QVERIFY(!job.property("isRunning").toBool());
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.first().at(0).value<Job *>(), &job);
        QCOMPARE(progress.first().at(1).toInt(), 3);
        QCOMPARE(progress.first().at(2).toInt(), 10);
    }

    // After a run ends with an error, restart schedules one new run, and a second restart before
    // that run begins adds nothing. The old error stays readable until the new run starts, which
    // clears the error and its text; that run sets none, as its starts count is then 2.
    void restartRunsAgain()
    {
        RecordingJob job(account());
        job.urls = {apiUrl(u"/a"_s)};
        job.onStart = [&job] {
            if (job.starts == 1) {
                job.setError(HttpConflict);
                job.setErrorString(u"first run"_s);
            }
            job.emitFinished();
        };
        QSignalSpy finished(&job, &Job::finished);
        QVERIFY(finished.wait());
        QCOMPARE(job.error(), HttpConflict);

        job.restart();
        job.restart(); // a second call before the start schedules nothing more
        QVERIFY(!job.isRunning());
        QCOMPARE(job.error(), HttpConflict); // untouched until the new run starts
        QVERIFY(finished.wait());
        QTest::qWait(20);
        QCOMPARE(job.starts, 2);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.errorString(), QString());
    }

    // Deleting a job before the event loop reaches its start means start() never runs, so the
    // scheduled start does not touch the deleted object.
    void deletedBeforeStart()
    {
        auto *job = new RecordingJob;
        int starts = 0;
        job->onStart = [&starts] { ++starts; };
        delete job;
        QTest::qWait(20);
        QCOMPARE(starts, 0);
    }

    // Each job makes a network access manager of its own and holds it as a QObject child, so the
    // manager goes with its job and no two jobs share one.
    void managerIsChildOfJob()
    {
        RecordingJob a, b;
        auto *managerA = a.findChild<QNetworkAccessManager *>();
        auto *managerB = b.findChild<QNetworkAccessManager *>();
        QVERIFY(managerA);
        QVERIFY(managerB);
        QVERIFY(managerA != managerB);
    }
};

QTEST_GUILESS_MAIN(JobTest)
#include "tst_job.moc"
