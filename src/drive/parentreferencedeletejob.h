// Removes parent references from a file.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/drive/parentreference.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class ParentReferenceDeleteJobPrivate;

/// Removes parent references from the file @p fileId: one DELETE per reference, in order,
/// each after the reply to the previous one. An error ends the job; the references after it are
/// not removed, and restart() goes on from the one that failed.
class VANTRELDRIVE_EXPORT ParentReferenceDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit ParentReferenceDeleteJob(const QString &fileId, const QString &parentId,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ParentReferenceDeleteJob(const QString &fileId, const QStringList &parentIds,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ParentReferenceDeleteJob(const QString &fileId, const ParentReferencePtr &reference,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ParentReferenceDeleteJob(const QString &fileId, const ParentReferencesList &references,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~ParentReferenceDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ParentReferenceDeleteJob)
};

} // namespace Vantrel2::Drive
