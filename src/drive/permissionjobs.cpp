/*
 * Implements the four permission jobs of one file: fetch, create, modify and delete. Fetch sends a
 * single request and ends on its one reply. Create, modify and delete keep their inputs in a
 * QueueHelper queue. Their start() sends the current entry, and each reply handler moves the queue
 * on and calls start() again, until atEnd() ends the job with emitFinished(). Every request takes
 * its query from permissionQuery(), which is rebuilt from the job's flags on each start(), so
 * option changes between replies reach the following entries.
 */
#include <vantrel/drive/permissioncreatejob.h>
#include <vantrel/drive/permissiondeletejob.h>
#include <vantrel/drive/permissionfetchjob.h>
#include <vantrel/drive/permissionmodifyjob.h>

#include "drivejobs_p.h"
#include <vantrel/drive/driveservice.h>
#include "permission_p.h"

#include <createjob_p.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <modifyjob_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Vantrel2::Drive::Jobs;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

// Fetch state; the job sends a single request, so it has no queue.
class PermissionFetchJobPrivate : public FetchJobPrivate
{
public:
    /// Null when the job was given no file.
    QString fileId;
    /// Empty: every permission of the file.
    QString permissionId;
    // supportsAllDrives goes into the query with its value every time, while useDomainAdminAccess
    // goes in only when true.
    bool supportsAllDrives = true;
    bool useDomainAdminAccess = false;
};

/// The permissions still to send; the cursor moves on once the service has taken one.
class PermissionCreateJobPrivate : public CreateJobPrivate, public QueueHelper<PermissionPtr>
{
public:
    // The file that every queued permission is added to; each request uses that file's create URL.
    QString fileId;
    QString emailMessage;
    // True sends nothing: only false adds sendNotificationEmails=false to the query.
    bool sendNotificationEmails = true;
    bool supportsAllDrives = true;
    bool useDomainAdminAccess = false;
};

// Same queue as the create job, but here each entry's own id picks the URL, and its writable
// fields form the body.
class PermissionModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<PermissionPtr>
{
public:
    QString fileId;
    bool supportsAllDrives = true;
    // Both flags add their parameter only when true.
    bool removeExpiration = false;
    bool transferOwnership = false;
    bool useDomainAdminAccess = false;
};

// The queue holds ids, not permissions, because a DELETE needs only the id; the permission
// constructors reduce their inputs to ids first.
class PermissionDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
public:
    QString fileId;
    bool supportsAllDrives = true;
    bool useDomainAdminAccess = false;
};

} // namespace Vantrel2::Drive

namespace {

QString idOf(const FilePtr &file)
{
    // A null @p file gives a null id instead of being dereferenced, and the job is built all the
    // same.
    return file ? file->id() : QString();
}

// "supportsAllDrives" always, then the items of @p more, then "useDomainAdminAccess" when set.
QueryItems permissionQuery(bool supportsAllDrives, const QueryItems &more, bool useDomainAdminAccess)
{
    // The flag goes in even when true, turned into text by Utils::bool2Str.
    QueryItems items{{u"supportsAllDrives"_s, Utils::bool2Str(supportsAllDrives)}};
    // The job's own items sit between the two fixed ones, in the order it appended them. For
    // example, supportsAllDrives plus sendNotificationEmails=false plus useDomainAdminAccess=true
    // gives three items in that order.
    items << more;
    if (useDomainAdminAccess) {
        items.append({u"useDomainAdminAccess"_s, u"true"_s});
    }
    return items;
}

} // namespace

// PermissionFetchJob

PermissionFetchJob::PermissionFetchJob(const QString &fileId, const QSharedPointer<Account> &account, QObject *parent)
    : PermissionFetchJob(fileId, QString(), account, parent)
{
}

// An empty permission id makes this a fetch of the whole list.
PermissionFetchJob::PermissionFetchJob(const FilePtr &file, const QSharedPointer<Account> &account, QObject *parent)
    : PermissionFetchJob(idOf(file), QString(), account, parent)
{
}

PermissionFetchJob::PermissionFetchJob(const FilePtr &file, const QString &permissionId,
                                       const QSharedPointer<Account> &account, QObject *parent)
    : PermissionFetchJob(idOf(file), permissionId, account, parent)
{
}

// Every fetch constructor ends here; it stores only the account and the two ids, so both flags
// keep their defaults.
PermissionFetchJob::PermissionFetchJob(const QString &fileId, const QString &permissionId,
                                       const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new PermissionFetchJobPrivate, parent)
{
    Q_D(PermissionFetchJob);
    d->account = account;
    d->fileId = fileId;
    d->permissionId = permissionId;
}

PermissionFetchJob::~PermissionFetchJob() = default;

bool PermissionFetchJob::supportsAllDrives() const
{
    Q_D(const PermissionFetchJob);
    return d->supportsAllDrives;
}

// Read only when start() builds the URL, so a change made after the request has gone out is not
// sent.
void PermissionFetchJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(PermissionFetchJob);
    d->supportsAllDrives = supportsAllDrives;
}

bool PermissionFetchJob::useDomainAdminAccess() const
{
    Q_D(const PermissionFetchJob);
    return d->useDomainAdminAccess;
}

void PermissionFetchJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(PermissionFetchJob);
    d->useDomainAdminAccess = useDomainAdminAccess;
}

void PermissionFetchJob::start()
{
    Q_D(PermissionFetchJob);
    // An empty permission id picks the list URL, and any other id picks the single-permission URL;
    // the query is the same either way.
    const QUrl url = withQuery(d->permissionId.isEmpty() ? DriveService::fetchPermissionsUrl(d->fileId)
                                                         : DriveService::fetchPermissionUrl(d->fileId, d->permissionId),
                               permissionQuery(d->supportsAllDrives, {}, d->useDomainAdminAccess));
    // When acceptRequestUrl refuses the URL, no request is sent.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

// One reply ends the job, and it ends it once: on an unusable reply through refuseReplyKind() alone.
ObjectsList PermissionFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PermissionFetchJob);
    // A refused reply yields no items and does not reach emitFinished() here.
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    ObjectsList items;
    // The permission id from the constructor decides how the reply is read: as one object or as a
    // list.
    if (!d->permissionId.isEmpty()) {
        const PermissionPtr permission = Permission::fromJSON(rawData);
        if (!permission) {
            d->refuseReplyKind(tr("The reply is not a permission"));
            return {};
        }
        items.append(permission);
    } else {
        // The list kind is checked first, so a single permission or a list of another kind gives
        // an error rather than an empty result. fromJSONFeed then drops any elements of another
        // kind.
        if (!isList(rawData, RecordAccess::RecordOf<Permission>::listKind)) {
            d->refuseReplyKind(tr("The reply is not a permission list"));
            return {};
        }
        appendObjects(items, Permission::fromJSONFeed(rawData));
    }
    emitFinished();
    return items;
}

// PermissionCreateJob

PermissionCreateJob::PermissionCreateJob(const QString &fileId, const PermissionPtr &permission,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : PermissionCreateJob(fileId, PermissionsList{permission}, account, parent)
{
}

// Entries are queued as given, null pointers included; start() reports a null entry only when the
// queue reaches it.
PermissionCreateJob::PermissionCreateJob(const QString &fileId, const PermissionsList &permissions,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new PermissionCreateJobPrivate, parent)
{
    Q_D(PermissionCreateJob);
    d->account = account;
    d->fileId = fileId;
    d->setEntries(permissions);
}

PermissionCreateJob::~PermissionCreateJob() = default;

QString PermissionCreateJob::emailMessage() const
{
    Q_D(const PermissionCreateJob);
    return d->emailMessage;
}

void PermissionCreateJob::setEmailMessage(const QString &emailMessage)
{
    Q_D(PermissionCreateJob);
    d->emailMessage = emailMessage;
}

bool PermissionCreateJob::sendNotificationEmails() const
{
    Q_D(const PermissionCreateJob);
    return d->sendNotificationEmails;
}

void PermissionCreateJob::setSendNotificationEmails(bool sendNotificationEmails)
{
    Q_D(PermissionCreateJob);
    d->sendNotificationEmails = sendNotificationEmails;
}

bool PermissionCreateJob::supportsAllDrives() const
{
    Q_D(const PermissionCreateJob);
    return d->supportsAllDrives;
}

void PermissionCreateJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(PermissionCreateJob);
    d->supportsAllDrives = supportsAllDrives;
}

bool PermissionCreateJob::useDomainAdminAccess() const
{
    Q_D(const PermissionCreateJob);
    return d->useDomainAdminAccess;
}

void PermissionCreateJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(PermissionCreateJob);
    d->useDomainAdminAccess = useDomainAdminAccess;
}

void PermissionCreateJob::start()
{
    Q_D(PermissionCreateJob);
    // An empty list, or a queue already sent through, ends the job without any request.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // With the defaults this stays empty. With sendNotificationEmails false and a message set, it
    // holds sendNotificationEmails=false and then emailMessage.
    QueryItems more;
    if (!d->sendNotificationEmails) {
        more.append({u"sendNotificationEmails"_s, u"false"_s});
    }
    if (!d->emailMessage.isEmpty()) {
        more.append({u"emailMessage"_s, d->emailMessage});
    }
    const QUrl url = withQuery(DriveService::createPermissionUrl(d->fileId),
                               permissionQuery(d->supportsAllDrives, more, d->useDomainAdminAccess));
    // When acceptRequestUrl refuses the URL, the job returns without sending.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The URL is checked before the entry, so an unusable URL is reported even when the current
    // permission is null.
    if (!d->currentEntry()) {
        d->finishWithError(Unclassified, tr("A permission to create is not set"));
        return;
    }
    // The body is the current permission's writable fields as compact JSON.
    enqueueRequest(QNetworkRequest(url), Permission::toJSON(d->currentEntry()), JsonType);
}

ObjectsList PermissionCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PermissionCreateJob);
    // readQueuedReply gets the parser for one reply, the step that sends the next entry, and the
    // error text for a reply that does not parse as a permission.
    return readQueuedReply(
        d, reply, rawData, [](const QByteArray &data) { return Permission::fromJSON(data); }, [this] { start(); }, tr("The reply is not a permission"));
}

// PermissionModifyJob

PermissionModifyJob::PermissionModifyJob(const QString &fileId, const PermissionPtr &permission,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : PermissionModifyJob(fileId, PermissionsList{permission}, account, parent)
{
}

PermissionModifyJob::PermissionModifyJob(const QString &fileId, const PermissionsList &permissions,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new PermissionModifyJobPrivate, parent)
{
    Q_D(PermissionModifyJob);
    d->account = account;
    d->fileId = fileId;
    // Null entries are kept as well; start() ends the job when it reaches one.
    d->setEntries(permissions);
}

PermissionModifyJob::~PermissionModifyJob() = default;

bool PermissionModifyJob::removeExpiration() const
{
    Q_D(const PermissionModifyJob);
    return d->removeExpiration;
}

void PermissionModifyJob::setRemoveExpiration(bool removeExpiration)
{
    Q_D(PermissionModifyJob);
    d->removeExpiration = removeExpiration;
}

bool PermissionModifyJob::supportsAllDrives() const
{
    Q_D(const PermissionModifyJob);
    return d->supportsAllDrives;
}

void PermissionModifyJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(PermissionModifyJob);
    d->supportsAllDrives = supportsAllDrives;
}

bool PermissionModifyJob::transferOwnership() const
{
    Q_D(const PermissionModifyJob);
    return d->transferOwnership;
}

void PermissionModifyJob::setTransferOwnership(bool transferOwnership)
{
    Q_D(PermissionModifyJob);
    d->transferOwnership = transferOwnership;
}

bool PermissionModifyJob::useDomainAdminAccess() const
{
    Q_D(const PermissionModifyJob);
    return d->useDomainAdminAccess;
}

void PermissionModifyJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(PermissionModifyJob);
    d->useDomainAdminAccess = useDomainAdminAccess;
}

void PermissionModifyJob::start()
{
    Q_D(PermissionModifyJob);
    // An empty queue, or one already worked through, ends the job at once.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const PermissionPtr &permission = d->currentEntry();
    // Unlike create, the entry is checked before the URL is built, because its id is part of the
    // URL; a null entry ends the job as Unclassified.
    if (!permission) {
        d->finishWithError(Unclassified, tr("A permission to modify is not set"));
        return;
    }
    // Each option adds its parameter only when true. With both set, the query reads
    // supportsAllDrives, removeExpiration=true, transferOwnership=true, then useDomainAdminAccess
    // if that is set.
    QueryItems more;
    if (d->removeExpiration) {
        more.append({u"removeExpiration"_s, u"true"_s});
    }
    if (d->transferOwnership) {
        more.append({u"transferOwnership"_s, u"true"_s});
    }
    const QUrl url = withQuery(DriveService::modifyPermissionUrl(d->fileId, permission->id()),
                               permissionQuery(d->supportsAllDrives, more, d->useDomainAdminAccess));
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Only the writable fields go into the body; the id travels in the URL.
    enqueueRequest(QNetworkRequest(url), Permission::toJSON(permission), JsonType);
}

ObjectsList PermissionModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PermissionModifyJob);
    // Handles the reply in the same way as the create job: parse it, then send the next entry, or
    // fail with the text given.
    return readQueuedReply(
        d, reply, rawData, [](const QByteArray &data) { return Permission::fromJSON(data); }, [this] { start(); }, tr("The reply is not a permission"));
}

// PermissionDeleteJob

PermissionDeleteJob::PermissionDeleteJob(const QString &fileId, const PermissionPtr &permission,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : PermissionDeleteJob(fileId, idsOf(PermissionsList{permission}), account, parent)
{
}

// A single id becomes a one-element list.
PermissionDeleteJob::PermissionDeleteJob(const QString &fileId, const QString &permissionId,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : PermissionDeleteJob(fileId, QStringList{permissionId}, account, parent)
{
}

// idsOf reduces the permissions to their ids before they are queued.
PermissionDeleteJob::PermissionDeleteJob(const QString &fileId, const PermissionsList &permissions,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : PermissionDeleteJob(fileId, idsOf(permissions), account, parent)
{
}

// Every delete constructor ends here with a list of ids.
PermissionDeleteJob::PermissionDeleteJob(const QString &fileId, const QStringList &permissionsIds,
                                         const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new PermissionDeleteJobPrivate, parent)
{
    Q_D(PermissionDeleteJob);
    d->account = account;
    d->fileId = fileId;
    d->setEntries(permissionsIds);
}

PermissionDeleteJob::~PermissionDeleteJob() = default;

bool PermissionDeleteJob::supportsAllDrives() const
{
    Q_D(const PermissionDeleteJob);
    return d->supportsAllDrives;
}

void PermissionDeleteJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(PermissionDeleteJob);
    d->supportsAllDrives = supportsAllDrives;
}

bool PermissionDeleteJob::useDomainAdminAccess() const
{
    Q_D(const PermissionDeleteJob);
    return d->useDomainAdminAccess;
}

void PermissionDeleteJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(PermissionDeleteJob);
    d->useDomainAdminAccess = useDomainAdminAccess;
}

void PermissionDeleteJob::start()
{
    Q_D(PermissionDeleteJob);
    // An empty id list ends the job without any request.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // The current id goes into the URL. Unlike create and modify, there is no body and no null
    // check, because the queue holds strings.
    const QUrl url = withQuery(DriveService::deletePermissionUrl(d->fileId, d->currentEntry()),
                               permissionQuery(d->supportsAllDrives, {}, d->useDomainAdminAccess));
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void PermissionDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PermissionDeleteJob);
    // sendNextEntry is given the base DeleteJob handling of this reply; under the class rule, an
    // error ends the job, and otherwise the next id is sent.
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}
