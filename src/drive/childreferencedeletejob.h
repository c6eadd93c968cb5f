// Removes child references from a folder.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/drive/childreference.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class ChildReferenceDeleteJobPrivate;

/// Removes child references from the folder @p folderId: one DELETE per reference, in order,
/// each after the reply to the previous one. An error ends the job; the references after it are
/// not removed, and restart() goes on from the one that failed.
class VANTRELDRIVE_EXPORT ChildReferenceDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit ChildReferenceDeleteJob(const QString &folderId, const QString &childId,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ChildReferenceDeleteJob(const QString &folderId, const QStringList &childIds,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ChildReferenceDeleteJob(const QString &folderId, const ChildReferencePtr &reference,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ChildReferenceDeleteJob(const QString &folderId, const ChildReferencesList &references,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~ChildReferenceDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ChildReferenceDeleteJob)
};

} // namespace Vantrel2::Drive
