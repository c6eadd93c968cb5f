/*
 * Replaces the content of one existing Drive file through FileAbstractResumableJob. Each of the
 * four constructors reaches init(), directly or by delegation. init() stores the account, the
 * optional record and the target identifier, sets the session verb to PUT and attaches the source
 * device. A null record also sets invalidArguments. createUrl() turns the stored identifier and
 * the three flags into the media upload URL, or returns an empty URL when there is no identifier.
 */
#include <vantrel/drive/fileresumablemodifyjob.h>
#include "fileabstractresumablejob_p.h"

#include <vantrel/drive/driveservice.h>

#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>

#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

class FileResumableModifyJobPrivate : public FileAbstractResumableJobPrivate
{
public:
    QString fileId;
    // Defaults match FileModifyJob's; createUrl() sends them as newRevision, setModifiedDate and
    // updateViewedDate.
    bool createNewRevision = true;
    bool updateModifiedDate = false;
    bool updateViewedDate = true;

    void init(const QSharedPointer<Account> &owner, QIODevice *source, const FilePtr &record, const QString &id)
    {
        account = owner;
        metadata = record;
        fileId = id;
        // The session stands for the file's update, which the service takes as PUT only.
        sessionVerb = "PUT";
        attachDevice(source);
    }
};

} // namespace Vantrel2::Drive

namespace {

// Reads a record's id without dereferencing a null record, so the constructor can run init()
// before it checks the record.
QString idOf(const FilePtr &metadata)
{
    return metadata ? metadata->id() : QString();
}

} // namespace

FileResumableModifyJob::FileResumableModifyJob(const FilePtr &metadata, const QSharedPointer<Account> &account,
                                               QObject *parent)
    : FileResumableModifyJob(nullptr, metadata, account, parent)
{
}

FileResumableModifyJob::FileResumableModifyJob(QIODevice *device, const FilePtr &metadata,
                                               const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(*new FileResumableModifyJobPrivate, parent)
{
    Q_D(FileResumableModifyJob);
    d->init(account, device, metadata, idOf(metadata));
    // A null record also leaves fileId empty; the message set here names the missing record.
    if (!metadata) {
        d->invalidArguments = tr("No file metadata given to upload to");
    }
}

FileResumableModifyJob::FileResumableModifyJob(const QString &fileId, const QSharedPointer<Account> &account,
                                               QObject *parent)
    : FileResumableModifyJob(nullptr, fileId, account, parent)
{
}

FileResumableModifyJob::FileResumableModifyJob(QIODevice *device, const QString &fileId,
                                               const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(*new FileResumableModifyJobPrivate, parent)
{
    Q_D(FileResumableModifyJob);
    // An empty fileId is not flagged here; createUrl() then returns an empty URL.
    d->init(account, device, FilePtr(), fileId);
}

FileResumableModifyJob::~FileResumableModifyJob() = default;

bool FileResumableModifyJob::createNewRevision() const
{
    Q_D(const FileResumableModifyJob);
    return d->createNewRevision;
}

void FileResumableModifyJob::setCreateNewRevision(bool createNewRevision)
{
    Q_D(FileResumableModifyJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify createNewRevision property when the job is running";
        return;
    }
    d->createNewRevision = createNewRevision;
}

bool FileResumableModifyJob::updateModifiedDate() const
{
    Q_D(const FileResumableModifyJob);
    return d->updateModifiedDate;
}

void FileResumableModifyJob::setUpdateModifiedDate(bool updateModifiedDate)
{
    Q_D(FileResumableModifyJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify updateModifiedDate property when the job is running";
        return;
    }
    d->updateModifiedDate = updateModifiedDate;
}

bool FileResumableModifyJob::updateViewedDate() const
{
    Q_D(const FileResumableModifyJob);
    return d->updateViewedDate;
}

void FileResumableModifyJob::setUpdateViewedDate(bool updateViewedDate)
{
    Q_D(FileResumableModifyJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify updateViewedDate property when job is running";
        return;
    }
    d->updateViewedDate = updateViewedDate;
}

QUrl FileResumableModifyJob::createUrl()
{
    Q_D(const FileResumableModifyJob);
    // Without an identifier the URL would name the files collection, which takes no update.
    if (d->fileId.isEmpty()) {
        return {};
    }
    // Always the media form, with or without a record; the record travels as the session's
    // metadata, not through the choice of URL.
    QUrl url = DriveService::uploadMediaFileUrl(d->fileId);
    // An empty URL from the service helper is passed on as it is.
    if (url.isEmpty()) {
        return {};
    }
    // Built from the URL so any items it already carries are kept, with the three flags appended
    // after them.
    QUrlQuery query(url);
    query.addQueryItem(u"newRevision"_s, Utils::bool2Str(d->createNewRevision));
    query.addQueryItem(u"setModifiedDate"_s, Utils::bool2Str(d->updateModifiedDate));
    query.addQueryItem(u"updateViewedDate"_s, Utils::bool2Str(d->updateViewedDate));
    url.setQuery(query);
    return url;
}
