// Verb base for creation.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/core/object.h>

namespace Vantrel2 {

class CreateJobPrivate;

/// Base of the jobs that create: sends every queued request as POST with its body, setting the
/// Content-Type header to the queued content type unless the request has one, and collects the
/// objects that handleReplyWithItems() parses out of the replies.
class VANTRELCORE_EXPORT CreateJob : public Job
{
    Q_OBJECT

public:
    explicit CreateJob(QObject *parent = nullptr);
    explicit CreateJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~CreateJob() override;

    /// The objects collected so far in this run (or by the last run).
    virtual ObjectsList items() const;

protected:
    /// For subclasses that extend the private data (a class derived from CreateJobPrivate).
    CreateJob(CreateJobPrivate &dd, QObject *parent);

    void aboutToStart() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                         const QByteArray &data, const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// Checks and parses one successful reply and returns the new objects; the base returns none.
    virtual ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData);

private:
    Q_DISABLE_COPY_MOVE(CreateJob)
    Q_DECLARE_PRIVATE(CreateJob)
};

} // namespace Vantrel2
