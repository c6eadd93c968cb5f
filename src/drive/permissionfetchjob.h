// Reads the sharing permissions of a file.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/file.h>
#include <vantrel/drive/permission.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class PermissionFetchJobPrivate;

/// Reads every permission of one file, or the one permission named, from a single reply. The
/// permissions end up in items(). A reply that is not a permission (or a permission list) ends
/// the job with Error::BadResponse. The options are taken by the request the job builds at its
/// start.
class VANTRELDRIVE_EXPORT PermissionFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    explicit PermissionFetchJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    explicit PermissionFetchJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account,
                                QObject *parent = nullptr);
    explicit PermissionFetchJob(const QString &fileId, const QString &permissionId,
                                const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit PermissionFetchJob(const FilePtr &file, const QString &permissionId,
                                const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~PermissionFetchJob() override;

    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);
    /// Whether to act as a domain administrator ("useDomainAdminAccess", sent only when set).
    bool useDomainAdminAccess() const;
    void setUseDomainAdminAccess(bool useDomainAdminAccess);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(PermissionFetchJob)
};

} // namespace Vantrel2::Drive
