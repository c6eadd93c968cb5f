// Replaces the content of a Drive file with content sent in chunks.
#pragma once

#include <vantrel/drive/fileabstractresumablejob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class FileResumableModifyJobPrivate;

/// Replaces the content of an existing Drive file through a resumable upload session opened with
/// PUT (see FileAbstractResumableJob). A file without an identifier, or a null record, ends the
/// job with an error before anything is sent.
class VANTRELDRIVE_EXPORT FileResumableModifyJob : public FileAbstractResumableJob
{
    Q_OBJECT
    /// Whether the content becomes a new revision ("newRevision"); true by default.
    Q_PROPERTY(bool createNewRevision READ createNewRevision WRITE setCreateNewRevision)
    /// Whether the service sets the modification date from the metadata ("setModifiedDate").
    Q_PROPERTY(bool updateModifiedDate READ updateModifiedDate WRITE setUpdateModifiedDate)
    /// Whether the service records the file as viewed ("updateViewedDate"); true by default.
    Q_PROPERTY(bool updateViewedDate READ updateViewedDate WRITE setUpdateViewedDate)

public:
    /// The file of the record's id, with the record as the session's metadata.
    explicit FileResumableModifyJob(const FilePtr &metadata, const QSharedPointer<Vantrel2::Account> &account,
                                    QObject *parent = nullptr);
    explicit FileResumableModifyJob(QIODevice *device, const FilePtr &metadata,
                                    const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// The file @p fileId, without metadata.
    explicit FileResumableModifyJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                                    QObject *parent = nullptr);
    explicit FileResumableModifyJob(QIODevice *device, const QString &fileId,
                                    const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileResumableModifyJob() override;

    bool createNewRevision() const;
    /// Ignored (with a warning) while the job runs; likewise the other two setters.
    void setCreateNewRevision(bool createNewRevision);
    bool updateModifiedDate() const;
    void setUpdateModifiedDate(bool updateModifiedDate);
    bool updateViewedDate() const;
    void setUpdateViewedDate(bool updateViewedDate);

protected:
    QUrl createUrl() override;

private:
    Q_DECLARE_PRIVATE(FileResumableModifyJob)
};

} // namespace Vantrel2::Drive
