/*
 * Updates existing Drive files through FileAbstractUploadJob, supplying the parts specific to an
 * update. Each constructor records the entries to upload and, in filesIds, the Drive identifier
 * each entry's key stands for. Record-based constructors take the identifier from the record and
 * leave the creation date out of the serialized metadata. createUrl() picks the upload form from
 * whether it gets a path, a record or both, then appends the three flag values; dispatch() sends
 * the body with PUT.
 */
#include <vantrel/drive/filemodifyjob.h>
#include "fileabstractuploadjob_p.h"

#include <vantrel/drive/driveservice.h>

#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>

#include <QNetworkAccessManager>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

class FileModifyJobPrivate : public FileAbstractUploadJobPrivate
{
public:
    /// Entry key to the identifier of the Drive file it updates.
    QMap<QString, QString> filesIds;
    // createUrl() sends these as newRevision, setModifiedDate and updateViewedDate; the setters
    // refuse changes while the job runs.
    bool createNewRevision = true;
    bool updateModifiedDate = false;
    bool updateViewedDate = true;

    // Takes the identifiers of @p files' records; a null record cannot name its file.
    void takeIds(const QMap<QString, FilePtr> &files)
    {
        // A null record leaves its key out of filesIds and sets invalidArguments; with several
        // null records the message names the last one in key order. A record with an empty id is
        // still stored, and createUrl() refuses it.
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!it.value()) {
                invalidArguments = FileModifyJob::tr("No file metadata given for %1").arg(it.key());
                continue;
            }
            filesIds.insert(it.key(), it.value()->id());
        }
    }
};

} // namespace Vantrel2::Drive

FileModifyJob::FileModifyJob(const FilePtr &metadata, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(*new FileModifyJobPrivate, parent)
{
    Q_D(FileModifyJob);
    d->account = account;
    d->setMetadata(FilesList{metadata});
    // The record goes through takeIds() so that a null one sets invalidArguments; with an empty
    // path, createUrl() reads the id from the record itself.
    d->takeIds({{u"?=0"_s, metadata}});
    d->serializationOptions = File::OmitCreatedDate;
}

FileModifyJob::FileModifyJob(const QString &filePath, const QString &fileId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : FileAbstractUploadJob(*new FileModifyJobPrivate, parent)
{
    Q_D(FileModifyJob);
    d->account = account;
    d->setPaths({filePath});
    // The identifier is stored unchecked; an empty one is refused when createUrl() reaches this
    // path.
    d->filesIds.insert(filePath, fileId);
}

FileModifyJob::FileModifyJob(const QString &filePath, const FilePtr &metadata, const QSharedPointer<Account> &account,
                             QObject *parent)
    : FileModifyJob(QMap<QString, FilePtr>{{filePath, metadata}}, account, parent)
{
}

FileModifyJob::FileModifyJob(const QMap<QString, QString> &files, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(*new FileModifyJobPrivate, parent)
{
    Q_D(FileModifyJob);
    d->account = account;
    // QMap keys come in ascending order, so setPaths() gets the paths sorted rather than in
    // insertion order: {"b.txt", "a.txt"} gives a.txt first.
    d->setPaths(files.keys());
    d->filesIds = files;
}

FileModifyJob::FileModifyJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractUploadJob(*new FileModifyJobPrivate, parent)
{
    Q_D(FileModifyJob);
    d->account = account;
    d->setFiles(files);
    d->takeIds(files);
    d->serializationOptions = File::OmitCreatedDate;
}

FileModifyJob::~FileModifyJob() = default;

bool FileModifyJob::createNewRevision() const
{
    Q_D(const FileModifyJob);
    return d->createNewRevision;
}

void FileModifyJob::setCreateNewRevision(bool createNewRevision)
{
    Q_D(FileModifyJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify createNewRevision property when the job is running";
        return;
    }
    d->createNewRevision = createNewRevision;
}

bool FileModifyJob::updateModifiedDate() const
{
    Q_D(const FileModifyJob);
    return d->updateModifiedDate;
}

void FileModifyJob::setUpdateModifiedDate(bool updateModifiedDate)
{
    Q_D(FileModifyJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify updateModifiedDate property when the job is running";
        return;
    }
    d->updateModifiedDate = updateModifiedDate;
}

bool FileModifyJob::updateViewedDate() const
{
    Q_D(const FileModifyJob);
    return d->updateViewedDate;
}

void FileModifyJob::setUpdateViewedDate(bool updateViewedDate)
{
    Q_D(FileModifyJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify updateViewedDate property when job is running";
        return;
    }
    d->updateViewedDate = updateViewedDate;
}

QUrl FileModifyJob::createUrl(const QString &filePath, const FilePtr &metadata)
{
    Q_D(const FileModifyJob);
    // Without an identifier the URL would name the files collection, which takes no update.
    const QString fileId = (metadata && filePath.isEmpty()) ? metadata->id() : d->filesIds.value(filePath);
    // value() returns an empty string for a path not in filesIds, so an unknown path also lands
    // here and gets an empty URL.
    if (fileId.isEmpty()) {
        qCWarning(logCategory) << "No file identifier to update for" << (filePath.isEmpty() ? u"metadata"_s : filePath);
        return {};
    }
    QUrl url;
    // A path and a record give the multipart form, a record alone the metadata form, and a path
    // alone the media form.
    if (metadata && !filePath.isEmpty()) {
        url = DriveService::uploadMultipartFileUrl(fileId);
    } else if (metadata) {
        url = DriveService::uploadMetadataFileUrl(fileId);
    } else {
        url = DriveService::uploadMediaFileUrl(fileId);
    }
    if (url.isEmpty()) {
        return {};
    }
    // Built from the URL so any items it already has are kept, with the flags appended after them.
    QUrlQuery query(url);
    query.addQueryItem(u"newRevision"_s, Utils::bool2Str(d->createNewRevision));
    query.addQueryItem(u"setModifiedDate"_s, Utils::bool2Str(d->updateModifiedDate));
    query.addQueryItem(u"updateViewedDate"_s, Utils::bool2Str(d->updateViewedDate));
    url.setQuery(query);
    return url;
}

QNetworkReply *FileModifyJob::dispatch(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                       const QByteArray &data)
{
    // Every entry uses PUT, whichever of the three URL forms createUrl() chose.
    return accessManager->put(request, data);
}
