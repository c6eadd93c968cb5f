// Reads the current location or one stored location.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/fetchjob.h>
#include <vantrel/latitude/latitude.h>
#include <vantrel/vantrellatitude_export.h>

namespace Vantrel2 {

class LocationFetchJobPrivate;

/// Reads the account's current location, or the stored location with a given identifier (its
/// timestamp in milliseconds). After `finished`, items() holds the one Location.
class VANTRELLATITUDE_EXPORT LocationFetchJob : public FetchJob
{
    Q_OBJECT
    Q_PROPERTY(Vantrel2::Latitude::Granularity granularity READ granularity WRITE setGranularity)

public:
    /// Reads the current location.
    explicit LocationFetchJob(const AccountPtr &account, QObject *parent = nullptr);
    /// Reads the stored location @p id (0 included; only the other constructor reads the current one).
    LocationFetchJob(qint64 id, const AccountPtr &account, QObject *parent = nullptr);
    ~LocationFetchJob() override;

    /// City by default.
    Latitude::Granularity granularity() const;
    /// Ignored (with a warning) while the job runs.
    void setGranularity(Latitude::Granularity granularity);

protected:
    void start() override;
    /// Ends the job with Error::BadResponse for a reply that is not JSON and with
    /// Error::ParseFailure for one that holds no JSON document.
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(LocationFetchJob)
    Q_DECLARE_PRIVATE(LocationFetchJob)
};

} // namespace Vantrel2
