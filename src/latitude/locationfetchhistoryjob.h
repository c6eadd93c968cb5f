// Reads the location history.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/fetchjob.h>
#include <vantrel/latitude/latitude.h>
#include <vantrel/vantrellatitude_export.h>

namespace Vantrel2 {

class LocationFetchHistoryJobPrivate;

/// Reads the account's location history in one request. After `finished`, items() holds the
/// locations of the reply in its order. The time bounds are sent only together (see
/// LatitudeService::locationHistoryUrl()).
class VANTRELLATITUDE_EXPORT LocationFetchHistoryJob : public FetchJob
{
    Q_OBJECT
    Q_PROPERTY(Vantrel2::Latitude::Granularity granularity READ granularity WRITE setGranularity)
    Q_PROPERTY(int maxResults READ maxResults WRITE setMaxResults)
    Q_PROPERTY(qint64 minTimestamp READ minTimestamp WRITE setMinTimestamp)
    Q_PROPERTY(qint64 maxTimestamp READ maxTimestamp WRITE setMaxTimestamp)

public:
    explicit LocationFetchHistoryJob(const AccountPtr &account, QObject *parent = nullptr);
    ~LocationFetchHistoryJob() override;

    // Each setter is ignored (with a warning) while the job runs.

    /// City by default.
    Latitude::Granularity granularity() const;
    void setGranularity(Latitude::Granularity granularity);
    /// The most locations to return; 0 (the default) leaves it to the service.
    int maxResults() const;
    void setMaxResults(int results);
    /// Earliest time in milliseconds since the epoch; 0 (the default) for none.
    qint64 minTimestamp() const;
    void setMinTimestamp(qint64 minTimestamp);
    /// Latest time in milliseconds since the epoch; 0 (the default) for none.
    qint64 maxTimestamp() const;
    void setMaxTimestamp(qint64 maxTimestamp);

protected:
    void start() override;
    /// Ends the job with Error::BadResponse for a reply that is not JSON.
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(LocationFetchHistoryJob)
    Q_DECLARE_PRIVATE(LocationFetchHistoryJob)
};

} // namespace Vantrel2
