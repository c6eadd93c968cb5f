// Adds a location.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/createjob.h>
#include <vantrel/latitude/location.h>
#include <vantrel/vantrellatitude_export.h>

namespace Vantrel2 {

class LocationCreateJobPrivate;

/// Stores a location as the account's current location or into its history. After `finished`,
/// items() holds the Location as the service stored it. A null location ends the job with
/// Error::Unclassified without sending anything.
class VANTRELLATITUDE_EXPORT LocationCreateJob : public CreateJob
{
    Q_OBJECT

public:
    LocationCreateJob(const LocationPtr &location, bool isCurrent, const AccountPtr &account, QObject *parent = nullptr);
    ~LocationCreateJob() override;

protected:
    void start() override;
    /// Ends the job with Error::BadResponse for a reply that is not JSON and with
    /// Error::ParseFailure for one that holds no JSON document.
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(LocationCreateJob)
    Q_DECLARE_PRIVATE(LocationCreateJob)
};

} // namespace Vantrel2
