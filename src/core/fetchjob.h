// Verb base for reads.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/core/object.h>

namespace Vantrel2 {

class FetchJobPrivate;

/// Base of the jobs that read: sends every queued request as GET and collects the objects that
/// handleReplyWithItems() parses out of each successful reply, in order, for the whole run.
///
/// A listing follows its pages to the last, which names no next page. A page that names one
/// the listing has asked for already, or one on another host, ends the job with BadResponse
/// ("The listing is incomplete: …"). A run that ends in an error keeps the items of the pages
/// read before it, and hands out no new sync token: the one of the last run that ended without
/// an error stays.
class VANTRELCORE_EXPORT FetchJob : public Job
{
    Q_OBJECT

public:
    explicit FetchJob(QObject *parent = nullptr);
    explicit FetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~FetchJob() override;

    /// The objects collected by the last run, also when it ended in an error; an empty list (with
    /// a warning) while the job runs.
    virtual ObjectsList items() const;

protected:
    /// For subclasses that extend the private data (a class derived from FetchJobPrivate).
    FetchJob(FetchJobPrivate &dd, QObject *parent);

    void aboutToStart() override;
    /// Sets the sync token the run hands out, when it ended without an error; a subclass that
    /// overrides it calls it first.
    void aboutToFinish() override;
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
