// Private state of Vantrel2::ModifyJob; service jobs that update derive their private classes from it.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <job_p.h>
#include <vantrel/vantrelcore_export.h>

namespace Vantrel2 {

class VANTRELCORE_EXPORT ModifyJobPrivate : public ItemsJobPrivate
{
public:
    ModifyJobPrivate();
    ~ModifyJobPrivate() override;
};

} // namespace Vantrel2
