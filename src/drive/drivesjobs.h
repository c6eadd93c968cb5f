// The jobs that create, delete, read, hide and update shared drives.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/core/fetchjob.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/drive/drives.h>
#include <vantrel/drive/searchquery.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QString>
#include <QUrl>

namespace Vantrel2::Drive {

struct DriveJobs;
class DrivesCreateJobPrivate;
class DrivesDeleteJobPrivate;
class DrivesFetchJobPrivate;
class DrivesHideJobPrivate;
class DrivesModifyJobPrivate;

/// Creates shared drives: one POST of Drives::toJSON per drive, in order, each after the previous
/// reply. The service creates a drive once per request identifier (a repeated one counts as a
/// retry of the same creation), so every drive goes with an identifier of its own: the first
/// drive with requestId(), the drive at position n (counted from 1) with requestId() + "-" + n.
/// A retry of a request sends the same identifier again. The created drives end up in items().
/// Every drive given must be set; a null one ends the job before anything is sent.
class VANTRELDRIVE_EXPORT DrivesCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    /// Creates @p drive. An empty @p requestId is replaced by a generated one.
    explicit DrivesCreateJob(const QString &requestId, const DrivesPtr &drive, const QSharedPointer<Vantrel2::Account> &account,
                             QObject *parent = nullptr);
    /// Creates each of @p drives; an empty list finishes at once. An empty @p requestId is
    /// replaced by a generated one.
    explicit DrivesCreateJob(const QString &requestId, const DrivesList &drives, const QSharedPointer<Vantrel2::Account> &account,
                             QObject *parent = nullptr);
    ~DrivesCreateJob() override;

    /// The request identifier of the first drive, from which the others' are made: the one given,
    /// or the generated one.
    QString requestId() const;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(DrivesCreateJob)
};

/// Deletes shared drives: one DELETE per identifier, in order, each after the previous reply.
class VANTRELDRIVE_EXPORT DrivesDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit DrivesDeleteJob(const QString &drivesId, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// An empty list finishes at once.
    explicit DrivesDeleteJob(const QList<QString> &drivesIds, const QSharedPointer<Vantrel2::Account> &account,
                             QObject *parent = nullptr);
    /// Deletes the drive with @p drive's identifier, read here. @p drive must be set.
    explicit DrivesDeleteJob(const DrivesPtr &drive, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// Deletes the drives with the identifiers of @p drives, read here; a null drive ends the job
    /// before anything is sent.
    explicit DrivesDeleteJob(const DrivesList &drives, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~DrivesDeleteJob() override;

protected:
    void start() override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(DrivesDeleteJob)
};

/// Reads one shared drive, every drive, or the drives a search matches. A list is followed page
/// by page through "nextPageToken", each page with the job's parameters. The drives end up in
/// items(), in order. A reply that is not a drive (one drive) or not a drive list (a list) ends
/// the job with Error::BadResponse; a search query that is not valid ends it before anything is
/// sent.
class VANTRELDRIVE_EXPORT DrivesFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    /// The largest number of drives per page ("maxResults", which the service takes from 1 to
    /// 100); 0 or less leaves the page size to the service.
    Q_PROPERTY(int maxResults READ maxResults WRITE setMaxResults)
    /// Whether the request is made as a domain administrator ("useDomainAdminAccess"). Sent with
    /// a list, as "true" or "false", once it has been set; never with one drive.
    Q_PROPERTY(bool useDomainAdminAccess READ useDomainAdminAccess WRITE setUseDomainAdminAccess)

public:
    /// Reads the drive @p drivesId; an empty identifier lists all drives.
    explicit DrivesFetchJob(const QString &drivesId, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// Lists the drives @p query matches (the job keeps a copy).
    explicit DrivesFetchJob(const DrivesSearchQuery &query, const QSharedPointer<Vantrel2::Account> &account,
                            QObject *parent = nullptr);
    /// Lists all drives.
    explicit DrivesFetchJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~DrivesFetchJob() override;

    int maxResults() const;
    /// Ignored (with a warning) while the job runs.
    void setMaxResults(int maxResults);
    /// False until set.
    bool useDomainAdminAccess() const;
    /// Ignored (with a warning) while the job runs.
    void setUseDomainAdminAccess(bool useDomainAdminAccess);
    /// The members of each drive to return (Drives::Fields names); empty for all. The job adds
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
    Q_DECLARE_PRIVATE(DrivesFetchJob)
};

/// Hides shared drives from the default view, or shows them again: one POST to the drive's
/// "/hide" or "/unhide" URL per drive, in order, each after the previous reply. The drives as the
/// service returns them end up in items(). Every drive given must be set; a null one ends the job
/// before anything is sent.
class VANTRELDRIVE_EXPORT DrivesHideJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    /// Hides @p drive when @p hide is true, unhides it when false.
    explicit DrivesHideJob(const DrivesPtr &drive, bool hide, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    /// Hides or unhides each of @p drives; an empty list finishes at once.
    explicit DrivesHideJob(const DrivesList &drives, bool hide, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    ~DrivesHideJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(DrivesHideJob)
};

/// Updates shared drives: one PUT of Drives::toJSON to the drive's URL per drive, in order, each
/// after the previous reply. The updated drives end up in items(). Every drive given must be set;
/// a null one ends the job before anything is sent.
class VANTRELDRIVE_EXPORT DrivesModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT
    /// Whether the update is made as a domain administrator; "useDomainAdminAccess" is sent only
    /// when true.
    Q_PROPERTY(bool useDomainAdminAccess READ useDomainAdminAccess WRITE setUseDomainAdminAccess)

public:
    explicit DrivesModifyJob(const DrivesPtr &drive, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// An empty list finishes at once.
    explicit DrivesModifyJob(const DrivesList &drives, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~DrivesModifyJob() override;

    bool useDomainAdminAccess() const;
    /// Ignored (with a warning) while the job runs.
    void setUseDomainAdminAccess(bool useDomainAdminAccess);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    friend struct DriveJobs;
    Q_DECLARE_PRIVATE(DrivesModifyJob)
};

} // namespace Vantrel2::Drive
