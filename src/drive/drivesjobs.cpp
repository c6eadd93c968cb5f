/*
 * Implements the shared-drive jobs as thin shells. Each constructor fills the job's private data
 * with the account and the drives, identifiers or query. Each start(), reply handler and parameter
 * hook forwards to a DriveJobs template from shareddrivejobs_p.h, chosen by a tag (Create, Hide,
 * Modify) or by the Drives type. Single-drive constructors delegate to the list forms, so one path
 * serves both. Property setters ask DriveJobs::mayChange first and pass it the message for a
 * refused change.
 */
#include <vantrel/drive/drivesjobs.h>
#include "shareddrivejobs_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;

DrivesCreateJob::DrivesCreateJob(const QString &requestId, const DrivesPtr &drive, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : DrivesCreateJob(requestId, DrivesList{drive}, account, parent)
{
}

DrivesCreateJob::DrivesCreateJob(const QString &requestId, const DrivesList &drives, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : CreateJob(*new DrivesCreateJobPrivate, parent)
{
    Q_D(DrivesCreateJob);
    d->account = account;
    d->drives = drives;
    d->requestId = requestId;
    // Must follow the assignment of d->requestId, which it reads. Every drive's identifier is
    // worked out here from that value and the drive count, before anything is sent.
    d->requestIds = DriveJobs::requestIds(d->requestId, drives.size());
}

DrivesCreateJob::~DrivesCreateJob() = default;

QString DrivesCreateJob::requestId() const
{
    Q_D(const DrivesCreateJob);
    return d->requestId;
}

void DrivesCreateJob::start()
{
    DriveJobs::startSending<DriveJobs::Create>(this);
}

ObjectsList DrivesCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return DriveJobs::readSent<DriveJobs::Create>(this, reply, rawData);
}

DrivesDeleteJob::DrivesDeleteJob(const QString &drivesId, const QSharedPointer<Account> &account, QObject *parent)
    : DrivesDeleteJob(QList<QString>{drivesId}, account, parent)
{
}

DrivesDeleteJob::DrivesDeleteJob(const QList<QString> &drivesIds, const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new DrivesDeleteJobPrivate, parent)
{
    Q_D(DrivesDeleteJob);
    d->account = account;
    // The identifiers are stored as given; DriveJobs::deleteNext works from d->ids.
    d->ids = drivesIds;
}

DrivesDeleteJob::DrivesDeleteJob(const DrivesPtr &drive, const QSharedPointer<Account> &account, QObject *parent)
    : DrivesDeleteJob(DrivesList{drive}, account, parent)
{
}

DrivesDeleteJob::DrivesDeleteJob(const DrivesList &drives, const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new DrivesDeleteJobPrivate, parent)
{
    Q_D(DrivesDeleteJob);
    d->account = account;
    // The identifiers are taken from the drives in the constructor, not in start().
    DriveJobs::takeIds(d, drives);
}

DrivesDeleteJob::~DrivesDeleteJob() = default;

void DrivesDeleteJob::start()
{
    // Shares its flow with any other Drives-typed delete through the Drives template argument.
    DriveJobs::deleteNext<Drives>(this);
}

DrivesFetchJob::DrivesFetchJob(const QString &drivesId, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new DrivesFetchJobPrivate, parent)
{
    Q_D(DrivesFetchJob);
    d->account = account;
    // An empty identifier is kept as is; the delegating constructors below rely on it to make a
    // list job.
    d->id = drivesId;
}

DrivesFetchJob::DrivesFetchJob(const DrivesSearchQuery &query, const QSharedPointer<Account> &account, QObject *parent)
    : DrivesFetchJob(account, parent)
{
    Q_D(DrivesFetchJob);
    // The account-only constructor has already set a null identifier, so a query job is always a
    // list.
    d->query = query;
}

DrivesFetchJob::DrivesFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : DrivesFetchJob(QString(), account, parent)
{
}

DrivesFetchJob::~DrivesFetchJob() = default;

int DrivesFetchJob::maxResults() const
{
    Q_D(const DrivesFetchJob);
    return d->maxResults;
}

void DrivesFetchJob::setMaxResults(int maxResults)
{
    Q_D(DrivesFetchJob);
    if (DriveJobs::mayChange(this, "Can't modify maxResults property when job is running")) {
        d->maxResults = maxResults;
    }
}

bool DrivesFetchJob::useDomainAdminAccess() const
{
    Q_D(const DrivesFetchJob);
    // The stored value is optional, so "never set" stays distinct from an explicit false while
    // this getter reports both as false.
    return d->useDomainAdminAccess.value_or(false);
}

void DrivesFetchJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(DrivesFetchJob);
    if (DriveJobs::mayChange(this, "Can't modify useDomainAdminAccess property when job is running")) {
        // Setting even false makes the optional hold a value, which the getter cannot show.
        d->useDomainAdminAccess = useDomainAdminAccess;
    }
}

QList<QString> DrivesFetchJob::fields() const
{
    Q_D(const DrivesFetchJob);
    return d->fields;
}

void DrivesFetchJob::setFields(const QList<QString> &fields)
{
    Q_D(DrivesFetchJob);
    if (DriveJobs::mayChange(this, "Called setFields() on running job. Ignoring.")) {
        d->fields = fields;
    }
}

void DrivesFetchJob::start()
{
    DriveJobs::startFetch<Drives>(this);
}

ObjectsList DrivesFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return DriveJobs::readFetched<Drives>(this, reply, rawData);
}

void DrivesFetchJob::applyRequestParameters(QUrl &url)
{
    // Fills the URL for every request, including later pages.
    DriveJobs::applyRequestParameters<Drives>(this, url);
}

DrivesHideJob::DrivesHideJob(const DrivesPtr &drive, bool hide, const QSharedPointer<Account> &account, QObject *parent)
    : DrivesHideJob(DrivesList{drive}, hide, account, parent)
{
}

DrivesHideJob::DrivesHideJob(const DrivesList &drives, bool hide, const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new DrivesHideJobPrivate, parent)
{
    Q_D(DrivesHideJob);
    d->account = account;
    d->drives = drives;
    // One flag for the whole job: every drive is hidden, or every drive is unhidden.
    d->hide = hide;
}

DrivesHideJob::~DrivesHideJob() = default;

void DrivesHideJob::start()
{
    // The Hide tag selects the hide or unhide request per drive in the shared sending flow.
    DriveJobs::startSending<DriveJobs::Hide>(this);
}

ObjectsList DrivesHideJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return DriveJobs::readSent<DriveJobs::Hide>(this, reply, rawData);
}

DrivesModifyJob::DrivesModifyJob(const DrivesPtr &drive, const QSharedPointer<Account> &account, QObject *parent)
    : DrivesModifyJob(DrivesList{drive}, account, parent)
{
}

DrivesModifyJob::DrivesModifyJob(const DrivesList &drives, const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new DrivesModifyJobPrivate, parent)
{
    Q_D(DrivesModifyJob);
    d->account = account;
    d->drives = drives;
}

DrivesModifyJob::~DrivesModifyJob() = default;

bool DrivesModifyJob::useDomainAdminAccess() const
{
    Q_D(const DrivesModifyJob);
    // A plain bool here, unlike DrivesFetchJob's optional, so there is no unset state.
    return d->useDomainAdminAccess;
}

void DrivesModifyJob::setUseDomainAdminAccess(bool useDomainAdminAccess)
{
    Q_D(DrivesModifyJob);
    if (DriveJobs::mayChange(this, "Can't modify useDomainAdminAccess property when job is running")) {
        d->useDomainAdminAccess = useDomainAdminAccess;
    }
}

void DrivesModifyJob::start()
{
    // Shares the sending and reading flow of the create and hide jobs; only the Modify tag
    // differs.
    DriveJobs::startSending<DriveJobs::Modify>(this);
}

ObjectsList DrivesModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return DriveJobs::readSent<DriveJobs::Modify>(this, reply, rawData);
}
