/*
 * Copies Drive files on the service side, one request at a time. The constructors fill
 * pendingCopies through add(), which records a missing source or copy record in invalidArguments
 * instead of storing it. start() fails on that message before anything is sent, and otherwise
 * hands over to processNext(). processNext() takes the entry with the smallest source identifier
 * and POSTs the copy's metadata as JSON. handleReply() stores the returned file and calls
 * processNext() again, so the map empties one reply at a time until the job finishes.
 */
#include <vantrel/drive/filecopyjob.h>
#include "fileabstractdatajob_p.h"

#include <vantrel/drive/driveservice.h>

#include <vantrel/core/debug.h>
#include <queuedreply_p.h>
#include <vantrel/core/utils.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

class FileCopyJobPrivate : public FileAbstractDataJobPrivate
{
    Q_DECLARE_PUBLIC(FileCopyJob)

public:
    /// Source identifier to the metadata of its copy, in sending order.
    QMap<QString, FilePtr> pendingCopies;
    // Filled by handleReply(), one file per accepted reply, so its order is the order of the
    // replies, which follows the sending order.
    FilesList copies;

    // Reduces the source to its identifier. A null source leaves only the message, and a later bad
    // entry overwrites it, so start() reports the last one.
    void add(const FilePtr &source, const FilePtr &destination)
    {
        if (!source) {
            invalidArguments = FileCopyJob::tr("No source file given to copy");
            return;
        }
        add(source->id(), destination);
    }

    void add(const QString &sourceId, const FilePtr &destination)
    {
        if (!destination) {
            invalidArguments = FileCopyJob::tr("No metadata given for the copy of %1").arg(sourceId);
            return;
        }
        // insert() replaces an existing key: two entries with the same source identifier keep only
        // the copy record added later.
        pendingCopies.insert(sourceId, destination);
    }

    void processNext();
};

void FileCopyJobPrivate::processNext()
{
    Q_Q(FileCopyJob);
    // Reached with an empty map both after the last reply and from start() when no entries were
    // given; in both cases the job finishes without a request.
    if (pendingCopies.isEmpty()) {
        q->emitFinished();
        return;
    }
    // firstKey() is the smallest identifier and take() removes it. With sources "b" and "a", the
    // first call sends "a" and the next call sends "b".
    const QString sourceId = pendingCopies.firstKey();
    const FilePtr destination = pendingCopies.take(sourceId);
    QUrl url = DriveService::copyFileUrl(sourceId);
    // When the URL is refused, nothing is sent and no later entry is processed from here.
    if (!acceptRequestUrl(url)) {
        return;
    }
    q->updateUrl(url);
    // The copy method has no such parameter; the copy's content is the source's.
    QUrlQuery query(url);
    query.removeAllQueryItems(u"useContentAsIndexableText"_s);
    url.setQuery(query);
    q->enqueueRequest(QNetworkRequest(url), File::toJSON(destination), u"application/json"_s);
}

} // namespace Vantrel2::Drive

FileCopyJob::FileCopyJob(const QString &sourceFileId, const FilePtr &destinationFile, const QSharedPointer<Account> &account,
                         QObject *parent)
    : FileAbstractDataJob(*new FileCopyJobPrivate, parent)
{
    Q_D(FileCopyJob);
    d->account = account;
    d->add(sourceFileId, destinationFile);
}

FileCopyJob::FileCopyJob(const FilePtr &sourceFile, const FilePtr &destinationFile, const QSharedPointer<Account> &account,
                         QObject *parent)
    : FileAbstractDataJob(*new FileCopyJobPrivate, parent)
{
    Q_D(FileCopyJob);
    d->account = account;
    d->add(sourceFile, destinationFile);
}

FileCopyJob::FileCopyJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractDataJob(*new FileCopyJobPrivate, parent)
{
    Q_D(FileCopyJob);
    d->account = account;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        d->add(it.key(), it.value());
    }
}

FileCopyJob::FileCopyJob(const QMap<FilePtr, FilePtr> &files, const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractDataJob(*new FileCopyJobPrivate, parent)
{
    Q_D(FileCopyJob);
    d->account = account;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        d->add(it.key(), it.value());
    }
}

FileCopyJob::~FileCopyJob() = default;

FilesList FileCopyJob::files() const
{
    Q_D(const FileCopyJob);
    return d->copies;
}

void FileCopyJob::start()
{
    Q_D(FileCopyJob);
    if (!d->invalidArguments.isEmpty()) {
        d->finishWithError(Unclassified, d->invalidArguments);
        return;
    }
    d->processNext();
}

void FileCopyJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                  const QByteArray &data, const QString &contentType)
{
    // The request is const, so a copy carries the content type, which is application/json as
    // enqueued by processNext().
    QNetworkRequest copy = request;
    copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    accessManager->post(copy, data);
}

void FileCopyJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FileCopyJob);
    const ObjectsList copy = readReplyObject(
        d, reply, rawData, [](const QByteArray &data) { return File::fromJSON(data); }, tr("The reply is not a file"));
    // An empty list means the reply was not accepted as a file. processNext() is not called, so
    // the remaining copies are not sent.
    if (copy.isEmpty()) {
        return;
    }
    d->copies.append(copy.constFirst().staticCast<File>());
    d->processNext();
}
