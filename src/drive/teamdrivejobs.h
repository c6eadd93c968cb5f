// The jobs that create, delete, read and update team drives.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/core/fetchjob.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/drive/searchquery.h>
#include <vantrel/drive/teamdrive.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QString>
#include <QUrl>

namespace Vantrel2::Drive {

struct DriveJobs;
class TeamdriveCreateJobPrivate;
class TeamdriveDeleteJobPrivate;
class TeamdriveFetchJobPrivate;
class TeamdriveModifyJobPrivate;

/// Creates team drives: one POST of Teamdrive::toJSON per drive, in order, each after the
/// previous reply. Every drive goes with a request identifier of its own, made as for
/// DrivesCreateJob: the first with requestId(), the one at position n (from 1) with
/// requestId() + "-" + n; a retry sends the same identifier again. The created drives end up in
/// items(). Every drive given must be set; a null one ends the job before anything is sent.
class VANTRELDRIVE_EXPORT TeamdriveCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    /// Creates @p teamdrive. An empty @p requestId is replaced by a generated one.
    explicit TeamdriveCreateJob(const QString &requestId, const TeamdrivePtr &teamdrive,
                                const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// Creates each of @p teamdrives; an empty list finishes at once. An empty @p requestId is
    /// replaced by a generated one.
    explicit TeamdriveCreateJob(const QString &requestId, const TeamdrivesList &teamdrives,
                                const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~TeamdriveCreateJob() override;

    /// The request identifier of the first drive: the one given, or the generated one.
    QString requestId() const;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(TeamdriveCreateJob)
};

/// Deletes team drives: one DELETE per identifier, in order, each after the previous reply.
class VANTRELDRIVE_EXPORT TeamdriveDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit TeamdriveDeleteJob(const QString &teamdriveId, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    /// An empty list finishes at once.
    explicit TeamdriveDeleteJob(const QList<QString> &teamdrivesIds, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    /// Deletes the drive with @p teamdrive's identifier, read here. @p teamdrive must be set.
    explicit TeamdriveDeleteJob(const TeamdrivePtr &teamdrive, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    /// Deletes the drives with the identifiers of @p teamdrives, read here; a null drive ends the
    /// job before anything is sent.
    explicit TeamdriveDeleteJob(const TeamdrivesList &teamdrives, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    ~TeamdriveDeleteJob() override;

protected:
    void start() override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(TeamdriveDeleteJob)
};

/// Reads one team drive, every team drive, or those a search matches, like DrivesFetchJob; the
/// difference is "useDomainAdminAccess": a plain flag, sent with a list only when true. A search
/// is made as a domain administrator unless the flag is set back to false before the start.
class VANTRELDRIVE_EXPORT TeamdriveFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    /// The largest number of drives per page ("maxResults", 1 to 100); 0 or less leaves the page
    /// size to the service.
    Q_PROPERTY(int maxResults READ maxResults WRITE setMaxResults)
    /// Whether a list is requested as a domain administrator ("useDomainAdminAccess" = "true").
    Q_PROPERTY(bool useDomainAdminAccess READ useDomainAdminAccess WRITE setUseDomainAdminAccess)

public:
    /// Reads the team drive @p teamdriveId; an empty identifier lists all team drives.
    explicit TeamdriveFetchJob(const QString &teamdriveId, const QSharedPointer<Vantrel2::Account> &account,
                               QObject *parent = nullptr);
    /// Lists the team drives @p query matches (the job keeps a copy), as a domain administrator.
    explicit TeamdriveFetchJob(const TeamdriveSearchQuery &query, const QSharedPointer<Vantrel2::Account> &account,
                               QObject *parent = nullptr);
    /// Lists all team drives.
    explicit TeamdriveFetchJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~TeamdriveFetchJob() override;

    int maxResults() const;
    /// Ignored (with a warning) while the job runs.
    void setMaxResults(int maxResults);
    bool useDomainAdminAccess() const;
    /// Ignored (with a warning) while the job runs.
    void setUseDomainAdminAccess(bool useDomainAdminAccess);
    /// The members of each drive to return (Teamdrive::Fields names); empty for all. The job adds
    /// "kind" and, for a list, wraps the list in "items(...)" beside "kind" and "nextPageToken".
    QList<QString> fields() const;
    /// Ignored (with a warning) while the job runs.
    void setFields(const QList<QString> &fields);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;
    /// Appends the list parameters to the query items @p url already has: "maxResults",
    /// "useDomainAdminAccess", "q", and sets the job's field list.
    void applyRequestParameters(QUrl &url);

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(TeamdriveFetchJob)
};

/// Updates team drives: one PUT of Teamdrive::toJSON to the drive's URL per drive, in order, each
/// after the previous reply, with no query item of its own. The updated drives end up in items().
/// Every drive given must be set; a null one ends the job before anything is sent.
class VANTRELDRIVE_EXPORT TeamdriveModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    explicit TeamdriveModifyJob(const TeamdrivePtr &teamdrive, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    /// An empty list finishes at once.
    explicit TeamdriveModifyJob(const TeamdrivesList &teamdrives, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    ~TeamdriveModifyJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(TeamdriveModifyJob)
};

} // namespace Vantrel2::Drive
