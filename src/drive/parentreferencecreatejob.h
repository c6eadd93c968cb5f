// Adds parent references to a file.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/drive/parentreference.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class ParentReferenceCreateJobPrivate;

/// Adds a parent reference to the file @p fileId for each reference given: one POST
/// per reference, in order, each after the reply to the previous one. The created references end
/// up in items(). A reply that is not a parent reference ends the job with Error::BadResponse; the
/// references after it are not sent, and restart() sends again from the one that failed.
class VANTRELDRIVE_EXPORT ParentReferenceCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    explicit ParentReferenceCreateJob(const QString &fileId, const QString &parentId,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ParentReferenceCreateJob(const QString &fileId, const QStringList &parentIds,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ParentReferenceCreateJob(const QString &fileId, const ParentReferencePtr &reference,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit ParentReferenceCreateJob(const QString &fileId, const ParentReferencesList &references,
                                      const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~ParentReferenceCreateJob() override;

    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    /// Taken by the next request the job builds.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ParentReferenceCreateJob)
};

} // namespace Vantrel2::Drive
