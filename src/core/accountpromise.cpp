/*
 * Read-only accessors over the state the account manager fills in; nothing here emits finished()
 * or deletes the promise.
 */
#include <vantrel/core/accountpromise.h>

#include "accountpromise_p.h"

namespace Vantrel2 {

AccountPromise::AccountPromise(QObject *parent)
    : QObject(parent)
    , d_ptr(new AccountPromisePrivate)
{
}

AccountPromise::~AccountPromise() = default;

AccountPtr AccountPromise::account() const
{
    Q_D(const AccountPromise);
    return d->account;
}

bool AccountPromise::hasError() const
{
    Q_D(const AccountPromise);
    // A non-null but empty text still counts as an error.
    return !d->errorText.isNull();
}

QString AccountPromise::errorText() const
{
    Q_D(const AccountPromise);
    return d->errorText;
}

} // namespace Vantrel2
