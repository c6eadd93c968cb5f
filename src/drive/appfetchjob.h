// Reads the applications known to the user's Drive.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/app.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class AppFetchJobPrivate;

/// Reads the list of the user's applications, or the one application named, from a single reply
/// ("/drive/v2/apps"). The applications end up in items(). A reply that is not an app (or an app
/// list) ends the job with Error::BadResponse.
class VANTRELDRIVE_EXPORT AppFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// Every application.
    explicit AppFetchJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// The one application @p appId.
    explicit AppFetchJob(const QString &appId, const QSharedPointer<Vantrel2::Account> &account,
                         QObject *parent = nullptr);
    ~AppFetchJob() override;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(AppFetchJob)
};

} // namespace Vantrel2::Drive
