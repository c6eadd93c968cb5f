// Adds child references to a folder.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/drive/childreference.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class ChildReferenceCreateJobPrivate;

/// Adds a child reference to the folder @p folderId for each reference given: one POST
/// per reference, in order, each after the reply to the previous one. The created references end
/// up in items(). A reply that is not a child reference ends the job with Error::BadResponse; the
/// references after it are not sent, and restart() sends again from the one that failed.
class VANTRELDRIVE_EXPORT ChildReferenceCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    explicit ChildReferenceCreateJob(const QString &folderId, const QString &childId,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ChildReferenceCreateJob(const QString &folderId, const QStringList &childIds,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ChildReferenceCreateJob(const QString &folderId, const ChildReferencePtr &reference,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ChildReferenceCreateJob(const QString &folderId, const ChildReferencesList &references,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~ChildReferenceCreateJob() override;

    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    /// Taken by the next request the job builds.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ChildReferenceCreateJob)
};

} // namespace Vantrel2::Drive
