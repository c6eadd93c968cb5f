// Uploads of one file's content in chunks through a resumable upload session.
#pragma once

#include <vantrel/drive/file.h>
#include <vantrel/drive/fileabstractdatajob.h>
#include <vantrel/vantreldrive_export.h>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2::Drive {

class FileAbstractResumableJobPrivate;

/// Base of the resumable uploads. The job opens an upload session with the file's metadata, then
/// sends the content in chunks of 256 KiB, each with its "Content-Range", to the session address
/// the service gave (which must be https on the service's own host), and a final chunk that
/// completes the file; metadata() is then the resource the service returned (with 200 or 201).
///
/// The service's 308 to a chunk names in "Range" the bytes it has kept, which may be fewer than
/// were sent (none without the header): the job goes on from the byte after them, sending again
/// what the service did not keep of the chunk. Bytes the service loses after it confirmed them
/// are read again from a random-access device; from a sequential device or from write() they are
/// gone, and the job ends with an error. An answer that confirms more than the one before is
/// progress, however little more. The job ends with an error on an answer that confirms more than
/// was sent, on the fourth answer in a row that keeps nothing more, on the fourth loss of bytes
/// the service had confirmed (whatever progress came between), and on a completion before the
/// service has the whole content: the job reports success only for a file that holds the content
/// exactly.
///
/// The content comes from a device (read a chunk at a time as the upload goes; a sequential
/// device that has nothing yet is waited for, its end is the end of the content; a QProcess
/// that crashes or exits with a code other than 0 ends the job with an error) or, without one,
/// from write(): the application answers readyWrite(), from within its handler (a direct
/// connection), with the next piece of any size, or with an empty array once all content is
/// written. A handler that writes nothing ends the job with an error, unless the content has
/// reached the size set; so does content written after the upload completed. Content may also
/// be written before the job starts. With the size set (setUploadSize()), content beyond it or
/// short of it ends the job with an error, and progress counts bytes.
class VANTRELDRIVE_EXPORT FileAbstractResumableJob : public FileAbstractDataJob
{
    Q_OBJECT

public:
    explicit FileAbstractResumableJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileAbstractResumableJob(const FilePtr &metadata, const QSharedPointer<Vantrel2::Account> &account,
                                      QObject *parent = nullptr);
    /// @p device is not owned and must be open for reading.
    explicit FileAbstractResumableJob(QIODevice *device, const QSharedPointer<Vantrel2::Account> &account,
                                      QObject *parent = nullptr);
    explicit FileAbstractResumableJob(QIODevice *device, const FilePtr &metadata,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileAbstractResumableJob() override;

    /// Adds content; an empty @p data marks its end. Allowed before the start and while running.
    void write(const QByteArray &data);

    /// The size of the whole content, sent in every chunk's "Content-Range"; 0 (the default)
    /// for unknown. Ignored (with a warning) while the job runs.
    void setUploadSize(int size);

    /// The metadata given (with its MIME type filled in from the content when it had none); after
    /// a completed upload, the resource the service returned.
    FilePtr metadata() const;

    /// Emits readyWrite().
    void emitReadyWrite();

Q_SIGNALS:
    /// The job needs more content: answer with write() from within the handler.
    void readyWrite(Vantrel2::Drive::FileAbstractResumableJob *job);

protected:
    /// For the jobs that extend the private data (a class derived from FileAbstractResumableJobPrivate).
    FileAbstractResumableJob(FileAbstractResumableJobPrivate &dd, QObject *parent);

    void start() override;
    /// While the job waits for its device to deliver, the end of a reply does not end the job.
    void emitFinished() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// The URL the session is opened on; an empty URL ends the job with an error.
    virtual QUrl createUrl() = 0;

private:
    Q_DECLARE_PRIVATE(FileAbstractResumableJob)
};

} // namespace Vantrel2::Drive
