// Private state of Vantrel2::AccountInfoFetchJob.
#pragma once

#include "accountinfofetchjob.h"
#include "fetchjob_p.h"

namespace Vantrel2 {

class AccountInfoFetchJobPrivate : public FetchJobPrivate
{
};

} // namespace Vantrel2
