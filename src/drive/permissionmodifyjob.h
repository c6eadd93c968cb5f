// Changes the permissions of a file.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/drive/permission.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class PermissionModifyJobPrivate;

/// Sends the permissions given, each by its id, to one file: one PUT per permission, in order,
/// each after the reply to the previous one. The updated permissions end up in items(). A reply
/// that is not a permission ends the job with Error::BadResponse; the permissions after it are not
/// sent, and restart() sends again from the one that failed. The options are taken by the next
/// request the job builds.
class VANTRELDRIVE_EXPORT PermissionModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    explicit PermissionModifyJob(const QString &fileId, const PermissionPtr &permission,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit PermissionModifyJob(const QString &fileId, const PermissionsList &permissions,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~PermissionModifyJob() override;

    /// Whether to remove the expiration date ("removeExpiration", sent only when set).
    bool removeExpiration() const;
    void setRemoveExpiration(bool removeExpiration);
    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);
    /// Whether an owner role moves ownership to the permission's user ("transferOwnership", sent
    /// only when set).
    bool transferOwnership() const;
    void setTransferOwnership(bool transferOwnership);
    /// Whether to act as a domain administrator ("useDomainAdminAccess", sent only when set).
    bool useDomainAdminAccess() const;
    void setUseDomainAdminAccess(bool useDomainAdminAccess);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(PermissionModifyJob)
};

} // namespace Vantrel2::Drive
