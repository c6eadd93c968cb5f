/*
 * Creates Drive files by pairing the upload base class with POST. createUrl() picks the upload
 * address from which parts an entry has, and dispatch() sends the request.
 */
#include <vantrel/drive/filecreatejob.h>

#include <vantrel/drive/driveservice.h>

#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

FileCreateJob::FileCreateJob(const FilePtr &metadata, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(metadata, account, parent)
{
}

FileCreateJob::FileCreateJob(const FilesList &metadata, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(metadata, account, parent)
{
}

FileCreateJob::FileCreateJob(const QString &filePath, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(filePath, account, parent)
{
}

FileCreateJob::FileCreateJob(const QString &filePath, const FilePtr &metadata, const QSharedPointer<Account> &account,
                             QObject *parent)
    : FileAbstractUploadJob(filePath, metadata, account, parent)
{
}

FileCreateJob::FileCreateJob(const QList<QString> &filePaths, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(filePaths, account, parent)
{
}

FileCreateJob::FileCreateJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(files, account, parent)
{
}

FileCreateJob::~FileCreateJob() = default;

QUrl FileCreateJob::createUrl(const QString &filePath, const FilePtr &metadata)
{
    if (!filePath.isEmpty() && metadata) {
        // A path and metadata together take the multipart address. No file identifier is passed,
        // as the file is being created.
        return DriveService::uploadMultipartFileUrl(QString());
    }
    if (filePath.isEmpty() && metadata) {
        return DriveService::uploadMetadataFileUrl(QString());
    }
    // A path without metadata takes the media address: ("/tmp/a.txt", null) reaches this line
    // after both tests fail.
    return DriveService::uploadMediaFileUrl(QString());
}

QNetworkReply *FileCreateJob::dispatch(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                       const QByteArray &data)
{
    // Only the verb is chosen here; the request and its body arrive already built.
    return accessManager->post(request, data);
}
