// Creates a Drive file from content sent in chunks.
#pragma once

#include <vantrel/drive/fileabstractresumablejob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

/// Creates a new Drive file through a resumable upload session (see FileAbstractResumableJob).
class VANTRELDRIVE_EXPORT FileResumableCreateJob : public FileAbstractResumableJob
{
    Q_OBJECT

public:
    explicit FileResumableCreateJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileResumableCreateJob(const FilePtr &metadata, const QSharedPointer<Vantrel2::Account> &account,
                                    QObject *parent = nullptr);
    explicit FileResumableCreateJob(QIODevice *device, const QSharedPointer<Vantrel2::Account> &account,
                                    QObject *parent = nullptr);
    explicit FileResumableCreateJob(QIODevice *device, const FilePtr &metadata,
                                    const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileResumableCreateJob() override;

protected:
    QUrl createUrl() override;
};

} // namespace Vantrel2::Drive
