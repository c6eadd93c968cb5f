// Private state of Vantrel2::FetchJob; service jobs that read derive their private classes from it.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <job_p.h>
#include <paging_p.h>
#include <vantrel/vantrelcore_export.h>

namespace Vantrel2 {

class VANTRELCORE_EXPORT FetchJobPrivate : public ItemsJobPrivate
{
public:
    FetchJobPrivate();
    ~FetchJobPrivate() override;

    /// Starts the listing over from its first page within the run (a refused sync token): the
    /// items, the pages and the sync token of the pages read so far go.
    void restartListing();

    /// Takes @p token (FeedData::newSyncToken) as the sync token the listing hands out, from the
    /// page in hand: the last one taken in a run is handedOutSyncToken once the run has ended
    /// without an error. Ignored once the job has ended, as it has when the page in hand named a
    /// page it should not have.
    void takeSyncToken(const QString &token);

    /// Whether the run that is ending hands out the sync token it took: only one that ends
    /// without an error does, for a listing cut short must not pass for whole.
    bool handsOutSyncToken() const;

    /// The pages of the listing this job runs: every listing asks for its next page through it.
    PageSequence pages;

    /// The sync token of the last run that ended without an error, set as it ends
    /// (FetchJob::aboutToFinish()): the last one that run took. A run that ends in an error
    /// leaves it as it was, so that the caller keeps the place its next listing goes on from.
    QString handedOutSyncToken;

private:
    friend class FetchJob;
    QString m_takenSyncToken;
};

} // namespace Vantrel2
