/*
 * Deletes Drive files one identifier at a time. The constructors reduce every input to the
 * filesIds list, noting a null file instead of storing it. Each start() call rejects the job if a
 * null file was seen, and finishes once the list is empty. Otherwise it removes the first
 * identifier and queues one DELETE for it, with supportsAllDrives set.
 */
#include <vantrel/drive/filedeletejob.h>

#include <vantrel/drive/driveservice.h>

#include <deletejob_p.h>
#include <vantrel/core/utils.h>

#include <QNetworkRequest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

class FileDeleteJobPrivate : public Vantrel2::DeleteJobPrivate
{
public:
    /// The files still to delete, in order.
    QStringList filesIds;
    // Set when any file in the list is null, even among valid ones, so start() fails before a
    // single DELETE is sent.
    bool nullFile = false;
};

} // namespace Vantrel2::Drive

// An empty identifier still becomes one entry; it is not dropped here.
FileDeleteJob::FileDeleteJob(const QString &fileId, const QSharedPointer<Account> &account, QObject *parent)
    : FileDeleteJob(QStringList{fileId}, account, parent)
{
}

FileDeleteJob::FileDeleteJob(const QStringList &filesIds, const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new FileDeleteJobPrivate, parent)
{
    Q_D(FileDeleteJob);
    d->account = account;
    d->filesIds = filesIds;
}

FileDeleteJob::FileDeleteJob(const FilePtr &file, const QSharedPointer<Account> &account, QObject *parent)
    : FileDeleteJob(FilesList{file}, account, parent)
{
}

FileDeleteJob::FileDeleteJob(const FilesList &files, const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new FileDeleteJobPrivate, parent)
{
    Q_D(FileDeleteJob);
    d->account = account;
    for (const FilePtr &file : files) {
        if (!file) {
            d->nullFile = true;
            continue;
        }
        d->filesIds.append(file->id());
    }
}

FileDeleteJob::~FileDeleteJob() = default;

void FileDeleteJob::start()
{
    Q_D(FileDeleteJob);
    if (d->nullFile) {
        d->finishWithError(Unclassified, tr("No file given to delete"));
        return;
    }
    // Also the path for an empty list given at construction: the job finishes without a request.
    if (d->filesIds.isEmpty()) {
        emitFinished();
        return;
    }
    // takeFirst() keeps the given order: identifiers {"a", "b"} send "a" first and leave "b" for
    // the next call.
    const QString fileId = d->filesIds.takeFirst();
    QUrl url = DriveService::deleteFileUrl(fileId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Like every other Drive request: without it a file on a shared drive is not found.
    QUrlQuery query(url);
    query.addQueryItem(u"supportsAllDrives"_s, Utils::bool2Str(true));
    url.setQuery(query);
    enqueueRequest(QNetworkRequest(url));
}
