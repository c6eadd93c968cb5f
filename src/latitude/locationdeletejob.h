// Deletes a location.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/latitude/location.h>
#include <vantrel/vantrellatitude_export.h>

namespace Vantrel2 {

class LocationDeleteJobPrivate;

/// Deletes the account's current location or one stored location, in one request.
class VANTRELLATITUDE_EXPORT LocationDeleteJob : public DeleteJob
{
    Q_OBJECT

public:
    /// Deletes the current location.
    explicit LocationDeleteJob(const AccountPtr &account, QObject *parent = nullptr);
    /// Deletes the stored location that @p location's timestamp identifies (read here). A
    /// location without timestamp (0) names no stored location: the job then ends with
    /// Error::Unclassified and deletes nothing, the current location least of all. So does a
    /// null location.
    LocationDeleteJob(const LocationPtr &location, const AccountPtr &account, QObject *parent = nullptr);
    /// Deletes the stored location @p id; 0 means the current location.
    LocationDeleteJob(quint64 id, const AccountPtr &account, QObject *parent = nullptr);
    ~LocationDeleteJob() override;

protected:
    void start() override;

private:
    Q_DISABLE_COPY_MOVE(LocationDeleteJob)
    Q_DECLARE_PRIVATE(LocationDeleteJob)
};

} // namespace Vantrel2
