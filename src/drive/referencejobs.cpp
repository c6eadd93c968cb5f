/*
 * Creates, deletes and fetches the child references of a folder and the parent references of a
 * file. Each job keeps the owner's id in its private state. The create and delete states also
 * queue the entries to send, and start() sends the current one, while each reply handler hands
 * control back so that start() runs again until atEnd() lets it finish. Three shared templates
 * build the requests from DriveService URL functions, so the child and parent variants differ only
 * in the URL function, the parser and the message they pass. A fetch job sends one request: a list
 * when no reference id is set, otherwise a single reference.
 */
#include <vantrel/drive/childreferencecreatejob.h>
#include <vantrel/drive/childreferencedeletejob.h>
#include <vantrel/drive/childreferencefetchjob.h>
#include <vantrel/drive/parentreferencecreatejob.h>
#include <vantrel/drive/parentreferencedeletejob.h>
#include <vantrel/drive/parentreferencefetchjob.h>

#include "drivejobs_p.h"
#include <vantrel/drive/driveservice.h>
#include "references_p.h"

#include <createjob_p.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Vantrel2::Drive::Jobs;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

/// The references still to create; the cursor moves on once the service has created one.
template<typename Reference>
class ReferenceCreateState : public CreateJobPrivate, public QueueHelper<QSharedPointer<Reference>>
{
public:
    // The folder id for child jobs and the file id for parent jobs, set by the constructors and
    // used to build every URL of the job.
    QString ownerId;
    // Sent as a query item on every create request; delete and fetch states keep no such flag.
    bool supportsAllDrives = true;
};

/// The identifiers still to remove; the cursor moves on once the service has removed one.
class ReferenceDeleteState : public DeleteJobPrivate, public QueueHelper<QString>
{
public:
    QString ownerId;
};

// Holds no queue: a fetch job builds one request per start().
class ReferenceFetchState : public FetchJobPrivate
{
public:
    QString ownerId;
    /// Empty: every reference of the owner.
    QString referenceId;
};

// These six classes add no members. They exist so that Q_D in each job resolves to its own Private
// type while the state layout is shared.
class ChildReferenceCreateJobPrivate : public ReferenceCreateState<ChildReference>
{
};
class ParentReferenceCreateJobPrivate : public ReferenceCreateState<ParentReference>
{
};
class ChildReferenceDeleteJobPrivate : public ReferenceDeleteState
{
};
class ParentReferenceDeleteJobPrivate : public ReferenceDeleteState
{
};
class ChildReferenceFetchJobPrivate : public ReferenceFetchState
{
};
class ParentReferenceFetchJobPrivate : public ReferenceFetchState
{
};

} // namespace Vantrel2::Drive

namespace {

// Builds one reference per id with only its id set, keeping duplicates. An empty id list gives an
// empty list, so such a job finishes at its first start() through atEnd().
template<typename Reference>
QList<QSharedPointer<Reference>> referencesOf(const QStringList &ids)
{
    QList<QSharedPointer<Reference>> references;
    references.reserve(ids.size());
    for (const QString &id : ids) {
        // Constructs the Reference through its id constructor.
        references.append(QSharedPointer<Reference>::create(id));
    }
    return references;
}

/// The URL of the references of an owner, and of one of them.
using OwnerUrl = QUrl (*)(const QString &ownerId);
using ReferenceUrl = QUrl (*)(const QString &ownerId, const QString &referenceId);

/// Sends the request that creates the current reference in the owner's collection at
/// @p collectionUrl, through @p enqueue (request, JSON body); with none left, @p finish ends the
/// job. An owner that cannot be addressed, or an unset reference (@p unsetMessage), ends it with
/// an error.
template<typename Reference, typename Finish, typename Enqueue>
void sendReferenceCreate(ReferenceCreateState<Reference> *d, OwnerUrl collectionUrl, const QString &unsetMessage,
                         Finish finish, Enqueue enqueue)
{
    // Checked before any URL is built, so an empty or exhausted queue finishes without another
    // request.
    if (d->atEnd()) {
        finish();
        return;
    }
    // Rebuilt on every call, because start() runs again for each entry.
    const QUrl url =
        withQuery(collectionUrl(d->ownerId), {{u"supportsAllDrives"_s, Utils::bool2Str(d->supportsAllDrives)}});
    // When the URL is refused, nothing is enqueued and start() just returns.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // A null pointer can reach the queue through the single-reference constructor or a list
    // holding nulls; it stops the job here before any request for it is sent.
    if (!d->currentEntry()) {
        d->finishWithError(Unclassified, unsetMessage);
        return;
    }
    // The body is the current entry's JSON; the reply to it is what moves the job on.
    enqueue(QNetworkRequest(url), Reference::toJSON(d->currentEntry()));
}

/// Sends the request that removes the current reference, at @p referenceUrl, through @p enqueue;
/// with none left, @p finish ends the job.
template<typename Finish, typename Enqueue>
void sendReferenceDelete(ReferenceDeleteState *d, ReferenceUrl referenceUrl, Finish finish, Enqueue enqueue)
{
    // Same end test as for creation: with no ids left, the job finishes.
    if (d->atEnd()) {
        finish();
        return;
    }
    // The current entry is an id string, so a folder "f1" and an entry "c2" give
    // referenceUrl("f1", "c2").
    const QUrl url = referenceUrl(d->ownerId, d->currentEntry());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Sent without a body, unlike the create request.
    enqueue(QNetworkRequest(url));
}

/// Sends the request for the owner's references (@p listUrl), or for the one the job names
/// (@p referenceUrl), through @p enqueue.
template<typename Enqueue>
void sendReferenceFetch(ReferenceFetchState *d, OwnerUrl listUrl, ReferenceUrl referenceUrl, Enqueue enqueue)
{
    // The constructors without a reference id pass QString(), which selects the list URL here.
    const QUrl url = d->referenceId.isEmpty() ? listUrl(d->ownerId) : referenceUrl(d->ownerId, d->referenceId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueue(QNetworkRequest(url));
}

} // namespace

// ChildReferenceCreateJob

ChildReferenceCreateJob::ChildReferenceCreateJob(const QString &folderId, const QString &childId,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : ChildReferenceCreateJob(folderId, QStringList{childId}, account, parent)
{
}

// The ids are wrapped into references that carry only their ids, then passed to the list
// constructor.
ChildReferenceCreateJob::ChildReferenceCreateJob(const QString &folderId, const QStringList &childIds,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : ChildReferenceCreateJob(folderId, referencesOf<ChildReference>(childIds), account, parent)
{
}

ChildReferenceCreateJob::ChildReferenceCreateJob(const QString &folderId, const ChildReferencePtr &reference,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : ChildReferenceCreateJob(folderId, ChildReferencesList{reference}, account, parent)
{
}

// Every child create constructor ends here; the account and owner must be set before start()
// builds any URL.
ChildReferenceCreateJob::ChildReferenceCreateJob(const QString &folderId, const ChildReferencesList &references,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new ChildReferenceCreateJobPrivate, parent)
{
    Q_D(ChildReferenceCreateJob);
    d->account = account;
    d->ownerId = folderId;
    // The queue is filled once here; start() then walks it entry by entry.
    d->setEntries(references);
}

ChildReferenceCreateJob::~ChildReferenceCreateJob() = default;

bool ChildReferenceCreateJob::supportsAllDrives() const
{
    Q_D(const ChildReferenceCreateJob);
    return d->supportsAllDrives;
}

void ChildReferenceCreateJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(ChildReferenceCreateJob);
    d->supportsAllDrives = supportsAllDrives;
}

// Runs for the first entry and again from the reply handler's callback for each later one.
void ChildReferenceCreateJob::start()
{
    Q_D(ChildReferenceCreateJob);
    // The finish callback ends the job; the enqueue callback sends the body with JSON as its
    // content type.
    sendReferenceCreate(
        d, DriveService::createChildReference, tr("A reference to create is not set"), [this] { emitFinished(); },
        [this](const QNetworkRequest &request, const QByteArray &body) { enqueueRequest(request, body, JsonType); });
}

// readQueuedReply gets the parser, a callback that reruns start() for the next entry, and the
// message to use when the parser returns null.
ObjectsList ChildReferenceCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ChildReferenceCreateJob);
    return readQueuedReply(
        d, reply, rawData, [](const QByteArray &data) { return ChildReference::fromJSON(data); }, [this] { start(); }, tr("The reply is not a child reference"));
}

// ParentReferenceCreateJob

ParentReferenceCreateJob::ParentReferenceCreateJob(const QString &fileId, const QString &parentId,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : ParentReferenceCreateJob(fileId, QStringList{parentId}, account, parent)
{
}

// Same conversion as the child variant: each parent id becomes a reference holding only that id.
ParentReferenceCreateJob::ParentReferenceCreateJob(const QString &fileId, const QStringList &parentIds,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : ParentReferenceCreateJob(fileId, referencesOf<ParentReference>(parentIds), account, parent)
{
}

ParentReferenceCreateJob::ParentReferenceCreateJob(const QString &fileId, const ParentReferencePtr &reference,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : ParentReferenceCreateJob(fileId, ParentReferencesList{reference}, account, parent)
{
}

// Every parent create constructor ends here, with the file as owner.
ParentReferenceCreateJob::ParentReferenceCreateJob(const QString &fileId, const ParentReferencesList &references,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new ParentReferenceCreateJobPrivate, parent)
{
    Q_D(ParentReferenceCreateJob);
    d->account = account;
    d->ownerId = fileId;
    d->setEntries(references);
}

ParentReferenceCreateJob::~ParentReferenceCreateJob() = default;

bool ParentReferenceCreateJob::supportsAllDrives() const
{
    Q_D(const ParentReferenceCreateJob);
    return d->supportsAllDrives;
}

void ParentReferenceCreateJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(ParentReferenceCreateJob);
    d->supportsAllDrives = supportsAllDrives;
}

// Like the child create job, but with the parent reference URL and the parent parser.
void ParentReferenceCreateJob::start()
{
    Q_D(ParentReferenceCreateJob);
    sendReferenceCreate(
        d, DriveService::createParentReferenceUrl, tr("A reference to create is not set"), [this] { emitFinished(); },
        [this](const QNetworkRequest &request, const QByteArray &body) { enqueueRequest(request, body, JsonType); });
}

// Items come from ParentReference::fromJSON; a null result is reported with the parent reference
// message.
ObjectsList ParentReferenceCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ParentReferenceCreateJob);
    return readQueuedReply(
        d, reply, rawData, [](const QByteArray &data) { return ParentReference::fromJSON(data); }, [this] { start(); }, tr("The reply is not a parent reference"));
}

// ChildReferenceDeleteJob

ChildReferenceDeleteJob::ChildReferenceDeleteJob(const QString &folderId, const QString &childId,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : ChildReferenceDeleteJob(folderId, QStringList{childId}, account, parent)
{
}

// Deletion needs only ids, so this constructor stores them directly, and the reference-based
// constructors reduce their references to ids first.
ChildReferenceDeleteJob::ChildReferenceDeleteJob(const QString &folderId, const QStringList &childIds,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new ChildReferenceDeleteJobPrivate, parent)
{
    Q_D(ChildReferenceDeleteJob);
    d->account = account;
    d->ownerId = folderId;
    d->setEntries(childIds);
}

// The single reference is put into a one-element list so that idsOf can extract its id.
ChildReferenceDeleteJob::ChildReferenceDeleteJob(const QString &folderId, const ChildReferencePtr &reference,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : ChildReferenceDeleteJob(folderId, idsOf(ChildReferencesList{reference}), account, parent)
{
}

ChildReferenceDeleteJob::ChildReferenceDeleteJob(const QString &folderId, const ChildReferencesList &references,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : ChildReferenceDeleteJob(folderId, idsOf(references), account, parent)
{
}

ChildReferenceDeleteJob::~ChildReferenceDeleteJob() = default;

// Uses the child reference URL built from the folder id and the current child id.
void ChildReferenceDeleteJob::start()
{
    Q_D(ChildReferenceDeleteJob);
    sendReferenceDelete(
        d, DriveService::deleteChildReference, [this] { emitFinished(); },
        [this](const QNetworkRequest &request) { enqueueRequest(request); });
}

// The base DeleteJob::handleReply is passed as a callback rather than called here, so
// sendNextEntry decides whether and when it runs.
void ChildReferenceDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ChildReferenceDeleteJob);
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}

// ParentReferenceDeleteJob

ParentReferenceDeleteJob::ParentReferenceDeleteJob(const QString &fileId, const QString &parentId,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : ParentReferenceDeleteJob(fileId, QStringList{parentId}, account, parent)
{
}

// Stores the file as owner and queues the parent ids as given.
ParentReferenceDeleteJob::ParentReferenceDeleteJob(const QString &fileId, const QStringList &parentIds,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new ParentReferenceDeleteJobPrivate, parent)
{
    Q_D(ParentReferenceDeleteJob);
    d->account = account;
    d->ownerId = fileId;
    d->setEntries(parentIds);
}

ParentReferenceDeleteJob::ParentReferenceDeleteJob(const QString &fileId, const ParentReferencePtr &reference,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : ParentReferenceDeleteJob(fileId, idsOf(ParentReferencesList{reference}), account, parent)
{
}

// Reduced to ids, because a delete request needs nothing else from a reference.
ParentReferenceDeleteJob::ParentReferenceDeleteJob(const QString &fileId, const ParentReferencesList &references,
                                                   const QSharedPointer<Account> &account, QObject *parent)
    : ParentReferenceDeleteJob(fileId, idsOf(references), account, parent)
{
}

ParentReferenceDeleteJob::~ParentReferenceDeleteJob() = default;

// Uses the parent reference URL built from the file id and the current parent id.
void ParentReferenceDeleteJob::start()
{
    Q_D(ParentReferenceDeleteJob);
    sendReferenceDelete(
        d, DriveService::deleteParentReferenceUrl, [this] { emitFinished(); },
        [this](const QNetworkRequest &request) { enqueueRequest(request); });
}

// Same hand-off as the child delete job, with the base handler passed as the fallback.
void ParentReferenceDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ParentReferenceDeleteJob);
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}

// ChildReferenceFetchJob

ChildReferenceFetchJob::ChildReferenceFetchJob(const QString &folderId, const QSharedPointer<Account> &account,
                                               QObject *parent)
    : ChildReferenceFetchJob(folderId, QString(), account, parent)
{
}

// An empty referenceId puts the job in list mode; otherwise it fetches that one reference.
ChildReferenceFetchJob::ChildReferenceFetchJob(const QString &folderId, const QString &referenceId,
                                               const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new ChildReferenceFetchJobPrivate, parent)
{
    Q_D(ChildReferenceFetchJob);
    d->account = account;
    d->ownerId = folderId;
    d->referenceId = referenceId;
}

ChildReferenceFetchJob::~ChildReferenceFetchJob() = default;

void ChildReferenceFetchJob::start()
{
    Q_D(ChildReferenceFetchJob);
    sendReferenceFetch(d, DriveService::fetchChildReferences, DriveService::fetchChildReference,
                       [this](const QNetworkRequest &request) { enqueueRequest(request); });
}

// Checks that the reply is JSON before parsing; a refused reply gives no items.
ObjectsList ChildReferenceFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ChildReferenceFetchJob);
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    // Single mode: a null pointer from fromJSON means the body is not a child reference.
    if (!d->referenceId.isEmpty()) {
        const ChildReferencePtr reference = ChildReference::fromJSON(rawData);
        if (!reference) {
            d->refuseReplyKind(tr("The reply is not a child reference"));
            return {};
        }
        return {reference};
    }
    ObjectsList items;
    // List mode passes the private state to readLinkedPage and, unlike the parent job, does not
    // call emitFinished() itself.
    if (!readLinkedPage<ChildReference>(*d, rawData, items)) {
        d->refuseReplyKind(tr("The reply is not a child list"));
        return {};
    }
    return items;
}

// ParentReferenceFetchJob

ParentReferenceFetchJob::ParentReferenceFetchJob(const QString &fileId, const QSharedPointer<Account> &account,
                                                 QObject *parent)
    : ParentReferenceFetchJob(fileId, QString(), account, parent)
{
}

// Same mode rule as the child fetch job: an empty referenceId lists every parent of the file.
ParentReferenceFetchJob::ParentReferenceFetchJob(const QString &fileId, const QString &referenceId,
                                                 const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new ParentReferenceFetchJobPrivate, parent)
{
    Q_D(ParentReferenceFetchJob);
    d->account = account;
    d->ownerId = fileId;
    d->referenceId = referenceId;
}

ParentReferenceFetchJob::~ParentReferenceFetchJob() = default;

// Chooses between the parents list URL and the single-parent URL.
void ParentReferenceFetchJob::start()
{
    Q_D(ParentReferenceFetchJob);
    sendReferenceFetch(d, DriveService::fetchParentReferencesUrl, DriveService::fetchParentReferenceUrl,
                       [this](const QNetworkRequest &request) { enqueueRequest(request); });
}

// One reply ends the job, and it ends it once: on an unusable reply through refuseReplyKind() alone.
ObjectsList ParentReferenceFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ParentReferenceFetchJob);
    // A reply refused here yields no items and skips emitFinished() below.
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    ObjectsList items;
    if (!d->referenceId.isEmpty()) {
        const ParentReferencePtr reference = ParentReference::fromJSON(rawData);
        if (!reference) {
            d->refuseReplyKind(tr("The reply is not a parent reference"));
            return {};
        }
        items.append(reference);
    } else {
        // The kind is checked here because ParentReference::fromJSONFeed only parses and reads the
        // list without checking what the object is.
        if (!isList(rawData, RecordAccess::RecordOf<ParentReference>::listKind)) {
            d->refuseReplyKind(tr("The reply is not a parent list"));
            return {};
        }
        // Reads the list as it stands; parent feeds carry no continuation, so there is no second
        // page to request.
        appendObjects(items, ParentReference::fromJSONFeed(rawData));
    }
    // Reached only after a usable reply, so a refused reply never also emits finished here.
    emitFinished();
    return items;
}
