// Copies Drive files on the service side.
#pragma once

#include <vantrel/drive/file.h>
#include <vantrel/drive/fileabstractdatajob.h>
#include <vantrel/vantreldrive_export.h>

#include <QMap>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2::Drive {

class FileCopyJobPrivate;

/// Copies Drive files: one POST per source file, carrying the metadata of the copy (title,
/// parents, ...), in ascending order of the source identifiers; one source holds one entry. A
/// null source or copy record ends the job with an error before anything is sent. files() lists
/// the new copies in the order of the replies. The requests carry the data-job options, all but
/// useContentAsIndexableText, which the copy method does not take.
class VANTRELDRIVE_EXPORT FileCopyJob : public FileAbstractDataJob
{
    Q_OBJECT

public:
    explicit FileCopyJob(const QString &sourceFileId, const FilePtr &destinationFile,
                         const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileCopyJob(const FilePtr &sourceFile, const FilePtr &destinationFile,
                         const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// Source identifier to the metadata of its copy.
    explicit FileCopyJob(const QMap<QString, FilePtr> &files, const QSharedPointer<Vantrel2::Account> &account,
                         QObject *parent = nullptr);
    /// Source file to the metadata of its copy.
    explicit FileCopyJob(const QMap<FilePtr, FilePtr> &files, const QSharedPointer<Vantrel2::Account> &account,
                         QObject *parent = nullptr);
    ~FileCopyJob() override;

    /// The copies the service returned, in the order of the replies.
    FilesList files() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(FileCopyJob)
};

} // namespace Vantrel2::Drive
