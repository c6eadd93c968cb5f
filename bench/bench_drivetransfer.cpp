// Drive transfers: a resumable upload of a file from a QFile in 256 KiB chunks and a download of a
// large file, each through the library's job, through Qt's bare network manager sending the same
// requests, and through curl (when installed), against one loopback TLS sink that speaks the
// upload session protocol. Prints throughputs, their ratios and each client's peak resident memory.
//
//   vantrel-bench-drivetransfer [upload MiB] [download MiB] [rounds]   (defaults: 1024, 256, 3)
//
// Each client runs once per round, the clients taking turns. Every round's figures are printed
// (one round of an upload swings by a tenth and more on a shared machine), then the ratios of the
// rounds together. For the download, the job's peak resident memory over its start is set against
// the content's size: the body is held in one buffer, allocated once.
//
// The sink runs in a child process (the same program with "--sink"), so that it neither shares the
// clients' event loop nor counts in their memory. The upload's data is generated into a temporary
// file at run time and removed afterwards.
#include <vantrel/core/account.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include <vantrel/drive/filefetchcontentjob.h>
#include <vantrel/drive/fileresumablecreatejob.h>
#include "fakeservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSocketNotifier>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <limits>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 ChunkSize = 256 * 1024;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The byte at @p offset of the generated content.
char patternByte(qint64 offset)
{
    return char((offset * 31 + (offset >> 12)) & 0xff);
}

// --- the sink -------------------------------------------------------------------------------

// One client connection of the sink: reads requests (headers, then a body it only counts) and
// answers as the upload session protocol does; GET /download sends generated content.
class SinkConnection : public QObject
{
public:
    SinkConnection(QSslSocket *socket, qint64 downloadSize)
        : m_socket(socket)
        , m_downloadSize(downloadSize)
    {
        connect(socket, &QSslSocket::readyRead, this, [this]() { readSome(); });
        connect(socket, &QSslSocket::encryptedBytesWritten, this, [this]() { sendMore(); });
        connect(socket, &QSslSocket::disconnected, this, [this]() {
            m_socket->deleteLater();
            deleteLater();
        });
    }

private:
    void readSome()
    {
        quickAck();
        for (;;) {
            if (m_bodyLeft > 0) {
                const qint64 skipped = m_socket->skip(m_bodyLeft);
                if (skipped <= 0) {
                    return;
                }
                m_bodyLeft -= skipped;
                if (m_bodyLeft > 0) {
                    return;
                }
                answer();
                continue;
            }
            if (m_sending > 0) {
                return; // a download is going out; HTTP/1.1 answers in turn
            }
            const QByteArray more = m_socket->read(64 * 1024 - m_head.size());
            if (more.isEmpty()) {
                return;
            }
            m_head += more;
            const qsizetype end = m_head.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_head.size() >= 64 * 1024) {
                    m_socket->abort();
                }
                return;
            }
            // What follows the headers is the start of the body; keep it for the count.
            const QByteArray rest = m_head.mid(end + 4);
            parseHead(m_head.left(end));
            m_head.clear();
            const qint64 taken = std::min<qint64>(rest.size(), m_bodyLeft);
            m_bodyLeft -= taken;
            if (taken < rest.size()) {
                m_head = rest.mid(taken);
            }
            if (m_bodyLeft == 0) {
                answer();
            }
        }
    }

    // The clients' Qt leaves Nagle's algorithm on: the last short segment of a chunk waits for the
    // acknowledgement of the ones before, which the kernel would delay. A sink that acknowledges at
    // once, as a busy server in effect does, keeps that stall out of the measurement.
    void quickAck()
    {
        const int on = 1;
        setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
    }

    void parseHead(const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        m_method = requestLine.value(0);
        m_target = requestLine.value(1);
        m_range.clear();
        m_bodyLeft = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                m_bodyLeft = value.toLongLong();
            } else if (name == "content-range") {
                m_range = value;
            }
        }
    }

    void answer()
    {
        if (m_method == "GET" && m_target.startsWith("/download")) {
            m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                            + QByteArray::number(m_downloadSize) + "\r\n\r\n");
            m_sending = m_downloadSize;
            m_sent = 0;
            sendMore();
            return;
        }
        if (m_method == "POST") {
            reply("200 OK", "Location: https://www.googleapis.com/upload/drive/v2/files?uploadType=resumable&upload_id=b1\r\n", {});
            return;
        }
        // "bytes a-b/total" or "bytes */total": complete when the last byte is the total's.
        const QByteArray spec = m_range.mid(6);
        const qsizetype slash = spec.indexOf('/');
        const QByteArray span = spec.left(slash);
        const QByteArray total = spec.mid(slash + 1);
        const qint64 last = span == "*" ? total.toLongLong() - 1 : span.mid(span.indexOf('-') + 1).toLongLong();
        if (span == "*" || (total != "*" && last + 1 == total.toLongLong())) {
            reply("200 OK", "Content-Type: application/json; charset=UTF-8\r\n",
                  R"({"kind": "drive#file", "id": "bench", "title": "bench.bin"})");
        } else {
            reply("308 Resume Incomplete", "Range: bytes=0-" + QByteArray::number(last) + "\r\n", {});
        }
    }

    void reply(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
    {
        m_socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
                        + "\r\n\r\n" + body);
    }

    void sendMore()
    {
        while (m_sending > 0 && m_socket->encryptedBytesToWrite() + m_socket->bytesToWrite() < 4 * MiB) {
            const qint64 size = std::min<qint64>(m_sending, MiB);
            QByteArray piece(size, Qt::Uninitialized);
            for (qint64 i = 0; i < size; ++i) {
                piece[i] = patternByte(m_sent + i);
            }
            m_socket->write(piece);
            m_sent += size;
            m_sending -= size;
        }
        if (m_sending == 0 && m_socket->bytesAvailable() > 0) {
            readSome();
        }
    }

    QSslSocket *m_socket;
    qint64 m_downloadSize;
    QByteArray m_head;
    QByteArray m_method;
    QByteArray m_target;
    QByteArray m_range;
    qint64 m_bodyLeft = 0;
    qint64 m_sending = 0;
    qint64 m_sent = 0;
};

class SinkServer : public QTcpServer
{
public:
    explicit SinkServer(qint64 downloadSize)
        : m_downloadSize(downloadSize)
    {
        const QString authority = VantrelTest::FakeService::caCertificatePath();
        QFile cert(QString(authority).replace(u"fakeservice-ca.pem"_s, u"fakeservice-cert.pem"_s));
        QFile key(QString(authority).replace(u"fakeservice-ca.pem"_s, u"fakeservice-key.pem"_s));
        if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            m_certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
            m_key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
        }
    }
    bool usable() const { return !m_certificate.isNull() && !m_key.isNull(); }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        new SinkConnection(socket, m_downloadSize);
        socket->startServerEncryption();
    }

private:
    qint64 m_downloadSize;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

int runSink(qint64 downloadSize)
{
    SinkServer server(downloadSize);
    if (!server.usable() || !server.listen(QHostAddress::LocalHost)) {
        QTextStream(stderr) << "The sink cannot listen with the fake service's certificate\n";
        return 1;
    }
    out() << server.serverPort() << Qt::endl;
    // Ends when the benchmark closes our standard input.
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    auto *watch = new QSocketNotifier(0, QSocketNotifier::Read, &server);
    QObject::connect(watch, &QSocketNotifier::activated, qApp, [&input]() {
        char c;
        if (input.read(&c, 1) <= 0) {
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}

// --- measuring ------------------------------------------------------------------------------

// Peak resident memory since the last reset, in bytes (Linux /proc).
qint64 peakResident()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return -1;
}

qint64 currentResident()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return -1;
}

void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

struct Result {
    QString name;
    double seconds = 0;
    qint64 bytes = 0;
    qint64 peak = -1; ///< peak resident memory during the run, bytes
    qint64 base = -1; ///< resident memory before it
    bool ok = false;

    double throughput() const { return seconds > 0 ? double(bytes) / MiB / seconds : 0; }
};

template<typename Run>
Result measure(const QString &name, qint64 bytes, Run run)
{
    Result result;
    result.name = name;
    result.bytes = bytes;
    result.base = currentResident();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    result.ok = run();
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.peak = peakResident();
    return result;
}

QUrl sessionOpenUrl()
{
    return QUrl(u"https://www.googleapis.com/upload/drive/v2/files?uploadType=resumable"_s);
}

QUrl sessionUrl()
{
    return QUrl(u"https://www.googleapis.com/upload/drive/v2/files?uploadType=resumable&upload_id=b1"_s);
}

QUrl downloadUrl()
{
    return QUrl(u"https://www.googleapis.com/download/bench.bin"_s);
}

bool runUploadJob(const QString &path, qint64 size, const Vantrel2::AccountPtr &account)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    auto metadata = QSharedPointer<Vantrel2::Drive::File>::create();
    metadata->setTitle(u"bench.bin"_s);
    metadata->setMimeType(u"application/octet-stream"_s);
    Vantrel2::Drive::FileResumableCreateJob job(&file, metadata, account);
    job.setUploadSize(int(size));
    QEventLoop loop;
    QObject::connect(&job, &Vantrel2::Job::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return job.error() == Vantrel2::NoFailure && job.metadata() && job.metadata()->id() == "bench"_L1;
}

// The same session requests with nothing but Qt: the session POST, then one PUT per chunk, each
// sent when the previous one is answered. A 308 is the protocol's answer, not a redirect.
bool runUploadBare(const QString &path, qint64 size, const Vantrel2::AccountPtr &account)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QObject owner;
    QNetworkAccessManager *manager = Vantrel2::NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&owner);
    const QByteArray authorization = "Bearer " + account->accessToken().toLatin1();
    QEventLoop loop;
    bool ok = false;
    qint64 offset = 0;
    std::function<void()> sendChunk = [&]() {
        const QByteArray chunk = file.read(ChunkSize);
        QNetworkRequest request(sessionUrl());
        request.setRawHeader("Authorization", authorization);
        request.setRawHeader("Content-Range", "bytes " + QByteArray::number(offset) + '-' + QByteArray::number(offset + chunk.size() - 1) + '/' + QByteArray::number(size));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/octet-stream"_s);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        offset += chunk.size();
        QNetworkReply *reply = manager->put(request, chunk);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply]() {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status == 308 && offset < size) {
                sendChunk();
            } else {
                ok = status == 200 && offset == size && reply->readAll().contains("\"bench\"");
                loop.quit();
            }
        });
    };
    QNetworkRequest open(sessionOpenUrl());
    open.setRawHeader("Authorization", authorization);
    open.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply *opened = manager->post(open, R"({"title":"bench.bin"})");
    QObject::connect(opened, &QNetworkReply::finished, &loop, [&, opened]() {
        opened->deleteLater();
        if (opened->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
            sendChunk();
        } else {
            loop.quit();
        }
    });
    loop.exec();
    return ok;
}

bool checkContent(const QByteArray &data, qint64 size)
{
    if (data.size() != size) {
        return false;
    }
    for (qint64 i = 0; i < size; i += 4093) {
        if (data.at(i) != patternByte(i)) {
            return false;
        }
    }
    return true;
}

bool runDownloadJob(qint64 size, const Vantrel2::AccountPtr &account)
{
    Vantrel2::Drive::FileFetchContentJob job(downloadUrl(), account);
    QEventLoop loop;
    QObject::connect(&job, &Vantrel2::Job::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return job.error() == Vantrel2::NoFailure && checkContent(job.data(), size);
}

// A GET read at the end, as an application does without a library.
bool runDownloadBare(qint64 size, const Vantrel2::AccountPtr &account)
{
    QObject owner;
    QNetworkAccessManager *manager = Vantrel2::NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&owner);
    QNetworkRequest request(downloadUrl());
    request.setRawHeader("Authorization", "Bearer " + account->accessToken().toLatin1());
    QNetworkReply *reply = manager->get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray data = reply->readAll();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError && checkContent(data, size);
}

// curl's own wall time for a run, started and waited for here.
bool runCurl(const QStringList &arguments)
{
    QProcess curl;
    curl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    curl.start(u"curl"_s, arguments);
    if (!curl.waitForStarted(10000) || !curl.waitForFinished(600000)) {
        curl.kill();
        return false;
    }
    return curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
}

// A curl configuration that sends the same chunk PUTs on one connection. Every chunk is the same
// 256 KiB file (read from the page cache), with its own range.
QString writeCurlUploadConfig(const QTemporaryDir &dir, quint16 port, qint64 size)
{
    const QString chunk = dir.filePath(u"chunk.bin"_s);
    QFile chunkFile(chunk);
    if (!chunkFile.open(QIODevice::WriteOnly)) {
        return {};
    }
    QByteArray bytes(ChunkSize, Qt::Uninitialized);
    for (qint64 i = 0; i < ChunkSize; ++i) {
        bytes[i] = patternByte(i);
    }
    chunkFile.write(bytes);
    chunkFile.close();

    const QString path = dir.filePath(u"upload.curlrc"_s);
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly)) {
        return {};
    }
    QTextStream stream(&config);
    const QString url = u"https://127.0.0.1:%1/upload/drive/v2/files?uploadType=resumable&upload_id=c1"_s.arg(port);
    for (qint64 offset = 0; offset < size; offset += ChunkSize) {
        if (offset > 0) {
            stream << "next\n";
        }
        stream << "url = \"" << url << "\"\n"
               << "request = \"PUT\"\n"
               << "data-binary = \"@" << chunk << "\"\n"
               << "header = \"Content-Range: bytes " << offset << '-' << offset + ChunkSize - 1 << '/' << size << "\"\n"
               << "header = \"Content-Type: application/octet-stream\"\n"
               << "header = \"Authorization: Bearer token\"\n"
               << "header = \"Expect:\"\n"
               << "cacert = \"" << VantrelTest::FakeService::caCertificatePath() << "\"\n"
               << "output = \"/dev/null\"\n"
               << "silent\nshow-error\nfail\n";
    }
    return path;
}

QString mibPerSecond(const Result &result)
{
    return (result.ok ? QString() : u"FAILED "_s) + QString::number(result.throughput(), 'f', 1) + u" MiB/s"_s;
}

QString ratio(double value)
{
    return QString::number(value, 'f', 2);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : (n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2);
}

// The rounds of one transfer: each client's figures per round, then the ratios of all rounds.
struct Rounds {
    QList<Result> bare;
    QList<Result> job;
    QList<Result> curl;

    bool ok() const
    {
        const auto allOk = [](const QList<Result> &results) {
            return std::all_of(results.cbegin(), results.cend(), [](const Result &r) { return r.ok; });
        };
        return allOk(bare) && allOk(job);
    }

    // One line per round; with @p content the job's peak over its start against the content.
    void printRound(qsizetype round, qint64 content) const
    {
        const Result &b = bare.at(round);
        const Result &j = job.at(round);
        out() << "  round " << round + 1 << ": bare Qt " << mibPerSecond(b) << ", job " << mibPerSecond(j) << " = "
              << ratio(j.throughput() / b.throughput()) << "x bare Qt";
        if (round < curl.size()) {
            out() << ", " << ratio(j.throughput() / curl.at(round).throughput()) << "x curl; curl "
                  << mibPerSecond(curl.at(round));
        }
        if (content > 0 && j.peak >= 0) {
            // The whole process's peak, and how far it rose over the run's start.
            const qint64 growth = j.peak - j.base;
            out() << "; job peak resident " << QString::number(double(j.peak) / MiB, 'f', 1) << " MiB = "
                  << ratio(double(j.peak) / double(content)) << "x the content, +"
                  << QString::number(double(growth) / MiB, 'f', 1) << " MiB over its start = "
                  << ratio(double(growth) / double(content)) << "x";
        }
        out() << Qt::endl;
    }

    // The figures of the rounds that went well: a ratio needs both of its runs, a peak its job run.
    // Failed rounds are left out, and counted.
    void printSummary(qint64 content) const
    {
        QList<double> toBare;
        QList<double> toCurl;
        QList<double> peaks;
        int bareLeftOut = 0;
        int curlLeftOut = 0;
        int peaksLeftOut = 0;
        for (qsizetype i = 0; i < job.size(); ++i) {
            const Result &j = job.at(i);
            if (j.ok && bare.at(i).ok) {
                toBare << j.throughput() / bare.at(i).throughput();
            } else {
                ++bareLeftOut;
            }
            if (i < curl.size()) {
                if (j.ok && curl.at(i).ok) {
                    toCurl << j.throughput() / curl.at(i).throughput();
                } else {
                    ++curlLeftOut;
                }
            }
            if (content > 0) {
                if (j.ok && j.peak >= 0) {
                    peaks << double(j.peak) / double(content);
                } else {
                    ++peaksLeftOut;
                }
            }
        }
        const auto list = [](const QList<double> &values) {
            QStringList texts;
            for (const double value : values) {
                texts << ratio(value);
            }
            return texts.join(u", "_s);
        };
        const auto leftOut = [](int failed) {
            return failed == 0 ? QString() : u"; %1 failed round%2 left out"_s.arg(failed).arg(failed == 1 ? u""_s : u"s"_s);
        };
        const auto line = [&](const char *label, const QList<double> &values, int failed, const char *figure,
                              double value) {
            out() << label;
            if (values.isEmpty()) {
                out() << "none, all " << failed << " rounds failed" << Qt::endl;
                return;
            }
            out() << list(values) << " (" << figure << " " << ratio(value) << leftOut(failed) << ")" << Qt::endl;
        };
        line("  job / bare Qt, every good round: ", toBare, bareLeftOut, "median", median(toBare));
        if (!curl.isEmpty()) {
            line("  job / curl, every good round:    ", toCurl, curlLeftOut, "median", median(toCurl));
        }
        if (content > 0) {
            line("  job peak resident / content, every good round: ", peaks, peaksLeftOut, "highest",
                 peaks.isEmpty() ? 0 : *std::max_element(peaks.cbegin(), peaks.cend()));
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--sink"_L1) {
        return runSink(args.value(2).toLongLong());
    }
    const qint64 uploadSize = (args.size() > 1 ? args.at(1).toLongLong() : 1024) * MiB;
    const qint64 downloadSize = (args.size() > 2 ? args.at(2).toLongLong() : 256) * MiB;
    const int rounds = std::max(1, args.size() > 3 ? args.at(3).toInt() : 3);
    if (uploadSize <= 0 || uploadSize > std::numeric_limits<int>::max() || downloadSize <= 0) {
        QTextStream(stderr) << "Sizes in MiB: upload up to 2047, download above 0\n";
        return 2;
    }

    QProcess sink;
    sink.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sink.start(QCoreApplication::applicationFilePath(), {u"--sink"_s, QString::number(downloadSize)});
    if (!sink.waitForStarted(10000) || !sink.waitForReadyRead(10000)) {
        QTextStream(stderr) << "The sink did not start\n";
        return 1;
    }
    const quint16 port = quint16(sink.readLine().trimmed().toUInt());
    const auto stopSink = [&sink]() {
        sink.closeWriteChannel();
        if (!sink.waitForFinished(10000)) {
            sink.kill();
            sink.waitForFinished(5000);
        }
    };

    Vantrel2::NetworkAccessManagerFactory::setFactory(
        new VantrelTest::RetargetingNetworkAccessManagerFactory(port, VantrelTest::FakeService::caCertificates()));
    const auto account = Vantrel2::AccountPtr::create(u"bench@example.com"_s, u"token"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"upload.bin"_s);
    {
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
            QTextStream(stderr) << "Cannot write the upload's data\n";
            stopSink();
            return 1;
        }
        QByteArray block(MiB, Qt::Uninitialized);
        for (qint64 at = 0; at < uploadSize; at += MiB) {
            for (qint64 i = 0; i < MiB; ++i) {
                block[i] = patternByte(at + i);
            }
            file.write(block);
        }
    }
    const bool haveCurl = !QStandardPaths::findExecutable(u"curl"_s).isEmpty();

    out() << "Resumable upload of " << uploadSize / MiB << " MiB in 256 KiB chunks over loopback TLS, " << rounds
          << " rounds" << Qt::endl;
    Rounds up;
    const QString curlConfig = haveCurl ? writeCurlUploadConfig(dir, port, uploadSize) : QString();
    for (int round = 0; round < rounds; ++round) {
        up.bare << measure(u"bare Qt"_s, uploadSize, [&]() { return runUploadBare(path, uploadSize, account); });
        up.job << measure(u"job"_s, uploadSize, [&]() { return runUploadJob(path, uploadSize, account); });
        if (haveCurl) {
            up.curl << measure(u"curl"_s, uploadSize, [&]() { return runCurl({u"-K"_s, curlConfig}); });
        }
        up.printRound(round, 0);
    }
    up.printSummary(0);
    QFile::remove(path);

    out() << "Download of " << downloadSize / MiB << " MiB over loopback TLS, " << rounds << " rounds" << Qt::endl;
    const QStringList curlArguments{u"--silent"_s, u"--show-error"_s, u"--fail"_s, u"--cacert"_s,
                                    VantrelTest::FakeService::caCertificatePath(), u"-H"_s, u"Authorization: Bearer token"_s,
                                    u"-o"_s, u"/dev/null"_s, u"https://127.0.0.1:%1/download/bench.bin"_s.arg(port)};
    Rounds down;
    for (int round = 0; round < rounds; ++round) {
        // The job first: what Qt's network thread keeps of the bare run's buffers would count in its
        // peak (the job's first round is the one without any bare run before it).
        down.job << measure(u"job"_s, downloadSize, [&]() { return runDownloadJob(downloadSize, account); });
        down.bare << measure(u"bare Qt"_s, downloadSize, [&]() { return runDownloadBare(downloadSize, account); });
        if (haveCurl) {
            down.curl << measure(u"curl"_s, downloadSize, [&]() { return runCurl(curlArguments); });
        }
        down.printRound(round, downloadSize);
    }
    down.printSummary(downloadSize);
    if (!haveCurl) {
        out() << "curl is not installed: no curl reference" << Qt::endl;
    }

    stopSink();
    const bool ok = up.ok() && down.ok();
    return ok ? 0 : 1;
}
