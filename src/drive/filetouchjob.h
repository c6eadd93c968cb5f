// Sets the modification time of files to now.
#pragma once

#include <vantrel/drive/fileabstractmodifyjob.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

/// Sets each file's modification time to now:
/// a POST without a body to "/drive/v2/files/{fileId}/touch" with "If-Match" "*".
class VANTRELDRIVE_EXPORT FileTouchJob : public FileAbstractModifyJob
{
    Q_OBJECT

public:
    explicit FileTouchJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileTouchJob(const QStringList &filesIds, const QSharedPointer<Vantrel2::Account> &account,
                          QObject *parent = nullptr);
    explicit FileTouchJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    explicit FileTouchJob(const FilesList &files, const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileTouchJob() override;

protected:
    QUrl url(const QString &fileId) override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
};

} // namespace Vantrel2::Drive
