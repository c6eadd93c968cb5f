/*
 * Uploads one or more files one at a time, each as a single request that carries the content only,
 * the metadata only as JSON, or both as a multipart body. Entries wait in pendingFiles, keyed by
 * path or by a "?=" key for metadata without content, and are taken in the map's key order.
 * processNext takes the first entry, builds its request and queues it. handleReply stores the
 * returned file under the same key and calls processNext again, until the map is empty and the job
 * finishes. Progress counts each file as 100 units, with a share of the current file's bytes.
 */
#include <vantrel/drive/fileabstractuploadjob.h>
#include "fileabstractuploadjob_p.h"

#include <vantrel/core/debug.h>
#include <queuedreply_p.h>
#include <vantrel/core/utils.h>

#include <QByteArrayMatcher>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

// The "?=" prefix marks the keys setMetadata makes; such an entry has no file on disk, only
// metadata.
bool isMetadataKey(const QString &key)
{
    return key.startsWith("?="_L1);
}

// The type goes into a part header of the multipart body, so any control character (CR or LF, for
// instance) makes it unusable; an empty type passes.
bool isHeaderSafe(const QString &mimeType)
{
    return std::none_of(mimeType.cbegin(), mimeType.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

namespace {

// Sets an empty @p contentType from the file's name and first bytes.
void determineContentType(const QString &filePath, QFile &file, QString &contentType)
{
    if (!contentType.isEmpty()) {
        return;
    }
    contentType = QMimeDatabase().mimeTypeForFileNameAndData(filePath, &file).name();
    qCDebug(logCategory) << "Determined content type" << contentType << "for" << filePath;
}

// Reads all of @p file into @p buffer from @p offset on, as far as the buffer's size (the file's
// size when it was opened). False when the file ends early or cannot be read; the buffer is then
// cut to what was read.
bool readInto(QFile &file, QByteArray &buffer, qsizetype offset)
{
    // QFile::read may return fewer bytes than asked, so it is called until the buffer is full; 0
    // (end) or -1 (error) stops. Example: buffer of 10, offset 4, reads of 3 then 0 leave at 7, so
    // the buffer is cut to 7 and the result is false.
    qsizetype at = offset;
    while (at < buffer.size()) {
        const qint64 read = file.read(buffer.data() + at, buffer.size() - at);
        if (read <= 0) {
            break;
        }
        at += qsizetype(read);
    }
    const bool whole = at == buffer.size();
    buffer.resize(at);
    return whole;
}

} // namespace

std::optional<QByteArray> readFile(const QString &filePath, QString &contentType)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(logCategory) << "Failed to access" << filePath;
        return std::nullopt;
    }
    determineContentType(filePath, file, contentType);
    // Detecting the type may have read from the file and moved its position, so the content is
    // read from the start again.
    file.seek(0);
    // The size is taken once, so content the file gains after this is not read; a negative size
    // counts as 0.
    QByteArray content(qsizetype(std::max<qint64>(file.size(), 0)), Qt::Uninitialized);
    if (!readInto(file, content, 0)) {
        qCWarning(logCategory) << "Failed reading" << filePath << file.errorString();
        return std::nullopt;
    }
    return content;
}

std::optional<MultipartBody> buildMultipartBody(const QString &filePath, const QByteArray &metadataJson,
                                                const QByteArray &contentType)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(logCategory) << "Failed to access" << filePath;
        return std::nullopt;
    }
    const qint64 size = std::max<qint64>(file.size(), 0);

    // The boundary is MD5 in hex, 32 characters, and every replacement below is too, so all of
    // them have the same length.
    QByteArray boundary = QCryptographicHash::hash(QFileInfo(filePath).fileName().toLatin1(), QCryptographicHash::Md5).toHex();
    // Where the boundary stands in the body, to put another one in its place.
    QList<qsizetype> places;
    QByteArray body;
    const auto appendBoundary = [&]() {
        places.append(body.size());
        body += boundary;
    };
    body += "--";
    appendBoundary();
    body += "\nContent-Type: application/json; charset=UTF-8\n\n";
    const qsizetype metadataAt = body.size();
    body += metadataJson;
    body += "\n\n--";
    appendBoundary();
    body += "\nContent-Type: " + contentType + "\n\n";
    const qsizetype contentAt = body.size();

    // Reserves room for the content and the closing boundary, so the appends after the content do
    // not reallocate the whole body.
    body.reserve(contentAt + qsizetype(size) + 3 + boundary.size() + 3);
    // The content is read straight into the body after the part headers, with no separate copy.
    body.resize(contentAt + qsizetype(size));
    if (!readInto(file, body, contentAt)) {
        qCWarning(logCategory) << "Failed reading" << filePath << file.errorString();
        return std::nullopt;
    }
    const qsizetype contentEnd = body.size();
    body += "\n--";
    appendBoundary();
    body += "--";

    // The boundary must not occur in either part; a new one has the same length, so it takes the
    // old one's places without moving anything.
    const QByteArrayView metadataPart(body.constData() + metadataAt, metadataJson.size());
    const QByteArrayView contentPart(body.constData() + contentAt, contentEnd - contentAt);
    // The body is written with the first boundary and only then checked. Each failed check derives
    // a new boundary from the old one and the attempt number, and writes it over the three places.
    // After 64 replacements (65 boundaries tried) the job gives up. The views stay valid because
    // the body's size never changes here.
    for (int attempt = 0;; ++attempt) {
        const QByteArrayMatcher matcher(boundary);
        if (matcher.indexIn(metadataPart) < 0 && matcher.indexIn(contentPart) < 0) {
            break;
        }
        if (attempt == 64) {
            qCWarning(logCategory) << "Found no multipart boundary that does not occur in" << filePath;
            return std::nullopt;
        }
        boundary = QCryptographicHash::hash(QByteArray(boundary).append(QByteArray::number(attempt)), QCryptographicHash::Md5).toHex();
        for (const qsizetype place : std::as_const(places)) {
            std::copy(boundary.cbegin(), boundary.cend(), body.begin() + place);
        }
    }
    return MultipartBody{body, boundary};
}

} // namespace Vantrel2::Drive

// Metadata entries get the keys "?=0", "?=1" and so on, one for each element.
void FileAbstractUploadJobPrivate::setMetadata(const FilesList &metadata)
{
    for (int i = 0; i < metadata.size(); ++i) {
        pendingFiles.insert(u"?=%1"_s.arg(i), metadata.at(i));
    }
    // The count is taken from the map, not the input: duplicate paths in setPaths or setFiles
    // collapse into one entry and are counted once.
    initialFileCount = int(pendingFiles.size());
}

void FileAbstractUploadJobPrivate::setPaths(const QList<QString> &paths)
{
    for (const QString &path : paths) {
        pendingFiles.insert(path, FilePtr());
    }
    initialFileCount = int(pendingFiles.size());
}

void FileAbstractUploadJobPrivate::setFiles(const QMap<QString, FilePtr> &files)
{
    pendingFiles = files;
    initialFileCount = int(pendingFiles.size());
}

// Every pass of the loop ends in a return, so each call queues at most one request or ends the
// job. An empty map, including a job given no files, finishes at once.
void FileAbstractUploadJobPrivate::processNext()
{
    Q_Q(FileAbstractUploadJob);
    for (;;) {
        if (pendingFiles.isEmpty()) {
            q->emitFinished();
            return;
        }
        const QString key = pendingFiles.firstKey();
        const bool metadataOnly = isMetadataKey(key);
        // A missing path ends the whole job before its entry is taken; files already uploaded stay
        // in uploadedFiles.
        if (!metadataOnly && !QFile::exists(key)) {
            // A file that is not there is not uploaded: that ends the job like any other failure.
            qCWarning(logCategory) << key << "is not a valid file path";
            finishWithError(Unclassified, FileAbstractUploadJob::tr("The file %1 does not exist").arg(key));
            return;
        }
        // The entry leaves the map before its request goes out, which is why uploadProgress
        // subtracts one more for the file in progress.
        const FilePtr metadata = pendingFiles.take(key);
        if (metadataOnly && !metadata) {
            finishWithError(Unclassified, FileAbstractUploadJob::tr("No file metadata to send for %1").arg(key));
            return;
        }

        // A metadata-only entry has no path, so createUrl gets an empty string.
        QUrl url = q->createUrl(metadataOnly ? QString() : key, metadata);
        if (!acceptRequestUrl(url)) {
            return;
        }
        q->updateUrl(url);
        QUrlQuery query(url);
        // Any uploadType that createUrl put in is dropped, so the one chosen below is the only
        // one; a metadata-only request goes out with none.
        query.removeQueryItem(u"uploadType"_s);

        std::optional<QByteArray> body;
        QString contentType;
        // A null metadata means the content is sent alone; a metadata key means JSON alone;
        // otherwise metadata and content go together as multipart.
        if (!metadata) {
            query.addQueryItem(u"uploadType"_s, u"media"_s);
            body = readFile(key, contentType);
        } else if (metadataOnly) {
            body = File::toJSON(metadata, serializationOptions);
            contentType = u"application/json"_s;
        } else {
            QString mimeType = metadata->mimeType();
            if (!isHeaderSafe(mimeType)) {
                qCWarning(logCategory) << "Refusing the MIME type" << mimeType << "of" << key;
                finishWithError(Unclassified, FileAbstractUploadJob::tr("The MIME type of %1 is not valid").arg(key));
                return;
            }
            // A file that cannot be opened here keeps the empty type.
            if (mimeType.isEmpty()) {
                QFile file(key);
                if (file.open(QIODevice::ReadOnly)) {
                    determineContentType(key, file, mimeType);
                }
            }
            query.addQueryItem(u"uploadType"_s, u"multipart"_s);
            qCDebug(logCategory) << "Setting content type" << mimeType << "for" << key;
            const auto multipart = buildMultipartBody(key, File::toJSON(metadata, serializationOptions), mimeType.toLatin1());
            // A multipart body that could not be built leaves body empty, which ends the job just
            // below.
            if (multipart) {
                body = multipart->body;
                contentType = u"multipart/related; boundary=%1"_s.arg(QString::fromLatin1(multipart->boundary));
            }
        }
        if (!body) {
            // An empty file is uploaded as one; a file that cannot be read is not uploaded at all.
            finishWithError(Unclassified, FileAbstractUploadJob::tr("The file %1 cannot be read").arg(key));
            return;
        }

        url.setQuery(query);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        // The key travels on the request so that handleReply can file the returned resource under
        // the entry it answers.
        request.setAttribute(QNetworkRequest::User, key);
        q->enqueueRequest(request, *body, contentType);
        return;
    }
}

void FileAbstractUploadJobPrivate::uploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    Q_Q(FileAbstractUploadJob);
    // The network layer's notices without a size (such as the one when a reply ends) say nothing
    // of the file's progress, and would set it back.
    if (bytesTotal <= 0) {
        return;
    }
    // Files already finished: the total, minus those still waiting, minus the one being sent.
    // Example: 3 files with the second in progress leave 1 waiting, so done is 3 - 1 - 1 = 1. With
    // 50 of 200 bytes sent, current is 25 and progress is 125 of 300.
    const int done = initialFileCount - int(pendingFiles.size()) - 1;
    // A count beyond the total (or below 0) must not take the share out of [0, 100] nor overflow it.
    const double share = std::clamp(double(bytesSent) / double(bytesTotal), 0.0, 1.0);
    const int current = int(std::trunc(share * 100.0));
    q->emitProgress(done * 100 + current, initialFileCount * 100);
}

FileAbstractUploadJob::FileAbstractUploadJob(const FilePtr &metadata, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(FilesList{metadata}, account, parent)
{
}

FileAbstractUploadJob::FileAbstractUploadJob(const FilesList &metadata, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(*new FileAbstractUploadJobPrivate, parent)
{
    Q_D(FileAbstractUploadJob);
    d->account = account;
    d->setMetadata(metadata);
}

FileAbstractUploadJob::FileAbstractUploadJob(const QString &filePath, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(QList<QString>{filePath}, account, parent)
{
}

FileAbstractUploadJob::FileAbstractUploadJob(const QString &filePath, const FilePtr &metadata,
                                             const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(QMap<QString, FilePtr>{{filePath, metadata}}, account, parent)
{
}

FileAbstractUploadJob::FileAbstractUploadJob(const QList<QString> &filesPaths, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : FileAbstractUploadJob(*new FileAbstractUploadJobPrivate, parent)
{
    Q_D(FileAbstractUploadJob);
    d->account = account;
    d->setPaths(filesPaths);
}

FileAbstractUploadJob::FileAbstractUploadJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : FileAbstractUploadJob(*new FileAbstractUploadJobPrivate, parent)
{
    Q_D(FileAbstractUploadJob);
    d->account = account;
    d->setFiles(files);
}

FileAbstractUploadJob::FileAbstractUploadJob(FileAbstractUploadJobPrivate &dd, QObject *parent)
    : FileAbstractDataJob(dd, parent)
{
}

FileAbstractUploadJob::~FileAbstractUploadJob() = default;

QMap<QString, FilePtr> FileAbstractUploadJob::files() const
{
    Q_D(const FileAbstractUploadJob);
    return d->uploadedFiles;
}

File::SerializationOptions FileAbstractUploadJob::serializationOptions() const
{
    Q_D(const FileAbstractUploadJob);
    return d->serializationOptions;
}

void FileAbstractUploadJob::setSerializationOptions(File::SerializationOptions options)
{
    Q_D(FileAbstractUploadJob);
    d->serializationOptions = options;
}

void FileAbstractUploadJob::start()
{
    Q_D(FileAbstractUploadJob);
    // Arguments that were marked invalid end the job before any request goes out.
    if (!d->invalidArguments.isEmpty()) {
        d->finishWithError(Unclassified, d->invalidArguments);
        return;
    }
    d->processNext();
}

void FileAbstractUploadJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                            const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(contentType)
    Q_D(FileAbstractUploadJob);
    QNetworkReply *reply = dispatch(accessManager, request, data);
    // Progress is followed per request, so bytesTotal is the size of this one file's body.
    connect(reply, &QNetworkReply::uploadProgress, this, [d](qint64 sent, qint64 total) { d->uploadProgress(sent, total); });
}

void FileAbstractUploadJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FileAbstractUploadJob);
    const ObjectsList file = readReplyObject(
        d, reply, rawData, [](const QByteArray &data) { return File::fromJSON(data); }, tr("The reply is not a file"));
    // An empty list means the reply held no file; processNext is not called, so no later entry is
    // sent.
    if (file.isEmpty()) {
        return;
    }
    const QString key = reply->request().attribute(QNetworkRequest::User).toString();
    d->uploadedFiles.insert(key, file.constFirst().staticCast<File>());
    d->processNext();
}
