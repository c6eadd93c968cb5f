// Sends changed revision flags back.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/drive/revision.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class RevisionModifyJobPrivate;

/// Sends the flags of the revisions given (Revision::toJSON()), each by its id: one PUT per
/// revision, in order, each after the reply to the previous one. The updated revisions end up in
/// items(). A reply that is not a revision ends the job with Error::BadResponse; the revisions
/// after it are not sent, and restart() sends again from the one that failed.
class VANTRELDRIVE_EXPORT RevisionModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    explicit RevisionModifyJob(const QString &fileId, const RevisionPtr &revision,
                               const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit RevisionModifyJob(const QString &fileId, const RevisionsList &revisions,
                               const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~RevisionModifyJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(RevisionModifyJob)
};

} // namespace Vantrel2::Drive
