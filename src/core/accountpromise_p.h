// State of an AccountPromise, filled in by the account manager.
#pragma once

#include <vantrel/core/accountpromise.h>

namespace Vantrel2 {

class AccountPromisePrivate
{
public:
    QString errorText;
    AccountPtr account;
    bool scheduled = false;
};

} // namespace Vantrel2
