// Private state of Vantrel2::CreateJob; service jobs that create derive their private classes from it.
#pragma once

#include <vantrel/core/createjob.h>
#include <job_p.h>
#include <vantrel/vantrelcore_export.h>

namespace Vantrel2 {

class VANTRELCORE_EXPORT CreateJobPrivate : public ItemsJobPrivate
{
public:
    CreateJobPrivate();
    ~CreateJobPrivate() override;
};

} // namespace Vantrel2
