// Private state of Vantrel2::AuthJob.
#pragma once

#include <vantrel/core/authjob.h>
#include <job_p.h>

namespace Vantrel2 {

class AuthJobPrivate : public JobPrivate
{
public:
    // The account to sign in; the job itself has none (Job::account() stays null).
    QSharedPointer<Account> authAccount;
    QString apiKey;
    QString secretKey;
    QString username;
};

} // namespace Vantrel2
