#include <job_p.h>
#include "core/sessionlog_p.h"
#include "logcapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

using Headers = QList<QPair<QByteArray, QByteArray>>;

namespace {

const char variable[] = "VANTREL_SESSION_LOGFILE";

// A finished reply with a URL and raw headers, as the reply handler hands it to the log.
class FakeReply : public QNetworkReply
{
public:
    FakeReply(const QUrl &url, const Headers &headers, const QNetworkRequest &request = QNetworkRequest())
    {
        setRequest(request);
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

// A request of the token endpoint: its body carries credentials.
QNetworkRequest credentialsRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(JobPrivate::CredentialsInBodyAttribute, true);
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
        QTest::newRow("cookies masked")
            << QUrl(u"https://www.example.com/x"_s)
            << Headers{{"Cookie", "SID=abc; HSID=def"}, {"set-cookie", "NID=511; HttpOnly"}, {"Cookies", "kept"}}
            << QByteArray()
            << QByteArray("https://www.example.com/x\n   Cookie: <hidden>\n   set-cookie: <hidden>\n"
                          "   Cookies: kept\n   \n\n");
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
        QTest::addColumn<bool>("credentials"); // the request is marked as carrying credentials

        QTest::newRow("code exchange form")
            << QByteArray("client_id=abc.apps&client_secret=s3cr3t&code=4%2F0AbC&code_verifier=v-123"
                          "&grant_type=authorization_code&redirect_uri=http%3A%2F%2F127.0.0.1%3A4321")
            << QByteArray("client_id=abc.apps&client_secret=<hidden>&code=<hidden>&code_verifier=<hidden>"
                          "&grant_type=authorization_code&redirect_uri=http%3A%2F%2F127.0.0.1%3A4321")
            << true;
        QTest::newRow("refresh form, value named like a field")
            << QByteArray("grant_type=refresh_token&refresh_token=1%2F%2F0g&client_secret=x")
            << QByteArray("grant_type=refresh_token&refresh_token=<hidden>&client_secret=<hidden>") << true;
        QTest::newRow("form field name percent-encoded")
            << QByteArray("access%5Ftoken=ya29&codes=keep&Code=keep&code")
            << QByteArray("access%5Ftoken=<hidden>&codes=keep&Code=keep&code") << true;
        QTest::newRow("token reply")
            << QByteArray("{\n  \"access_token\": \"ya29.a0\",\n  \"expires_in\": 3599,\n"
                          "  \"refresh_token\" : \"1//0g\",\n  \"id_token\":\"eyJ\",\n  \"token_type\": \"Bearer\"\n}")
            << QByteArray("{\n  \"access_token\": \"<hidden>\",\n  \"expires_in\": 3599,\n"
                          "  \"refresh_token\" : \"<hidden>\",\n  \"id_token\":\"<hidden>\",\n  \"token_type\": \"Bearer\"\n}")
            << true;
        QTest::newRow("nested members and non-string values")
            << QByteArray("[{\"a\":{\"code\":123,\"client_secret\":{\"x\":[1,\"}\"]}},\"code_verifier\":null}]")
            << QByteArray("[{\"a\":{\"code\":\"<hidden>\",\"client_secret\":\"<hidden>\"},\"code_verifier\":\"<hidden>\"}]")
            << true;
        QTest::newRow("key-like text inside a value kept")
            << QByteArray("{\"note\":\"say \\\"access_token\\\": x\",\"refresh_token\":\"a\\\"b\"}")
            << QByteArray("{\"note\":\"say \\\"access_token\\\": x\",\"refresh_token\":\"<hidden>\"}") << true;
        QTest::newRow("escaped member name")
            << QByteArray("{\"access\\u005ftoken\":\"ya29\"}") << QByteArray("{\"access\\u005ftoken\":\"<hidden>\"}")
            << true;
        QTest::newRow("cut off reply")
            << QByteArray("{\"access_token\":\"ya29.abc") << QByteArray("{\"access_token\":\"<hidden>\"") << true;
        QTest::newRow("other members unchanged")
            << QByteArray(" {\"error\": \"invalid_grant\", \"error_description\": \"Bad Request\"}")
            << QByteArray(" {\"error\": \"invalid_grant\", \"error_description\": \"Bad Request\"}") << true;
        QTest::newRow("token reply behind a byte-order mark")
            << QByteArray("\xEF\xBB\xBF \r\n{\"access_token\":\"ya29\",\"token_type\":\"Bearer\"}")
            << QByteArray("\xEF\xBB\xBF \r\n{\"access_token\":\"<hidden>\",\"token_type\":\"Bearer\"}") << true;

        // Bodies of ordinary service requests hold no credentials: members and fields are kept,
        // whatever their names.
        const QByteArray serviceError(
            "{\"error\":{\"code\":401,\"message\":\"Request had invalid authentication credentials.\","
            "\"status\":\"UNAUTHENTICATED\"}}");
        QTest::newRow("service error body") << serviceError << serviceError << false;
        const QByteArray nested("[{\"a\":{\"code\":123,\"client_secret\":{\"x\":[1,\"}\"]}},\"code_verifier\":null}]");
        QTest::newRow("service body with token-like names") << nested << nested << false;
        QTest::newRow("service form") << QByteArray("code=ABC&q=refresh_token") << QByteArray("code=ABC&q=refresh_token")
                                      << false;
    }
    void masking()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QFETCH(bool, credentials);

        enable();
        const QUrl url(u"https://oauth2.example.com/token"_s);
        const QNetworkRequest request = credentials ? credentialsRequest(url) : QNetworkRequest(url);
        SessionLog::instance()->logRequest(request, body);
        FakeReply reply(url, {}, request); // the reply is marked through the request it answers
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

    // Whatever is planted at the log's name other than a regular file of ours with one name is
    // neither written, emptied nor re-moded, and opening it never waits.
    void plantedFileLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"symbolic link", "hard link", "fifo with a reader", "fifo without a reader",
                                 "directory", "file of another user"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void plantedFileLeftAlone()
    {
        QFETCH(QString, kind);
        const QString target = m_dir.filePath(u"victim"_s);
        const QByteArray contents = "someone else's data\n";
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther;
        {
            QFile victim(target);
            QVERIFY(victim.open(QIODevice::WriteOnly | QIODevice::Truncate));
            victim.write(contents);
        }
        QVERIFY(QFile::setPermissions(target, mode));

        const QByteArray path = QFile::encodeName(logFile());
        int reader = -1;
        const auto removePlanted = qScopeGuard([&] {
            if (reader >= 0) {
                ::close(reader);
            }
            QDir().rmdir(logFile());
            QFile::remove(logFile());
        });
        QString planted = target; // the file whose contents must stay
        if (kind == "symbolic link"_L1) {
            QVERIFY(QFile::link(target, logFile()));
        } else if (kind == "hard link"_L1) {
            QCOMPARE(::link(QFile::encodeName(target).constData(), path.constData()), 0);
        } else if (kind.startsWith("fifo"_L1)) {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            if (kind == "fifo with a reader"_L1) {
                reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
                QVERIFY(reader >= 0);
            }
        } else if (kind == "directory"_L1) {
            QVERIFY(QDir().mkdir(logFile()));
        } else {
            if (::geteuid() != 0) {
                QSKIP("Giving a file to another user needs root");
            }
            QVERIFY(QFile::copy(target, logFile()));
            QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
            QVERIFY(QFile::setPermissions(logFile(), mode));
            planted = logFile();
        }

        enable();
        VantrelTest::LogCapture log(VantrelTest::LogCapture::DefaultLevels);
        SessionLog::instance()->logRequest(makeRequest(QUrl(u"https://example.com/"_s), {}), "body");
        FakeReply reply(QUrl(u"https://example.com/"_s), {});
        SessionLog::instance()->logReply(&reply, "body");
        const QStringList warnings = log.warnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(u"Failed to open logging file "_s + logFile() + u": "_s),
                 qPrintable(warnings.first()));
        QCOMPARE(readAll(planted), contents);
        const QFileDevice::Permissions groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(planted).permissions() & groupAndOthers, mode & groupAndOthers); // not re-moded
        if (reader >= 0) {
            char buffer[16];
            QVERIFY(::read(reader, buffer, sizeof buffer) <= 0);
        }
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
