// Deletes Drive files for good.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/drive/file.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class FileDeleteJobPrivate;

/// Deletes Drive files (not to the trash): one DELETE per file, in the order given, each after
/// the previous reply; the first error ends the job and the files after it are kept. A null file,
/// an identifier that cannot be a path segment (empty, "." or "..") and "trash" (whose delete is
/// the service's "empty trash") end the job with an error before that file is sent.
class VANTRELDRIVE_EXPORT FileDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    explicit FileDeleteJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    explicit FileDeleteJob(const QStringList &filesIds, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    explicit FileDeleteJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    explicit FileDeleteJob(const FilesList &files, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    ~FileDeleteJob() override;

protected:
    void start() override;

private:
    Q_DECLARE_PRIVATE(FileDeleteJob)
};

} // namespace Vantrel2::Drive
