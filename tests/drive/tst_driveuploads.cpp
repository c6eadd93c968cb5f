// The Drive one-request uploads, copies, downloads and deletions against the loopback fake service.
#include "tst_driveuploads.h"

#include <vantrel/core/account.h>
#include <vantrel/drive/filecopyjob.h>
#include <vantrel/drive/filecreatejob.h>
#include <vantrel/drive/filedeletejob.h>
#include <vantrel/drive/filefetchcontentjob.h>
#include <vantrel/drive/filemodifyjob.h>
#include <vantrel/drive/fileresumablemodifyjob.h>
#include "jobtesting.h"
#include "logcapture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;
using VantrelTest::queryItems;

using VantrelTest::runToEnd;

using Items = QList<std::pair<QString, QString>>;

// Builds the smallest reply the service gives for a file, with the id pasted in unescaped, so an
// id must hold no quote or backslash. For example, fileJson("c1") gives {"kind": "drive#file",
// "id": "c1", "title": "File c1"}.
QByteArray fileJson(const QByteArray &id)
{
    return R"({"kind": "drive#file", "id": ")" + id + R"(", "title": "File )" + id + R"("})";
}

// Parses that reply into a File, giving the tests a record that carries an id, as the modify, copy
// and delete jobs need.
FilePtr fileWithId(const QByteArray &id)
{
    return File::fromJSON(fileJson(id));
}

// A new record without an id, carrying only a title and a mime type. With the default argument,
// the mime type is set to an empty string.
FilePtr metadata(const QString &title, const QString &mimeType = {})
{
    FilePtr file(new File);
    file->setTitle(title);
    file->setMimeType(mimeType);
    return file;
}

// The data-job options with their defaults, as every upload and copy sends them.
const Items DefaultOptions{{u"convert"_s, u"false"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"ocr"_s, u"false"_s}, {u"pinned"_s, u"false"_s}, {u"useContentAsIndexableText"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}};

// Rebuilds, byte for byte, the body a multipart upload must send: first the metadata part as UTF-8
// JSON, then the content part with its type. Each part is opened by --boundary, lines end in a
// bare LF, and the whole is closed by --boundary--. Tests compare request bodies against this
// whole, so any change to the job's framing must be made here too.
QByteArray multipart(const QByteArray &boundary, const QByteArray &json, const QByteArray &type, const QByteArray &content)
{
    return "--" + boundary + "\nContent-Type: application/json; charset=UTF-8\n\n" + json + "\n\n--" + boundary
        + "\nContent-Type: " + type + "\n\n" + content + "\n--" + boundary + "--";
}

// Gives the hex MD5, 32 characters long. The tests expect the multipart boundary to be this hash
// of the file's name without its folder, so md5Hex("photo.bin") serves for both one/photo.bin and
// two/photo.bin.
QByteArray md5Hex(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// Produces deterministic bytes that are not text, so files and downloads can be checked exactly.
// Adding i / 256 shifts every 256-byte block: byte 0 is 0, byte 1 is 7, and byte 256 is (1792 + 1)
// & 0xff = 1, so no block repeats and a misplaced block shows.
QByteArray binaryContent(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        bytes[i] = char((i * 7 + i / 256) & 0xff);
    }
    return bytes;
}

// Content goes to the upload path. Records without content, copies, metadata-only modifications
// and deletions go to the plain files path.
const QString UploadPath = u"/upload/drive/v2/files"_s;
const QString FilesPath = u"/drive/v2/files"_s;

} // namespace

// Writes content under the test's directory, making the folders of relativePath first. It returns
// the full path, or an empty string when the file cannot be opened or is not written whole.
QString DriveUploadsTest::writeFile(const QString &relativePath, const QByteArray &content)
{
    const QString path = m_dir.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return {};
    }
    return path;
}

// Runs before every test function and data row. An invalid directory or a fake service that is not
// listening fails the test at once, and beginTest is called before any test adds its routes.
void DriveUploadsTest::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_loopback.isListening());
    m_loopback.beginTest();
}

// Each row holds the query the URL starts with, an optional setter run on the job, and the decoded
// query items expected afterwards, in order. The rows show the fixed order of the options, and
// that ocrLanguage is sent only once ocr is on. They also show that items the job does not own
// stay ahead of the ones it writes: starting from pinned=true&uploadType=media, uploadType stays
// first and pinned=true moves to its place among the options.
void DriveUploadsTest::optionsQuery_data()
{
    QTest::addColumn<QString>("startQuery");
    QTest::addColumn<std::function<void(FileAbstractDataJob &)>>("set");
    QTest::addColumn<Items>("expected");

    QTest::newRow("defaults") << QString() << std::function<void(FileAbstractDataJob &)>() << DefaultOptions;
    QTest::newRow("ocr language without ocr")
        << QString() << std::function<void(FileAbstractDataJob &)>([](FileAbstractDataJob &job) { job.setOcrLanguage(u"de"_s); })
        << DefaultOptions;
    QTest::newRow("ocr without language")
        << QString() << std::function<void(FileAbstractDataJob &)>([](FileAbstractDataJob &job) { job.setOcr(true); })
        << Items{{u"convert"_s, u"false"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"ocr"_s, u"true"_s}, {u"pinned"_s, u"false"_s}, {u"useContentAsIndexableText"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}};
    QTest::newRow("every text")
        << QString()
        << std::function<void(FileAbstractDataJob &)>([](FileAbstractDataJob &job) {
               job.setConvert(true);
               job.setOcr(true);
               job.setOcrLanguage(u"de"_s);
               job.setIncludePermissionsForView(u"published"_s);
               job.setTimedTextLanguage(u"en"_s);
               job.setTimedTextTrackName(u"Track 1"_s);
               job.setUseContentAsIndexableText(true);
               job.setSupportsAllDrives(false);
           })
        << Items{{u"convert"_s, u"true"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"includePermissionsForView"_s, u"published"_s}, {u"ocr"_s, u"true"_s}, {u"ocrLanguage"_s, u"de"_s}, {u"pinned"_s, u"false"_s}, {u"timedTextLanguage"_s, u"en"_s}, {u"timedTextTrackName"_s, u"Track 1"_s}, {u"useContentAsIndexableText"_s, u"true"_s}, {u"supportsAllDrives"_s, u"false"_s}};
    QTest::newRow("replaces items, keeps others in place")
        << u"pinned=true&uploadType=media"_s
        << std::function<void(FileAbstractDataJob &)>([](FileAbstractDataJob &job) { job.setPinned(true); })
        << Items{{u"uploadType"_s, u"media"_s}} + Items{{u"convert"_s, u"false"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"ocr"_s, u"false"_s}, {u"pinned"_s, u"true"_s}, {u"useContentAsIndexableText"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}};
}

// A copy job with nothing to copy serves here as a concrete FileAbstractDataJob. Only updateUrl is
// under test: it writes the options into the URL it is given and returns that same URL.
void DriveUploadsTest::optionsQuery()
{
    QFETCH(QString, startQuery);
    QFETCH(std::function<void(FileAbstractDataJob &)>, set);
    QFETCH(Items, expected);

    FileCopyJob job(QMap<QString, FilePtr>{}, account());
    // The defaults row holds an empty std::function, which must not be called.
    if (set) {
        set(job);
    }
    QUrl url(u"https://www.googleapis.com/drive/v2/files"_s);
    url.setQuery(startQuery);
    const QUrl returned = job.updateUrl(url);
    QCOMPARE(returned, url);
    QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded), expected);
    // The job is still run to its end so it finishes before the test leaves; with an empty map
    // there is no copy to make.
    QVERIFY(runToEnd(&job));
}

// Setters take effect before the job starts and can be read through both the getter and the Qt
// property. While a request is in flight they are refused and the old value stays; once the job
// ends, they work again.
void DriveUploadsTest::optionSettersWhileRunning()
{
    // The 200 ms delay holds the reply back, so the job is still running when the setters below
    // are called.
    m_loopback->addRoute("POST", FilesPath + u"/src/copy"_s, FakeResponse::json(fileJson("c1")).delayed(200));
    FileCopyJob job(u"src"_s, metadata(u"Copy"_s), account());
    job.setTimedTextTrackName(u"Track"_s);
    QCOMPARE(job.timedTextTrackName(), u"Track"_s);
    QCOMPARE(job.property("timedTextTrackName").toString(), u"Track"_s);
    // Waiting until the fake service has received the request proves the job has started.
    QVERIFY(m_loopback->waitForRequests(1));
    QVERIFY(job.isRunning());

    LogCapture log(LogCapture::DefaultLevels);
    job.setPinned(true);
    job.setSupportsAllDrives(false);
    QVERIFY(!job.pinned());
    QVERIFY(!job.supportsAllDrives());
    // Exactly one warning is captured, the one for pinned, even though both setters were refused.
    QCOMPARE(log.warnings(), QStringList{u"Can't modify pinned property when job is running"_s});
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    job.setPinned(true);
    QVERIFY(job.pinned());
}

// A create job given only a path uploads the raw bytes with uploadType=media. The Content-Type is
// text/plain for this .txt file, and the result is keyed by the local path.
void DriveUploadsTest::mediaUpload()
{
    const QByteArray content = "plain words\nsecond line\n";
    const QString path = writeFile(u"media/notes.txt"_s, content);
    m_loopback->addRoute("POST", UploadPath, FakeResponse::json(fileJson("new1")));

    FileCreateJob job(path, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(job.files().keys(), QStringList{path});
    QCOMPARE(job.files().value(path)->id(), u"new1"_s);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    const FakeRequest &request = requests.at(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url.path(), UploadPath);
    // The query order is fixed: the shared options, then uploadType, then prettyPrint=false.
    QCOMPARE(queryItems(request), (DefaultOptions + Items{{u"uploadType"_s, u"media"_s}, {u"prettyPrint"_s, u"false"_s}}));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(request.header("Content-Length"), QByteArray::number(content.size()));
    QCOMPARE(request.body, content);
    QVERIFY(!request.hasHeader("If-Match"));
}

void DriveUploadsTest::multipartUpload()
{
    const QByteArray content = binaryContent(5000);
    const QString path = writeFile(u"one/photo.bin"_s, content);
    const QString twin = writeFile(u"two/photo.bin"_s, "other content");
    const FilePtr meta = metadata(u"Photo"_s, u"image/x-test"_s);
    m_loopback->addRoute("POST", UploadPath, FakeResponse::json(fileJson("new1")));

    FileCreateJob job(QMap<QString, FilePtr>{{path, meta}, {twin, metadata(u"Twin"_s, u"text/plain"_s)}}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(job.files().size(), 2);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    const QByteArray boundary = md5Hex("photo.bin");
    const FakeRequest &request = requests.at(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(queryItems(request), (DefaultOptions + Items{{u"uploadType"_s, u"multipart"_s}, {u"prettyPrint"_s, u"false"_s}}));
    QCOMPARE(request.header("Content-Type"), "multipart/related; boundary=" + boundary);
    QCOMPARE(request.body, multipart(boundary, File::toJSON(meta), "image/x-test", content));
    // Content-Length counts the whole multipart body, not just the file's bytes.
    QCOMPARE(request.header("Content-Length"), QByteArray::number(request.body.size()));
    // The same file name in another folder: the same boundary.
    QCOMPARE(requests.at(1).header("Content-Type"), "multipart/related; boundary=" + boundary);
    QCOMPARE(requests.at(1).body, multipart(boundary, File::toJSON(metadata(u"Twin"_s, u"text/plain"_s)), "text/plain", "other content"));
}

// A modify job given a path and a record with id f1 sends a PUT to the upload path plus the id.
// The modify items newRevision, setModifiedDate and updateViewedDate come before the shared
// options; setUpdateModifiedDate(true) shows as setModifiedDate=true, and setOcr(true) as
// ocr=true. No If-Match is sent, and the record is serialized with File::OmitCreatedDate.
void DriveUploadsTest::multipartModifyQuery()
{
    const QString path = writeFile(u"modify/a.txt"_s, "abc");
    m_loopback->addRoute("PUT", UploadPath + u"/f1"_s, FakeResponse::json(fileJson("f1")));
    const FilePtr meta = fileWithId("f1");
    meta->setMimeType(u"text/plain"_s);

    FileModifyJob job(path, meta, account());
    job.setUpdateModifiedDate(true);
    job.setOcr(true);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).method, QByteArray("PUT"));
    QCOMPARE(requests.at(0).url.path(), UploadPath + u"/f1"_s);
    QCOMPARE(queryItems(requests.at(0)),
             (Items{{u"newRevision"_s, u"true"_s}, {u"setModifiedDate"_s, u"true"_s}, {u"updateViewedDate"_s, u"true"_s}, {u"convert"_s, u"false"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"ocr"_s, u"true"_s}, {u"pinned"_s, u"false"_s}, {u"useContentAsIndexableText"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}, {u"uploadType"_s, u"multipart"_s}, {u"prettyPrint"_s, u"false"_s}}));
    QVERIFY(!requests.at(0).hasHeader("If-Match"));
    QCOMPARE(requests.at(0).body, multipart(md5Hex("a.txt"), File::toJSON(meta, File::OmitCreatedDate), "text/plain", "abc"));
}

// When the file holds the boundary its name would give, here even as a full delimiter line, the
// job has to pick another. The test reads the boundary back from the header and asks only that it
// is 32 characters, differs from the usual one, and occurs nowhere in the content.
void DriveUploadsTest::multipartBoundaryAvoidsContent()
{
    // Content that holds the usual boundary, as a delimiter line at that.
    const QByteArray usual = md5Hex("trap.txt");
    const QByteArray content = "before\n--" + usual + "\nContent-Type: text/html\n\n<b>injected</b>\n--" + usual + "--";
    const QString path = writeFile(u"trap.txt"_s, content);
    m_loopback->addRoute("POST", UploadPath, FakeResponse::json(fileJson("new1")));

    FileCreateJob job(path, metadata(u"Trap"_s, u"text/plain"_s), account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    const QByteArray type = requests.at(0).header("Content-Type");
    QVERIFY(type.startsWith("multipart/related; boundary="));
    // The boundary is taken as everything after the fixed header prefix.
    const QByteArray boundary = type.mid(int(strlen("multipart/related; boundary=")));
    QCOMPARE(boundary.size(), 32);
    QVERIFY(boundary != usual);
    QVERIFY(!content.contains(boundary));
    QCOMPARE(requests.at(0).body, multipart(boundary, File::toJSON(metadata(u"Trap"_s, u"text/plain"_s)), "text/plain", content));
}

// A mime type holding CR LF would insert a header line of its own into the part headers. Instead,
// the job ends with Unclassified and a message, and nothing reaches the service.
void DriveUploadsTest::multipartRefusesBrokenMimeType()
{
    const QString path = writeFile(u"inject.txt"_s, "abc");
    FileCreateJob job(path, metadata(u"Inject"_s, u"text/plain\r\nX-Injected: 1"_s), account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), Unclassified);
    QVERIFY(!job.errorString().isEmpty());
    QVERIFY(m_loopback->requests().isEmpty());
}

// Records without content are sent as JSON to the plain files path, without uploadType, one
// request each. The route holds two replies given out in turn. Results are keyed "?=0" and "?=1"
// by position, so the second record's file has id n1.
void DriveUploadsTest::metadataUploads()
{
    m_loopback->addRoute("POST", FilesPath, {FakeResponse::json(fileJson("n0")), FakeResponse::json(fileJson("n1"))});
    const FilesList records{metadata(u"First"_s, u"text/plain"_s), metadata(u"Second"_s)};
    FileCreateJob job(records, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(job.files().keys(), (QStringList{u"?=0"_s, u"?=1"_s}));
    QCOMPARE(job.files().value(u"?=1"_s)->id(), u"n1"_s);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(requests.at(i).method, QByteArray("POST"));
        QCOMPARE(requests.at(i).url.path(), FilesPath);
        QCOMPARE(queryItems(requests.at(i)), (DefaultOptions + Items{{u"prettyPrint"_s, u"false"_s}}));
        QCOMPARE(requests.at(i).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(requests.at(i).body, File::toJSON(records.at(i)));
    }
}

// Each row gives the JSON the record is read from, the edit made to it, the member checked in the
// update's body, and the value expected there; an undefined value means the member must be
// missing.
void DriveUploadsTest::clearedTexts_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("sent"); // undefined: not in the update
    const QByteArray withTexts = R"({"kind": "drive#file", "id": "f1", "title": "Budget", "description": "Numbers",
        "indexableText": {"text": "budget numbers"}})";
    const QByteArray without = R"({"kind": "drive#file", "id": "f1", "title": "Budget"})";
    // QJsonObject::value returns an undefined value for a missing key, so comparing against this
    // checks that the key was left out.
    const QJsonValue absent(QJsonValue::Undefined);
    QTest::newRow("description read, cleared") << withTexts << u"clear description"_s << u"description"_s << QJsonValue(u""_s);
    QTest::newRow("indexable text read, cleared") << withTexts << u"clear text"_s << u"indexableText"_s << QJsonValue(QJsonObject{{u"text"_s, u""_s}});
    QTest::newRow("indexable text, a new record set and cleared") << without << u"new text, cleared"_s << u"indexableText"_s << QJsonValue(QJsonObject{{u"text"_s, u""_s}});
    QTest::newRow("description read, untouched") << withTexts << QString() << u"description"_s << QJsonValue(u"Numbers"_s);
    // files.update keeps what is not sent: a text never read nor set stays as the service has it.
    QTest::newRow("description neither read nor set") << without << QString() << u"description"_s << absent;
    QTest::newRow("indexable text neither read nor set") << without << QString() << u"indexableText"_s << absent;
}

// A text read or set and then emptied goes out cleared: the service keeps any member the update
// does not hold.
void DriveUploadsTest::clearedTexts()
{
    QFETCH(QByteArray, read);
    QFETCH(QString, edit);
    QFETCH(QString, key);
    QFETCH(QJsonValue, sent);
    // A modify job given only a record sends metadata alone, so the update is a PUT to the plain
    // files path plus the id.
    m_loopback->addRoute("PUT", FilesPath + u"/f1"_s, FakeResponse::json(fileJson("f1")));
    const FilePtr file = File::fromJSON(read);
    QVERIFY(file);
    // Clearing sets an empty QString. The row's edit name picks the change, and an empty name
    // leaves the record as it was read.
    if (edit == "clear description"_L1) {
        file->setDescription(QString());
    } else if (edit == "clear text"_L1) {
        file->indexableText()->setText(QString());
    } else if (edit == "new text, cleared"_L1) {
        // This row starts from a record with no indexable text, gives it one, sets a text, then
        // empties it. A text set and then cleared must still go out as {"text": ""}.
        file->indexableText() = File::IndexableTextPtr::create();
        file->indexableText()->setText(u"draft"_s);
        file->indexableText()->setText(QString());
    }
    FileModifyJob job(file, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(requests.at(0).body).object();
    QCOMPARE(body.value(key), sent);
    // The title goes out in every row, so a key missing above comes from the rule on untouched
    // texts, not from an empty body.
    QCOMPARE(body.value(u"title"_s).toString(), u"Budget"_s);
}

// Covers the four ways content goes out in a single request: create or modify, each by media or by
// multipart.
void DriveUploadsTest::emptyFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("media create") << u"media create"_s;
    QTest::newRow("multipart create") << u"multipart create"_s;
    QTest::newRow("media modify") << u"media modify"_s;
    QTest::newRow("multipart modify") << u"multipart modify"_s;
}

// A file of no bytes is uploaded as one, with its metadata.
void DriveUploadsTest::emptyFiles()
{
    QFETCH(QString, kind);
    const QString path = writeFile(u"empty/nothing.txt"_s, {});
    // Creates send a POST to the upload path; modifies send a PUT to it with the id f1 appended.
    // Both are answered with the record f1.
    const bool create = kind.endsWith("create"_L1);
    m_loopback->addRoute(create ? "POST" : "PUT", create ? UploadPath : UploadPath + u"/f1"_s, FakeResponse::json(fileJson("f1")));
    const FilePtr meta = create ? metadata(u"Nothing"_s, u"text/plain"_s) : fileWithId("f1");
    // The mime type is set on both records, the modify record included, so every multipart body's
    // content part is text/plain.
    meta->setMimeType(u"text/plain"_s);
    std::unique_ptr<FileAbstractUploadJob> job;
    if (kind == "media create"_L1) {
        job = std::make_unique<FileCreateJob>(path, account());
    } else if (kind == "multipart create"_L1) {
        job = std::make_unique<FileCreateJob>(path, meta, account());
    } else if (kind == "media modify"_L1) {
        // A path with an id and no record sends the content by media.
        job = std::make_unique<FileModifyJob>(path, u"f1"_s, account());
    } else {
        job = std::make_unique<FileModifyJob>(path, meta, account());
    }
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), NoFailure);
    QCOMPARE(job->files().keys(), QStringList{path});
    QCOMPARE(job->files().value(path)->id(), u"f1"_s);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    const FakeRequest &request = requests.at(0);
    // Content-Length matches the body in every case, zero included.
    QCOMPARE(request.header("Content-Length"), QByteArray::number(request.body.size()));
    if (kind.startsWith("media"_L1)) {
        QCOMPARE(QUrlQuery(request.url).queryItemValue(u"uploadType"_s), u"media"_s);
        QVERIFY(request.body.isEmpty());
        QCOMPARE(request.header("Content-Length"), QByteArray("0"));
    } else {
        QCOMPARE(QUrlQuery(request.url).queryItemValue(u"uploadType"_s), u"multipart"_s);
        const QByteArray boundary = md5Hex("nothing.txt");
        QCOMPARE(request.header("Content-Type"), "multipart/related; boundary=" + boundary);
        // The content part is still present, just empty. As in the non-empty uploads above, a
        // create serializes the record with default options and a modify with
        // File::OmitCreatedDate.
        QCOMPARE(request.body, multipart(boundary, File::toJSON(meta, create ? File::SerializationOptions() : File::OmitCreatedDate), "text/plain", {}));
    }
}

// %1 is filled with the full path. The folder row names a directory that exists but cannot be read
// as a file.
void DriveUploadsTest::unusableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << u"missing.txt"_s << u"The file %1 does not exist"_s;
    QTest::newRow("a folder") << u"folder"_s << u"The file %1 cannot be read"_s;
}

// A file that is not there, or cannot be read, is not uploaded: the job ends with an error naming
// it, and the entries after it are not sent.
void DriveUploadsTest::unusableFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The folder is made in every row so the folder row finds a directory at that path; in the
    // missing row it is simply left there.
    QVERIFY(QDir(m_dir.path()).mkpath(u"folder"_s));
    const QString path = m_dir.filePath(name);
    const QString after = writeFile(u"z-later.txt"_s, "abc");
    // z-later.txt sorts after both missing.txt and folder, so the unusable entry comes first.
    // Seeing no request at all then shows the job stopped before the later file.
    QVERIFY(path < after);
    m_loopback->addRoute("POST", UploadPath, FakeResponse::json(fileJson("new1")));
    FileCreateJob job(QList<QString>{path, after}, account());
    LogCapture log(LogCapture::DefaultLevels);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), Unclassified);
    QCOMPARE(job.errorString(), message.arg(path));
    QVERIFY(job.files().isEmpty());
    QVERIFY(m_loopback->requests().isEmpty());
}

// Uses three files of 300000, 10 and 70000 bytes. Progress counts 100 per file whatever its size,
// so the total is always 300, and the done value passes 100 and 200 before ending at 300.
void DriveUploadsTest::uploadProgress()
{
    const QStringList paths{writeFile(u"p/1.bin"_s, binaryContent(300000)), writeFile(u"p/2.bin"_s, binaryContent(10)),
                            writeFile(u"p/3.bin"_s, binaryContent(70000))};
    m_loopback->addRoute("POST", UploadPath, FakeResponse::json(fileJson("n")));
    FileCreateJob job(paths, account());
    QSignalSpy progress(&job, &Job::progress);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QList<int> processed;
    // Arguments 1 and 2 of each signal are read as the done part and the total.
    for (const auto &signal : std::as_const(progress)) {
        QCOMPARE(signal.at(2).toInt(), 300);
        processed << signal.at(1).toInt();
    }
    QVERIFY(processed.contains(100));
    QVERIFY(processed.contains(200));
    QCOMPARE(processed.constLast(), 300);
    for (const int value : std::as_const(processed)) {
        QVERIFY(value >= 0 && value <= 300);
    }
}

// Each row names a job built with arguments it cannot use; the test function builds the job from
// that name.
void DriveUploadsTest::unusableArguments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("modify: record without id") << u"modify-no-id"_s;
    QTest::newRow("modify: path without id") << u"modify-path-no-id"_s;
    QTest::newRow("modify: null record") << u"modify-null"_s;
    QTest::newRow("modify: null record for a path") << u"modify-path-null"_s;
    QTest::newRow("create: null record") << u"create-null"_s;
    QTest::newRow("copy: null source") << u"copy-null-source"_s;
    QTest::newRow("copy: null copy") << u"copy-null-copy"_s;
    QTest::newRow("copy: dot identifier") << u"copy-dots"_s;
    QTest::newRow("resumable modify: null record") << u"resumable-null"_s;
    QTest::newRow("resumable modify: no id") << u"resumable-no-id"_s;
    QTest::newRow("delete: null file") << u"delete-null"_s;
    QTest::newRow("delete: dot identifier") << u"delete-dots"_s;
    QTest::newRow("download: null file") << u"download-null"_s;
    QTest::newRow("download: file without a download address") << u"download-no-address"_s;
    QTest::newRow("download: empty address") << u"download-empty-url"_s;
}

// Arguments a job cannot work with end it with an error, and nothing goes out (no crash, and no
// request to a collection that has no such method).
void DriveUploadsTest::unusableArguments()
{
    QFETCH(QString, kind);
    const QString path = writeFile(u"args.txt"_s, "abc");
    std::unique_ptr<Job> job;
    // The kind strings must match the data rows exactly; an unmatched one leaves job null, and
    // QVERIFY(job) below fails.
    if (kind == "modify-no-id"_L1) {
        job = std::make_unique<FileModifyJob>(metadata(u"No id"_s), account());
    } else if (kind == "modify-path-no-id"_L1) {
        job = std::make_unique<FileModifyJob>(path, QString(), account());
    } else if (kind == "modify-null"_L1) {
        job = std::make_unique<FileModifyJob>(FilePtr(), account());
    } else if (kind == "modify-path-null"_L1) {
        job = std::make_unique<FileModifyJob>(path, FilePtr(), account());
    } else if (kind == "create-null"_L1) {
        job = std::make_unique<FileCreateJob>(FilesList{FilePtr()}, account());
    } else if (kind == "copy-null-source"_L1) {
        job = std::make_unique<FileCopyJob>(FilePtr(), metadata(u"Copy"_s), account());
    } else if (kind == "copy-null-copy"_L1) {
        job = std::make_unique<FileCopyJob>(u"src"_s, FilePtr(), account());
    } else if (kind == "copy-dots"_L1) {
        // An identifier made only of dots would be read as a step in the URL path rather than as a
        // file, so it is refused like a null record.
        job = std::make_unique<FileCopyJob>(u".."_s, metadata(u"Copy"_s), account());
    } else if (kind == "resumable-null"_L1) {
        job = std::make_unique<FileResumableModifyJob>(FilePtr(), account());
    } else if (kind == "resumable-no-id"_L1) {
        job = std::make_unique<FileResumableModifyJob>(metadata(u"No id"_s), account());
    } else if (kind == "delete-null"_L1) {
        job = std::make_unique<FileDeleteJob>(FilePtr(), account());
    } else if (kind == "delete-dots"_L1) {
        job = std::make_unique<FileDeleteJob>(u"."_s, account());
    } else if (kind == "download-null"_L1) {
        job = std::make_unique<FileFetchContentJob>(FilePtr(), account());
    } else if (kind == "download-no-address"_L1) {
        // A Google document: its content is had through an export link.
        const FilePtr document = File::fromJSON(R"({"kind": "drive#file", "id": "d1", "mimeType": "application/vnd.google-apps.document",
            "exportLinks": {"application/pdf": "https://docs.google.com/feeds/download/documents/export/Export?id=d1&exportFormat=pdf"}})");
        QVERIFY(document);
        job = std::make_unique<FileFetchContentJob>(document, account());
    } else if (kind == "download-empty-url"_L1) {
        // In this row the job gets only an empty QUrl, not a file.
        job = std::make_unique<FileFetchContentJob>(QUrl(), account());
    }
    QVERIFY(job);
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), Unclassified);
    QVERIFY(!job->errorString().isEmpty());
    // Only this row checks the wording. Its record is a valid file with export links but no
    // downloadUrl, and the message must say there is no content to download.
    if (kind == "download-no-address"_L1) {
        QVERIFY2(job->errorString().contains("no content to download"_L1), qPrintable(job->errorString()));
    }
    // No row may reach the service: every refusal happens before any request is made.
    QVERIFY(m_loopback->requests().isEmpty());
}

// A 200 reply of HTML to a metadata create ends the job with BadResponse before the second record
// is sent, so only one request is seen.
void DriveUploadsTest::uploadNotJson()
{
    m_loopback->addRoute("POST", FilesPath, FakeResponse::text("<html>sign in</html>", 200, "text/html"));
    FileCreateJob job(FilesList{metadata(u"A"_s), metadata(u"B"_s)}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), BadResponse);
    QCOMPARE(job.errorString(), u"Invalid response content type"_s);
    QCOMPARE(m_loopback->requests().size(), 1);
}

// Adds a file list for each of the four kinds of job, plus an about and a bare array, neither of
// which is a file.
void DriveUploadsTest::repliesOfAnotherKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("reply");
    const QByteArray fileList = R"({"kind": "drive#fileList", "items": []})";
    for (const char *kind : {"metadata create", "media create", "multipart modify", "copy"}) {
        QTest::addRow("%s, a file list", kind) << QString::fromLatin1(kind) << fileList;
    }
    QTest::newRow("copy, an about") << u"copy"_s << QByteArray(R"({"kind": "drive#about"})");
    QTest::newRow("metadata create, an array") << u"metadata create"_s << QByteArray("[]");
}

// A reply of another kind than a file ends the job with BadResponse: the job holds no null file,
// and the next entry is not sent.
void DriveUploadsTest::repliesOfAnotherKind()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, reply);
    // The fallback answers every request with the same reply, so whatever path a job uses, it gets
    // the wrong kind.
    m_loopback->setFallback([reply](const FakeRequest &) { return FakeResponse::json(reply); });
    const QString path = writeFile(u"kinds.txt"_s, "abc");
    std::unique_ptr<Job> job;
    if (kind == "metadata create"_L1) {
        job = std::make_unique<FileCreateJob>(FilesList{metadata(u"A"_s), metadata(u"B"_s)}, account());
    } else if (kind == "media create"_L1) {
        job = std::make_unique<FileCreateJob>(path, account());
    } else if (kind == "multipart modify"_L1) {
        job = std::make_unique<FileModifyJob>(path, fileWithId("f1"), account());
    } else {
        job = std::make_unique<FileCopyJob>(QMap<QString, FilePtr>{{u"a"_s, metadata(u"A"_s)}, {u"b"_s, metadata(u"B"_s)}},
                                            account());
    }
    LogCapture log;
    QVERIFY(runToEnd(job.get()));
    QCOMPARE(job->error(), BadResponse);
    QCOMPARE(job->errorString(), u"The reply is not a file"_s);
    // Copy jobs keep their results apart from upload jobs, so their files() is reached by
    // qobject_cast. Every other row built a FileCreateJob or a FileModifyJob, which the
    // static_cast treats as a FileAbstractUploadJob.
    if (auto *copy = qobject_cast<FileCopyJob *>(job.get())) {
        QVERIFY(copy->files().isEmpty());
    } else {
        QVERIFY(static_cast<FileAbstractUploadJob *>(job.get())->files().isEmpty());
    }
    // The metadata create and copy rows each set up two entries, yet only one request goes out.
    QCOMPARE(m_loopback->requests().size(), 1);
}

// The sources map is keyed by FilePtr, so its order follows the pointers, not the ids. The copies
// still go out and come back in id order, a before b, although b was inserted first.
void DriveUploadsTest::copyInIdentifierOrder()
{
    m_loopback->addRoute("POST", FilesPath + u"/a/copy"_s, FakeResponse::json(fileJson("copy-a")));
    m_loopback->addRoute("POST", FilesPath + u"/b/copy"_s, FakeResponse::json(fileJson("copy-b")));
    QMap<FilePtr, FilePtr> sources;
    const FilePtr copyOfB = metadata(u"Copy of b"_s);
    const FilePtr copyOfA = metadata(u"Copy of a"_s);
    sources.insert(fileWithId("b"), copyOfB);
    sources.insert(fileWithId("a"), copyOfA);

    FileCopyJob job(sources, account());
    // convert=true shows up in the copy's query below, proving the setter reaches it.
    job.setConvert(true);
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    const FilesList copies = job.files();
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.at(0)->id(), u"copy-a"_s);
    QCOMPARE(copies.at(1)->id(), u"copy-b"_s);

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).url.path(), FilesPath + u"/a/copy"_s);
    QCOMPARE(requests.at(1).url.path(), FilesPath + u"/b/copy"_s);
    QCOMPARE(requests.at(0).method, QByteArray("POST"));
    QCOMPARE(requests.at(0).header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(requests.at(0).body, File::toJSON(copyOfA));
    QCOMPARE(requests.at(1).body, File::toJSON(copyOfB));
    // The options but the one the copy method does not take.
    const Items expected{{u"convert"_s, u"true"_s}, {u"enforceSingleParent"_s, u"false"_s}, {u"ocr"_s, u"false"_s}, {u"pinned"_s, u"false"_s}, {u"supportsAllDrives"_s, u"true"_s}, {u"prettyPrint"_s, u"false"_s}};
    QCOMPARE(queryItems(requests.at(0)), expected);
}

// The PNG row passes its length, 16, because the bytes hold NULs at which a plain literal would
// stop. The JSON row is declared application/json, yet it must come back as raw bytes, not parsed.
void DriveUploadsTest::downloadKeepsBytes_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("binary") << QByteArray("application/octet-stream") << binaryContent(1 << 20);
    QTest::newRow("image") << QByteArray("image/png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("broken JSON kept as is") << QByteArray("application/json") << QByteArray("{\"kind\": \0\xff");
    QTest::newRow("empty") << QByteArray("text/plain") << QByteArray();
}

void DriveUploadsTest::downloadKeepsBytes()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, content);
    m_loopback->addRoute("GET", u"/download/f1"_s, FakeResponse::text(content, 200, contentType));

    // A URL straight to the content; the fake service answers on its path, /download/f1.
    FileFetchContentJob job(QUrl(u"https://www.googleapis.com/download/f1?alt=media"_s), account());
    QSignalSpy progress(&job, &Job::progress);
    // Set only for this run and cleared right after, so the next test starts without it.
    m_loopback->setMadeUpPaths(u"a file's download address, which the service hands out"_s);
    QVERIFY(runToEnd(&job));
    m_loopback->setMadeUpPaths({});
    QCOMPARE(job.error(), NoFailure);
    QCOMPARE(job.data(), content);
    QVERIFY(job.items().isEmpty());

    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).method, QByteArray("GET"));
    // token-1 comes from account(). This address is on the service's own host, so it gets the
    // Authorization header.
    QCOMPARE(requests.at(0).header("Authorization"), QByteArray("Bearer token-1"));
    // An empty body may emit no progress signal, so only non-empty rows check that the last signal
    // reports the whole size as both done and total.
    if (!content.isEmpty()) {
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.constLast().at(1).toInt(), content.size());
        QCOMPARE(progress.constLast().at(2).toInt(), content.size());
    }
}

// Each row is a reply the job must not accept as whole content, paired with the error expected.
// The 300001-byte content is the base the faults work on.
void DriveUploadsTest::downloadFailures_data()
{
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<int>("error");
    const QByteArray content = binaryContent(300001);
    const FakeResponse plain = FakeResponse::text(content, 200, "application/octet-stream");
    QTest::newRow("reset mid-body") << FakeResponse::withFault(FakeFault::ResetMidBody, plain) << int(BadResponse);
    QTest::newRow("truncated") << FakeResponse::withFault(FakeFault::TruncatedBody, plain) << int(BadResponse);
    QTest::newRow("in chunks, cut before the last chunk")
        << FakeResponse::withFault(FakeFault::TruncatedBody, plain.sentInChunks()) << int(BadResponse);
    QTest::newRow("not found") << FakeResponse::json(R"({"error": {"message": "gone"}})", 404) << int(HttpNotFound);
    // The content is asked for as it is: bytes in a coding are none of it, whole or not.
    const QByteArray gzip = FakeResponse::gzip(content);
    QTest::newRow("gzip cut in half, its Content-Length that of the half")
        << FakeResponse::text(gzip.first(gzip.size() / 2), 200, "application/octet-stream").withHeader("Content-Encoding", "gzip")
        << int(BadResponse);
    QTest::newRow("gzip that is not") << FakeResponse::text(binaryContent(5000), 200, "application/octet-stream").withHeader("Content-Encoding", "gzip") << int(BadResponse);
    // qCompress prefixes its zlib stream with 4 bytes of the uncompressed size. sliced(4) drops
    // them, leaving a deflate body that would grow to 32 MiB of zeros.
    QTest::newRow("deflate that would inflate far")
        << FakeResponse::text(qCompress(QByteArray(32 * 1024 * 1024, '\0')).sliced(4), 200, "application/octet-stream").withHeader("Content-Encoding", "deflate")
        << int(BadResponse);
    // A valid chunked body except for the second chunk's size line. The first chunk is announced
    // as 186a0, which is 100000 in hex; the second as 12x4, which is not a hex number.
    const QByteArray brokenChunks = QByteArray::number(100000, 16) + "\r\n" + content.first(100000) + "\r\n12x4\r\n"
        + content.sliced(100000) + "\r\n0\r\n\r\n";
    QTest::newRow("a broken chunk-size line")
        << FakeResponse::withFault(FakeFault::CloseDelimited, FakeResponse::text(brokenChunks, 200, "application/octet-stream").withHeader("Transfer-Encoding", "chunked"))
        << int(BadResponse);
}

void DriveUploadsTest::downloadFailures()
{
    QFETCH(FakeResponse, reply);
    QFETCH(int, error);
    m_loopback->addRoute("GET", u"/download/f1"_s, reply);
    const FilePtr file = File::fromJSON(R"({"kind": "drive#file", "id": "f1", "downloadUrl": "https://www.googleapis.com/download/f1"})");
    QVERIFY(file);
    FileFetchContentJob job(file, account());
    // setOffApi is in force only for this run and is cleared right after it.
    m_loopback->setOffApi(u"a broken download"_s);
    LogCapture log;
    QVERIFY(runToEnd(&job));
    m_loopback->setOffApi({});
    // Abort ends this row here as an expected failure. Qt does not report the broken chunk line,
    // so the error and data checks are not reached.
    QEXPECT_FAIL("a broken chunk-size line", "Qt reads a chunk-size line that is no number as 0, the last chunk, and reports nothing", Abort);
    QCOMPARE(int(job.error()), error);
    QVERIFY(job.data().isEmpty());
}

// Rows give the reply, the size the record declares, and the bytes expected; a null array means
// the download must fail. Bodies that end by chunked framing or by the connection closing are
// taken as whole, even at 250000 or 350000 bytes against a declared 300001.
void DriveUploadsTest::downloadBounds_data()
{
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<QByteArray>("expected"); // null: the download ends with an error
    // The file changed since its metadata gave its size as 300001 bytes.
    const qint64 fileSize = 300001;
    const QByteArray shrunk = binaryContent(250000);
    const QByteArray grown = binaryContent(350000);
    const auto sent = [](const QByteArray &content) { return FakeResponse::text(content, 200, "application/octet-stream"); };
    QTest::newRow("shrunk, in chunks") << sent(shrunk).sentInChunks() << fileSize << shrunk;
    QTest::newRow("grown, in chunks") << sent(grown).sentInChunks() << fileSize << grown;
    QTest::newRow("shrunk, gzip for those who take it") << sent(shrunk).gzippedWhenAccepted() << fileSize << shrunk;
    QTest::newRow("grown, gzip for those who take it, in chunks")
        << sent(grown).gzippedWhenAccepted().sentInChunks() << fileSize << grown;
    QTest::newRow("shrunk, ending with the connection") << FakeResponse::withFault(FakeFault::CloseDelimited, sent(shrunk)) << fileSize << shrunk;
    // A Content-Length of 350000 against a declared 5000 is still accepted: the header frames the
    // body, and the declared size is only a hint.
    QTest::newRow("a Content-Length beyond the file's size") << sent(grown) << qint64(5000) << grown;
    // A body that never ends is cut a quarter and 1 MiB past the file's size.
    QTest::newRow("endless") << FakeResponse::withFault(FakeFault::EndlessBody, sent(binaryContent(3000))) << qint64(5000) << QByteArray();
}

// The file's size is a hint: the reply's framing says whether its body is whole, and only a body
// without a Content-Length that runs far past the size ends the download.
void DriveUploadsTest::downloadBounds()
{
    QFETCH(FakeResponse, reply);
    QFETCH(qint64, fileSize);
    QFETCH(QByteArray, expected);
    m_loopback->addRoute("GET", u"/download/f1"_s, reply);
    const FilePtr file = File::fromJSON(R"({"kind": "drive#file", "id": "f1", "fileSize": ")" + QByteArray::number(fileSize)
                                        + R"(", "downloadUrl": "https://www.googleapis.com/download/f1"})");
    QVERIFY(file);
    QCOMPARE(file->fileSize(), fileSize);
    FileFetchContentJob job(file, account());
    m_loopback->setMadeUpPaths(u"a file's download address, which the service hands out"_s);
    LogCapture log;
    // The endless row must run past a megabyte before reaching the limit, so the wait passed to
    // runToEnd is raised to 30000.
    QVERIFY(runToEnd(&job, 30000));
    m_loopback->setMadeUpPaths({});
    if (expected.isNull()) {
        QCOMPARE(job.error(), BadResponse);
        // The bound is size + size / 4 + 1 MiB, using integer division.
        const qint64 bound = fileSize + fileSize / 4 + 1024 * 1024;
        QCOMPARE(job.errorString(), u"The content is longer than %1 bytes, too far beyond the %2 bytes declared for it."_s.arg(bound).arg(fileSize));
        QVERIFY(job.data().isEmpty());
    } else {
        QCOMPARE(job.error(), NoFailure);
        QVERIFY(job.data() == expected);
    }
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    // Every request asks for identity encoding, which is why the rows with gzippedWhenAccepted
    // expect the plain bytes.
    QCOMPARE(requests.at(0).header("Accept-Encoding"), QByteArray("identity"));
}

// Rows give the address, whether it reaches the job through a file's downloadUrl or as a bare URL,
// and whether the Authorization header must be sent.
void DriveUploadsTest::downloadTokenOnlyToServiceHosts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("token");
    QTest::newRow("an address on another host") << u"https://evil.example/dl/x"_s << false << false;
    QTest::newRow("a file's address on another host") << u"https://evil.example/dl/x"_s << true << false;
    QTest::newRow("a file's address on a content host") << u"https://doc-0k-docs.googleusercontent.com/dl/x"_s << true << true;
}

// The account's token goes only to the service's own hosts; content elsewhere is fetched without it.
void DriveUploadsTest::downloadTokenOnlyToServiceHosts()
{
    QFETCH(QString, address);
    QFETCH(bool, fromFile);
    QFETCH(bool, token);
    const QByteArray content = binaryContent(2000);
    m_loopback->addRoute("GET", u"/dl/x"_s, FakeResponse::text(content, 200, "application/octet-stream"));
    std::unique_ptr<FileFetchContentJob> job;
    // The address is pasted into the record's JSON as it is, so it must hold no quote.
    if (fromFile) {
        const FilePtr file = File::fromJSON(R"({"kind": "drive#file", "id": "f1", "fileSize": "2000", "downloadUrl": ")"
                                            + address.toLatin1() + R"("})");
        QVERIFY(file);
        job = std::make_unique<FileFetchContentJob>(file, account());
    } else {
        job = std::make_unique<FileFetchContentJob>(QUrl(address), account());
    }
    m_loopback->setMadeUpPaths(u"a file's download address, which the service hands out"_s);
    QVERIFY(runToEnd(job.get()));
    m_loopback->setMadeUpPaths({});
    QCOMPARE(job->error(), NoFailure);
    QVERIFY(job->data() == content);
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 1);
    // The header's presence is checked in every row, and its value only when it must be sent.
    QCOMPARE(requests.at(0).hasHeader("Authorization"), token);
    if (token) {
        QCOMPARE(requests.at(0).header("Authorization"), QByteArray("Bearer token-1"));
    }
}

// The job keeps the order it is given, c, a, b, instead of sorting. Each DELETE carries If-Match:
// * and only supportsAllDrives=true in its query.
void DriveUploadsTest::deleteInOrder()
{
    for (const QString &id : {u"c"_s, u"a"_s, u"b"_s}) {
        m_loopback->addRoute("DELETE", FilesPath + u'/' + id, FakeResponse::text({}, 204));
    }
    FileDeleteJob job(QStringList{u"c"_s, u"a"_s, u"b"_s}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    const auto requests = m_loopback->requests();
    QCOMPARE(requests.size(), 3);
    QStringList paths;
    for (const FakeRequest &request : requests) {
        QCOMPARE(request.method, QByteArray("DELETE"));
        QCOMPARE(request.header("If-Match"), QByteArray("*"));
        QCOMPARE(queryItems(request), (Items{{u"supportsAllDrives"_s, u"true"_s}}));
        paths << request.url.path();
    }
    QCOMPARE(paths, (QStringList{FilesPath + u"/c"_s, FilesPath + u"/a"_s, FilesPath + u"/b"_s}));
}

// The refusal of b ends the job with HttpForbidden, so c is never requested: two requests in all,
// a and b.
void DriveUploadsTest::deleteStopsAtError()
{
    m_loopback->addRoute("DELETE", FilesPath + u"/a"_s, FakeResponse::text({}, 204));
    m_loopback->addRoute("DELETE", FilesPath + u"/b"_s, FakeResponse::json(R"({"error": {"message": "no"}})", 403));
    m_loopback->addRoute("DELETE", FilesPath + u"/c"_s, FakeResponse::text({}, 204));
    FileDeleteJob job(FilesList{fileWithId("a"), fileWithId("b"), fileWithId("c")}, account());
    m_loopback->setOffApi(u"a refused deletion"_s);
    QVERIFY(runToEnd(&job));
    m_loopback->setOffApi({});
    QCOMPARE(job.error(), HttpForbidden);
    QCOMPARE(m_loopback->requests().size(), 2);
}

// An empty list ends at once with NoFailure and sends nothing.
void DriveUploadsTest::deleteNothing()
{
    FileDeleteJob job(QStringList{}, account());
    QVERIFY(runToEnd(&job));
    QCOMPARE(job.error(), NoFailure);
    QVERIFY(m_loopback->requests().isEmpty());
}

// Builds main around a QCoreApplication with no GUI and runs every test slot of DriveUploadsTest.
QTEST_GUILESS_MAIN(DriveUploadsTest)
