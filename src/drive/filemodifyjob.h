// Replaces the content and metadata of Drive files.
#pragma once

#include <vantrel/drive/fileabstractuploadjob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class FileModifyJobPrivate;

/// Updates one Drive file per entry with PUT (see FileAbstractUploadJob for the entries and their
/// upload forms). Every entry needs the identifier of the file it updates: one without (a record
/// with no id, a path with none given, a null record) ends the job with an error when its turn
/// comes.
class VANTRELDRIVE_EXPORT FileModifyJob : public FileAbstractUploadJob
{
    Q_OBJECT
    /// Whether the content becomes a new revision ("newRevision"); true by default.
    Q_PROPERTY(bool createNewRevision READ createNewRevision WRITE setCreateNewRevision)
    /// Whether the service sets the modification date from the metadata ("setModifiedDate").
    Q_PROPERTY(bool updateModifiedDate READ updateModifiedDate WRITE setUpdateModifiedDate)
    /// Whether the service records the file as viewed ("updateViewedDate"); true by default.
    Q_PROPERTY(bool updateViewedDate READ updateViewedDate WRITE setUpdateViewedDate)

public:
    /// The record's metadata, for the file of its id (the creation date is not sent).
    explicit FileModifyJob(const FilePtr &metadata, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    /// The file's content, for the Drive file @p fileId.
    explicit FileModifyJob(const QString &filePath, const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    /// Content and metadata, for the file of the record's id.
    explicit FileModifyJob(const QString &filePath, const FilePtr &metadata,
                           const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// Path to Drive file identifier: the content of each.
    explicit FileModifyJob(const QMap<QString, QString> &files, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    /// Path to metadata: content and metadata of each, for the file of the record's id.
    explicit FileModifyJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    ~FileModifyJob() override;

    bool createNewRevision() const;
    /// Ignored (with a warning) while the job runs; likewise the other two setters.
    void setCreateNewRevision(bool createNewRevision);
    bool updateModifiedDate() const;
    void setUpdateModifiedDate(bool updateModifiedDate);
    bool updateViewedDate() const;
    void setUpdateViewedDate(bool updateViewedDate);

protected:
    QUrl createUrl(const QString &filePath, const FilePtr &metadata) override;
    QNetworkReply *dispatch(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                            const QByteArray &data) override;

private:
    Q_DECLARE_PRIVATE(FileModifyJob)
};

} // namespace Vantrel2::Drive
