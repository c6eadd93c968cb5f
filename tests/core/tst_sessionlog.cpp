#include "core/sessionlog_p.h"
#include "logcapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTest>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

using Headers = QList<QPair<QByteArray, QByteArray>>;

namespace {

const char variable[] = "VANTREL_SESSION_LOGFILE";

// A finished reply with a URL and raw headers, as the reply handler hands it to the log.
class FakeReply : public QNetworkReply
{
public:
    FakeReply(const QUrl &url, const Headers &headers)
    {
        setUrl(url);
        for (const auto &header : headers) {
            setRawHeader(header.first, header.second);
        }
        open(QIODevice::ReadOnly);
    }
    void abort() override
    {
    }

protected:
    qint64 readData(char *, qint64) override
    {
        return -1;
    }
};

QNetworkRequest makeRequest(const QUrl &url, const Headers &headers)
{
    QNetworkRequest request(url);
    for (const auto &header : headers) {
        request.setRawHeader(header.first, header.second);
    }
    return request;
}

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<no file>";
    }
    return file.readAll();
}

} // namespace

class SessionLogTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString base() const
    {
        return m_dir.filePath(u"api.log"_s);
    }
    QString logFile() const
    {
        return base() + u'.' + QString::number(QCoreApplication::applicationPid());
    }
    void enable()
    {
        qputenv(variable, QFile::encodeName(base()));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        SessionLog::resetForTesting();
        qunsetenv(variable);
        QFile::remove(logFile());
    }
    void cleanup()
    {
        SessionLog::resetForTesting();
        qunsetenv(variable);
    }

    void offWithoutVariable_data()
    {
        QTest::addColumn<bool>("setEmpty");
        QTest::newRow("unset") << false;
        QTest::newRow("empty") << true;
    }
    void offWithoutVariable()
    {
        QFETCH(bool, setEmpty);
        if (setEmpty) {
            qputenv(variable, QByteArray());
        }
        const QDir cwd;
        const QStringList before = cwd.entryList(QDir::Files | QDir::Hidden);
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/"_s), {}), "body");
        FakeReply reply(QUrl(u"https://example.com/"_s), {});
        SessionLog::instance()->logReply(&reply, "body");
        QVERIFY(QDir(m_dir.path()).isEmpty());
        QCOMPARE(cwd.entryList(QDir::Files | QDir::Hidden), before);
    }

    void records_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected"); // the record without its "C: "/"S: " prefix

        QTest::newRow("get with two headers")
            << QUrl(u"https://www.example.com/calendar/v3/users/me?prettyPrint=false"_s)
            << Headers{{"GData-Version", "3"}, {"Accept", "application/json"}} << QByteArray()
            << QByteArray("https://www.example.com/calendar/v3/users/me?prettyPrint=false\n"
                          "   GData-Version: 3\n"
                          "   Accept: application/json\n"
                          "   \n\n");
        QTest::newRow("no headers, json body")
            << QUrl(u"https://www.example.com/x"_s) << Headers{} << QByteArray("{\"summary\": \"Lunch\"}")
            << QByteArray("https://www.example.com/x\n   {\"summary\": \"Lunch\"}\n\n");
        QTest::newRow("password left out")
            << QUrl(u"https://user:secret@www.example.com/x"_s) << Headers{} << QByteArray()
            << QByteArray("https://user@www.example.com/x\n   \n\n");
        QTest::newRow("authorization masked")
            << QUrl(u"https://www.example.com/x"_s)
            << Headers{{"Authorization", "Bearer ya29.secret"}, {"If-Match", "*"}} << QByteArray()
            << QByteArray("https://www.example.com/x\n   Authorization: <hidden>\n   If-Match: *\n   \n\n");
        QTest::newRow("authorization in lower case masked")
            << QUrl(u"https://www.example.com/x"_s) << Headers{{"authorization", "Bearer ya29.secret"}} << QByteArray()
            << QByteArray("https://www.example.com/x\n   authorization: <hidden>\n   \n\n");
        QTest::newRow("binary body unchanged")
            << QUrl(u"https://www.example.com/photo"_s) << Headers{{"Content-Type", "image/png"}}
            << QByteArray("\x89PNG\r\n\x1a\n\xff\x00\x01", 11)
            << QByteArray(QByteArray("https://www.example.com/photo\n   Content-Type: image/png\n   ")
                          + QByteArray("\x89PNG\r\n\x1a\n\xff\x00\x01", 11) + "\n\n");
    }
    void records()
    {
        QFETCH(QUrl, url);
        QFETCH(Headers, headers);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);

        enable();
        SessionLog::instance()->logRequest(makeRequest(url, headers), body);
        QCOMPARE(readAll(logFile()), QByteArray("C: " + expected)); // flushed after each record
        FakeReply reply(url, headers);
        SessionLog::instance()->logReply(&reply, body);
        QCOMPARE(readAll(logFile()), QByteArray("C: " + expected + "S: " + expected));
    }

    void masking_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("code exchange form")
            << QByteArray("client_id=abc.apps&client_secret=s3cr3t&code=4%2F0AbC&code_verifier=v-123"
                          "&grant_type=authorization_code&redirect_uri=http%3A%2F%2F127.0.0.1%3A4321")
            << QByteArray("client_id=abc.apps&client_secret=<hidden>&code=<hidden>&code_verifier=<hidden>"
                          "&grant_type=authorization_code&redirect_uri=http%3A%2F%2F127.0.0.1%3A4321");
        QTest::newRow("refresh form, value named like a field")
            << QByteArray("grant_type=refresh_token&refresh_token=1%2F%2F0g&client_secret=x")
            << QByteArray("grant_type=refresh_token&refresh_token=<hidden>&client_secret=<hidden>");
        QTest::newRow("form field name percent-encoded")
            << QByteArray("access%5Ftoken=ya29&codes=keep&Code=keep&code")
            << QByteArray("access%5Ftoken=<hidden>&codes=keep&Code=keep&code");
        QTest::newRow("token reply")
            << QByteArray("{\n  \"access_token\": \"ya29.a0\",\n  \"expires_in\": 3599,\n"
                          "  \"refresh_token\" : \"1//0g\",\n  \"id_token\":\"eyJ\",\n  \"token_type\": \"Bearer\"\n}")
            << QByteArray("{\n  \"access_token\": \"<hidden>\",\n  \"expires_in\": 3599,\n"
                          "  \"refresh_token\" : \"<hidden>\",\n  \"id_token\":\"<hidden>\",\n  \"token_type\": \"Bearer\"\n}");
        QTest::newRow("nested members and non-string values")
            << QByteArray("[{\"a\":{\"code\":123,\"client_secret\":{\"x\":[1,\"}\"]}},\"code_verifier\":null}]")
            << QByteArray("[{\"a\":{\"code\":\"<hidden>\",\"client_secret\":\"<hidden>\"},\"code_verifier\":\"<hidden>\"}]");
        QTest::newRow("key-like text inside a value kept")
            << QByteArray("{\"note\":\"say \\\"access_token\\\": x\",\"refresh_token\":\"a\\\"b\"}")
            << QByteArray("{\"note\":\"say \\\"access_token\\\": x\",\"refresh_token\":\"<hidden>\"}");
        QTest::newRow("escaped member name")
            << QByteArray("{\"access\\u005ftoken\":\"ya29\"}") << QByteArray("{\"access\\u005ftoken\":\"<hidden>\"}");
        QTest::newRow("cut off reply")
            << QByteArray("{\"access_token\":\"ya29.abc") << QByteArray("{\"access_token\":\"<hidden>\"");
        QTest::newRow("other members unchanged")
            << QByteArray(" {\"error\": \"invalid_grant\", \"error_description\": \"Bad Request\"}")
            << QByteArray(" {\"error\": \"invalid_grant\", \"error_description\": \"Bad Request\"}");
    }
    void masking()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);

        enable();
        const QUrl url(u"https://oauth2.example.com/token"_s);
        SessionLog::instance()->logRequest(makeRequest(url, {}), body);
        FakeReply reply(url, {});
        SessionLog::instance()->logReply(&reply, body);
        const QByteArray record = url.toString().toUtf8() + "\n   " + expected + "\n\n";
        QCOMPARE(readAll(logFile()), QByteArray("C: " + record + "S: " + record));
    }

    void fileOwnerOnlyAndTruncated()
    {
        {
            QFile old(logFile());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents that are longer than the new record\n");
            QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                       | QFileDevice::ReadOther));
        }
        enable();
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/"_s), {}), {});
        QCOMPARE(readAll(logFile()), QByteArray("C: https://example.com/\n   \n\n"));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(logFile()).permissions() & others, QFileDevice::Permissions());

        // A file the log creates itself is owner-only too.
        SessionLog::resetForTesting();
        QVERIFY(QFile::remove(logFile()));
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/"_s), {}), {});
        QVERIFY(QFile::exists(logFile()));
        QCOMPARE(QFileInfo(logFile()).permissions() & others, QFileDevice::Permissions());
    }

    void unopenableFile()
    {
        const QString missingDir = m_dir.filePath(u"missing/api.log"_s);
        const QString fileName = missingDir + u'.' + QString::number(QCoreApplication::applicationPid());
        QFile probe(fileName);
        QVERIFY(!probe.open(QIODevice::WriteOnly));

        qputenv(variable, QFile::encodeName(missingDir));
        VantrelTest::LogCapture log(VantrelTest::LogCapture::DefaultLevels);
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/"_s), {}), "x");
        FakeReply reply(QUrl(u"https://example.com/"_s), {});
        SessionLog::instance()->logReply(&reply, "x");
        QCOMPARE(log.warnings(), QStringList{u"Failed to open logging file "_s + fileName + u": "_s + probe.errorString()});
        QVERIFY(!QFile::exists(fileName));
    }

    void decidedOnce()
    {
        // Clearing the variable after the first use changes nothing...
        enable();
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/1"_s), {}), {});
        qunsetenv(variable);
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/2"_s), {}), {});
        QCOMPARE(readAll(logFile()), QByteArray("C: https://example.com/1\n   \n\nC: https://example.com/2\n   \n\n"));

        // ...and neither does setting it later.
        SessionLog::resetForTesting();
        QVERIFY(QFile::remove(logFile()));
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/3"_s), {}), {});
        enable();
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/4"_s), {}), {});
        QVERIFY(!QFile::exists(logFile()));
    }
};

QTEST_GUILESS_MAIN(SessionLogTest)
#include "tst_sessionlog.moc"
