// Removes revisions of a file.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/drive/revision.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class RevisionDeleteJobPrivate;

/// Removes revisions of one file by their ids: one DELETE per revision, in order, each after the
/// reply to the previous one. An error ends the job; the revisions after it are not removed, and
/// restart() goes on from the one that failed.
class VANTRELDRIVE_EXPORT RevisionDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit RevisionDeleteJob(const QString &fileId, const QString &revisionId,
                               const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit RevisionDeleteJob(const QString &fileId, const QStringList &revisionsIds,
                               const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit RevisionDeleteJob(const QString &fileId, const RevisionPtr &revision,
                               const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit RevisionDeleteJob(const QString &fileId, const RevisionsList &revisions,
                               const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~RevisionDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(RevisionDeleteJob)
};

} // namespace Vantrel2::Drive
