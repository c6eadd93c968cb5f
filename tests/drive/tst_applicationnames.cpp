// An application's own functions named like the library's helpers: they must not replace the
// library's at load time. This file defines its own global Utils::bool2Str, as an application that
// never includes the library's header may, and checks what the library sends.
#include <vantrel/core/account.h>
#include <vantrel/drive/filefetchjob.h>
#include "jobtesting.h"
#include "loopbackfixture.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

// The application's own helper, with the same (global) name as the library's.
namespace Utils {
QString bool2Str(bool flag)
{
    return flag ? u"yes"_s : u"no"_s;
}
} // namespace Utils

class ApplicationNamesTest : public QObject
{
    Q_OBJECT
    VantrelTest::LoopbackFixture m_loopback;

private Q_SLOTS:
    void libraryKeepsItsOwnHelpers()
    {
        QVERIFY(m_loopback.isListening());
        // The application's function is the one the application calls ...
        QCOMPARE(Utils::bool2Str(true), u"yes"_s);

        // ... and the library's the one the library calls.
        m_loopback->addRoute("GET", u"/drive/v2/files/f1"_s,
                             VantrelTest::FakeResponse::json("{\"kind\": \"drive#file\", \"id\": \"f1\"}"));
        Vantrel2::Drive::FileFetchJob job(u"f1"_s, Vantrel2::AccountPtr::create(u"me@example.com"_s, u"token"_s));
        QVERIFY(VantrelTest::runToEnd(&job));
        QCOMPARE(job.error(), Vantrel2::NoFailure);
        const QUrlQuery query(m_loopback->requests().value(0).url);
        QCOMPARE(query.queryItemValue(u"supportsAllDrives"_s), u"true"_s);
        QCOMPARE(query.queryItemValue(u"prettyPrint"_s), u"false"_s);
    }
};

QTEST_GUILESS_MAIN(ApplicationNamesTest)
#include "tst_applicationnames.moc"
