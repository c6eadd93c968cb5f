// Reads the revisions of a file.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/revision.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class RevisionFetchJobPrivate;

/// Reads every revision of one file, or the one revision named, from a single reply. The
/// revisions end up in items(). A reply that is not a revision (or a revision list) ends the job
/// with Error::BadResponse.
class VANTRELDRIVE_EXPORT RevisionFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    explicit RevisionFetchJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                              QObject *parent = nullptr);
    explicit RevisionFetchJob(const QString &fileId, const QString &revisionId,
                              const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~RevisionFetchJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(RevisionFetchJob)
};

} // namespace Vantrel2::Drive
