// The Drive resources read from and written to JSON: files with their nested records, users,
// permissions, references and the about resource.
#include <vantrel/drive/about.h>
#include <vantrel/drive/childreference.h>
#include <vantrel/drive/file.h>
#include <vantrel/drive/parentreference.h>
#include <vantrel/drive/permission.h>
#include <vantrel/drive/revision.h>
#include <vantrel/drive/user.h>
#include "logcapture.h"
#include "tst_driveresources.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Invalid JSON or a non-object document yields an empty object, which the tests compare against.
QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Reads JSON into the variant map that the record constructors and readers taking maps expect.
QVariantMap mapOf(const QByteArray &json)
{
    return objectOf(json).toVariantMap();
}

// A 2x1 PNG, Base64-encoded the way the service sends thumbnails.
QByteArray pngBase64(QImage *image = nullptr)
{
    // Red then blue, so a check of pixel (1, 0) tells the two pixels apart and shows the image was
    // not mirrored.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The caller may ask for the image itself, to compare decoded pixels with it.
    if (image) {
        *image = picture;
    }
    // Standard Base64, the alphabet with "+" and "/".
    return bytes.toBase64();
}

// A reply with every file member: etag with escaped quotes, a created date with milliseconds,
// fileSize as decimal text, quotaBytesUsed as a number, version as text, and nested labels,
// permission, parents, export links, owners and user.
const QByteArray FullFile = R"({
  "kind": "drive#file", "etag": "\"e1\"", "id": "f1",
  "selfLink": "https://www.googleapis.com/drive/v2/files/f1",
  "title": "Budget 2024.xlsx", "mimeType": "application/vnd.ms-excel", "description": "Numbers",
  "labels": {"starred": true, "hidden": false, "trashed": false, "restricted": true, "viewed": true},
  "createdDate": "2024-01-02T03:04:05.678Z", "modifiedDate": "2024-02-03T04:05:06Z",
  "modifiedByMeDate": "2024-02-03T04:05:06Z",
  "downloadUrl": "https://doc-0.example.com/download?id=f1&e=download",
  "indexableText": {"text": "budget numbers"},
  "userPermission": {"kind": "drive#permission", "etag": "\"p\"", "id": "me", "role": "owner", "type": "user"},
  "fileExtension": "xlsx", "md5Checksum": "0cc175b9c0f1b6a831c399e269772661",
  "fileSize": "123456789012", "alternateLink": "https://drive.example.com/file/d/f1/view",
  "embedLink": "https://drive.example.com/file/d/f1/preview", "version": "42",
  "sharedWithMeDate": "2024-03-01T00:00:00Z",
  "parents": [{"kind": "drive#parentReference", "id": "root", "isRoot": true,
               "selfLink": "https://www.googleapis.com/drive/v2/files/f1/parents/root",
               "parentLink": "https://www.googleapis.com/drive/v2/files/root"},
              {"kind": "drive#parentReference", "id": "d2"}],
  "exportLinks": {"application/pdf": "https://docs.example.com/export?id=f1&format=pdf",
                  "text/csv": "https://docs.example.com/export?id=f1&format=csv"},
  "originalFilename": "budget.xlsx", "quotaBytesUsed": 2048,
  "ownerNames": ["Ann Owner"], "lastModifyingUserName": "Bob Editor",
  "editable": true, "writersCanShare": true,
  "thumbnailLink": "https://lh3.example.com/thumb/f1",
  "lastViewedByMeDate": "2024-03-02T10:11:12Z",
  "webContentLink": "https://drive.example.com/uc?id=f1",
  "explicitlyTrashed": false,
  "webViewLink": "https://drive.example.com/view/f1", "iconLink": "https://drive.example.com/icon.png",
  "shared": true,
  "owners": [{"kind": "drive#user", "displayName": "Ann Owner", "isAuthenticatedUser": true,
              "permissionId": "111", "picture": {"url": "https://lh3.example.com/ann.png"}}],
  "lastModifyingUser": {"kind": "drive#user", "displayName": "Bob Editor", "permissionId": "222"}
})";

} // namespace

void DriveResourcesTest::readsEveryMember()
{
    const FilePtr file = File::fromJSON(FullFile);
    QVERIFY(file);
    // The etag keeps its quote characters as read.
    QCOMPARE(file->etag(), u"\"e1\""_s);
    QCOMPARE(file->id(), u"f1"_s);
    QCOMPARE(file->title(), u"Budget 2024.xlsx"_s);
    QVERIFY(!file->isFolder());
    QVERIFY(file->labels());
    QVERIFY(file->labels()->starred());
    QVERIFY(file->labels()->restricted());
    QVERIFY(!file->labels()->trashed());
    // The 678 milliseconds are kept on reading.
    QCOMPARE(file->createdDate(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678), Qt::UTC));
    QCOMPARE(file->downloadUrl(), QUrl(u"https://doc-0.example.com/download?id=f1&e=download"_s));
    QCOMPARE(file->indexableText()->text(), u"budget numbers"_s);
    QVERIFY(file->userPermission());
    QCOMPARE(file->userPermission()->role(), Permission::RoleOwner);
    // 123456789012 is beyond 32 bits, so it is read as 64-bit.
    QCOMPARE(file->fileSize(), Q_INT64_C(123456789012)); // decimal text
    // The version arrives as the text "42" and is read as a number.
    QCOMPARE(file->version(), 42);
    QCOMPARE(file->quotaBytesUsed(), 2048);
    // Both parents are read, the first with isRoot set and the second with only an id.
    QCOMPARE(file->parents().size(), 2);
    QVERIFY(file->parents().at(0)->isRoot());
    QCOMPARE(file->parents().at(1)->id(), u"d2"_s);
    QCOMPARE(file->exportLinks().size(), 2);
    QCOMPARE(file->exportLinks().value(u"text/csv"_s), QUrl(u"https://docs.example.com/export?id=f1&format=csv"_s));
    QCOMPARE(file->originalFileName(), u"budget.xlsx"_s);
    QCOMPARE(file->ownerNames(), QStringList{u"Ann Owner"_s});
    QVERIFY(file->editable());
    QVERIFY(file->shared());
    QCOMPARE(file->owners().size(), 1);
    QCOMPARE(file->owners().at(0)->pictureUrl(), QUrl(u"https://lh3.example.com/ann.png"_s));
    QVERIFY(file->owners().at(0)->isAuthenticatedUser());
    QCOMPARE(file->lastModifyingUser()->permissionId(), u"222"_s);
    // Records made for every file read, from an empty object where the reply has none.
    QVERIFY(file->imageMediaMetadata());
    QVERIFY(file->thumbnail());
    QVERIFY(file->thumbnail()->image().isNull());
}

// A file read, written and read again writes the same JSON and keeps what it writes.
void DriveResourcesTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("full") << FullFile;
    QTest::newRow("folder") << QByteArray(R"({"kind": "drive#file", "id": "d1", "title": "Reports",
        "mimeType": "application/vnd.google-apps.folder", "labels": {"trashed": true},
        "parents": [{"kind": "drive#parentReference", "id": "root", "isRoot": true}],
        "editable": false, "explicitlyTrashed": true})");
    QTest::newRow("google doc, sizes as numbers") << QByteArray(R"({"kind": "drive#file", "etag": "x",
        "id": "doc1", "title": "Notes", "mimeType": "application/vnd.google-apps.document",
        "quotaBytesUsed": 0, "fileSize": 17, "createdDate": "2023-05-06T07:08:09+02:00",
        "indexableText": {"text": ""}, "ownerNames": ["A", "B"]})");
    QTest::newRow("field mask: id and title") << QByteArray(R"({"kind": "drive#file", "id": "f9", "title": "T"})");
}
// Reads, writes and reads again; the second write must match the first and every checked member
// must survive.
void DriveResourcesTest::roundTrip()
{
    QFETCH(QByteArray, json);
    const FilePtr first = File::fromJSON(json);
    QVERIFY(first);
    const QByteArray written = File::toJSON(first);
    const FilePtr second = File::fromJSON(written);
    QVERIFY(second);
    // "editable" goes out only as false (what a reply gave as true reads back as absent).
    QJsonObject again = objectOf(File::toJSON(second));
    QJsonObject once = objectOf(written);
    // editable is removed from both so the comparison covers every other member.
    again.remove(u"editable"_s);
    once.remove(u"editable"_s);
    QCOMPARE(again, once);
    QCOMPARE(second->etag(), first->etag());
    QCOMPARE(second->title(), first->title());
    // Dates go out to the second.
    QCOMPARE(second->createdDate(), first->createdDate().addMSecs(-first->createdDate().time().msec()));
    QCOMPARE(second->parents().size(), first->parents().size());
    for (qsizetype i = 0; i < first->parents().size(); ++i) {
        QVERIFY(second->parents().at(i));
        // Parents are compared by content through the pointers, not by pointer identity.
        QVERIFY(*second->parents().at(i) == *first->parents().at(i));
    }
    // Both files must have labels or neither; their contents are compared only when present.
    QCOMPARE(bool(second->labels()), bool(first->labels()));
    if (first->labels()) {
        QVERIFY(*second->labels() == *first->labels());
    }
    QCOMPARE(second->fileSize(), first->fileSize());
    QCOMPARE(second->ownerNames(), first->ownerNames());
    QCOMPARE(second->isFolder(), first->isFolder());
}

void DriveResourcesTest::writesWhatTheServiceAccepts()
{
    // The expected JSON is FullFile with the created date cut to the second, quotaBytesUsed
    // written as text, and userPermission, version, exportLinks, editable, explicitlyTrashed,
    // owners and lastModifyingUser not written.
    const FilePtr file = File::fromJSON(FullFile);
    const QJsonObject written = objectOf(File::toJSON(file));
    const QJsonObject expected = objectOf(R"({
      "kind": "drive#file", "etag": "\"e1\"", "id": "f1",
      "selfLink": "https://www.googleapis.com/drive/v2/files/f1",
      "title": "Budget 2024.xlsx", "mimeType": "application/vnd.ms-excel", "description": "Numbers",
      "labels": {"starred": true, "hidden": false, "trashed": false, "restricted": true, "viewed": true},
      "createdDate": "2024-01-02T03:04:05Z", "modifiedDate": "2024-02-03T04:05:06Z",
      "modifiedByMeDate": "2024-02-03T04:05:06Z",
      "downloadUrl": "https://doc-0.example.com/download?id=f1&e=download",
      "indexableText": {"text": "budget numbers"},
      "fileExtension": "xlsx", "md5Checksum": "0cc175b9c0f1b6a831c399e269772661",
      "fileSize": "123456789012", "alternateLink": "https://drive.example.com/file/d/f1/view",
      "embedLink": "https://drive.example.com/file/d/f1/preview",
      "sharedWithMeDate": "2024-03-01T00:00:00Z",
      "parents": [{"kind": "drive#parentReference", "id": "root", "isRoot": true,
                   "selfLink": "https://www.googleapis.com/drive/v2/files/f1/parents/root",
                   "parentLink": "https://www.googleapis.com/drive/v2/files/root"},
                  {"kind": "drive#parentReference", "id": "d2"}],
      "originalFilename": "budget.xlsx", "quotaBytesUsed": "2048",
      "ownerNames": ["Ann Owner"], "lastModifyingUserName": "Bob Editor",
      "writersCanShare": true, "thumbnailLink": "https://lh3.example.com/thumb/f1",
      "lastViewedByMeDate": "2024-03-02T10:11:12Z",
      "webContentLink": "https://drive.example.com/uc?id=f1",
      "webViewLink": "https://drive.example.com/view/f1", "iconLink": "https://drive.example.com/icon.png",
      "shared": true
    })");
    // QJsonObject equality ignores member order.
    QCOMPARE(written, expected);
}

void DriveResourcesTest::defaultFileAndOptions()
{
    // A new file has fileSize -1 and a labels record that was neither read nor set.
    const auto file = FilePtr::create();
    QCOMPARE(file->fileSize(), -1);
    QVERIFY(file->labels());
    QVERIFY(!file->labels()->trashed());
    // Such a file writes only editable false and its kind: the unknown labels stay out.
    QCOMPARE(File::toJSON(file), QByteArray(R"({"editable":false,"kind":"drive#file"})"));

    file->setModifiedDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    const FilePtr created = File::fromJSON(QByteArray(R"({"kind": "drive#file", "createdDate": "2024-01-01T00:00:00Z"})"));
    QVERIFY(objectOf(File::toJSON(created)).contains(u"createdDate"_s));
    // OmitCreatedDate drops the created date that a plain write includes.
    QVERIFY(!objectOf(File::toJSON(created, File::OmitCreatedDate)).contains(u"createdDate"_s));
    QCOMPARE(File::toJSON(created, File::OmitCreatedDate), QByteArray(R"({"editable":false,"kind":"drive#file"})"));
    // The option drops only the created date; the modified date set above still goes out, as UTC
    // with Z.
    QCOMPARE(File::toJSON(file, File::OmitCreatedDate),
             QByteArray(R"({"editable":false,"kind":"drive#file","modifiedDate":"2024-05-06T07:08:09Z"})"));
}

// A file fetched with a field mask has no labels in its JSON: it still has a labels record (of
// false flags), but updating its title must not send them (unstarring, untrashing and
// unrestricting it). Labels read, or set, are written.
void DriveResourcesTest::labelsWrittenOnlyWhenKnown()
{
    const FilePtr masked = File::fromJSON(QByteArray(R"({"kind": "drive#file", "id": "f1", "title": "Old"})"));
    QVERIFY(masked);
    QVERIFY(masked->labels());
    QVERIFY(!masked->labels()->trashed());
    masked->setTitle(u"New"_s);
    const QJsonObject update = objectOf(File::toJSON(masked));
    QVERIFY(!update.contains(u"labels"_s));
    QCOMPARE(update.value(u"title"_s).toString(), u"New"_s);
    // A copy shares the record, and it stays unwritten.
    QVERIFY(!objectOf(File::toJSON(FilePtr::create(*masked))).contains(u"labels"_s));

    // Labels read with only starred set are written with all five flags, the rest false.
    const FilePtr full = File::fromJSON(QByteArray(R"({"kind": "drive#file", "labels": {"starred": true}})"));
    QCOMPARE(objectOf(File::toJSON(full)).value(u"labels"_s).toObject(),
             objectOf(R"({"starred": true, "hidden": false, "trashed": false, "restricted": false, "viewed": false})"));

    // Set through the record the file has.
    masked->labels()->setStarred(true);
    QCOMPARE(objectOf(File::toJSON(masked)).value(u"labels"_s).toObject(),
             objectOf(R"({"starred": true, "hidden": false, "trashed": false, "restricted": false, "viewed": false})"));

    // Set as a record of its own, even one of false flags.
    const FilePtr other = File::fromJSON(QByteArray(R"({"kind": "drive#file", "id": "f2"})"));
    // A fresh labels record has all five flags false.
    auto labels = File::LabelsPtr::create();
    other->setLabels(labels);
    QCOMPARE(objectOf(File::toJSON(other)).value(u"labels"_s).toObject(),
             objectOf(R"({"starred": false, "hidden": false, "trashed": false, "restricted": false, "viewed": false})"));
    // The file keeps the record passed to setLabels, so a change made through the local pointer
    // shows in the file's JSON.
    labels->setTrashed(true);
    QVERIFY(objectOf(File::toJSON(other)).value(u"labels"_s).toObject().value(u"trashed"_s).toBool());

    // A null record stands for a fresh one, not written.
    other->setLabels({});
    QVERIFY(other->labels());
    QVERIFY(!objectOf(File::toJSON(other)).contains(u"labels"_s));
    // Whether the labels are written takes no part in equality.
    QVERIFY(*File::fromJSON(QByteArray(R"({"kind": "drive#file", "labels": {}})")) == *File::fromJSON(QByteArray(R"({"kind": "drive#file"})")));
}

void DriveResourcesTest::readerRefusesOtherKinds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no kind") << QByteArray(R"({"id": "f1", "title": "x"})");
    QTest::newRow("list kind") << QByteArray(R"({"kind": "drive#fileList", "items": []})");
    // The kind is compared case-sensitively.
    QTest::newRow("other case") << QByteArray(R"({"kind": "Drive#File"})");
    QTest::newRow("not JSON") << QByteArray("<html>oops</html>");
    QTest::newRow("array") << QByteArray(R"([{"kind": "drive#file"}])");
    QTest::newRow("empty") << QByteArray();
}
void DriveResourcesTest::readerRefusesOtherKinds()
{
    QFETCH(QByteArray, json);
    QVERIFY(!File::fromJSON(json));
    // For non-object JSON the map is empty, which the map reader must also refuse.
    QVERIFY(!File::fromJSON(QJsonDocument::fromJson(json).object().toVariantMap()));
}

void DriveResourcesTest::feedPages()
{
    FeedData feed;
    // The items include a user and a bare number, which are skipped, leaving the two files.
    const FilesList files = File::fromJSONFeed(R"({"kind": "drive#fileList",
        "nextLink": "https://www.googleapis.com/drive/v2/files?pageToken=p2",
        "items": [{"kind": "drive#file", "id": "a"}, {"kind": "drive#user"}, 7,
                  {"kind": "drive#file", "id": "b", "fileSize": 3}]})",
                                               feed);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(0)->id(), u"a"_s);
    QCOMPARE(files.at(0)->fileSize(), 0); // absent: 0, not the -1 of a new file
    QCOMPARE(files.at(1)->fileSize(), 3);
    // The continuation comes from nextLink as given.
    QCOMPARE(feed.continuationUrl, QUrl(u"https://www.googleapis.com/drive/v2/files?pageToken=p2"_s));

    FeedData tokenOnly;
    // A nextPageToken alone leaves the continuation empty.
    QCOMPARE(File::fromJSONFeed(R"({"kind": "drive#fileList", "nextPageToken": "p2", "items": []})", tokenOnly).size(), 0);
    QVERIFY(tokenOnly.continuationUrl.isEmpty());

    FeedData untouched;
    untouched.continuationUrl = QUrl(u"https://example.com/keep"_s);
    // The wrapper's kind is drive#file, not a list, so nothing is read and the nextLink is
    // ignored.
    QVERIFY(File::fromJSONFeed(R"({"kind": "drive#file", "nextLink": "https://x/y", "items": [{"kind": "drive#file"}]})", untouched).isEmpty());
    QVERIFY(File::fromJSONFeed("not json", untouched).isEmpty());
    // Neither refused feed touched the continuation that was already there.
    QCOMPARE(untouched.continuationUrl, QUrl(u"https://example.com/keep"_s));
}

void DriveResourcesTest::imageMetadata()
{
    // height arrives as text, subjectDistance with a fraction, and location without altitude.
    const File::ImageMediaMetadata metadata(mapOf(R"({"width": 4000, "height": "3000", "rotation": 1,
        "location": {"latitude": 48.1, "longitude": 11.5}, "date": "2024:01:02 03:04:05",
        "cameraMake": "Make", "cameraModel": "Model", "exposureTime": 0.008, "aperture": 2.8,
        "flashUsed": true, "focalLength": 4.2, "isoSpeed": 100, "subjectDistance": 2.9,
        "exposureBias": -0.5, "lens": "L"})"));
    QCOMPARE(metadata.width(), 4000);
    QCOMPARE(metadata.height(), 3000);
    QCOMPARE(metadata.date(), u"2024:01:02 03:04:05"_s);
    // Float members are compared as float, the width they are kept in.
    QCOMPARE(metadata.exposureTime(), 0.008f);
    QVERIFY(metadata.flashUsed());
    // subjectDistance 2.9 is truncated to 2; the -2.9 below gives -2, toward zero.
    QCOMPARE(metadata.subjectDistance(), 2);
    QCOMPARE(metadata.exposureBias(), -0.5f);
    QVERIFY(metadata.location());
    QCOMPARE(metadata.location()->latitude(), 48.1);
    QCOMPARE(metadata.location()->longitude(), 11.5);
    // An absent altitude reads as 0.
    QCOMPARE(metadata.location()->altitude(), 0.0);

    QCOMPARE(File::ImageMediaMetadata(mapOf(R"({"subjectDistance": -2.9})")).subjectDistance(), -2);
    // An empty map still yields a location record, holding zeros.
    const File::ImageMediaMetadata empty{QVariantMap()};
    QCOMPARE(empty.width(), 0);
    QVERIFY(empty.location());
    QCOMPARE(empty.location()->latitude(), 0.0); // read: zeros, not the -1 of a new location
    QCOMPARE(File::ImageMediaMetadata::Location().latitude(), -1.0);

    // The nested location's own line comes first, then the metadata's.
    const File::ImageMediaMetadata other(mapOf(R"({"width": 4000, "height": "3000", "rotation": 1,
        "location": {"latitude": 48.1, "longitude": 11.6}, "date": "2024:01:02 03:04:05"})"));
    const File::ImageMediaMetadata same(mapOf(R"({"width": 4000, "height": "3000", "rotation": 1,
        "location": {"latitude": 48.1, "longitude": 11.5}, "date": "2024:01:02 03:04:05"})"));
    // Each mismatch writes a debug line built as the member's name plus "s don't match", innermost
    // member first.
    LogCapture log;
    QVERIFY(!(other == same));
    QCOMPARE(log.debugs(), (QStringList{u"longitudes don't match"_s, u"locations don't match"_s}));
    log.clear();
    // A copy compares equal and writes no lines.
    QVERIFY(same == File::ImageMediaMetadata(same));
    QVERIFY(log.debugs().isEmpty());
}

void DriveResourcesTest::thumbnailAndText()
{
    QImage expected;
    const QByteArray base64 = pngBase64(&expected);
    const FilePtr file = File::fromJSON(R"({"kind": "drive#file", "thumbnail": {"image": ")" + base64
                                        + R"(", "mimeType": "image/png"}, "indexableText": {"text": "abc"}})");
    QVERIFY(file);
    QCOMPARE(file->thumbnail()->mimeType(), u"image/png"_s);
    QCOMPARE(file->thumbnail()->image().size(), QSize(2, 1));
    // The decoded blue pixel matches the source image's.
    QCOMPARE(file->thumbnail()->image().pixel(1, 0), expected.pixel(1, 0));

    // Bytes that do not form an image give a null image, while the mime type is still read.
    const File::Thumbnail broken(mapOf(R"({"image": "bm90IGFuIGltYWdl", "mimeType": "image/jpeg"})"));
    QVERIFY(broken.image().isNull());
    QCOMPARE(broken.mimeType(), u"image/jpeg"_s);

    // The indexable text is set through the reference the file gives.
    QCOMPARE(file->indexableText()->text(), u"abc"_s);
    // indexableText() returns a reference to the file's pointer, so assigning replaces the file's
    // own record.
    file->indexableText() = File::IndexableTextPtr::create();
    file->indexableText()->setText(u"new text"_s);
    QCOMPARE(objectOf(File::toJSON(file)).value(u"indexableText"_s).toObject(), objectOf(R"({"text": "new text"})"));
    // Emptied, it goes out cleared; a record never set does not go out.
    file->indexableText()->setText(QString());
    QCOMPARE(objectOf(File::toJSON(file)).value(u"indexableText"_s).toObject(), objectOf(R"({"text": ""})"));
    // A fresh record replaces the emptied one, and it is not written.
    file->indexableText() = File::IndexableTextPtr::create();
    QVERIFY(!objectOf(File::toJSON(file)).contains(u"indexableText"_s));
}

void DriveResourcesTest::thumbnailAlphabets_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QImage>("expected");
    // An image whose encoding holds both characters that differ between the alphabets.
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // At x = 3, y = 2 this gives rgba(51, 32, 6, 249).
            picture.setPixel(x, y, qRgba(x * 17, y * 16, (x * y) & 0xff, 255 - x * y));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QByteArray standard = png.toBase64();
    // Both "+" and "/" must occur, or the URL-safe rows would encode the same text as the standard
    // row.
    QVERIFY(standard.contains('+') && standard.contains('/'));
    QTest::newRow("standard") << standard << picture;
    // The URL-safe alphabet uses "-" and "_" in their place; the row without padding also drops
    // the trailing "=".
    QTest::newRow("URL-safe, as the service sends it") << png.toBase64(QByteArray::Base64UrlEncoding) << picture;
    QTest::newRow("URL-safe, without padding")
        << png.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) << picture;
}

void DriveResourcesTest::thumbnailAlphabets()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QImage, expected);
    const FilePtr file = File::fromJSON(R"({"kind": "drive#file", "thumbnail": {"image": ")" + encoded + R"(", "mimeType": "image/png"}})");
    QVERIFY(file);
    QVERIFY(!file->thumbnail()->image().isNull());
    // PNG decoding may yield another format, so the image is converted before the pixel
    // comparison.
    QCOMPARE(file->thumbnail()->image().convertToFormat(QImage::Format_ARGB32), expected);
}

void DriveResourcesTest::equalityLines_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QStringList>("lines");

    // Every row changes one member of this base, top-level or nested.
    const QByteArray base = R"({"kind": "drive#file", "etag": "e", "id": "f", "title": "t",
        "labels": {"viewed": true}, "parents": [{"kind": "drive#parentReference", "id": "p"}],
        "owners": [{"kind": "drive#user", "permissionId": "1"}]})";
    QTest::newRow("same content") << base << base << QStringList();
    QTest::newRow("etag") << base << QByteArray(base).replace(R"("etag": "e")", R"("etag": "x")")
                          << QStringList{u"ETags don't match"_s};
    QTest::newRow("title") << base << QByteArray(base).replace(R"("title": "t")", R"("title": "u")")
                           << QStringList{u"titles don't match"_s};
    QTest::newRow("labels") << base << QByteArray(base).replace(R"({"viewed": true})", R"({"viewed": false})")
                            << QStringList{u"vieweds don't match"_s, u"labelss don't match"_s};
    QTest::newRow("parents") << base << QByteArray(base).replace(R"("id": "p")", R"("id": "q")")
                             << QStringList{u"ids don't match"_s, u"parentss don't match"_s};
    QTest::newRow("owners") << base << QByteArray(base).replace(R"("permissionId": "1")", R"("permissionId": "2")")
                            << QStringList{u"permissionIds don't match"_s, u"ownerss don't match"_s};
}
void DriveResourcesTest::equalityLines()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QStringList, lines);
    const FilePtr a = File::fromJSON(left);
    const FilePtr b = File::fromJSON(right);
    QVERIFY(a && b);
    LogCapture log;
    // Equality holds exactly when the row expects no debug lines.
    QCOMPARE(*a == *b, lines.isEmpty());
    QCOMPARE(log.debugs(), lines);
}

void DriveResourcesTest::users()
{
    // A user needs the drive#user kind; no kind and another kind are both refused.
    QVERIFY(!User::fromJSON(mapOf(R"({"displayName": "A"})")));
    QVERIFY(!User::fromJSON(mapOf(R"({"kind": "drive#file", "displayName": "A"})")));
    const auto bare = User::fromJSON(mapOf(R"({"kind": "drive#user"})"));
    QVERIFY(bare);
    QVERIFY(bare->displayName().isEmpty() && bare->pictureUrl().isEmpty() && !bare->isAuthenticatedUser());
    // A picture given as a plain text, not an object with a url, leaves pictureUrl empty.
    QVERIFY(User::fromJSON(mapOf(R"({"kind": "drive#user", "picture": "https://x/y.png"})"))->pictureUrl().isEmpty());

    const auto a = User::fromJSON(mapOf(R"({"kind": "drive#user", "displayName": "A", "permissionId": "1"})"));
    const auto b = User::fromJSON(mapOf(R"({"kind": "drive#user", "displayName": "B", "permissionId": "2"})"));
    LogCapture log;
    QVERIFY(!(*a == *b));
    QCOMPARE(log.debugs(), QStringList{u"displayNames don't match"_s});
    log.clear();
    QVERIFY(*a == User(*a));
    QVERIFY(log.debugs().isEmpty());
}

void DriveResourcesTest::permissionRoles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("role");
    QTest::addColumn<QList<int>>("additionalRoles");
    QTest::addColumn<QByteArray>("written");

    // role holds the enum's int value; the written JSON never carries kind and always carries
    // withLink.
    QTest::newRow("organizer") << QByteArray(R"({"kind": "drive#permission", "role": "organizer"})") << 4 << QList<int>()
                               << QByteArray(R"({"role":"organizer","withLink":false})");
    QTest::newRow("fileOrganizer") << QByteArray(R"({"kind": "drive#permission", "role": "fileOrganizer", "type": "anyone", "withLink": true})")
                                   << 5 << QList<int>() << QByteArray(R"({"role":"fileOrganizer","type":"anyone","withLink":true})");
    // A role spelled with a capital letter is not recognised: it reads as -1 and is not written,
    // while value is.
    QTest::newRow("capital letter") << QByteArray(R"({"kind": "drive#permission", "role": "Owner", "value": "a@b.c"})") << -1
                                    << QList<int>() << QByteArray(R"({"value":"a@b.c","withLink":false})");
    QTest::newRow("additional roles")
        << QByteArray(R"({"kind": "drive#permission", "role": "reader", "additionalRoles": ["commenter", "unknown"],
                          "id": "p1", "name": "N", "emailAddress": "n@example.com"})")
        << 1 << QList<int>{3, -1} << QByteArray(R"({"additionalRoles":["commenter",""],"role":"reader","withLink":false})");
}
void DriveResourcesTest::permissionRoles()
{
    QFETCH(QByteArray, json);
    QFETCH(int, role);
    QFETCH(QList<int>, additionalRoles);
    QFETCH(QByteArray, written);
    const PermissionPtr permission = Permission::fromJSON(json);
    QVERIFY(permission);
    QCOMPARE(int(permission->role()), role);
    QList<int> roles;
    // The roles are converted to ints to compare with the int column.
    for (Permission::Role r : permission->additionalRoles()) {
        roles << int(r);
    }
    QCOMPARE(roles, additionalRoles);
    QCOMPARE(Permission::toJSON(permission), written);
}

void DriveResourcesTest::permissionReading()
{
    QVERIFY(!Permission::fromJSON(QByteArray(R"({"kind": "drive#file"})")));
    QVERIFY(!Permission::fromJSON(QByteArray(R"({"role": "owner"})")));
    // A wrapper of the wrong kind yields nothing, even with valid items.
    QVERIFY(Permission::fromJSONFeed(R"({"kind": "drive#permission", "items": [{"kind": "drive#permission"}]})").isEmpty());
    const PermissionsList list = Permission::fromJSONFeed(R"({"kind": "drive#permissionList", "items": [
        {"kind": "drive#permission", "id": "1"}, {"kind": "drive#file", "id": "2"}, {"kind": "drive#permission", "id": "3"}]})");
    // The item of another kind in the middle is skipped, so "3" moves to the second place.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1)->id(), u"3"_s);
    // A new permission writes only withLink false.
    QCOMPARE(Permission::toJSON(PermissionPtr::create()), QByteArray(R"({"withLink":false})"));

    const QByteArray withDetails = R"({"kind": "drive#permission", "etag": "e", "expirationDate": "2025-01-01T00:00:00Z",
        "permissionDetails": [{"permissionType": "member", "role": "writer", "inheritedFrom": "folder1", "inherited": true,
                               "additionalRoles": ["commenter"]}]})";
    const PermissionPtr a = Permission::fromJSON(withDetails);
    QCOMPARE(a->expirationDate(), QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(a->permissionDetails().size(), 1);
    const auto details = a->permissionDetails().at(0);
    QCOMPARE(details->permissionType(), Permission::PermissionDetails::PermissionTypeMember);
    QCOMPARE(details->role(), Permission::RoleWriter);
    QCOMPARE(details->inheritedFrom(), u"folder1"_s);
    QVERIFY(details->inherited());
    // Details built without JSON have no role.
    QCOMPARE(Permission::PermissionDetails().role(), Permission::RoleUndefined);

    // Two permissions read from the same document are equal: the details compare by content.
    const PermissionPtr b = Permission::fromJSON(withDetails);
    QVERIFY(*a == *b);
    QVERIFY(*a == Permission(*a));
    // Changing only inheritedFrom inside the details makes the permissions differ.
    const PermissionPtr c = Permission::fromJSON(QByteArray(withDetails).replace("folder1", "folder2"));
    LogCapture log;
    QVERIFY(!(*a == *c));
    QCOMPARE(log.debugs(), (QStringList{u"inheritedFroms don't match"_s, u"permissionDetailss don't match"_s}));
}

void DriveResourcesTest::references()
{
    // A child reference needs the drive#childReference kind; a parent reference's kind is refused
    // too.
    QVERIFY(!ChildReference::fromJSON(R"({"id": "c"})"));
    QVERIFY(!ChildReference::fromJSON(R"({"kind": "drive#parentReference", "id": "c"})"));
    const auto child = ChildReference::fromJSON(R"({"kind": "drive#childReference", "id": "c", "etag": "e",
        "childLink": "https://www.googleapis.com/drive/v2/files/c"})");
    QVERIFY(child);
    // The etag in the reply is not kept on a child reference.
    QVERIFY(child->etag().isEmpty());
    QCOMPARE(child->childLink(), QUrl(u"https://www.googleapis.com/drive/v2/files/c"_s));
    // A child reference writes its id even when empty; a parent reference with an empty id writes
    // nothing.
    QCOMPARE(ChildReference::toJSON(ChildReferencePtr::create(QString())), QByteArray(R"({"id":""})"));

    FeedData feed;
    // Preset so the checks below show when the reader keeps or replaces it.
    feed.continuationUrl = QUrl(u"https://example.com/keep"_s);
    const auto children = ChildReference::fromJSONFeed(R"({"kind": "drive#childList",
        "items": [{"kind": "drive#childReference", "id": "c1"}, {"kind": "drive#file", "id": "x"}]})",
                                                       feed);
    QCOMPARE(children.size(), 1);
    QCOMPARE(feed.continuationUrl, QUrl(u"https://example.com/keep"_s));
    // A wrapper of the parent list's kind is refused for children.
    QVERIFY(ChildReference::fromJSONFeed(R"({"kind": "drive#parentList", "items": [{"kind": "drive#childReference"}]})", feed).isEmpty());
    // Only a feed with a nextLink replaces the continuation.
    ChildReference::fromJSONFeed(R"({"kind": "drive#childList", "nextLink": "https://x/next", "items": []})", feed);
    QCOMPARE(feed.continuationUrl, QUrl(u"https://x/next"_s));

    const auto parents = ParentReference::fromJSONFeed(R"({"kind": "drive#parentList",
        "items": [{"kind": "drive#parentReference", "id": "root", "isRoot": true}, {"kind": "drive#parentReference", "id": "d"}]})");
    QCOMPARE(parents.size(), 2);
    // The map holds id and isRoot, not the kind; isRoot is left out when false.
    QCOMPARE(ParentReference::toVariantMap(parents.at(0)), (QVariantMap{{u"id"_s, u"root"_s}, {u"isRoot"_s, true}}));
    QVERIFY(!ParentReference::toVariantMap(parents.at(1)).contains(u"isRoot"_s));
    QCOMPARE(ParentReference::toJSON(ParentReferencePtr::create(QString())), QByteArray("{}"));

    // The copy differs only in its etag, so one line is written.
    ParentReference tagged(*parents.at(1));
    tagged.setEtag(u"other"_s);
    LogCapture log;
    QVERIFY(!(tagged == *parents.at(1)));
    QCOMPARE(log.debugs(), QStringList{u"ETags don't match"_s});
}

void DriveResourcesTest::nullRecordsWriteNothing_data()
{
    using Write = std::function<QVariant()>;
    // Each row holds a writer called with a null pointer, and what it must return.
    QTest::addColumn<Write>("write");
    QTest::addColumn<QVariant>("written");
    const QVariant noText = QByteArray();
    QTest::newRow("file") << Write([] { return File::toJSON({}); }) << noText;
    QTest::newRow("file, options") << Write([] { return File::toJSON({}, File::OmitCreatedDate); }) << noText;
    QTest::newRow("permission") << Write([] { return Permission::toJSON({}); }) << noText;
    QTest::newRow("revision") << Write([] { return Revision::toJSON({}); }) << noText;
    QTest::newRow("child reference") << Write([] { return ChildReference::toJSON({}); }) << noText;
    QTest::newRow("parent reference") << Write([] { return ParentReference::toJSON({}); }) << noText;
    // The map writer returns an empty map rather than empty bytes.
    QTest::newRow("parent reference map") << Write([] { return ParentReference::toVariantMap({}); }) << QVariant(QVariantMap());
}

void DriveResourcesTest::nullRecordsWriteNothing()
{
    QFETCH(std::function<QVariant()>, write);
    QFETCH(QVariant, written);
    // QVariant compares by type and content, so empty bytes do not match an empty map.
    QCOMPARE(write(), written);
}

void DriveResourcesTest::about()
{
    // A bare about reads its numbers as 0, unlike the -1 of a default-constructed one, and has no
    // user.
    const AboutPtr bare = About::fromJSON(R"({"kind": "drive#about"})");
    QVERIFY(bare);
    QCOMPARE(bare->quotaBytesTotal(), 0);
    QCOMPARE(bare->remainingChangeIds(), 0);
    QVERIFY(!bare->user());
    QCOMPARE(About().quotaBytesTotal(), -1);
    QCOMPARE(About::Feature().featureRate(), -1.0);
    QCOMPARE(About::MaxUploadSize().size(), -1);
    QVERIFY(!About::fromJSON(R"({"kind": "drive#file"})"));
    // Invalid JSON is refused just like another kind.
    QVERIFY(!About::fromJSON("{"));

    const QByteArray json = R"({"kind": "drive#about", "etag": "e", "name": "Ann",
        "quotaBytesTotal": "16106127360", "quotaBytesUsed": 1024, "quotaBytesUsedAggregate": "5",
        "largestChangeId": "9007199254740993", "rootFolderId": "root1",
        "exportFormats": [{"source": "a", "targets": ["x", "y"]}, {"source": "b", "targets": ["z"]}],
        "additionalRoleInfo": [{"type": "doc", "roleSets": [{"primaryRole": "reader", "additionalRoles": ["commenter"]}]}],
        "features": [{"featureName": "ocr"}, {"featureName": "x", "featureRate": 0.5}],
        "maxUploadSizes": [{"type": "*", "size": "5242880000"}],
        "user": {"kind": "drive#user", "displayName": "Ann"}})";
    const AboutPtr about = About::fromJSON(json);
    QVERIFY(about);
    QCOMPARE(about->quotaBytesTotal(), Q_INT64_C(16106127360));
    QCOMPARE(about->quotaBytesUsed(), 1024);
    // quotaBytesUsedAggregate arrives as the text "5" and is read through this getter.
    QCOMPARE(about->quotaBytesUserAggregate(), 5);
    QCOMPARE(about->largestChangeId(), Q_INT64_C(9007199254740993)); // beyond a double's precision
    QCOMPARE(about->exportFormats().at(0)->targets(), (QStringList{u"x"_s, u"y"_s}));
    QCOMPARE(about->additionalRoleInfo().at(0)->roleSets().at(0)->additionalRoles(), QStringList{u"commenter"_s});
    // The first feature has no rate, which reads as 0.0, not the -1 of a new feature.
    QCOMPARE(about->features().at(0)->featureRate(), 0.0);
    QCOMPARE(about->maxUploadSizes().at(0)->size(), Q_INT64_C(5242880000));
    QCOMPARE(about->user()->displayName(), u"Ann"_s);

    LogCapture log;
    // Only the aggregate differs here and the records still compare equal, so it writes no lines;
    // the lines checked below come from the next comparison.
    QVERIFY(*about == *About::fromJSON(QByteArray(json).replace(R"("quotaBytesUsedAggregate": "5")", R"("quotaBytesUsedAggregate": 6)")));
    QVERIFY(!(*about == *About::fromJSON(QByteArray(json).replace(R"(["z"])", R"(["w"])"))));
    QCOMPARE(log.debugs(), (QStringList{u"targetss don't match"_s, u"exportFormatss don't match"_s}));
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(DriveResourcesTest)
