/*
 * Implements the three revision jobs, each holding an account and a file identifier. The fetch job
 * sends one request and turns its single reply into items. The modify and delete jobs hold a queue
 * of entries through QueueHelper: start() sends the request for the current entry, or finishes
 * when the queue is at its end. Each reply goes through readQueuedReply() or sendNextEntry(),
 * which call start() again for the next entry, so only one request is in flight at a time.
 */
#include <vantrel/drive/revisiondeletejob.h>
#include <vantrel/drive/revisionfetchjob.h>
#include <vantrel/drive/revisionmodifyjob.h>

#include "drivejobs_p.h"
#include <vantrel/drive/driveservice.h>
#include "revision_p.h"

#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <modifyjob_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Vantrel2::Drive::Jobs;

namespace Vantrel2::Drive {

class RevisionFetchJobPrivate : public FetchJobPrivate
{
public:
    QString fileId;
    /// Empty: every revision of the file.
    QString revisionId;
};

/// The revisions still to send; the cursor moves on once the service has taken one.
class RevisionModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<RevisionPtr>
{
public:
    QString fileId;
};

// The queue holds revision ids; revisions given as objects are turned into ids by idsOf() before
// they reach it.
class RevisionDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
public:
    QString fileId;
};

} // namespace Vantrel2::Drive

// RevisionFetchJob

RevisionFetchJob::RevisionFetchJob(const QString &fileId, const QSharedPointer<Account> &account, QObject *parent)
    : RevisionFetchJob(fileId, QString(), account, parent)
{
}

RevisionFetchJob::RevisionFetchJob(const QString &fileId, const QString &revisionId,
                                   const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new RevisionFetchJobPrivate, parent)
{
    // The constructor only stores the account and the identifiers; nothing is sent until start().
    Q_D(RevisionFetchJob);
    d->account = account;
    d->fileId = fileId;
    d->revisionId = revisionId;
}

RevisionFetchJob::~RevisionFetchJob() = default;

void RevisionFetchJob::start()
{
    Q_D(RevisionFetchJob);
    // An empty revisionId selects the list URL; for example, an empty revisionId gives
    // fetchRevisionsUrl(fileId).
    const QUrl url = d->revisionId.isEmpty() ? DriveService::fetchRevisionsUrl(d->fileId)
                                             : DriveService::fetchRevisionUrl(d->fileId, d->revisionId);
    // When the URL is refused, acceptRequestUrl() decides how the job ends, and no request is
    // queued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

// One reply ends the job, and it ends it once: on an unusable reply through refuseReplyKind() alone.
ObjectsList RevisionFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(RevisionFetchJob);
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    ObjectsList items;
    // Uses the same revisionId test as start(), so the reply is read in the form of the URL that
    // was sent.
    if (!d->revisionId.isEmpty()) {
        const RevisionPtr revision = Revision::fromJSON(rawData);
        if (!revision) {
            d->refuseReplyKind(tr("The reply is not a revision"));
            return {};
        }
        items.append(revision);
    } else {
        // The list kind is checked before reading. This way a reply of another kind is refused
        // instead of being read as a feed.
        if (!isList(rawData, RecordAccess::RecordOf<Revision>::listKind)) {
            d->refuseReplyKind(tr("The reply is not a revision list"));
            return {};
        }
        appendObjects(items, Revision::fromJSONFeed(rawData));
    }
    // Only the success path reaches this point; both refusal paths have already returned.
    emitFinished();
    return items;
}

// RevisionModifyJob

RevisionModifyJob::RevisionModifyJob(const QString &fileId, const RevisionPtr &revision,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : RevisionModifyJob(fileId, RevisionsList{revision}, account, parent)
{
}

RevisionModifyJob::RevisionModifyJob(const QString &fileId, const RevisionsList &revisions,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new RevisionModifyJobPrivate, parent)
{
    Q_D(RevisionModifyJob);
    d->account = account;
    d->fileId = fileId;
    // A null revision in the list is accepted here and only found when start() reaches it.
    d->setEntries(revisions);
}

RevisionModifyJob::~RevisionModifyJob() = default;

void RevisionModifyJob::start()
{
    Q_D(RevisionModifyJob);
    // An empty list finishes at once, without any request; so does a queue whose cursor has passed
    // its last entry.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const RevisionPtr &revision = d->currentEntry();
    // A null entry ends the job at its position; the entries before it have already been sent.
    if (!revision) {
        d->finishWithError(Unclassified, tr("A revision to modify is not set"));
        return;
    }
    const QUrl url = DriveService::modifyRevisionUrl(d->fileId, revision->id());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The body is the four flags from Revision::toJSON(), sent with JsonType; the revision id only
    // goes into the URL.
    enqueueRequest(QNetworkRequest(url), Revision::toJSON(revision), JsonType);
}

ObjectsList RevisionModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(RevisionModifyJob);
    // readQueuedReply() receives three things: a parser for the reply, a continuation that calls
    // start() for the next entry, and the text used when the reply is refused.
    return readQueuedReply(
        d, reply, rawData, [](const QByteArray &data) { return Revision::fromJSON(data); }, [this] { start(); }, tr("The reply is not a revision"));
}

// RevisionDeleteJob

RevisionDeleteJob::RevisionDeleteJob(const QString &fileId, const QString &revisionId,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : RevisionDeleteJob(fileId, QStringList{revisionId}, account, parent)
{
}

RevisionDeleteJob::RevisionDeleteJob(const QString &fileId, const QStringList &revisionsIds,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new RevisionDeleteJobPrivate, parent)
{
    Q_D(RevisionDeleteJob);
    d->account = account;
    d->fileId = fileId;
    // Ids are queued as given; empty or duplicate ids are not filtered here.
    d->setEntries(revisionsIds);
}

RevisionDeleteJob::RevisionDeleteJob(const QString &fileId, const RevisionPtr &revision,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : RevisionDeleteJob(fileId, idsOf(RevisionsList{revision}), account, parent)
{
}

RevisionDeleteJob::RevisionDeleteJob(const QString &fileId, const RevisionsList &revisions,
                                     const QSharedPointer<Account> &account, QObject *parent)
    : RevisionDeleteJob(fileId, idsOf(revisions), account, parent)
{
}

RevisionDeleteJob::~RevisionDeleteJob() = default;

void RevisionDeleteJob::start()
{
    Q_D(RevisionDeleteJob);
    // Follows the same order as RevisionModifyJob::start(): finish at the end of the queue,
    // otherwise send the current entry.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QString &id = d->currentEntry();
    const QUrl url = DriveService::deleteRevisionUrl(d->fileId, id);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void RevisionDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(RevisionDeleteJob);
    // The lambda captures reply and rawData by reference, so it can only be used during this call.
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}
