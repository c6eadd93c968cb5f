// Every value a job takes from its caller into a query reaches the service as given: '+', '&',
// '=', '%', '#' and text beyond ASCII included, read the way the service reads a query.
#include <vantrel/blogger/blogfetchjob.h>
#include <vantrel/blogger/postsearchjob.h>
#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/calendar/eventmovejob.h>
#include <vantrel/drive/drivesjobs.h>
#include <vantrel/drive/file.h>
#include <vantrel/drive/filecreatejob.h>
#include <vantrel/drive/filefetchjob.h>
#include <vantrel/drive/permission.h>
#include <vantrel/drive/permissioncreatejob.h>
#include <vantrel/drive/searchquery.h>
#include <vantrel/people/personfetchjob.h>
#include <vantrel/tasks/task.h>
#include <vantrel/tasks/taskcreatejob.h>

#include <vantrel/core/account.h>
#include "jobtesting.h"
#include "loopbackfixture.h"

#include <QTest>

#include <functional>

using namespace Vantrel2;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every row feeds this one value in. It holds '+', '=', '&', '%', '#' and a non-ASCII letter,
// which a query reader would otherwise take as a space, a pair separator, an escape start, a
// fragment start, or a byte to be decoded.
const QString text = u"1+1=2 & 50% #1 caf\u00e9"_s;

using VantrelTest::account;

using MakeJob = std::function<Job *()>;

} // namespace

// Registers the factory type so QTest can keep it in a data column and QFETCH can take it back
// out.
Q_DECLARE_METATYPE(MakeJob)

class QueryValuesTest : public QObject
{
    Q_OBJECT

private:
    // One fixture serves the whole test object. It is reused across rows, so init checks that it
    // still listens and calls beginTest before each row.
    LoopbackFixture m_loopback;

private Q_SLOTS:
    // QTest calls init before every data row of callerValues, so each job runs against a freshly
    // begun fixture.
    void init()
    {
        QVERIFY(m_loopback.isListening());
        m_loopback.beginTest();
    }

    // Rows hold factories, not jobs. Each job is created only inside callerValues, after init has
    // prepared the fixture for that row. The key names the query parameter whose decoded value
    // must hold the caller's text.
    void callerValues_data()
    {
        QTest::addColumn<MakeJob>("make");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // what the service reads; contained in the value

        QTest::newRow("calendar: event search") << MakeJob([] {
            auto *job = new EventFetchJob(u"primary"_s, account());
            job->setFilter(text);
            return job;
        }) << u"q"_s << text;
        QTest::newRow("calendar: event sync token") << MakeJob([] {
            auto *job = new EventFetchJob(u"primary"_s, account());
            job->setSyncToken(text);
            return job;
        }) << u"syncToken"_s << text;
        QTest::newRow("calendar: move destination") << MakeJob([] {
            return new EventMoveJob(u"e1"_s, u"primary"_s, text, account());
        }) << u"destination"_s << text;
        QTest::newRow("people: sync token") << MakeJob([] {
            auto *job = new People::PersonFetchJob(account());
            job->setSyncToken(text);
            return job;
        }) << u"syncToken"_s << text;
        QTest::newRow("drive: file search") << MakeJob([] {
            Drive::FileSearchQuery query;
            query.addQuery(Drive::FileSearchQuery::Title, Drive::SearchQuery::Contains, text);
            return new Drive::FileFetchJob(query, account());
        }) << u"q"_s << text;
        QTest::newRow("drive: shared drive search") << MakeJob([] {
            Drive::DrivesSearchQuery query;
            query.addQuery(Drive::DrivesSearchQuery::Name, Drive::SearchQuery::Contains, text);
            return new Drive::DrivesFetchJob(query, account());
        }) << u"q"_s << text;
        QTest::newRow("drive: permission e-mail message") << MakeJob([] {
            auto permission = Drive::PermissionPtr::create();
            permission->setRole(Drive::Permission::RoleReader);
            permission->setType(Drive::Permission::TypeUser);
            permission->setValue(u"friend@example.com"_s);
            auto *job = new Drive::PermissionCreateJob(u"f1"_s, permission, account());
            job->setEmailMessage(text);
            return job;
        }) << u"emailMessage"_s << text;
        // Shares the file setup among the file-create rows, with only the option setter differing.
        // The setter is captured by value because the returned factory runs later in callerValues,
        // after this reference is gone.
        const auto fileCreate = [](const std::function<void(Drive::FileCreateJob *)> &set) {
            return MakeJob([set] {
                auto file = Drive::FilePtr::create();
                file->setTitle(u"t"_s);
                auto *job = new Drive::FileCreateJob(file, account());
                set(job);
                return job;
            });
        };
        // OCR is switched on in the same job whose language is set, and the row then looks for the
        // language value under ocrLanguage.
        QTest::newRow("drive: OCR language") << fileCreate([](Drive::FileCreateJob *job) {
            job->setOcr(true);
            job->setOcrLanguage(text);
        }) << u"ocrLanguage"_s << text;
        QTest::newRow("drive: timed text track name")
            << fileCreate([](Drive::FileCreateJob *job) { job->setTimedTextTrackName(text); }) << u"timedTextTrackName"_s
            << text;
        QTest::newRow("drive: permissions for view")
            << fileCreate([](Drive::FileCreateJob *job) { job->setIncludePermissionsForView(text); })
            << u"includePermissionsForView"_s << text;
        QTest::newRow("tasks: parent and previous") << MakeJob([] {
            auto task = TaskPtr::create();
            task->setSummary(u"t"_s);
            auto *job = new TaskCreateJob(task, u"list1"_s, account());
            job->setParentItem(text);
            return job;
        }) << u"parent"_s << text;
        QTest::newRow("blogger: post search") << MakeJob([] {
            return new Blogger::PostSearchJob(u"42"_s, text, account());
        }) << u"q"_s << text;
        // This job takes an address rather than free text. The address itself carries '+', '&',
        // '=' and '#', and the service must read it back whole as one url value, not split into
        // further parameters.
        QTest::newRow("blogger: blog by address") << MakeJob([] {
            return new Blogger::BlogFetchJob(u"https://example.blogspot.com/?a=1+1&b=#c"_s, Blogger::BlogFetchJob::BlogUrl, account());
        }) << u"url"_s << u"https://example.blogspot.com/?a=1+1&b=#c"_s;
    }

    void callerValues()
    {
        QFETCH(MakeJob, make);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // No route is added, so the fake answers every request of this job. The note is set only
        // for this run and cleared right after, so it covers this job's requests alone.
        m_loopback->setOffApi(u"values made to test the encoding, answered with errors"_s);
        // The unique_ptr deletes the job when the row ends, also when a QVERIFY returns early.
        std::unique_ptr<Job> job(make());
        QVERIFY(runToEnd(job.get()));
        m_loopback->setOffApi({});
        // The test needs at least one request. Only the first one is inspected, because the value
        // under test is in the job's first request.
        const QList<FakeRequest> sent = m_loopback->requests();
        QVERIFY(!sent.isEmpty());
        // serviceValue reads the key from the recorded request the way the service decodes a
        // query. An escape that changed '+' into a space, or cut the value at '&' or '#', would
        // show up here.
        const QString value = serviceValue(sent.first(), key);
        // The check is containment, not equality, so rows whose value embeds the caller's text
        // among other terms still pass. The decoded value is printed on failure.
        QVERIFY2(value.contains(expected), qPrintable(value));
    }
};

// Runs with a plain core application, since none of these jobs draws anything.
QTEST_GUILESS_MAIN(QueryValuesTest)

#include "tst_queryvalues.moc"
