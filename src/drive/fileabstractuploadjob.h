// The multipart, media and metadata uploads of Drive files: one request per file.
#pragma once

#include <vantrel/drive/file.h>
#include <vantrel/drive/fileabstractdatajob.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QMap>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2::Drive {

class FileAbstractUploadJobPrivate;

/// Base of the jobs that send whole files in one request each. Every entry is a local file path,
/// a metadata record, or both: a path alone goes as a media upload (the content), a record alone
/// as the file resource in JSON, both together as one "multipart/related" body. Entries go out in
/// the ascending order of their keys (the path, or "?=" and the record's index for a record
/// alone), one at a time. An empty file is uploaded as an empty file; a path that names no file,
/// or a file that cannot be read, ends the job with an error naming the path, and the entries
/// after it are not sent. The content is read once, straight into the request body. files()
/// holds the resources the service returned, by key. Progress counts 100 per file.
class VANTRELDRIVE_EXPORT FileAbstractUploadJob : public FileAbstractDataJob
{
    Q_OBJECT

public:
    /// One metadata record, under the key "?=0".
    explicit FileAbstractUploadJob(const FilePtr &metadata, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    /// The records under "?=0", "?=1", ...
    explicit FileAbstractUploadJob(const FilesList &metadata, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    /// One file's content.
    explicit FileAbstractUploadJob(const QString &filePath, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    /// One file's content with its metadata.
    explicit FileAbstractUploadJob(const QString &filePath, const FilePtr &metadata,
                                   const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// The content of each file.
    explicit FileAbstractUploadJob(const QList<QString> &filesPaths, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    /// Path to metadata (null for none).
    explicit FileAbstractUploadJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    ~FileAbstractUploadJob() override;

    /// The resources the service returned, by entry key.
    QMap<QString, FilePtr> files() const;

    /// Options of File::toJSON() for every metadata body; none by default.
    File::SerializationOptions serializationOptions() const;
    void setSerializationOptions(File::SerializationOptions options);

protected:
    /// For the jobs that extend the private data (a class derived from FileAbstractUploadJobPrivate);
    /// the entries are set through the private data.
    FileAbstractUploadJob(FileAbstractUploadJobPrivate &dd, QObject *parent);

    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// The URL for an entry: @p filePath is empty for a metadata entry, @p metadata null for a
    /// media upload. An empty URL ends the job with an error.
    virtual QUrl createUrl(const QString &filePath, const FilePtr &metadata) = 0;
    /// Sends @p request with the job's verb.
    virtual QNetworkReply *dispatch(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                    const QByteArray &data) = 0;

private:
    Q_DECLARE_PRIVATE(FileAbstractUploadJob)
};

} // namespace Vantrel2::Drive
