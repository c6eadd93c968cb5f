// Private state of Vantrel2::Drive::FileAbstractUploadJob.
#pragma once

#include "fileabstractdatajob_p.h"
#include <vantrel/drive/fileabstractuploadjob.h>

#include <QMap>

#include <optional>

namespace Vantrel2::Drive {

class FileAbstractUploadJobPrivate : public FileAbstractDataJobPrivate
{
    Q_DECLARE_PUBLIC(FileAbstractUploadJob)

public:
    /// Entries at construction: the base of the progress total.
    int initialFileCount = 0;
    /// Entry key (path or metadata key) to metadata (null for none), in sending order.
    QMap<QString, FilePtr> pendingFiles;
    QMap<QString, FilePtr> uploadedFiles;
    File::SerializationOptions serializationOptions;

    void setMetadata(const FilesList &metadata);
    void setPaths(const QList<QString> &paths);
    void setFiles(const QMap<QString, FilePtr> &files);

    void processNext();
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
};

/// Whether @p key names a metadata entry (begins with "?=").
bool isMetadataKey(const QString &key);

/// The multipart body of one file: the metadata part, then the content part, lines ending in a
/// line feed. The content is read from the file once, straight into the body.
struct MultipartBody {
    QByteArray body;
    QByteArray boundary;
};

/// Builds the multipart body for @p contentType and the file's bytes (none for an empty file).
/// The boundary is the MD5 of the file's name unless it occurs in the metadata or the content;
/// then another one is chosen. Nothing when the file cannot be read (with a warning).
std::optional<MultipartBody> buildMultipartBody(const QString &filePath, const QByteArray &metadataJson,
                                                const QByteArray &contentType);

/// The file's bytes, read once (none for an empty file); nothing when it cannot be read (with a
/// warning). An empty @p contentType is set from the file's name and first bytes.
std::optional<QByteArray> readFile(const QString &filePath, QString &contentType);

/// Whether @p mimeType can go into a header line (no line break or other control character).
bool isHeaderSafe(const QString &mimeType);

} // namespace Vantrel2::Drive
