// Reads the parent references of a file.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/parentreference.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class ParentReferenceFetchJobPrivate;

/// Reads the parent references of the file @p fileId: all of them from one reply (the list has no
/// pages), or the one reference named; one reply ends the job. The references end up in items().
/// A reply that is not a parent reference (or a parent list) ends the job with Error::BadResponse.
class VANTRELDRIVE_EXPORT ParentReferenceFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// Every parent reference of the file.
    explicit ParentReferenceFetchJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                                     QObject *parent = nullptr);
    /// The one reference @p referenceId.
    explicit ParentReferenceFetchJob(const QString &fileId, const QString &referenceId,
                                     const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~ParentReferenceFetchJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ParentReferenceFetchJob)
};

} // namespace Vantrel2::Drive
