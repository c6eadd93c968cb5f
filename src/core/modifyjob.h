// Verb base for updates.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/core/object.h>

namespace Vantrel2 {

class ModifyJobPrivate;

/// Base of the jobs that update: sends every queued request as PUT with its body, the Content-Type
/// header set to the queued content type unless the request has one, and "If-Match: *" unless the
/// request asks for a particular entity tag; collects the objects that handleReplyWithItems()
/// parses out of the replies.
class VANTRELCORE_EXPORT ModifyJob : public Job
{
    Q_OBJECT

public:
    explicit ModifyJob(QObject *parent = nullptr);
    explicit ModifyJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~ModifyJob() override;

    /// The objects collected so far in this run (or by the last run).
    ObjectsList items() const;

protected:
    /// For subclasses that extend the private data (a class derived from ModifyJobPrivate).
    ModifyJob(ModifyJobPrivate &dd, QObject *parent);

    void aboutToStart() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                         const QByteArray &data, const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// Checks and parses one successful reply and returns the new objects; the base returns none.
    virtual ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData);

private:
    Q_DISABLE_COPY_MOVE(ModifyJob)
    Q_DECLARE_PRIVATE(ModifyJob)
};

} // namespace Vantrel2
