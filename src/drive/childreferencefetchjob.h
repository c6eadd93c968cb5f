// Reads the child references of a folder.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/childreference.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class ChildReferenceFetchJobPrivate;

/// Reads the child references of the folder @p folderId: all of them, over as many pages as the
/// service gives ("nextLink"), or the one reference named. The references end up in items(). A
/// reply that is not a child reference (or a child list) ends the job with Error::BadResponse.
class VANTRELDRIVE_EXPORT ChildReferenceFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// Every child reference of the folder.
    explicit ChildReferenceFetchJob(const QString &folderId, const QSharedPointer<Vantrel2::Account> &account,
                                    QObject *parent = nullptr);
    /// The one reference @p referenceId.
    explicit ChildReferenceFetchJob(const QString &folderId, const QString &referenceId,
                                    const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~ChildReferenceFetchJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ChildReferenceFetchJob)
};

} // namespace Vantrel2::Drive
