// Removes permissions from a file.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/drive/permission.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class PermissionDeleteJobPrivate;

/// Removes permissions of one file by their ids: one DELETE per permission, in order, each after
/// the reply to the previous one. An error ends the job; the permissions after it are not
/// removed, and restart() goes on from the one that failed. The options are taken by the next
/// request the job builds.
class VANTRELDRIVE_EXPORT PermissionDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit PermissionDeleteJob(const QString &fileId, const PermissionPtr &permission,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit PermissionDeleteJob(const QString &fileId, const QString &permissionId,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit PermissionDeleteJob(const QString &fileId, const PermissionsList &permissions,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit PermissionDeleteJob(const QString &fileId, const QStringList &permissionsIds,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~PermissionDeleteJob() override;

    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);
    /// Whether to act as a domain administrator ("useDomainAdminAccess", sent only when set).
    bool useDomainAdminAccess() const;
    void setUseDomainAdminAccess(bool useDomainAdminAccess);

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(PermissionDeleteJob)
};

} // namespace Vantrel2::Drive
