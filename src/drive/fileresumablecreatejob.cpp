/*
 * Creates a Drive file through the resumable upload base. Every constructor forwards its arguments
 * unchanged, and the only override supplies the session URL. Unlike the modify job, it sets no
 * session verb and sends no flags.
 */
#include <vantrel/drive/fileresumablecreatejob.h>

#include <vantrel/drive/driveservice.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

FileResumableCreateJob::FileResumableCreateJob(const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(account, parent)
{
}

FileResumableCreateJob::FileResumableCreateJob(const FilePtr &metadata, const QSharedPointer<Account> &account,
                                               QObject *parent)
    : FileAbstractResumableJob(metadata, account, parent)
{
}

FileResumableCreateJob::FileResumableCreateJob(QIODevice *device, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(device, account, parent)
{
}

FileResumableCreateJob::FileResumableCreateJob(QIODevice *device, const FilePtr &metadata,
                                               const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractResumableJob(device, metadata, account, parent)
{
}

FileResumableCreateJob::~FileResumableCreateJob() = default;

QUrl FileResumableCreateJob::createUrl()
{
    // Built with an empty identifier, so the URL names no existing file.
    return DriveService::uploadMediaFileUrl(QString());
}
