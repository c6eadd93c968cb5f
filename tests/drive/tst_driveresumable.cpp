// The Drive resumable uploads against the loopback fake service's upload sessions.
#include "tst_driveresumable.h"

#include <vantrel/core/account.h>
#include <vantrel/drive/fileresumablecreatejob.h>
#include <vantrel/drive/fileresumablemodifyjob.h>
#include "drive/transfer_p.h"
#include "jobtesting.h"
#include "logcapture.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <limits>
#include <memory>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;
using VantrelTest::queryItems;

using VantrelTest::runToEnd;

using Items = QList<std::pair<QString, QString>>;

// Fills every byte from its index as (i*13 + i/1024) & 0xff. The i*13 term alone repeats every 256
// bytes, and the i/1024 term moves each 1024-byte block up by one: byte 0 is 0 and byte 1024 is 1.
// A chunk placed one or more whole 1024-byte blocks off its offset therefore no longer compares
// equal.
QByteArray content(qint64 size)
{
    // Left uninitialised because the loop below writes every byte from 0 to size - 1.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = char((i * 13 + i / 1024) & 0xff);
    }
    return bytes;
}

// Builds the metadata a create job sends when it opens the session. With the default empty MIME
// type the job is left to find the type itself, as mimeTypeFromContent checks.
FilePtr metadata(const QString &title, const QString &mimeType = {})
{
    FilePtr file(new File);
    file->setTitle(title);
    file->setMimeType(mimeType);
    return file;
}

// The upload collection: a create opens its session here, and a modify opens it on this path plus
// "/f1".
const QString UploadPath = u"/upload/drive/v2/files"_s;
const QByteArray Api = "https://www.googleapis.com";
// The body of a completed upload. Every test that succeeds checks the id "up1" from it on the
// job's metadata.
const QByteArray UploadedFile = R"({"kind": "drive#file", "id": "up1", "title": "Uploaded", "mimeType": "text/plain"})";

// The query items a job sends when none of its options are set, in the order the queryItems
// comparisons expect them.
const Items DefaultOptions{{u"convert"_s, u"false"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"ocr"_s, u"false"_s}, {u"pinned"_s, u"false"_s}, {u"useContentAsIndexableText"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}};

// What the session side of the fake holds of the upload, and how it answers.
struct Sink {
    /// The bytes the service holds, each where its chunk's range put it.
    QByteArray content;
    // Each chunk's "Content-Range" header, in the order the chunks arrived.
    QList<QByteArray> ranges;
    /// A chunk began past the bytes the service held: the file would have a hole.
    bool hole = false;
    /// How the service keeps the chunks it is sent, one letter per answer, then all of each:
    /// 'a' all of it, 'h' the first half, 'n' nothing of the whole upload (no "Range"), 'b' all,
    /// but the answer names more than was sent, 'l' it loses the last 100000 bytes it had
    /// confirmed before the chunk, and the chunk, 'f' it falls back to the first chunk's bytes.
    QByteArray script;
    /// The status of the answer that completes the file.
    int completion = 200;
    /// The service answered with the file.
    bool completed = false;
};
using SinkPtr = QSharedPointer<Sink>;

// The service's answer to a chunk, as the upload protocol has it: 308 with "Range: bytes=0-N" for
// the bytes it holds (none when it holds none), which may be fewer than were sent; the file once
// it holds all of it, by a known total.
FakeResponse answerChunk(Sink &sink, const FakeRequest &request)
{
    // Recorded before anything else, so a chunk that ends the upload or leaves a hole still shows
    // in ranges.
    const QByteArray range = request.header("Content-Range");
    sink.ranges << range;
    // "bytes a-b/total" or "bytes */total"
    const QByteArray spec = range.mid(6);
    // For "bytes 262144-524287/600000", spec is "262144-524287/600000", span is "262144-524287"
    // and total is "600000". The span is "*" for a final request without bytes, and the total is
    // "*" while the size is unknown.
    const QByteArray span = spec.left(spec.indexOf('/'));
    const QByteArray total = spec.mid(spec.indexOf('/') + 1);
    // A span of "*" adds no bytes, so first stays at what the service already holds, and case 'l'
    // cuts back from there.
    qint64 first = sink.content.size();
    if (span != "*") {
        // The chunk is placed at its own offset. A start past the held bytes marks a hole and is
        // padded with zeros. A start inside them cuts what follows, so a chunk that is sent again
        // replaces its earlier copy instead of adding to it.
        first = span.left(span.indexOf('-')).toLongLong();
        if (first > sink.content.size()) {
            sink.hole = true;
        }
        sink.content.resize(first, '\0');
        sink.content += request.body;
    }
    // Each answer uses up one letter of the script. Once the script is empty, every further chunk
    // is kept whole.
    const char keep = sink.script.isEmpty() ? 'a' : sink.script.front();
    if (!sink.script.isEmpty()) {
        sink.script.remove(0, 1);
    }
    // By default the answer confirms everything now held. The cases below either shrink what is
    // held or confirm more than it.
    qint64 confirmed = sink.content.size();
    switch (keep) {
    case 'h':
        // Chops the larger half of the body, so the first floor(n/2) bytes stay. A body of 262144
        // keeps 131072, and a body of 75713 keeps 37856.
        sink.content.chop(request.body.size() - request.body.size() / 2);
        confirmed = sink.content.size();
        break;
    case 'n':
        sink.content.clear();
        confirmed = 0;
        break;
    // Confirms 1000 bytes that were never held. The check below keeps this case from completing
    // the file, so the job only ever sees a range larger than what it sent.
    case 'b':
        confirmed += 1000;
        break;
    case 'l':
        // first is where this chunk began, which is what the job had been told was held. For a
        // second chunk at 262144 the service keeps 162144 bytes, fewer than it confirmed before.
        // The floor at 0 keeps the truncation from going negative.
        sink.content.truncate(std::max<qint64>(0, first - 100000));
        confirmed = sink.content.size();
        break;
    case 'f':
        // Falls back to the bytes of the first chunk, even when more than that had already been
        // confirmed.
        sink.content.truncate(ResumableChunkSize);
        confirmed = sink.content.size();
        break;
    }
    // The file completes only when the total is known and the held bytes reach it exactly. A "*"
    // total keeps answering 308 however much has arrived.
    if (keep != 'b' && total != "*" && total.toLongLong() == sink.content.size()) {
        sink.completed = true;
        return FakeResponse::json(UploadedFile, sink.completion);
    }
    FakeResponse incomplete;
    incomplete.status = 308;
    // The end of a range is inclusive: 262144 held bytes give "bytes=0-262143". When nothing is
    // held, the answer carries no "Range" at all.
    if (confirmed > 0) {
        incomplete.headers.append({"Range", "bytes=0-" + QByteArray::number(confirmed - 1)});
    }
    return incomplete;
}

// A 308 that confirms the first @p kept bytes.
FakeResponse keptUpTo(qint64 kept)
{
    // Used for scripted answers in badReplies. kept must be at least 1, since keptUpTo(262144)
    // yields "bytes=0-262143" and zero would yield "bytes=0--1".
    FakeResponse incomplete;
    incomplete.status = 308;
    incomplete.headers.append({"Range", "bytes=0-" + QByteArray::number(kept - 1)});
    return incomplete;
}

// A device that is not random-access, as a pipe: its bytes come once, in order, and its read
// channel closes after the last.
class SequentialSource : public QIODevice
{
public:
    // The data is held whole, but it is handed out only forward. Nothing here supports seeking
    // back, so a job that needs bytes again must have kept them itself.
    explicit SequentialSource(const QByteArray &data)
        : m_data(data)
    {
    }
    bool isSequential() const override { return true; }
    // Adds QIODevice's own count, so bytes already read into the base class buffer are reported
    // too.
    qint64 bytesAvailable() const override { return m_data.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    // The end is signalled once, on the next turn of the event loop rather than inside the read.
    // The reader therefore gets the last bytes before it learns the channel is finished. m_closed
    // stops a second emission. With empty data, the first read returns 0 and signals the end.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_at);
        std::copy_n(m_data.constData() + m_at, count, data);
        m_at += count;
        if (m_at == m_data.size() && !m_closed) {
            m_closed = true;
            QTimer::singleShot(0, this, [this]() { Q_EMIT readChannelFinished(); });
        }
        return count;
    }
    // The device is read-only, so every write fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
    bool m_closed = false;
};

// The session routes of a create (POST on the upload collection) or a modify (PUT on the file).
// The chunks of a create go to the address the service handed out, on the upload collection,
// where the upload protocol takes PUT (the description lists the opening POST only).
SinkPtr serveSession(FakeService *service, bool create, const QByteArray &uploadId = "u1", const SinkPtr &given = {})
{
    // A caller may pass a sink with a script or a completion status already set. The sink is
    // returned so the test can inspect what the chunk route stored, since that route holds the
    // same pointer.
    const SinkPtr sink = given ? given : SinkPtr::create();
    const QString path = create ? UploadPath : UploadPath + u"/f1"_s;
    // The address handed out in "Location". It lies on the service's own https host, so the job
    // sends its chunks there.
    const QByteArray location = Api + path.toLatin1() + "?uploadType=resumable&upload_id=" + uploadId;
    // The opening request gets 200 with the session address and no body.
    service->addRoute(create ? "POST" : "PUT", path + u"?uploadType=resumable"_s, [location](const FakeRequest &) {
        return FakeResponse::text({}, 200).withHeader("Location", location);
    });
    // Every chunk sent to the session address is answered by answerChunk against the shared sink.
    service->addRoute("PUT", path + u"?uploadType=resumable&upload_id="_s + QString::fromLatin1(uploadId),
                      [sink](const FakeRequest &request) { return answerChunk(*sink, request); });
    return sink;
}

// Only the chunk requests carry "upload_id" in their query, so this drops the opening request. The
// remaining requests keep their order.
QList<FakeRequest> chunkRequests(const QList<FakeRequest> &requests)
{
    QList<FakeRequest> chunks;
    for (const FakeRequest &request : requests) {
        if (QUrlQuery(request.url).hasQueryItem(u"upload_id"_s)) {
            chunks << request;
        }
    }
    return chunks;
}

} // namespace

void DriveResumableTest::init()
{
    // Each test depends on the loopback service having bound its port.
    QVERIFY(m_loopback.isListening());
    m_loopback.beginTest();
    // Tests that expect a failed upload set their own description with setOffApi. This clears it
    // before each test.
    m_loopback->setOffApi({});
}

void DriveResumableTest::contentRanges_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QByteArray>("expected");
    const qint64 GiB = qint64(1) << 30;
    // The total comes out as "*" when it is passed as 0 and the chunk is not the last one.
    QTest::newRow("first, known") << qint64(0) << qint64(262144) << qint64(600000) << false << QByteArray("bytes 0-262143/600000");
    QTest::newRow("first, unknown") << qint64(0) << qint64(262144) << qint64(0) << false << QByteArray("bytes 0-262143/*");
    // For a last chunk, the total is offset + length (524288 + 75712 = 600000), so the total
    // argument of 0 does not matter.
    QTest::newRow("final") << qint64(524288) << qint64(75712) << qint64(0) << true << QByteArray("bytes 524288-599999/600000");
    // A last request with no bytes has no span: "*" stands for it, and the total is the offset.
    QTest::newRow("final without bytes") << qint64(524288) << qint64(0) << qint64(0) << true << QByteArray("bytes */524288");
    QTest::newRow("nothing at all") << qint64(0) << qint64(0) << qint64(0) << true << QByteArray("bytes */0");
    // 3 GiB is 3221225472, and adding 262144 - 1 gives 3221487615. Both are past the range of a
    // 32-bit int, so the header needs 64-bit arithmetic throughout.
    QTest::newRow("past 2 GiB") << 3 * GiB << qint64(262144) << qint64(0) << false << QByteArray("bytes 3221225472-3221487615/*");
    // 5368709120 + 100 = 5368709220 as the total of a last chunk past 4 GiB.
    QTest::newRow("past 4 GiB, final") << 5 * GiB << qint64(100) << qint64(0) << true << QByteArray("bytes 5368709120-5368709219/5368709220");
    QTest::newRow("past 4 GiB, empty final") << 4 * GiB << qint64(0) << qint64(0) << true << QByteArray("bytes */4294967296");
}

void DriveResumableTest::contentRanges()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(qint64, total);
    QFETCH(bool, last);
    QFETCH(QByteArray, expected);
    QCOMPARE(contentRange(offset, length, total, last), expected);
}

void DriveResumableTest::progressPastTwoGiB_data()
{
    QTest::addColumn<qint64>("processed");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("expectedProcessed");
    QTest::addColumn<int>("expectedTotal");
    const qint64 GiB = qint64(1) << 30;
    const int largest = std::numeric_limits<int>::max();
    QTest::newRow("small") << qint64(1000) << qint64(2000) << 1000 << 2000;
    // Counts that still fit in an int pass through unchanged.
    QTest::newRow("largest int") << qint64(largest) << qint64(largest) << largest << largest;
    // Past the int range, both counts come out divided by 4: 3221225472 / 4 = 805306368, and 4 GiB
    // gives 1073741824. Their ratio stays 3/4.
    QTest::newRow("3 of 4 GiB") << 3 * GiB << 4 * GiB << int(3 * GiB / 4) << int(GiB);
    // An unknown total of -1 stays -1, while the processed count is still divided by 4.
    QTest::newRow("5 GiB of unknown") << 5 * GiB << qint64(-1) << int(5 * GiB / 4) << -1;
    // A negative processed count passes through unchanged, with the total beside it.
    QTest::newRow("session body not counted") << qint64(-120) << qint64(600000) << -120 << 600000;
}

void DriveResumableTest::progressPastTwoGiB()
{
    QFETCH(qint64, processed);
    QFETCH(qint64, total);
    QFETCH(int, expectedProcessed);
    QFETCH(int, expectedTotal);
    const auto [p, t] = progressCounts(processed, total);
    QCOMPARE(p, expectedProcessed);
    QCOMPARE(t, expectedTotal);
}

void DriveResumableTest::fromDevice_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QList<QByteArray>>("ranges");
    // 600000 bytes in chunks of 262144 are two full chunks and a last one of 75712. The total is
    // given from the first chunk on.
    QTest::newRow("600000, known") << 600000 << true
                                   << QList<QByteArray>{"bytes 0-262143/600000", "bytes 262144-524287/600000",
                                                        "bytes 524288-599999/600000"};
    // With the size unknown, only the last chunk carries the total. The job can mark a chunk as
    // last because the device reached its end while that chunk was filled.
    QTest::newRow("600000, unknown") << 600000 << false
                                     << QList<QByteArray>{"bytes 0-262143/*", "bytes 262144-524287/*",
                                                          "bytes 524288-599999/600000"};
    // The content ends exactly at a chunk boundary, and the job learns of the end only after the
    // second chunk has gone. A final request without bytes then names the total.
    QTest::newRow("524288, unknown") << 524288 << false
                                     << QList<QByteArray>{"bytes 0-262143/*", "bytes 262144-524287/*", "bytes */524288"};
    // With the size known the service completes the file at the second chunk.
    QTest::newRow("524288, known") << 524288 << true
                                   << QList<QByteArray>{"bytes 0-262143/524288", "bytes 262144-524287/524288"};
    // Content shorter than one chunk goes as a single last chunk.
    QTest::newRow("one short chunk") << 100 << true << QList<QByteArray>{"bytes 0-99/100"};
}

void DriveResumableTest::fromDevice()
{
    QFETCH(int, size);
    QFETCH(bool, known);
    QFETCH(QList<QByteArray>, ranges);
    // serveSession with create set routes a POST on the upload collection, which is what
    // FileResumableCreateJob opens with.
    const SinkPtr sink = serveSession(m_loopback.service(), true);
    QByteArray bytes = content(size);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const FilePtr meta = metadata(u"data.bin"_s, u"application/octet-stream"_s);

    FileResumableCreateJob job(&device, meta, account());
    if (known) {
        // Without this call the total stays unknown: the chunks carry "*" and no progress is
        // reported.
        job.setUploadSize(size);
    }
    QSignalSpy progress(&job, &Job::progress);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(sink->content, bytes);
    QCOMPARE(sink->ranges, ranges);
    QVERIFY(job.metadata());
    QCOMPARE(job.metadata()->id(), u"up1"_s);

    const auto requests = m_loopback->requests();
    // One opening request, then one request per expected range.
    QCOMPARE(requests.size(), ranges.size() + 1);
    const FakeRequest &open = requests.at(0);
    QCOMPARE(open.method, QByteArray("POST"));
    QCOMPARE(open.url.path(), UploadPath);
    QCOMPARE(queryItems(open), (DefaultOptions + Items{{u"uploadType"_s, u"resumable"_s}, {u"prettyPrint"_s, u"false"_s}}));
    QCOMPARE(open.header("Content-Type"), QByteArray("application/json"));
    // The opening request carries the file's metadata as JSON. The content goes only in the
    // chunks.
    QCOMPARE(open.body, File::toJSON(meta));
    QCOMPARE(open.header("Content-Length"), QByteArray::number(open.body.size()));

    const QList<FakeRequest> chunks = chunkRequests(requests);
    QCOMPARE(chunks.size(), ranges.size());
    for (const FakeRequest &chunk : chunks) {
        QCOMPARE(chunk.method, QByteArray("PUT"));
        QCOMPARE(chunk.header("Authorization"), QByteArray("Bearer token-1"));
        QCOMPARE(chunk.header("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(chunk.header("Content-Length"), QByteArray::number(chunk.body.size()));
        // "Resume incomplete" is an answer, not a redirect: every chunk goes on the same connection.
        QCOMPARE(chunk.connection, chunks.constFirst().connection);
    }

    // Progress is reported only with a known size. Each report names that size as its total and
    // stays at or below it, and the last one reaches it.
    if (known) {
        QVERIFY(!progress.isEmpty());
        int last = std::numeric_limits<int>::min();
        for (const auto &signal : std::as_const(progress)) {
            QCOMPARE(signal.at(2).toInt(), size);
            QVERIFY(signal.at(1).toInt() <= size);
            last = signal.at(1).toInt();
        }
        QCOMPARE(last, size);
    } else {
        QVERIFY(progress.isEmpty());
    }
}

void DriveResumableTest::readsAheadOneChunk()
{
    // From a device the job holds the chunk on the wire and at most the one it is filling.
    auto sink = SinkPtr::create();
    // 4 MiB + 5 is 16 full chunks of 262144 plus one of 5 bytes, so 17 chunks.
    QByteArray bytes = content(4 * 1024 * 1024 + 5);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QList<qint64> ahead;
    // Routes a modify session by hand, so that the chunk route can also look at the device.
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s,
                         FakeResponse::text({}, 200).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1"));
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s,
                         [sink, &device, &ahead](const FakeRequest &request) {
                             FakeResponse response = answerChunk(*sink, request);
                             // At each chunk, the device position minus the bytes the service
                             // holds is how much the job has read but not yet had confirmed. The
                             // check below requires this to stay within one chunk, so the job
                             // reads at most one chunk ahead of the one on the wire.
                             ahead << device.pos() - sink->content.size();
                             return response;
                         });
    FileResumableModifyJob job(&device, u"f1"_s, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(sink->content, bytes);
    QCOMPARE(ahead.size(), 17);
    for (const qint64 bytesAhead : std::as_const(ahead)) {
        QVERIFY2(bytesAhead <= ResumableChunkSize, QByteArray::number(bytesAhead).constData());
    }
}

void DriveResumableTest::completedByKnownSize_data()
{
    QTest::addColumn<int>("completedAt"); // the chunk the service answers with the file
    QTest::addColumn<bool>("success");
    // With the size known, the chunk that reaches it can complete the file: nothing goes after it.
    QTest::newRow("at the chunk that reaches the size") << 2 << true;
    // The service claims the file after 262144 of 524288 bytes: it is not the content given.
    QTest::newRow("before the whole content") << 1 << false;
}

void DriveResumableTest::completedByKnownSize()
{
    QFETCH(int, completedAt);
    QFETCH(bool, success);
    auto sink = SinkPtr::create();
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s,
                         FakeResponse::text({}, 200).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1"));
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s,
                         [sink, completedAt](const FakeRequest &request) {
                             FakeResponse answer = answerChunk(*sink, request);
                             // Answers with the file at chunk number completedAt, whatever the
                             // content so far. answerChunk still runs first, so the chunk is
                             // recorded and stored.
                             return sink->ranges.size() == completedAt ? FakeResponse::json(UploadedFile) : answer;
                         });
    QByteArray bytes = content(524288);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableModifyJob job(&device, u"f1"_s, account());
    job.setUploadSize(524288);
    // An early completion is expected to fail, and the loopback service is told so before the run.
    if (!success) {
        m_loopback->setOffApi(u"an upload the service completes too early"_s);
    }
    QVERIFY(runToEnd(&job));
    // With a known size, the job sends nothing after the answer that completes the file, even when
    // that answer comes too early.
    QCOMPARE(sink->ranges.size(), completedAt);
    if (success) {
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(sink->content, bytes);
        QCOMPARE(job.metadata()->id(), u"up1"_s);
    } else {
        QCOMPARE(job.error(), Unclassified);
        QVERIFY(!job.errorString().isEmpty());
    }
}

void DriveResumableTest::keptRanges_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("script"); // how the service keeps each chunk (see Sink)
    QTest::addColumn<int>("completion");
    QTest::addColumn<bool>("success");

    struct Row {
        const char *name;
        bool known;
        QByteArray script;
        int completion;
        bool fromFile;       // the job succeeds from a file
        bool fromSequential; // and from a sequential device
    };
    // Each row becomes four test rows: create and modify, each from a file and from a sequential
    // device. The expected outcome is chosen by the kind of device.
    const Row rows[] = {
        {"all kept", false, "", 200, true, true},
        {"half of the first chunk", false, "h", 200, true, true},
        {"nothing of the first chunk", false, "n", 200, true, true},
        {"half of the final chunk", false, "aah", 200, true, true},
        {"half of the final chunk, size known", true, "aah", 200, true, true},
        {"half, several in a row", false, "hhhh", 200, true, true},
        // Nothing kept after half was confirmed: what a pipe gave cannot be read again.
        {"half, nothing, half", false, "hnh", 200, true, false},
        {"nothing, three in a row", false, "nnn", 200, true, true},
        {"nothing, again and again", false, "nnnnnnnn", 200, false, false},
        {"a range beyond what was sent", false, "b", 200, false, false},
        {"fewer than confirmed before", false, "al", 200, true, false},
        // Each answer after the loss keeps more than the one before: the upload goes on.
        {"back to the first chunk, then half of each", true, "aafhhhh", 200, true, false},
        {"completed with 201", true, "h", 201, true, true},
    };
    for (const Row &row : rows) {
        for (const bool create : {true, false}) {
            for (const bool sequential : {false, true}) {
                QTest::addRow("%s, %s, %s", row.name, create ? "create" : "modify", sequential ? "sequential device" : "file")
                    << create << sequential << row.known << row.script << row.completion
                    << (sequential ? row.fromSequential : row.fromFile);
            }
        }
    }
}

// The service may keep fewer bytes than it was sent: the job resumes after what its "Range"
// confirms, so what arrives is the content byte for byte whenever the job reports success.
void DriveResumableTest::keptRanges()
{
    QFETCH(bool, create);
    QFETCH(bool, sequential);
    QFETCH(bool, known);
    QFETCH(QByteArray, script);
    QFETCH(int, completion);
    QFETCH(bool, success);

    auto sink = SinkPtr::create();
    // The script and completion status must be set before the run, since the routes read the same
    // sink.
    sink->script = script;
    sink->completion = completion;
    serveSession(m_loopback.service(), create, "u1", sink);
    const QByteArray bytes = content(600000);
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // The file is rewound after writing, so the job reads it from its first byte.
    QVERIFY(file.seek(0));
    SequentialSource pipe(bytes);
    // Opened unbuffered so that QIODevice keeps no copy of the bytes. Whatever the job needs again
    // must come from its own memory.
    QVERIFY(pipe.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QIODevice *device = sequential ? static_cast<QIODevice *>(&pipe) : &file;

    const FilePtr meta = metadata(u"data.bin"_s, u"application/octet-stream"_s);
    std::unique_ptr<FileAbstractResumableJob> job;
    if (create) {
        job = std::make_unique<FileResumableCreateJob>(device, meta, account());
    } else {
        job = std::make_unique<FileResumableModifyJob>(device, u"f1"_s, account());
    }
    if (known) {
        job->setUploadSize(600000);
    }
    if (!success) {
        m_loopback->setOffApi(u"an upload session that keeps what it should not"_s);
    }
    LogCapture log;
    // Waits up to 30 seconds, because rows with repeated partial answers take many requests.
    QVERIFY(runToEnd(job.get(), 30000));
    // Whenever the job reports success, the service must hold exactly the content, with no hole.
    // The row's expected outcome is checked separately below.
    if (job->error() == NoFailure) {
        QVERIFY(!sink->hole);
        QCOMPARE(sink->content.size(), bytes.size());
        QVERIFY(sink->content == bytes);
        QCOMPARE(job->metadata()->id(), u"up1"_s);
    }
    QCOMPARE(job->error() == NoFailure, success);
    if (!success) {
        QVERIFY(!job->errorString().isEmpty());
    }
}

void DriveResumableTest::lossesBetweenProgress_data()
{
    QTest::addColumn<QByteArray>("lost"); // the "Range" of every second answer; empty: none
    QTest::newRow("all sent, then the first byte") << QByteArray("bytes=0-0");
    QTest::newRow("all sent, then nothing") << QByteArray();
}

// A service that confirms all it was sent and then loses all but @p lost, again and again: the
// answers that take back what was lost are progress, and the job gives up on the fourth loss.
void DriveResumableTest::lossesBetweenProgress()
{
    QFETCH(QByteArray, lost);
    m_loopback->setOffApi(u"an upload session that loses what it confirmed"_s);
    auto answers = QSharedPointer<int>::create(0);
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s,
                         FakeResponse::text({}, 200).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1"));
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s, [answers, lost](const FakeRequest &request) {
        // A job that never gives up is cut off here, well past what it should send.
        if (++*answers > 40) {
            return FakeResponse::json(R"({"error": {"message": "enough"}})", 500);
        }
        FakeResponse incomplete;
        incomplete.status = 308;
        if (*answers % 2 == 1) {
            const QByteArray range = request.header("Content-Range"); // "bytes a-b/total"
            const QByteArray last = range.mid(range.indexOf('-') + 1, range.indexOf('/') - range.indexOf('-') - 1);
            incomplete.headers.append({"Range", "bytes=0-" + last});
        } else if (!lost.isEmpty()) {
            incomplete.headers.append({"Range", lost});
        }
        return incomplete;
    });
    const QByteArray bytes = content(1024 * 1024);
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    QVERIFY(file.seek(0));

    FileResumableModifyJob job(&file, u"f1"_s, account());
    LogCapture log;
    QVERIFY(runToEnd(&job, 30000));
    // The job ends with the error for repeated losses, not the 500 from the cutoff.
    QCOMPARE(job.error(), Unclassified);
    QCOMPARE(job.errorString(), u"The service keeps losing what it had kept of the upload"_s);
    // Four losses, each after an answer that took back what was lost.
    QCOMPARE(*answers, 8);
}

void DriveResumableTest::declaredSizeMismatch_data()
{
    QTest::addColumn<QString>("source"); // "file", "pipe", "written before", "written in answers"
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("declared");
    QTest::addColumn<bool>("success");
    QTest::newRow("file beyond the size") << u"file"_s << 600000 << 262144 << false;
    QTest::newRow("pipe beyond the size") << u"pipe"_s << 600000 << 262144 << false;
    QTest::newRow("written before the start, beyond the size") << u"written before"_s << 600000 << 262144 << false;
    QTest::newRow("written in answers, beyond the size") << u"written in answers"_s << 600000 << 262144 << false;
    // A single byte past the declared size is enough to fail.
    QTest::newRow("written in answers, one byte beyond") << u"written in answers"_s << 262145 << 262144 << false;
    // Content shorter than the declared size also fails: the service never reaches the total it
    // was given.
    QTest::newRow("file short of the size") << u"file"_s << 600000 << 700000 << false;
    QTest::newRow("written in answers, short of the size") << u"written in answers"_s << 600000 << 700000 << false;
    // The handler stops writing once the size is reached: that is the end.
    QTest::newRow("written in answers to the size, then nothing") << u"written in answers"_s << 524288 << 524288 << true;
    QTest::newRow("pipe of the size") << u"pipe"_s << 524288 << 524288 << true;
}

// The declared size is what the service completes the file at: content beyond it, or short of
// it, ends the job with an error, and nothing beyond the size is sent.
void DriveResumableTest::declaredSizeMismatch()
{
    QFETCH(QString, source);
    QFETCH(int, size);
    QFETCH(int, declared);
    QFETCH(bool, success);
    const SinkPtr sink = serveSession(m_loopback.service(), false);
    const QByteArray bytes = content(size);
    // A copy is made because the QBuffer reads from this array, while bytes stays the reference
    // for the checks.
    QByteArray buffered = bytes;
    QBuffer file(&buffered);
    QVERIFY(file.open(QIODevice::ReadOnly));
    SequentialSource pipe(bytes);
    QVERIFY(pipe.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    std::unique_ptr<FileResumableModifyJob> job;
    if (source == "file"_L1) {
        job = std::make_unique<FileResumableModifyJob>(&file, u"f1"_s, account());
    } else if (source == "pipe"_L1) {
        job = std::make_unique<FileResumableModifyJob>(&pipe, u"f1"_s, account());
    } else {
        // A job without a device takes its content from write() calls, either before the start or
        // in answer to readyWrite.
        job = std::make_unique<FileResumableModifyJob>(u"f1"_s, account());
    }
    if (source == "written before"_L1) {
        job->write(bytes);
        // An empty write is the end mark.
        job->write({});
    }
    qsizetype at = 0;
    connect(job.get(), &FileAbstractResumableJob::readyWrite, this, [&](FileAbstractResumableJob *writer) {
        // On success rows, the handler writes nothing once all the bytes have gone, and the
        // declared size alone has to end the upload. On failure rows, bytes.mid past the end is
        // empty, so the handler writes the end mark.
        if (source != "written in answers"_L1 || (success && at == bytes.size())) {
            return;
        }
        // Each answer hands over at most one chunk's worth of bytes.
        const QByteArray piece = bytes.mid(at, ResumableChunkSize);
        at += piece.size();
        writer->write(piece);
    });
    job->setUploadSize(declared);
    LogCapture log;
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error() == NoFailure, success);
    QCOMPARE(sink->completed, success);
    if (success) {
        QCOMPARE(sink->content, bytes);
        return;
    }
    QCOMPARE(job->error(), Unclassified);
    QVERIFY(!job->errorString().isEmpty());
    // After a failure, the service holds at most the declared size, and what it holds is the start
    // of the content.
    QVERIFY(sink->content.size() <= declared);
    QVERIFY(sink->content == bytes.first(sink->content.size()));
}

void DriveResumableTest::processSource_data()
{
    QTest::addColumn<QString>("script"); // run by sh with the content's file as $1
    QTest::addColumn<bool>("success");
    // sh -c takes the next argument as $0 and the file name as $1.
    QTest::newRow("all of it, exit 0") << u"cat \"$1\""_s << true;
    // kill -9 $$ kills the shell itself, so the output stops at 300000 bytes and the exit is not a
    // normal one.
    QTest::newRow("killed after 300000 bytes") << u"head -c 300000 \"$1\"; kill -9 $$"_s << false;
    QTest::newRow("exit 3 after 300000 bytes") << u"head -c 300000 \"$1\"; exit 3"_s << false;
    // All of the content arrives, but a nonzero exit code still fails the job.
    QTest::newRow("all of it, then exit 1") << u"cat \"$1\"; exit 1"_s << false;
}

// A process's output is the whole content only when the process exits normally with code 0.
void DriveResumableTest::processSource()
{
    QFETCH(QString, script);
    QFETCH(bool, success);
    const SinkPtr sink = serveSession(m_loopback.service(), true);
    const QByteArray bytes = content(700000);
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Closed so that the shell can open the file by name.
    file.close();

    QProcess process;
    process.setProgram(u"/bin/sh"_s);
    process.setArguments({u"-c"_s, script, u"sh"_s, file.fileName()});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Started read-only, so the job reads the process's standard output. Standard error stays on
    // its own channel.
    process.start(QIODevice::ReadOnly);
    QVERIFY(process.waitForStarted(5000));

    FileResumableCreateJob job(&process, metadata(u"piped.bin"_s, u"application/octet-stream"_s), account());
    LogCapture log;
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error() == NoFailure, success);
    QCOMPARE(sink->completed, success);
    if (success) {
        QCOMPARE(sink->content, bytes);
    } else {
        QCOMPARE(job.error(), Unclassified);
        QVERIFY(!job.errorString().isEmpty());
    }
    // Waits for the shell, which the failure rows may have left running, before the QProcess is
    // destroyed.
    process.waitForFinished(5000);
}

void DriveResumableTest::writesOfOddSizes()
{
    const SinkPtr sink = serveSession(m_loopback.service(), true);
    const QByteArray bytes = content(562151);
    // The pieces add up to 562151, and the final 0 is the end mark. 1 + 262143 fills the first
    // chunk. The 300000 fills the second and leaves 37856 over, and the 7 more bytes make the last
    // chunk 37863 bytes, from 524288 to 562150.
    QList<qsizetype> pieces{1, 262143, 300000, 7, 0};
    qsizetype at = 0;
    int asked = 0;
    FileResumableCreateJob job(account());
    connect(&job, &FileAbstractResumableJob::readyWrite, this, [&](FileAbstractResumableJob *writer) {
        ++asked;
        const qsizetype piece = pieces.isEmpty() ? 0 : pieces.takeFirst();
        writer->write(bytes.mid(at, piece));
        at += piece;
    });
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    // One readyWrite for each of the five pieces. The end mark stops further requests.
    QCOMPARE(asked, 5);
    QCOMPARE(sink->content, bytes);
    QCOMPARE(sink->ranges, (QList<QByteArray>{"bytes 0-262143/*", "bytes 262144-524287/*", "bytes 524288-562150/562151"}));
}

void DriveResumableTest::endMarkWithSeveralChunksPending()
{
    // Everything written before the start, the end mark included: all of it goes, the last as final.
    const SinkPtr sink = serveSession(m_loopback.service(), true);
    const QByteArray bytes = content(400000);
    FileResumableCreateJob job(account());
    QSignalSpy asked(&job, &FileAbstractResumableJob::readyWrite);
    job.write(bytes.first(200000));
    job.write(bytes.sliced(200000));
    job.write({});
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(sink->content, bytes);
    // 400000 bytes written ahead go as a full chunk of 262144 and a last chunk of 137856 that
    // carries the total.
    QCOMPARE(sink->ranges, (QList<QByteArray>{"bytes 0-262143/*", "bytes 262144-399999/400000"}));
    // With the end mark already written, the job never asks for more.
    QCOMPARE(asked.size(), 0);
}

void DriveResumableTest::emptyContent_data()
{
    QTest::addColumn<bool>("fromDevice");
    QTest::newRow("device at its end") << true;
    QTest::newRow("end mark only") << false;
}

void DriveResumableTest::emptyContent()
{
    QFETCH(bool, fromDevice);
    const SinkPtr sink = serveSession(m_loopback.service(), true);
    // An open QBuffer with no data is already at its end.
    QBuffer device;
    QVERIFY(device.open(QIODevice::ReadOnly));
    std::unique_ptr<FileResumableCreateJob> job;
    if (fromDevice) {
        job = std::make_unique<FileResumableCreateJob>(&device, metadata(u"empty.txt"_s, u"text/plain"_s), account());
    } else {
        job = std::make_unique<FileResumableCreateJob>(metadata(u"empty.txt"_s, u"text/plain"_s), account());
        job->write({});
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).method, QByteArray("POST")); // the session first
    // Empty content is a single final request with no bytes and a total of 0, sent after the
    // session is opened.
    QCOMPARE(requests.at(1).header("Content-Range"), QByteArray("bytes */0"));
    QCOMPARE(requests.at(1).header("Content-Length"), QByteArray("0"));
    QVERIFY(requests.at(1).body.isEmpty());
    QCOMPARE(job->metadata()->id(), u"up1"_s);
}

void DriveResumableTest::mimeTypeFromContent()
{
    serveSession(m_loopback.service(), true);
    // The metadata gives no MIME type here, so the job must derive it from these bytes, which open
    // like a PDF document.
    QByteArray bytes = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n";
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableCreateJob job(&device, metadata(u"report"_s), account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    const auto requests = m_loopback->requests();
    QVERIFY(!requests.isEmpty());
    const QJsonObject sent = QJsonDocument::fromJson(requests.at(0).body).object();
    QCOMPARE(sent.value("mimeType"_L1).toString(), u"application/pdf"_s);
    QCOMPARE(sent.value("title"_L1).toString(), u"report"_s);
}

void DriveResumableTest::modifyOpensWithPut()
{
    const SinkPtr sink = serveSession(m_loopback.service(), false);
    QByteArray bytes = content(300000);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableModifyJob job(&device, u"f1"_s, account());
    // This shows up as setModifiedDate=true among the query items checked below.
    job.setUpdateModifiedDate(true);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(sink->content, bytes);

    const auto requests = m_loopback->requests();
    // The opening request, then two chunks: 262144 bytes and 37856 bytes.
    QCOMPARE(requests.size(), 3);
    const FakeRequest &open = requests.at(0);
    QCOMPARE(open.method, QByteArray("PUT"));
    QCOMPARE(open.url.path(), UploadPath + u"/f1"_s);
    // A modify puts its revision and date options before the default options, and the upload type
    // after them.
    QCOMPARE(queryItems(open), (Items{{u"newRevision"_s, u"true"_s}, {u"setModifiedDate"_s, u"true"_s}, {u"updateViewedDate"_s, u"true"_s}} + DefaultOptions + Items{{u"uploadType"_s, u"resumable"_s}, {u"prettyPrint"_s, u"false"_s}}));
    // The modify carries no metadata, so the opening body is empty. It is still typed as JSON with
    // a length of 0.
    QVERIFY(open.body.isEmpty());
    QCOMPARE(open.header("Content-Length"), QByteArray("0"));
    QCOMPARE(open.header("Content-Type"), QByteArray("application/json"));
    // Without If-Match, the new content replaces the file whatever its current revision.
    QVERIFY(!open.hasHeader("If-Match"));
}

void DriveResumableTest::slowPipe()
{
    // A socket delivers its content in pieces with pauses: a read of nothing is no end; the end
    // is the other side closing.
    const SinkPtr sink = serveSession(m_loopback.service(), true);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTcpSocket reader;
    // A local socket pair: the job reads from reader, and the timers write into the other end.
    reader.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket *writer = server.nextPendingConnection();
    QVERIFY(reader.waitForConnected(5000));

    const QByteArray bytes = content(400005);
    // The content arrives as 100000 bytes, then 300000 bytes, then 5 bytes, about 200 ms apart.
    // Reads in between find nothing, and the end comes only with the disconnect.
    QTimer::singleShot(50, writer, [writer, bytes]() { writer->write(bytes.first(100000)); });
    QTimer::singleShot(250, writer, [writer, bytes]() { writer->write(bytes.sliced(100000, 300000)); });
    QTimer::singleShot(450, writer, [writer, bytes]() {
        writer->write(bytes.sliced(400000));
        writer->disconnectFromHost();
    });

    FileResumableCreateJob job(&reader, metadata(u"piped.bin"_s, u"application/octet-stream"_s), account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(sink->content, bytes);
    QCOMPARE(sink->ranges.constFirst(), QByteArray("bytes 0-262143/*"));
    // The total, 400005, becomes known only in the last chunk, once the other side has closed.
    QCOMPARE(sink->ranges.constLast(), QByteArray("bytes 262144-400004/400005"));
}

void DriveResumableTest::silentHandler()
{
    serveSession(m_loopback.service(), true);
    FileResumableCreateJob job(account());
    int asked = 0;
    // The handler answers readyWrite without ever writing, so the job gets neither content nor an
    // end mark.
    connect(&job, &FileAbstractResumableJob::readyWrite, this, [&asked]() { ++asked; });
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), Unclassified);
    QVERIFY(!job.errorString().isEmpty());
    QCOMPARE(asked, 2); // at the start, and once the session was open
    // Only the opening request goes out: with no bytes, no chunk is sent.
    QCOMPARE(m_loopback->requests().size(), 1);
}

void DriveResumableTest::newLocation()
{
    // The first chunk's answer moves the session.
    const auto first = SinkPtr::create();
    // Collects the ranges that reach the moved address, to show which chunks followed the new
    // "Location".
    auto moved = QSharedPointer<QList<QByteArray>>::create();
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s,
                         FakeResponse::text({}, 200).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1"));
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s, [first](const FakeRequest &request) {
        // The answer to every chunk at u1 carries a new "Location". Only the first chunk goes to
        // u1, so only that answer moves the session.
        return answerChunk(*first, request).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u2");
    });
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u2"_s,
                         [first, moved](const FakeRequest &request) {
                             *moved << request.header("Content-Range");
                             // The moved session writes into the same sink, so the content is
                             // checked whole across both addresses.
                             return answerChunk(*first, request);
                         });
    QByteArray bytes = content(600000);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableModifyJob job(&device, u"f1"_s, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(first->content, bytes);
    QCOMPARE(first->ranges.size(), 3);
    // The first chunk went to u1, and the second and last went to u2.
    QCOMPARE(*moved, (QList<QByteArray>{"bytes 262144-524287/*", "bytes 524288-599999/600000"}));
}

void DriveResumableTest::sessionAddresses_data()
{
    QTest::addColumn<bool>("onChunk");
    QTest::addColumn<QByteArray>("location");
    // Each address here differs from the service's own https host in its scheme, its host or its
    // port. The job must not send its token there.
    QTest::newRow("open: plain http") << false << QByteArray("http://www.googleapis.com/upload/drive/v2/files/f1?upload_id=u9");
    QTest::newRow("open: another host") << false << QByteArray("https://uploads.example.com/upload/drive/v2/files/f1?upload_id=u9");
    QTest::newRow("open: another port") << false << QByteArray("https://www.googleapis.com:8443/upload/drive/v2/files/f1?upload_id=u9");
    // An opening answer with no "Location" leaves the job without a session.
    QTest::newRow("open: none") << false << QByteArray();
    // A chunk's answer that moves the session to another host ends the job as well.
    QTest::newRow("chunk: another host") << true << QByteArray("https://uploads.example.com/upload/drive/v2/files/f1?upload_id=u9");
}

// The token goes with every chunk: a session address off the service's own https host ends the job.
void DriveResumableTest::sessionAddresses()
{
    QFETCH(bool, onChunk);
    QFETCH(QByteArray, location);
    FakeResponse open = FakeResponse::text({}, 200);
    if (!onChunk && !location.isEmpty()) {
        open = open.withHeader("Location", location);
    } else if (onChunk) {
        open = open.withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1");
    }
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s, open);
    FakeResponse incomplete;
    incomplete.status = 308;
    // The chunk route keeps the session unfinished and names the row's address, which is what the
    // "chunk" row relies on.
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s, incomplete.withHeader("Location", location));
    // Any request to a path without a route gets a 500, so a request that followed a bad address
    // would still show in the count.
    m_loopback->setFallback([](const FakeRequest &) { return FakeResponse::text({}, 500); });

    QByteArray bytes = content(600000);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableModifyJob job(&device, u"f1"_s, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), Unclassified);
    QVERIFY(!job.errorString().isEmpty());
    // The job sends nothing to a bad address: only the opening request, or the opening request and
    // one chunk.
    QCOMPARE(m_loopback->requests().size(), onChunk ? 2 : 1);
}

void DriveResumableTest::badReplies_data()
{
    QTest::addColumn<FakeResponse>("open");
    QTest::addColumn<QList<FakeResponse>>("chunks");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("requests");
    const FakeResponse opened = FakeResponse::text({}, 200).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1");
    FakeResponse incomplete;
    incomplete.status = 308;
    // The session is expected to open with 200. A 201 with a file in its place fails the job.
    QTest::newRow("open: 201") << FakeResponse::json(UploadedFile, 201) << QList<FakeResponse>{} << 1000 << int(Unclassified) << 1;
    // An HTTP error on the opening request keeps its own error code.
    QTest::newRow("open: 403") << FakeResponse::json(R"({"error": {"message": "no"}})", 403) << QList<FakeResponse>{} << 1000 << int(HttpForbidden) << 1;
    // An answer with the file after the first 262144 of 600000 bytes, while the size is still
    // unknown, is refused.
    QTest::newRow("200 mid-upload, size unknown") << opened << QList<FakeResponse>{FakeResponse::json(UploadedFile)} << 600000 << int(Unclassified) << 2;
    // After the first chunk is confirmed, a 500 on the last chunk gives HttpServerError.
    QTest::newRow("500 on the final chunk") << opened << QList<FakeResponse>{keptUpTo(262144), FakeResponse::json(R"({"error": {"message": "broken"}})", 500)} << 300000 << int(HttpServerError) << 3;
    // The service holds everything, the size included, and still waits.
    QTest::newRow("308 keeping all of the final chunk") << opened << QList<FakeResponse>{keptUpTo(262144), keptUpTo(300000)} << 300000 << int(Unclassified) << 3;
    // The same chunk goes again while the service keeps something more; four answers that keep
    // nothing end the job.
    QTest::newRow("308 keeping nothing, again and again") << opened << QList<FakeResponse>{incomplete} << 300000 << int(Unclassified) << 5;
    // A range that does not start at byte 0 is refused after the first chunk.
    QTest::newRow("308 with a range of another form") << opened << QList<FakeResponse>{incomplete.withHeader("Range", "bytes=100-262143")} << 300000 << int(Unclassified) << 2;
    // A completion whose body is not a file gives BadResponse.
    QTest::newRow("a file list completes") << opened << QList<FakeResponse>{keptUpTo(262144), FakeResponse::json(R"({"kind": "drive#fileList", "items": []})")} << 300000 << int(BadResponse) << 3;
    // The connection is reset partway through a completion body padded with 4000 spaces. This is
    // reported as BadResponse, not as a network error code.
    QTest::newRow("reset mid-chunk") << opened << QList<FakeResponse>{FakeResponse::withFault(FakeFault::ResetMidBody, FakeResponse::json(UploadedFile + QByteArray(4000, ' ')))} << 600000 << int(BadResponse) << 2;
}

void DriveResumableTest::badReplies()
{
    QFETCH(FakeResponse, open);
    QFETCH(QList<FakeResponse>, chunks);
    QFETCH(int, size);
    QFETCH(int, error);
    QFETCH(int, requests);
    m_loopback->setOffApi(u"an upload session that fails"_s);
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s, open);
    if (!chunks.isEmpty()) {
        // The row's list of answers serves the chunk requests. Rows without chunk answers fail at
        // the opening request.
        m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s, chunks);
    }
    QByteArray bytes = content(size);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableModifyJob job(&device, u"f1"_s, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(int(job.error()), error);
    QVERIFY(!job.errorString().isEmpty());
    QCOMPARE(m_loopback->requests().size(), requests);
}

void DriveResumableTest::chunkRetriedAfter503()
{
    auto sink = SinkPtr::create();
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable"_s,
                         FakeResponse::text({}, 200).withHeader("Location", Api + "/upload/drive/v2/files/f1?uploadType=resumable&upload_id=u1"));
    // The test expects the first chunk to be refused with 503 and later chunks to go to the sink's
    // route below.
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s,
                         {FakeResponse::json(R"({"error": {"message": "busy"}})", 503)});
    m_loopback->addRoute("PUT", UploadPath + u"/f1?uploadType=resumable&upload_id=u1"_s,
                         [sink](const FakeRequest &request) { return answerChunk(*sink, request); });
    QByteArray bytes = content(300000);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FileResumableModifyJob job(&device, u"f1"_s, account());
    job.setUploadSize(300000);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(sink->content, bytes);

    const QList<FakeRequest> chunks = chunkRequests(m_loopback->requests());
    QCOMPARE(chunks.size(), 3);
    // The refused chunk again, with its range and its body.
    QCOMPARE(chunks.at(0).header("Content-Range"), QByteArray("bytes 0-262143/300000"));
    QCOMPARE(chunks.at(1).header("Content-Range"), QByteArray("bytes 0-262143/300000"));
    QCOMPARE(chunks.at(1).body, chunks.at(0).body);
    QCOMPARE(chunks.at(1).body, bytes.first(262144));
    // After the retry, the upload goes on from 262144 with the last 37856 bytes.
    QCOMPARE(chunks.at(2).header("Content-Range"), QByteArray("bytes 262144-299999/300000"));
}

// A main with a QCoreApplication and no GUI: the tests need an event loop for the network, the
// timers and the process.
QTEST_GUILESS_MAIN(DriveResumableTest)
