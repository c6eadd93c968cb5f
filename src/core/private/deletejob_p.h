// Private state of Vantrel2::DeleteJob; service jobs that remove derive their private classes from it.
#pragma once

#include <vantrel/core/deletejob.h>
#include <job_p.h>
#include <vantrel/vantrelcore_export.h>

namespace Vantrel2 {

class VANTRELCORE_EXPORT DeleteJobPrivate : public JobPrivate
{
public:
    DeleteJobPrivate();
    ~DeleteJobPrivate() override;
};

} // namespace Vantrel2
