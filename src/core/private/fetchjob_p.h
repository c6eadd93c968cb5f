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

    /// The pages of the listing this job runs: every listing asks for its next page through it.
    PageSequence pages;
};

} // namespace Vantrel2
