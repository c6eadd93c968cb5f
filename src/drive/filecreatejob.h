// Creates Drive files from local files, metadata or both.
#pragma once

#include <vantrel/drive/fileabstractuploadjob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

/// Creates one Drive file per entry with POST (see FileAbstractUploadJob for the entries and
/// their upload forms).
class VANTRELDRIVE_EXPORT FileCreateJob : public FileAbstractUploadJob
{
    Q_OBJECT

public:
    // The record goes out as JSON under the key "?=0".
    explicit FileCreateJob(const FilePtr &metadata, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    // Records are keyed "?=0", "?=1", ... in list order, but the keys sort as strings: with eleven
    // records, "?=10" is sent before "?=2".
    explicit FileCreateJob(const FilesList &metadata, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    // Only the content is sent, as a media upload keyed by the path.
    explicit FileCreateJob(const QString &filePath, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    // Content and metadata go together in one multipart/related body.
    explicit FileCreateJob(const QString &filePath, const FilePtr &metadata,
                           const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    // One media upload per path, sent in ascending path order.
    explicit FileCreateJob(const QList<QString> &filePaths, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    // A null value makes that path a media upload; a record makes it multipart.
    explicit FileCreateJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Vantrel2::Account> &account,
                           QObject *parent = nullptr);
    ~FileCreateJob() override;

protected:
    // Chooses the multipart, metadata or media address from which of the two arguments are
    // present.
    QUrl createUrl(const QString &filePath, const FilePtr &metadata) override;
    QNetworkReply *dispatch(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                            const QByteArray &data) override;
};

} // namespace Vantrel2::Drive
