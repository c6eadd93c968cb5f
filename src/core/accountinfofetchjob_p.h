// Private state of Vantrel2::AccountInfoFetchJob.
#pragma once

#include <vantrel/core/accountinfofetchjob.h>
#include <fetchjob_p.h>

namespace Vantrel2 {

class AccountInfoFetchJobPrivate : public FetchJobPrivate
{
};

} // namespace Vantrel2
