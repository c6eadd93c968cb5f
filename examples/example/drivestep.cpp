/*
 * Walks a Drive account through listing, searching, uploading, downloading and deleting, each
 * stage started from the finished handler of the one before. A DriveStep shared by all handlers
 * holds the account, the parent for new jobs, the done callback and the queue of folders still to
 * list. The order is My Drive, then each folder in it, then a title search, then a resumable
 * upload, its download and comparison, and finally the deletion. Any failing job calls done with
 * its error and stops the chain, and only a successful deletion calls it with an empty text.
 */
#include "drivestep.h"

#include <vantrel/drive/file.h>
#include <vantrel/drive/filedeletejob.h>
#include <vantrel/drive/filefetchcontentjob.h>
#include <vantrel/drive/filefetchjob.h>
#include <vantrel/drive/fileresumablecreatejob.h>
#include <vantrel/drive/searchquery.h>

#include <QCryptographicHash>
#include <QTemporaryFile>
#include <QTextStream>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;
using namespace Vantrel2::Drive;

namespace {

// Held through a shared_ptr by every pending handler, so it lives until the last handler has run.
struct DriveStep {
    AccountPtr account;
    QObject *jobs = nullptr;
    std::function<void(const QString &)> done;
    // Stored as pairs of entries, an id followed by a title, for each folder found directly in My
    // Drive.
    QStringList folders; // still to list, after My Drive
    QString currentFolder;
};

QString sizeText(const File &file)
{
    if (file.isFolder()) {
        return u"folder"_s;
    }
    // A file that is not a folder and has no positive size is printed as "document".
    return file.fileSize() > 0 ? u"%1 bytes"_s.arg(file.fileSize()) : u"document"_s;
}

// Runs @p job and hands its files to @p next, or reports the job's error.
void whenDone(FileFetchJob *job, const std::shared_ptr<DriveStep> &step,
              const std::function<void(const FilesList &)> &next)
{
    // The job itself is the connection's context, and each job schedules its own deletion when it
    // finishes, whatever the outcome.
    QObject::connect(job, &Job::finished, job, [job, step, next](Job *) {
        job->deleteLater();
        if (job->error() != NoFailure) {
            step->done(u"Drive: "_s + job->errorString());
            return;
        }
        FilesList files;
        const ObjectsList items = job->items();
        for (const ObjectPtr &item : items) {
            // Items that are not files are dropped, so next only ever sees File objects.
            if (const FilePtr file = item.dynamicCast<File>()) {
                files.append(file);
            }
        }
        next(files);
    });
}

// The bytes of the file the step uploads: a little over two chunks of 256 KiB.
QByteArray uploadContent()
{
    QByteArray content;
    // The loop stops once the buffer reaches 600000 bytes, so the last line overshoots a little.
    // With chunks of 262144 bytes this takes three chunks, the last of them partial.
    for (int line = 1; content.size() < 600000; ++line) {
        content += "Line " + QByteArray::number(line) + " of the file the example uploads to Drive and reads back.\n";
    }
    return content;
}

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Deletes the uploaded file again, and the step is done.
void deleteUpload(const std::shared_ptr<DriveStep> &step, const FilePtr &uploaded)
{
    auto *job = new FileDeleteJob(uploaded, step->account, step->jobs);
    QObject::connect(job, &Job::finished, job, [job, step, uploaded](Job *) {
        job->deleteLater();
        if (job->error() != NoFailure) {
            step->done(u"Drive: deleting the upload: "_s + job->errorString());
            return;
        }
        QTextStream(stdout) << "Drive: deleted " << uploaded->title() << "\n";
        step->done(QString());
    });
}

// Downloads the uploaded file and compares it with what was sent.
void downloadUpload(const std::shared_ptr<DriveStep> &step, const FilePtr &uploaded, const QByteArray &sent)
{
    auto *job = new FileFetchContentJob(uploaded, step->account, step->jobs);
    QObject::connect(job, &Job::finished, job, [job, step, uploaded, sent](Job *) {
        job->deleteLater();
        if (job->error() != NoFailure) {
            step->done(u"Drive: downloading the upload: "_s + job->errorString());
            return;
        }
        const QByteArray received = job->data();
        QTextStream out(stdout);
        out << "Drive: downloaded it back: " << received.size() << " bytes, MD5 " << md5Hex(received) << "\n";
        // Both the downloaded bytes and the checksum reported by the upload must match what was
        // sent, and a mismatch in either one fails the step.
        if (received != sent || uploaded->md5Checksum().toLatin1() != md5Hex(sent)) {
            step->done(u"Drive: the file read back differs from the one uploaded"_s);
            return;
        }
        out << "Drive: identical to the upload (" << sent.size() << " bytes, MD5 " << md5Hex(sent) << ")\n";
        deleteUpload(step, uploaded);
    });
}

// Uploads a small file from disk through a resumable upload session, in chunks of 256 KiB.
void upload(const std::shared_ptr<DriveStep> &step)
{
    const QByteArray content = uploadContent();
    // The temporary file is a child of the jobs parent and is deleted once the upload finishes.
    // The seek rewinds it so that the job reads from the start.
    auto *file = new QTemporaryFile(step->jobs);
    if (!file->open() || file->write(content) != content.size() || !file->seek(0)) {
        step->done(u"Drive: cannot write the file to upload"_s);
        return;
    }
    auto metadata = FilePtr::create();
    metadata->setTitle(u"Vantrel upload.txt"_s);
    metadata->setMimeType(u"text/plain"_s);
    auto *job = new FileResumableCreateJob(file, metadata, step->account, step->jobs);
    // The upload size is taken from the buffer and given up front.
    job->setUploadSize(int(content.size()));
    QObject::connect(job, &Job::finished, job, [job, file, step, content](Job *) {
        job->deleteLater();
        file->deleteLater();
        const FilePtr uploaded = job->metadata();
        if (job->error() != NoFailure || !uploaded) {
            step->done(u"Drive: uploading: "_s + job->errorString());
            return;
        }
        QTextStream(stdout) << "Drive: uploaded " << uploaded->title() << " resumably: " << content.size()
                            << " bytes in chunks of 256 KiB, as file " << uploaded->id() << "\n";
        downloadUpload(step, uploaded, content);
    });
}

void search(const std::shared_ptr<DriveStep> &step)
{
    FileSearchQuery query;
    query.addQuery(FileSearchQuery::Title, SearchQuery::Contains, u"budget"_s);
    query.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
    auto *job = new FileFetchJob(query, step->account, step->jobs);
    job->setFields({File::Fields::Id, File::Fields::Title, File::Fields::MimeType, File::Fields::FileSize});
    // The serialized query is captured by value so that the result line can show the search text.
    whenDone(job, step, [step, text = query.serialize()](const FilesList &files) {
        QTextStream out(stdout);
        out << "Drive: search " << text << ": " << files.size() << (files.size() == 1 ? " file" : " files") << "\n";
        for (const FilePtr &file : files) {
            out << "  " << file->title() << " (" << sizeText(*file) << ")\n";
        }
        upload(step);
    });
}

void listFolder(const std::shared_ptr<DriveStep> &step, const QString &folderId, const QString &label)
{
    FileSearchQuery query;
    query.addQuery(FileSearchQuery::Parents, SearchQuery::In, folderId);
    query.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
    auto *job = new FileFetchJob(query, step->account, step->jobs);
    whenDone(job, step, [step, label](const FilesList &files) {
        QTextStream out(stdout);
        out << "Drive: " << label << "\n";
        for (const FilePtr &file : files) {
            out << "  " << file->title() << " (" << sizeText(*file) << ")\n";
            // Only folders directly in My Drive are queued, so folders inside them are listed but
            // never opened, and the walk goes one level deep.
            if (file->isFolder() && label == "My Drive"_L1) {
                step->folders << file->id() << file->title();
            }
        }
        // The queue is consumed two entries at a time. When fewer than two remain, the listing is
        // over and the search starts.
        if (step->folders.size() >= 2) {
            const QString id = step->folders.takeFirst();
            const QString title = step->folders.takeFirst();
            listFolder(step, id, u"My Drive/"_s + title);
        } else {
            search(step);
        }
    });
}

} // namespace

void VantrelExample::runDriveStep(const AccountPtr &account, QObject *jobs, const std::function<void(const QString &)> &done)
{
    auto step = std::make_shared<DriveStep>();
    step->account = account;
    step->jobs = jobs;
    step->done = done;
    // "root" stands for My Drive here, and the label "My Drive" is also what marks this first
    // listing inside listFolder.
    listFolder(step, u"root"_s, u"My Drive"_s);
}
