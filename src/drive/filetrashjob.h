// Moves files to the trash.
#pragma once

#include <vantrel/drive/fileabstractmodifyjob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

/// Moves each file to the trash:
/// a POST without a body to "/drive/v2/files/{fileId}/trash".
class VANTRELDRIVE_EXPORT FileTrashJob : public FileAbstractModifyJob
{
    Q_OBJECT

public:
    // Each constructor names the files to move to the trash in a different form: one id, a list of
    // ids, one file or a list of files.
    explicit FileTrashJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileTrashJob(const QStringList &filesIds, const QSharedPointer<Vantrel2::Account> &account,
                          QObject *parent = nullptr);
    explicit FileTrashJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileTrashJob(const FilesList &files, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileTrashJob() override;

protected:
    // Gives the trash address of the one file @p fileId, which the class comment spells out.
    QUrl url(const QString &fileId) override;
    // Sends the request built for one file; per the class comment it goes out as a POST with no
    // body to the address from url().
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
};

} // namespace Vantrel2::Drive
