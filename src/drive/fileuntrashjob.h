// Restores files from the trash.
#pragma once

#include <vantrel/drive/fileabstractmodifyjob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

/// Restores each file from the trash:
/// a POST without a body to "/drive/v2/files/{fileId}/untrash".
class VANTRELDRIVE_EXPORT FileUntrashJob : public FileAbstractModifyJob
{
    Q_OBJECT

public:
    // Each constructor names the files to restore in a different form: one id, a list of ids, one
    // file or a list of files.
    explicit FileUntrashJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileUntrashJob(const QStringList &filesIds, const QSharedPointer<Vantrel2::Account> &account,
                            QObject *parent = nullptr);
    explicit FileUntrashJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileUntrashJob(const FilesList &files, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileUntrashJob() override;

protected:
    // Gives the untrash address of the one file @p fileId, which the class comment spells out.
    QUrl url(const QString &fileId) override;
    // Sends the request built for one file; per the class comment it goes out as a POST with no
    // body to the address from url().
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
};

} // namespace Vantrel2::Drive
