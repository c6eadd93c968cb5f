// Shares a file: adds permissions to it.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/drive/permission.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class PermissionCreateJobPrivate;

/// Adds the permissions given to one file: one POST per permission, in order, each after the
/// reply to the previous one. The created permissions end up in items(). A reply that is not a
/// permission ends the job with Error::BadResponse; the permissions after it are not sent, and
/// restart() sends again from the one that failed. The options are taken by the next request the
/// job builds.
class VANTRELDRIVE_EXPORT PermissionCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    explicit PermissionCreateJob(const QString &fileId, const PermissionPtr &permission,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit PermissionCreateJob(const QString &fileId, const PermissionsList &permissions,
                                 const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~PermissionCreateJob() override;

    /// The text of the notification e-mail ("emailMessage", sent only when not empty).
    QString emailMessage() const;
    void setEmailMessage(const QString &emailMessage);
    /// Whether the service mails the new readers; true by default ("sendNotificationEmails" is
    /// sent only as false).
    bool sendNotificationEmails() const;
    void setSendNotificationEmails(bool sendNotificationEmails);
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
    Q_DECLARE_PRIVATE(PermissionCreateJob)
};

} // namespace Vantrel2::Drive
