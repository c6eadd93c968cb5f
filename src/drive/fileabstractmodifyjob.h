// The base of the jobs that change the state of existing files without sending metadata.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/drive/file.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class FileAbstractModifyJobPrivate;

/// Sends one request without a body for each file, in order, each after the reply to the
/// previous one, to the URL that url() gives for it, and collects the updated files in items().
/// A reply that is not a file ends the job with Error::BadResponse; the files after it are not
/// sent, and restart() sends again from the one that failed.
class VANTRELDRIVE_EXPORT FileAbstractModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    explicit FileAbstractModifyJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    explicit FileAbstractModifyJob(const QStringList &filesIds, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    explicit FileAbstractModifyJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    explicit FileAbstractModifyJob(const FilesList &files, const QSharedPointer<Vantrel2::Account> &account,
                                   QObject *parent = nullptr);
    ~FileAbstractModifyJob() override;

    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    /// Taken by the next request the job builds.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// The request URL for the file @p fileId (empty when the identifier cannot be sent).
    virtual QUrl url(const QString &fileId) = 0;

private:
    Q_DECLARE_PRIVATE(FileAbstractModifyJob)
};

} // namespace Vantrel2::Drive
