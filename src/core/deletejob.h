// Verb base for removal.
#pragma once

#include <vantrel/core/job.h>

namespace Vantrel2 {

class DeleteJobPrivate;

/// Base of the jobs that remove: sends every queued request as DELETE, with "If-Match: *" unless
/// the request asks for a particular entity tag and without the "prettyPrint" query item. After
/// each successful reply it calls start() again, which sends the next item's request or calls
/// emitFinished() when none is left.
class VANTRELCORE_EXPORT DeleteJob : public Job
{
    Q_OBJECT

public:
    explicit DeleteJob(QObject *parent = nullptr);
    explicit DeleteJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~DeleteJob() override;

protected:
    /// For subclasses that extend the private data (a class derived from DeleteJobPrivate).
    DeleteJob(DeleteJobPrivate &dd, QObject *parent);

    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                         const QByteArray &data, const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(DeleteJob)
    Q_DECLARE_PRIVATE(DeleteJob)
};

} // namespace Vantrel2
