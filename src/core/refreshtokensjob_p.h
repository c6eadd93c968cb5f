// Private state of Vantrel2::RefreshTokensJob.
#pragma once

#include <job_p.h>
#include <vantrel/core/refreshtokensjob.h>

namespace Vantrel2 {

class RefreshTokensJobPrivate : public JobPrivate
{
public:
    // The account whose token is refreshed; the job itself has none (Job::account() stays null).
    QSharedPointer<Account> refreshed;
    QString apiKey;
    QString secretKey;
};

} // namespace Vantrel2
