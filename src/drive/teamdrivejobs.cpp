/*
 * Team-drive jobs: each constructor fills the job's private state, and start() and
 * handleReplyWithItems only forward to the DriveJobs templates with Teamdrive as the drive type.
 * Create and modify send one drive per request, and each good reply sends the next drive. Delete
 * sends one DELETE per start() call. Fetch reads one drive or a paged list, and each list page
 * asks for the next page before its drives are read.
 */
#include <vantrel/drive/teamdrivejobs.h>
#include "shareddrivejobs_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;

// A null drive is accepted here; start() then finishes with an error before anything is sent.
TeamdriveCreateJob::TeamdriveCreateJob(const QString &requestId, const TeamdrivePtr &teamdrive,
                                       const QSharedPointer<Account> &account, QObject *parent)
    : TeamdriveCreateJob(requestId, TeamdrivesList{teamdrive}, account, parent)
{
}

TeamdriveCreateJob::TeamdriveCreateJob(const QString &requestId, const TeamdrivesList &teamdrives,
                                       const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new TeamdriveCreateJobPrivate, parent)
{
    Q_D(TeamdriveCreateJob);
    d->account = account;
    d->drives = teamdrives;
    d->requestId = requestId;
    // Must come after storing requestId, because requestIds writes a generated UUID back into it
    // when it is empty, so requestId() returns that UUID even before start. Example: "abc" with
    // three drives gives "abc", "abc-2", "abc-3".
    d->requestIds = DriveJobs::requestIds(d->requestId, teamdrives.size());
}

TeamdriveCreateJob::~TeamdriveCreateJob() = default;

QString TeamdriveCreateJob::requestId() const
{
    Q_D(const TeamdriveCreateJob);
    return d->requestId;
}

void TeamdriveCreateJob::start()
{
    DriveJobs::startSending<DriveJobs::Create>(this);
}

ObjectsList TeamdriveCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return DriveJobs::readSent<DriveJobs::Create>(this, reply, rawData);
}

TeamdriveDeleteJob::TeamdriveDeleteJob(const QString &teamdriveId, const QSharedPointer<Account> &account, QObject *parent)
    : TeamdriveDeleteJob(QList<QString>{teamdriveId}, account, parent)
{
}

// The identifiers are taken as given, with no check for empty strings.
TeamdriveDeleteJob::TeamdriveDeleteJob(const QList<QString> &teamdrivesIds, const QSharedPointer<Account> &account,
                                       QObject *parent)
    : DeleteJob(*new TeamdriveDeleteJobPrivate, parent)
{
    Q_D(TeamdriveDeleteJob);
    d->account = account;
    d->ids = teamdrivesIds;
}

TeamdriveDeleteJob::TeamdriveDeleteJob(const TeamdrivePtr &teamdrive, const QSharedPointer<Account> &account, QObject *parent)
    : TeamdriveDeleteJob(TeamdrivesList{teamdrive}, account, parent)
{
}

TeamdriveDeleteJob::TeamdriveDeleteJob(const TeamdrivesList &teamdrives, const QSharedPointer<Account> &account,
                                       QObject *parent)
    : DeleteJob(*new TeamdriveDeleteJobPrivate, parent)
{
    Q_D(TeamdriveDeleteJob);
    d->account = account;
    // A null drive sets missingDrive while the other identifiers are still collected; start() then
    // clears them all and finishes with "A drive to delete is missing".
    DriveJobs::takeIds(d, teamdrives);
}

TeamdriveDeleteJob::~TeamdriveDeleteJob() = default;

void TeamdriveDeleteJob::start()
{
    // The delete base calls start() again after each reply, so each call sends one DELETE until
    // ids is empty.
    DriveJobs::deleteNext<Teamdrive>(this);
}

TeamdriveFetchJob::TeamdriveFetchJob(const QString &teamdriveId, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new TeamdriveFetchJobPrivate, parent)
{
    Q_D(TeamdriveFetchJob);
    d->account = account;
    d->id = teamdriveId;
}

// Delegates down to an empty identifier, so this is a list; the flag set to true makes the list
// request carry "useDomainAdminAccess=true".
TeamdriveFetchJob::TeamdriveFetchJob(const TeamdriveSearchQuery &query, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : TeamdriveFetchJob(account, parent)
{
    Q_D(TeamdriveFetchJob);
    d->query = query;
    d->useDomainAdminAccess = true;
}

TeamdriveFetchJob::TeamdriveFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : TeamdriveFetchJob(QString(), account, parent)
{
}

TeamdriveFetchJob::~TeamdriveFetchJob() = default;

int TeamdriveFetchJob::maxResults() const
{
    Q_D(const TeamdriveFetchJob);
    return d->maxResults;
}

void TeamdriveFetchJob::setMaxResults(int maxResults)
{
    Q_D(TeamdriveFetchJob);
    if (DriveJobs::mayChange(this, "Can't modify maxResults property when job is running")) {
        d->maxResults = maxResults;
    }
}

bool TeamdriveFetchJob::useDomainAdminAccess() const
{
    Q_D(const TeamdriveFetchJob);
    // The plain constructors leave the flag unset, which reads as false and adds nothing to the
    // request.
    return d->useDomainAdminAccess.value_or(false);
}

void TeamdriveFetchJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(TeamdriveFetchJob);
    if (DriveJobs::mayChange(this, "Can't modify useDomainAdminAccess property when job is running")) {
        // Once set, false is sent only if TeamdriveNames::sendsAdminAccessFalse allows it.
        d->useDomainAdminAccess = useDomainAdminAccess;
    }
}

QList<QString> TeamdriveFetchJob::fields() const
{
    Q_D(const TeamdriveFetchJob);
    return d->fields;
}

void TeamdriveFetchJob::setFields(const QList<QString> &fields)
{
    Q_D(TeamdriveFetchJob);
    if (DriveJobs::mayChange(this, "Called setFields() on running job. Ignoring.")) {
        // For a single drive {"name"} becomes {"name","kind"}; for a list the job's fields become
        // "kind", "nextPageToken" and an "items" group holding these names plus "kind".
        d->fields = fields;
    }
}

void TeamdriveFetchJob::start()
{
    // A non-empty id fetches that drive's URL. Otherwise an invalid query finishes with an error,
    // and a valid one requests the list URL with the parameters.
    DriveJobs::startFetch<Teamdrive>(this);
}

ObjectsList TeamdriveFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // A list reply without the list kind fails the job rather than counting as an empty page.
    return DriveJobs::readFetched<Teamdrive>(this, reply, rawData);
}

void TeamdriveFetchJob::applyRequestParameters(QUrl &url)
{
    DriveJobs::applyRequestParameters<Teamdrive>(this, url);
}

TeamdriveModifyJob::TeamdriveModifyJob(const TeamdrivePtr &teamdrive, const QSharedPointer<Account> &account, QObject *parent)
    : TeamdriveModifyJob(TeamdrivesList{teamdrive}, account, parent)
{
}

TeamdriveModifyJob::TeamdriveModifyJob(const TeamdrivesList &teamdrives, const QSharedPointer<Account> &account,
                                       QObject *parent)
    : ModifyJob(*new TeamdriveModifyJobPrivate, parent)
{
    Q_D(TeamdriveModifyJob);
    d->account = account;
    d->drives = teamdrives;
}

TeamdriveModifyJob::~TeamdriveModifyJob() = default;

void TeamdriveModifyJob::start()
{
    // Teamdrive modify never sets useDomainAdminAccess, so each PUT carries no query item.
    DriveJobs::startSending<DriveJobs::Modify>(this);
}

ObjectsList TeamdriveModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // A reply that parses to no drive stops the chain, so later drives are not sent.
    return DriveJobs::readSent<DriveJobs::Modify>(this, reply, rawData);
}
