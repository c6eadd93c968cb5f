/*
 * Sends one POST without a body per file identifier for the touch, trash and untrash jobs. The
 * identifiers sit in a QueueHelper that the private object inherits. start() builds the request
 * for the current entry, and the reply handler hands readQueuedReply a parser and start() as the
 * step that sends for the next entry. The three concrete jobs get their constructors from a macro
 * and differ only in the URL they ask DriveService for and in whether an If-Match header is added.
 */
#include <vantrel/drive/fileabstractmodifyjob.h>
#include <vantrel/drive/filetouchjob.h>
#include <vantrel/drive/filetrashjob.h>
#include <vantrel/drive/fileuntrashjob.h>

#include "drivejobs_p.h"
#include <vantrel/drive/driveservice.h>
#include "file_p.h"

#include <modifyjob_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/queuehelper.h>

#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Vantrel2::Drive::Jobs;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

/// The identifiers still to send; the cursor moves on once the service has answered for one.
class FileAbstractModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<QString>
{
public:
    // Kept apart from FileAbstractDataJob's flag of the same name, since this class derives from
    // ModifyJob; read afresh by each start().
    bool supportsAllDrives = true;
};

} // namespace Vantrel2::Drive

namespace {

// The service declares POST for a file's touch, trash and untrash; the request carries no body
// (Content-Length 0, set when it was built) and a Content-Type only when one was queued.
void postWithoutBody(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                     const QString &contentType, bool ifMatch)
{
    // The queued request is const, so headers go onto a copy.
    QNetworkRequest copy = request;
    if (!contentType.isEmpty()) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    // An If-Match already on the request is kept; otherwise "*" matches any current version of the
    // file.
    if (ifMatch && !copy.hasRawHeader("If-Match")) {
        copy.setRawHeader("If-Match", "*");
    }
    JobPrivate::postWithoutBody(accessManager, copy);
}

} // namespace

// A single identifier becomes a one-element list, so every constructor ends in the list
// constructor.
FileAbstractModifyJob::FileAbstractModifyJob(const QString &fileId, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : FileAbstractModifyJob(QStringList{fileId}, account, parent)
{
}

FileAbstractModifyJob::FileAbstractModifyJob(const QStringList &filesIds, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : ModifyJob(*new FileAbstractModifyJobPrivate, parent)
{
    Q_D(FileAbstractModifyJob);
    d->account = account;
    // The list is taken in order; with an empty list there is nothing to send, and start()
    // finishes the job at once.
    d->setEntries(filesIds);
}

FileAbstractModifyJob::FileAbstractModifyJob(const FilePtr &file, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : FileAbstractModifyJob(idsOf(FilesList{file}), account, parent)
{
}

FileAbstractModifyJob::FileAbstractModifyJob(const FilesList &files, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : FileAbstractModifyJob(idsOf(files), account, parent)
{
}

FileAbstractModifyJob::~FileAbstractModifyJob() = default;

bool FileAbstractModifyJob::supportsAllDrives() const
{
    Q_D(const FileAbstractModifyJob);
    return d->supportsAllDrives;
}

void FileAbstractModifyJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(FileAbstractModifyJob);
    d->supportsAllDrives = supportsAllDrives;
}

void FileAbstractModifyJob::start()
{
    Q_D(FileAbstractModifyJob);
    // Reached on the first start and again after the last entry has been handled, so an empty
    // queue and a worked-through one both end the job here.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // The flag is read from the private object for each request, so a change between files applies
    // to the next one.
    const QUrl target = withQuery(url(d->currentEntry()),
                                  {{u"supportsAllDrives"_s, Utils::bool2Str(d->supportsAllDrives)}});
    // A refused URL ends this call without a request; what then becomes of the job is up to
    // acceptRequestUrl().
    if (!d->acceptRequestUrl(target)) {
        return;
    }
    QNetworkRequest request(target);
    // The request has no body, so Content-Length is 0; postWithoutBody() adds only the
    // Content-Type and If-Match later.
    request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    enqueueRequest(request);
}

ObjectsList FileAbstractModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FileAbstractModifyJob);
    // The first lambda turns the reply into a file, the second is the step that sends for the next
    // entry, and the text is the error for a reply that is not a file.
    return readQueuedReply(
        d, reply, rawData, [](const QByteArray &data) { return File::fromJSON(data); }, [this] { start(); }, tr("The reply is not a file"));
}

#define VANTREL_DRIVE_FILE_MODIFY_JOB(Class)                                                           \
    Class::Class(const QString &fileId, const QSharedPointer<Account> &account, QObject *parent)       \
        : FileAbstractModifyJob(fileId, account, parent)                                               \
    {                                                                                                  \
    }                                                                                                  \
    Class::Class(const QStringList &filesIds, const QSharedPointer<Account> &account, QObject *parent) \
        : FileAbstractModifyJob(filesIds, account, parent)                                             \
    {                                                                                                  \
    }                                                                                                  \
    Class::Class(const FilePtr &file, const QSharedPointer<Account> &account, QObject *parent)         \
        : FileAbstractModifyJob(file, account, parent)                                                 \
    {                                                                                                  \
    }                                                                                                  \
    Class::Class(const FilesList &files, const QSharedPointer<Account> &account, QObject *parent)      \
        : FileAbstractModifyJob(files, account, parent)                                                \
    {                                                                                                  \
    }                                                                                                  \
    Class::~Class() = default;

// Each expansion gives one concrete job the four constructors and the destructor, all forwarding
// to FileAbstractModifyJob.
VANTREL_DRIVE_FILE_MODIFY_JOB(FileTouchJob)
VANTREL_DRIVE_FILE_MODIFY_JOB(FileTrashJob)
VANTREL_DRIVE_FILE_MODIFY_JOB(FileUntrashJob)
#undef VANTREL_DRIVE_FILE_MODIFY_JOB

QUrl FileTouchJob::url(const QString &fileId)
{
    return DriveService::touchFileUrl(fileId);
}

void FileTouchJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                   const QByteArray &data, const QString &contentType)
{
    // Touch is the only one of the three jobs that adds If-Match.
    Q_UNUSED(data)
    postWithoutBody(accessManager, request, contentType, true);
}

QUrl FileTrashJob::url(const QString &fileId)
{
    return DriveService::trashFileUrl(fileId);
}

void FileTrashJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                   const QByteArray &data, const QString &contentType)
{
    // Trash sends If-Match only when the request already carries one.
    Q_UNUSED(data)
    postWithoutBody(accessManager, request, contentType, false);
}

QUrl FileUntrashJob::url(const QString &fileId)
{
    return DriveService::untrashFileUrl(fileId);
}

void FileUntrashJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                     const QByteArray &data, const QString &contentType)
{
    // Untrash, like trash, adds no If-Match of its own.
    Q_UNUSED(data)
    postWithoutBody(accessManager, request, contentType, false);
}
