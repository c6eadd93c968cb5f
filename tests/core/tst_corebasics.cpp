#include "core/account.h"
#include "core/object.h"
#include "core/utils.h"
#include "logcapture.h"

#include <QTest>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

class CoreBasicsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void objectEquality()
    {
        Object a, b;
        QVERIFY(a == b);
        VantrelTest::LogCapture log;
        b.setEtag(u"\"x\""_s);
        QVERIFY(!(a == b));
        QCOMPARE(log.debugs(), QStringList{u"ETags don't match"_s});
    }

    void contentType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::newRow("json") << u"application/json; charset=UTF-8"_s << int(BodyFormat::Json);
        QTest::newRow("plain+charset") << u"text/plain; charset=utf-8"_s << int(BodyFormat::Json);
        QTest::newRow("javascript") << u"text/javascript"_s << int(BodyFormat::Json);
        QTest::newRow("atom") << u"application/atom+xml"_s << int(BodyFormat::Xml);
        QTest::newRow("xml and plain") << u"text/xml, text/plain"_s << int(BodyFormat::Json);
        QTest::newRow("html") << u"text/html"_s << int(BodyFormat::Unrecognized);
        QTest::newRow("empty") << QString() << int(BodyFormat::Unrecognized);
        QTest::newRow("capitals") << u"APPLICATION/JSON"_s << int(BodyFormat::Unrecognized);
    }
    void contentType()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QCOMPARE(int(Utils::stringToContentType(text)), format);
    }
};

QTEST_GUILESS_MAIN(CoreBasicsTest)
#include "tst_corebasics.moc"
