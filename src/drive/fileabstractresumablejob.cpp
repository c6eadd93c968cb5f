/*
 * Uploads file content through a resumable session. One request opens the session, then the
 * content goes in chunks of ResumableChunkSize bytes to the address the service returns, and the
 * last chunk is marked final. Content comes either from a QIODevice read on demand or from write()
 * calls, which a readyWrite() handler often makes; both fill the same chunks list. processNext()
 * is the loop that decides whether to open the session, send a chunk, ask for more content or
 * finish. handleReply() reads the role stored on each request, and on a 308 resumeAfter() requeues
 * what the service did not keep, using receivedSize, uploadedSize and confirmedSize, which count
 * the bytes taken in, sent and confirmed.
 */
#include <vantrel/drive/fileabstractresumablejob.h>
#include "fileabstractresumablejob_p.h"
#include "transfer_p.h"

#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>

#include <QAbstractSocket>
#include <QLocalSocket>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QUrlQuery>

#include <algorithm>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

using SessionState = FileAbstractResumableJobPrivate::SessionState;
using Role = FileAbstractResumableJobPrivate::Role;
using Ask = FileAbstractResumableJobPrivate::Ask;

namespace {

// Answers in a row that keep nothing more of the content before the job gives up.
constexpr int MaxFruitlessAnswers = 3;
// Losses of content the service had confirmed before the job gives up: each is followed by
// answers that confirm more again, which alone would never end an upload the service keeps
// losing.
constexpr int MaxLosses = 3;

// The bytes a "Range" header of the service's 308 confirms: "bytes=0-N" keeps N + 1 bytes, no
// header none. False for any other form.
bool keptBytes(const QByteArray &range, qint64 &kept)
{
    if (range.isEmpty()) {
        kept = 0;
        return true;
    }
    const QByteArray value = range.trimmed();
    constexpr QByteArrayView prefix("bytes=0-");
    // Capping the length keeps the number to at most 18 digits, which fits in a qint64 with room
    // for the + 1 below; an empty number, or a range that does not start at 0, is refused.
    if (!value.startsWith(prefix) || value.size() == prefix.size() || value.size() > prefix.size() + 18) {
        return false;
    }
    const QByteArrayView last = QByteArrayView(value).sliced(prefix.size());
    // Checking that every character is a digit keeps a sign, spaces or a second range away from
    // toLongLong.
    if (!std::all_of(last.cbegin(), last.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    bool ok = false;
    // Example: "bytes=0-1023" gives kept = 1024.
    kept = last.toLongLong(&ok) + 1;
    return ok;
}

} // namespace

void FileAbstractResumableJobPrivate::attachDevice(QIODevice *source)
{
    Q_Q(FileAbstractResumableJob);
    device = source;
    // With a null @p source, usesDevice stays false and the content has to come from write().
    usesDevice = source != nullptr;
    if (!source) {
        return;
    }
    // Each signal only resumes a loop that is waiting (see deviceActivity()); using q as the
    // context ends these connections together with the job.
    QObject::connect(source, &QIODevice::readyRead, q, [this]() { deviceActivity(); });
    QObject::connect(source, &QIODevice::readChannelFinished, q, [this]() {
        deviceFinished = true;
        deviceActivity();
    });
    // A destroyed device also wakes the loop, so readFromDevice() runs again and reports the
    // device gone rather than leaving the job waiting.
    QObject::connect(source, &QObject::destroyed, q, [this]() { deviceActivity(); });
    if (auto *process = qobject_cast<QProcess *>(source)) {
        // A process's output ends with the process: its exit tells whether that is all of it.
        QObject::connect(process, &QProcess::finished, q, [this]() { deviceActivity(); });
        QObject::connect(process, &QProcess::errorOccurred, q, [this]() { deviceActivity(); });
    }
}

void FileAbstractResumableJobPrivate::deviceActivity()
{
    Q_Q(FileAbstractResumableJob);
    // Signals that arrive while the loop is not waiting, or after the job ended, are ignored; the
    // data they announce is read at the next readFromDevice().
    if (!waitingForDevice || !q->isRunning()) {
        return;
    }
    // Cleared before processNext() so that a new wait inside it can set the flag again.
    waitingForDevice = false;
    processNext();
}

bool FileAbstractResumableJobPrivate::deviceEnded() const
{
    if (const auto *process = qobject_cast<const QProcess *>(device.data())) {
        // Its output may close before the process has gone: the end is its exit.
        return process->state() == QProcess::NotRunning;
    }
    // For other devices, a readChannelFinished seen earlier, a closed device or one that is no
    // longer readable counts as the end.
    if (deviceFinished || !device->isOpen() || !device->isReadable()) {
        return true;
    }
    // A socket that is open but disconnected has nothing more to give.
    if (const auto *socket = qobject_cast<const QAbstractSocket *>(device.data())) {
        return socket->state() == QAbstractSocket::UnconnectedState;
    }
    if (const auto *socket = qobject_cast<const QLocalSocket *>(device.data())) {
        return socket->state() == QLocalSocket::UnconnectedState;
    }
    // Any other sequential device stays open-ended: an empty read there means waiting.
    return false;
}

QString FileAbstractResumableJobPrivate::sourceFailure() const
{
    // Only a process can report how its content ended; other devices give no failure text.
    const auto *process = qobject_cast<const QProcess *>(device.data());
    if (!process) {
        return {};
    }
    if (process->error() == QProcess::FailedToStart) {
        return FileAbstractResumableJob::tr("The process giving the content did not start: %1").arg(process->errorString());
    }
    if (process->exitStatus() == QProcess::CrashExit) {
        return FileAbstractResumableJob::tr("The process giving the content crashed");
    }
    // A normal exit with a non-zero code also counts as a failure, so partial output is not
    // uploaded as the whole file.
    if (process->exitCode() != 0) {
        return FileAbstractResumableJob::tr("The process giving the content ended with exit code %1").arg(process->exitCode());
    }
    return {};
}

Ask FileAbstractResumableJobPrivate::readFromDevice()
{
    Q_Q(FileAbstractResumableJob);
    if (!device) {
        qCWarning(logCategory) << "The device to upload from went away";
        finishWithError(Unclassified, FileAbstractResumableJob::tr("The device to upload from went away"));
        return Ask::Failed;
    }

    // Recorded once, at the first read from a random-access device, for rewindTo(), which seeks to
    // deviceStart + kept: a device first read at position 100 with 4000 bytes kept goes back to
    // 4100.
    if (deviceStart < 0 && !device->isSequential()) {
        deviceStart = device->pos();
    }
    // Straight into the chunk that is filling up, or into a new one.
    const bool filling = !chunks.isEmpty() && chunks.constLast().size() < ResumableChunkSize;
    if (!filling) {
        chunks.append(QByteArray());
    }
    QByteArray &chunk = chunks.last();
    const qsizetype before = chunk.size();
    // The chunk grows to full size so read() can write in place, then is cut back to what was
    // read; a -1 from read() counts as 0 bytes here.
    chunk.resize(ResumableChunkSize);
    const qint64 read = device->read(chunk.data() + before, ResumableChunkSize - before);
    chunk.resize(before + qsizetype(std::max<qint64>(read, 0)));
    // An empty chunk appended above is dropped again, so a failed or empty read leaves no empty
    // entry behind.
    if (chunk.isEmpty()) {
        chunks.removeLast();
    }

    if (read > 0) {
        qCDebug(logCategory) << "Read from device bytes" << read;
        receivedSize += read;
        return Ask::Got;
    }
    const bool sequential = device->isSequential();
    // A random-access device at its end with nothing read has given everything; write() with no
    // data marks the end.
    if (read == 0 && !sequential && device->atEnd()) {
        q->write(QByteArray());
        return Ask::Got;
    }
    if (sequential && deviceEnded()) {
        // The other end closed: what it sent is the whole content, unless it failed.
        if (const QString failure = sourceFailure(); !failure.isEmpty()) {
            qCWarning(logCategory).noquote() << "The source of the upload failed:" << failure;
            finishWithError(Unclassified, failure);
            return Ask::Failed;
        }
        q->write(QByteArray());
        return Ask::Got;
    }
    if (read == 0 && sequential) {
        // Nothing yet is not the end: the device's next signal goes on.
        qCDebug(logCategory) << "Waiting for the device to deliver more data";
        waitingForDevice = true;
        return Ask::Waiting;
    }
    // Reached on a -1 from read(), or on 0 from a random-access device that is not at its end.
    qCWarning(logCategory) << "Failed reading from device" << device->errorString();
    finishWithError(Unclassified, FileAbstractResumableJob::tr("Failed reading from device: %1").arg(device->errorString()));
    return Ask::Failed;
}

Ask FileAbstractResumableJobPrivate::askForMore()
{
    Q_Q(FileAbstractResumableJob);
    // With a device, reading takes the place of the readyWrite() signal.
    if (usesDevice) {
        return readFromDevice();
    }
    const qint64 before = receivedSize;
    // receivedSize is compared before and after the emit to tell whether the handler wrote
    // anything.
    q->emitReadyWrite();
    // The handler may have ended the job, for example by writing after the end.
    if (!q->isRunning()) {
        return Ask::Failed;
    }
    // New bytes and an end marked by an empty write both count as an answer.
    if (receivedSize != before || endMarked) {
        return Ask::Got;
    }
    if (totalUploadSize != 0 && receivedSize == totalUploadSize) {
        // All of the declared size is there: nothing more is its end.
        q->write(QByteArray());
        return Ask::Got;
    }
    // The handler answers from within itself; one that wrote nothing will not write later.
    qCWarning(logCategory) << "The readyWrite() handler wrote no content";
    finishWithError(Unclassified, FileAbstractResumableJob::tr("No more content was written to upload"));
    return Ask::Failed;
}

void FileAbstractResumableJobPrivate::processNext()
{
    Q_Q(FileAbstractResumableJob);
    // Loops only while askForMore() produces content; every other branch returns and waits to be
    // resumed by a reply or a device signal.
    for (;;) {
        if (!q->isRunning()) {
            return;
        }
        qCDebug(logCategory) << "Processing next";
        // Checked on every pass: with 1000 bytes declared, receiving 1200 ends the job.
        if (totalUploadSize != 0 && receivedSize > totalUploadSize) {
            qCWarning(logCategory) << "The content is larger than its declared size of" << totalUploadSize << "bytes";
            finishWithError(Unclassified, FileAbstractResumableJob::tr("The content is larger than its declared size of %1 bytes").arg(totalUploadSize));
            return;
        }
        // The first pass opens the session; processNext() runs again once its reply gives the
        // session address.
        if (!sessionRequested) {
            openSession();
            return;
        }
        switch (sessionState) {
        case SessionState::NoSession:
            return; // the session's reply goes on
        case SessionState::Finishing:
            qCDebug(logCategory) << "Nothing left to process, done";
            // Finishing was set when the final chunk went out, so this is the pass after its
            // reply.
            q->emitFinished();
            return;
        case SessionState::DataComplete:
            // A declared size that is not met is an error: declared 1000 and ended at 800 fails
            // here.
            if (totalUploadSize != 0 && receivedSize < totalUploadSize) {
                qCWarning(logCategory) << "The content ended after" << receivedSize << "of its declared" << totalUploadSize << "bytes";
                finishWithError(Unclassified, FileAbstractResumableJob::tr("The content ended after %1 of its declared size of %2 bytes").arg(receivedSize).arg(totalUploadSize));
                return;
            }
            // Everything pending goes out, the last chunk as the final one.
            fillFirstChunk();
            // With more than one chunk, the first goes as an ordinary chunk and the loop returns;
            // resumeAfter() brings it back here for the rest, until one chunk is left to send as
            // final.
            if (chunks.size() > 1) {
                uploadChunk(false);
            } else {
                // With no chunks left, the final request has no body and states only the size.
                uploadChunk(true);
                sessionState = SessionState::Finishing;
            }
            return;
        case SessionState::Uploading:
            fillFirstChunk();
            // The chunk that reaches the declared size completes the file on the service: it
            // goes once the end of the content is known, so that nothing is left behind.
            if (!chunks.isEmpty() && chunks.constFirst().size() >= ResumableChunkSize
                && (totalUploadSize == 0 || uploadedSize + chunks.constFirst().size() < totalUploadSize)) {
                uploadChunk(false);
                return;
            }
            qCDebug(logCategory) << "Chunks empty or not big enough to process, asking for more";
            // Waiting and Failed both stop the loop; a device signal resumes it after Waiting.
            if (askForMore() != Ask::Got) {
                return;
            }
            break;
        }
    }
}

bool FileAbstractResumableJobPrivate::takeMetadata(const QByteArray &rawData)
{
    // A successful reply's file replaces the metadata given at construction; a reply that cannot
    // be read leaves it unchanged.
    const FilePtr file = File::fromJSON(rawData);
    if (!file) {
        refuseReplyKind(FileAbstractResumableJob::tr("The reply is not a file"));
        return false;
    }
    metadata = file;
    return true;
}

void FileAbstractResumableJobPrivate::openSession()
{
    Q_Q(FileAbstractResumableJob);
    qCDebug(logCategory) << "Opening resumable upload session";
    // createUrl() comes from the subclass; a refused URL ends this call without sending anything.
    QUrl url = q->createUrl();
    if (!acceptRequestUrl(url)) {
        return;
    }
    // The data options go in first, then uploadType is forced to resumable, replacing any value
    // the subclass set.
    q->updateUrl(url);
    QUrlQuery query(url);
    query.removeQueryItem(u"uploadType"_s);
    query.addQueryItem(u"uploadType"_s, u"resumable"_s);
    url.setQuery(query);
    // Kept to check the session address the service gives back and to resolve it.
    addressed = url;

    QByteArray body;
    if (metadata) {
        // Without a mime type, one is guessed from the title and the first chunk's bytes when some
        // content is already there; the guess is stored in the metadata itself and so also reaches
        // the JSON body.
        if (metadata->mimeType().isEmpty() && !chunks.isEmpty()) {
            metadata->setMimeType(QMimeDatabase().mimeTypeForFileNameAndData(metadata->title(), chunks.constFirst()).name());
            qCDebug(logCategory) << "Metadata mimeType was missing, determined" << metadata->mimeType();
        }
        qCDebug(logCategory) << "Metadata has mimeType" << metadata->mimeType();
        body = File::toJSON(metadata);
    }

    QNetworkRequest request(url);
    // Without metadata the session request has an empty body and Content-Length 0.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    // The role travels with the request to dispatchRequest() and handleReply(), which tell the
    // kinds of request apart by it.
    request.setAttribute(RoleAttribute, int(Role::Session));
    // Set before enqueueing, so a processNext() reached in the meantime waits in NoSession instead
    // of opening a second session.
    sessionRequested = true;
    q->enqueueRequest(request, body, u"application/json"_s);
}

void FileAbstractResumableJobPrivate::uploadChunk(bool last)
{
    Q_Q(FileAbstractResumableJob);
    QByteArray chunk;
    // uploadChunk(true) with no chunks sends an empty body that only states the final size.
    if (!chunks.isEmpty()) {
        chunk = chunks.takeFirst();
    } else {
        qCDebug(logCategory) << "Chunks is empty, sending only final size" << uploadedSize;
    }
    const QByteArray range = contentRange(uploadedSize, chunk.size(), totalUploadSize, last);
    qCDebug(logCategory) << "Sending chunk of" << chunk.size() << "bytes with Content-Range header" << range;

    QNetworkRequest request(sessionUri);
    request.setRawHeader("Content-Range", range);
    request.setHeader(QNetworkRequest::ContentLengthHeader, chunk.size());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/octet-stream"_s);
    request.setAttribute(RoleAttribute, int(last ? Role::FinalChunk : Role::Chunk));
    // The service's 308 "resume incomplete" names no location: it is an answer, not a redirect, and
    // the connection stays open for the next chunk.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    q->enqueueRequest(request, chunk, QString());
    // What was sent, and where it starts, is kept until the reply, so rewindTo() can take back the
    // part the service did not keep.
    inFlight = chunk;
    inFlightOffset = uploadedSize;
    // uploadedSize counts bytes sent, not confirmed; resumeAfter() lowers it to what the service
    // keeps.
    uploadedSize += chunk.size();
}

void FileAbstractResumableJobPrivate::fillFirstChunk()
{
    // Moves bytes forward from the following chunks until the first is full or is the only one: a
    // first chunk 300 bytes short and a second of 1000 bytes leaves 300 moved and 700 behind.
    while (chunks.size() > 1 && chunks.constFirst().size() < ResumableChunkSize) {
        QByteArray &first = chunks.first();
        QByteArray &next = chunks[1];
        const qsizetype missing = qsizetype(ResumableChunkSize) - first.size();
        if (next.size() <= missing) {
            first.append(next);
            chunks.removeAt(1);
        } else {
            first.append(next.constData(), missing);
            next.remove(0, missing);
        }
    }
}

bool FileAbstractResumableJobPrivate::rewindTo(qint64 kept)
{
    // The service kept part of the chunk on the wire: with inFlightOffset 4000, 1000 bytes in
    // flight and kept 4600, the last 400 bytes go first again.
    if (kept >= inFlightOffset && kept - inFlightOffset <= inFlight.size()) {
        // What the service did not keep of the chunk on the wire goes first again.
        const QByteArray rest = inFlight.sliced(qsizetype(kept - inFlightOffset));
        if (!rest.isEmpty()) {
            chunks.prepend(rest);
        }
    } else if (device && !device->isSequential() && deviceStart >= 0) {
        // The service lost bytes it had confirmed before: the device has them still.
        if (!device->seek(deviceStart + kept)) {
            qCWarning(logCategory) << "Failed seeking on the device to" << deviceStart + kept << device->errorString();
            finishWithError(Unclassified, FileAbstractResumableJob::tr("Failed reading from device: %1").arg(device->errorString()));
            return false;
        }
        // Everything read past kept is dropped and read again from the device, so the end of the
        // content has to be found anew.
        chunks.clear();
        receivedSize = kept;
        endMarked = false;
        deviceFinished = false;
    } else {
        qCWarning(logCategory) << "The service keeps" << kept << "bytes of the upload, fewer than the" << inFlightOffset
                               << "it confirmed before; they cannot be read again";
        finishWithError(Unclassified, FileAbstractResumableJob::tr("The service lost part of the upload that cannot be sent again"));
        return false;
    }
    // Sending resumes at kept; a state past Uploading drops back so that the loop sends again, and
    // it goes to DataComplete only while the end of the content is still known.
    uploadedSize = kept;
    if (sessionState != SessionState::Uploading) {
        sessionState = endMarked ? SessionState::DataComplete : SessionState::Uploading;
    }
    return true;
}

void FileAbstractResumableJobPrivate::resumeAfter(const QNetworkReply *reply, Role role)
{
    // On a 308 the Range header tells how much of the upload the service holds.
    const QByteArray range = reply->rawHeader("Range");
    qCDebug(logCategory) << "Server confirms range" << range;
    qint64 kept = 0;
    if (!keptBytes(range, kept)) {
        qCWarning(logCategory) << "Unreadable range in the answer to a chunk:" << range;
        finishWithError(Unclassified, FileAbstractResumableJob::tr("The service's answer names a range of the upload that cannot be read: %1").arg(QString::fromLatin1(range)));
        return;
    }
    // A confirmation of more than was sent cannot be matched to the content, so the job ends.
    if (kept > uploadedSize) {
        qCWarning(logCategory) << "The service confirms" << kept << "bytes of an upload of which" << uploadedSize
                               << "were sent";
        finishWithError(Unclassified, FileAbstractResumableJob::tr("The service confirms %1 bytes of the upload, more than the %2 sent").arg(kept).arg(uploadedSize));
        return;
    }
    if (kept > confirmedSize) {
        // More than the answer before: progress, also where it takes again what it lost.
        fruitlessAnswers = 0;
    } else if (kept < confirmedSize) {
        // A loss counts toward MaxLosses and leaves fruitlessAnswers as it is.
        if (++losses > MaxLosses) {
            qCWarning(logCategory) << "The service lost part of the upload it had confirmed" << losses << "times, now keeping"
                                   << kept << "of" << confirmedSize << "bytes";
            finishWithError(Unclassified, FileAbstractResumableJob::tr("The service keeps losing what it had kept of the upload"));
            return;
        }
    } else if (kept < uploadedSize && ++fruitlessAnswers > MaxFruitlessAnswers) {
        qCWarning(logCategory) << "The service kept nothing more of the upload in the last" << fruitlessAnswers << "answers";
        finishWithError(Unclassified, FileAbstractResumableJob::tr("The service keeps no more of the upload"));
        return;
    }
    // Stored before rewinding, so the next answer is compared with this one.
    confirmedSize = kept;
    if (kept < uploadedSize) {
        qCDebug(logCategory) << "Resuming the upload after byte" << kept;
        if (!rewindTo(kept)) {
            return;
        }
    } else if (role == Role::FinalChunk) {
        // The service holds all of the content, its size included, and still waits.
        failStatus(QT_TR_NOOP("Failed completing upload session"), HttpUploadIncomplete);
        return;
    }
    // The chunk on the wire is settled, either kept in full or with its rest requeued.
    inFlight.clear();
    processNext();
}

bool FileAbstractResumableJobPrivate::acceptSessionUri(const QUrl &uri) const
{
    // The access token goes with every chunk: only to the service the job addressed, encrypted.
    return uri.isValid() && uri.scheme() == "https"_L1 && uri.host() == addressed.host()
        && uri.port(443) == addressed.port(443);
}

// @p text is a QT_TR_NOOP source string that is translated here; @p status only goes to the log.
void FileAbstractResumableJobPrivate::failStatus(const char *text, int status)
{
    qCWarning(logCategory) << text << status;
    finishWithError(Unclassified, FileAbstractResumableJob::tr(text));
}

// Every constructor ends in the one that takes a device and metadata; without a device, the
// content comes from write().
FileAbstractResumableJob::FileAbstractResumableJob(const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(nullptr, FilePtr(), account, parent)
{
}

FileAbstractResumableJob::FileAbstractResumableJob(const FilePtr &metadata, const QSharedPointer<Account> &account,
                                                   QObject *parent)
    : FileAbstractResumableJob(nullptr, metadata, account, parent)
{
}

FileAbstractResumableJob::FileAbstractResumableJob(QIODevice *device, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(device, FilePtr(), account, parent)
{
}

FileAbstractResumableJob::FileAbstractResumableJob(QIODevice *device, const FilePtr &metadata,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(*new FileAbstractResumableJobPrivate, parent)
{
    Q_D(FileAbstractResumableJob);
    d->account = account;
    d->metadata = metadata;
    // The device's signals are connected at construction, before the job starts, so none that
    // announces data is missed.
    d->attachDevice(device);
}

FileAbstractResumableJob::FileAbstractResumableJob(FileAbstractResumableJobPrivate &dd, QObject *parent)
    : FileAbstractDataJob(dd, parent)
{
}

FileAbstractResumableJob::~FileAbstractResumableJob() = default;

void FileAbstractResumableJob::write(const QByteArray &data)
{
    Q_D(FileAbstractResumableJob);
    qCDebug(logCategory) << "Received" << data.size() << "bytes to upload";
    // An empty write is the end marker. Before the session exists the state stays NoSession, and
    // the session reply then picks DataComplete from endMarked.
    if (data.isEmpty()) {
        qCDebug(logCategory) << "Data empty, won't receive any more data from client";
        d->endMarked = true;
        if (d->sessionState == SessionState::Uploading) {
            d->sessionState = SessionState::DataComplete;
        }
        return;
    }
    // Content written after the final chunk went out would be left out of the file, so a running
    // job fails.
    if (d->sessionState == SessionState::Finishing) {
        qCWarning(logCategory) << "Upload already complete, refusing" << data.size() << "bytes written after it";
        if (isRunning()) {
            d->finishWithError(Unclassified, tr("Content was written after the end of the upload"));
        }
        return;
    }
    // Counted at once, so processNext() can compare it with the declared size.
    d->receivedSize += data.size();

    qsizetype used = 0;
    // Tops up a short last chunk first, then slices the rest into full chunks: a last chunk 10
    // bytes short and a write of 25 bytes gives 10 bytes to it and a new chunk of 15.
    if (!d->chunks.isEmpty() && d->chunks.constLast().size() < ResumableChunkSize) {
        QByteArray &last = d->chunks.last();
        const qsizetype missing = qsizetype(ResumableChunkSize) - last.size();
        used = std::min(missing, data.size());
        qCDebug(logCategory) << "Previous last chunk was" << last.size() << "bytes and could use" << missing
                             << "bytes more, adding to it";
        last.append(data.constData(), used);
    }
    int added = 0;
    for (qsizetype at = used; at < data.size(); at += ResumableChunkSize) {
        d->chunks.append(data.mid(at, ResumableChunkSize));
        ++added;
    }
    qCDebug(logCategory) << "Added" << added << "new chunks";
}

void FileAbstractResumableJob::setUploadSize(int size)
{
    Q_D(FileAbstractResumableJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't set upload size when the job is already running";
        return;
    }
    // A size of 0 leaves the size unknown, since every check against totalUploadSize is skipped
    // while it is 0.
    d->totalUploadSize = size;
}

FilePtr FileAbstractResumableJob::metadata() const
{
    Q_D(const FileAbstractResumableJob);
    return d->metadata;
}

void FileAbstractResumableJob::emitReadyWrite()
{
    Q_EMIT readyWrite(this);
}

void FileAbstractResumableJob::start()
{
    Q_D(FileAbstractResumableJob);
    // Arguments a constructor found unusable end the job here, before any request is sent.
    if (!d->invalidArguments.isEmpty()) {
        d->finishWithError(Unclassified, d->invalidArguments);
        return;
    }
    // A device is read once before the session opens, so the mime type guess can use its first
    // bytes.
    if (d->usesDevice && d->readFromDevice() == Ask::Failed) {
        return;
    }
    // Even when the device has nothing yet, the session opens now; reading resumes through
    // processNext() after the session's reply.
    d->waitingForDevice = false;
    // Gives a readyWrite() handler the chance to write before the session opens.
    if (d->chunks.isEmpty() && !d->endMarked) {
        emitReadyWrite();
    }
    d->processNext();
}

void FileAbstractResumableJob::emitFinished()
{
    Q_D(FileAbstractResumableJob);
    // A finish asked for while the job waits on the device, with no error set, is ignored, so the
    // job keeps running until the device wakes it; with an error set the job finishes.
    if (d->waitingForDevice && d->error == NoFailure) {
        return;
    }
    d->waitingForDevice = false;
    FileAbstractDataJob::emitFinished();
}

void FileAbstractResumableJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                               const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(contentType)
    Q_D(FileAbstractResumableJob);
    const bool session = request.attribute(FileAbstractResumableJobPrivate::RoleAttribute).toInt() == int(Role::Session);
    // Only the session request can go as a POST, and only when sessionVerb says so; every chunk
    // goes as a PUT.
    QNetworkReply *reply = (session && d->sessionVerb == "POST") ? accessManager->post(request, data)
                                                                 : accessManager->put(request, data);
    // Progress is reported only for a known size. uploadedSize already includes the chunk on the
    // wire, so subtracting its total and adding what has been sent gives the bytes out so far:
    // uploadedSize 3000 after a 1000-byte chunk with 400 of it sent reports 2400.
    if (d->totalUploadSize != 0) {
        connect(reply, &QNetworkReply::uploadProgress, this, [this, d](qint64 sent, qint64 total) {
            const auto [processed, all] = progressCounts(d->uploadedSize - total + sent, d->totalUploadSize);
            emitProgress(processed, all);
        });
    }
}

void FileAbstractResumableJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FileAbstractResumableJob);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The role set when the request was built tells the session reply, an ordinary chunk and the
    // final chunk apart.
    const auto role = Role(reply->request().attribute(FileAbstractResumableJobPrivate::RoleAttribute).toInt());
    const bool json =
        Utils::stringToContentType(reply->header(QNetworkRequest::ContentTypeHeader).toString()) == BodyFormat::Json;

    // A relative Location is resolved against the session request's URL; an empty one, or one
    // whose scheme, host or port differs, ends the job.
    const auto takeLocation = [d, reply]() {
        const QByteArray given = reply->rawHeader("Location");
        const QUrl location = d->addressed.resolved(QUrl::fromEncoded(given));
        if (given.isEmpty() || !d->acceptSessionUri(location)) {
            qCWarning(logCategory).noquote() << "Refusing the upload session address" << location.toDisplayString();
            d->finishWithError(Unclassified, tr("The service gave an upload session address off its own host: %1").arg(location.toDisplayString()));
            return false;
        }
        d->sessionUri = location;
        return true;
    };

    if (role == Role::Session) {
        // Only a 200 opens a session; the session address then comes from Location.
        if (status != HttpOk) {
            d->failStatus(QT_TR_NOOP("Failed opening upload session"), status);
            return;
        }
        if (!takeLocation()) {
            return;
        }
        qCDebug(logCategory).noquote() << "Got upload session location" << d->sessionUri.toDisplayString();
        // The content may have ended while the session was opening; endMarked then leads straight
        // to DataComplete.
        d->sessionState = d->endMarked ? SessionState::DataComplete : SessionState::Uploading;
        d->processNext();
        return;
    }

    // A 308 can answer either kind of chunk; a new Location, when one is given, replaces the
    // session address before resuming.
    if (status == HttpUploadIncomplete) {
        if (!reply->rawHeader("Location").isEmpty()) {
            if (!takeLocation()) {
                return;
            }
            qCDebug(logCategory).noquote() << "Got new location" << d->sessionUri.toDisplayString();
        }
        d->resumeAfter(reply, role);
        return;
    }

    // The service answers 200, or 201 for a new file, once it holds the whole file.
    const bool completed = status == HttpOk || status == HttpCreated;
    if (role == Role::Chunk) {
        // Any other status for an ordinary chunk fails the job; a 200 or 201 gets its own message
        // only when a size was declared.
        if (completed && d->totalUploadSize != 0) {
            // The chunk that reaches a known size goes as the final one, once the end of the
            // content is known: complete before, the file on the service is not what was given
            // to upload.
            qCWarning(logCategory) << "The service completed the upload after" << d->uploadedSize << "of"
                                   << d->totalUploadSize << "bytes";
            d->finishWithError(Unclassified, tr("The service completed the upload before it had all of the content"));
            return;
        }
        d->failStatus(QT_TR_NOOP("Failed uploading chunk"), status);
        return;
    }

    // The final chunk needs a 200 or a 201.
    if (!completed) {
        d->failStatus(QT_TR_NOOP("Failed completing upload session"), status);
        return;
    }
    d->inFlight.clear();
    // Only a JSON reply is read as the file; a success without JSON keeps the metadata given at
    // construction.
    if (json && !d->takeMetadata(rawData)) {
        return;
    }
    // With sessionState at Finishing, this pass reaches emitFinished().
    d->processNext();
}
