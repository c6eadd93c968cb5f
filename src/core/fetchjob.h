// Verb base for reads.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/core/object.h>

namespace Vantrel2 {

class FetchJobPrivate;

/// Base of the jobs that read: sends every queued request as GET and collects the objects that
/// handleReplyWithItems() parses out of each successful reply, in order, for the whole run.
class VANTRELCORE_EXPORT FetchJob : public Job
{
    Q_OBJECT

public:
    explicit FetchJob(QObject *parent = nullptr);
    explicit FetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~FetchJob() override;

    /// The objects collected by the last run; an empty list (with a warning) while the job runs.
    virtual ObjectsList items() const;

protected:
    /// For subclasses that extend the private data (a class derived from FetchJobPrivate).
    FetchJob(FetchJobPrivate &dd, QObject *parent);

    void aboutToStart() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                         const QByteArray &data, const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// Checks and parses one successful reply and returns the new objects; the base returns none.
    virtual ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData);

private:
    Q_DISABLE_COPY_MOVE(FetchJob)
    Q_DECLARE_PRIVATE(FetchJob)
};

} // namespace Vantrel2
