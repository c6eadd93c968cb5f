// The account manager's asynchronous answer.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/vantrelcore_export.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Vantrel2 {

class AccountPromisePrivate;

/// What an AccountManager call answers with: emits finished() once, on a later turn of the event
/// loop than the call that returned it, and then deletes itself. Read hasError(), errorText() and
/// account() in a slot connected to finished(); do not keep the pointer beyond that slot, and do
/// not delete a promise the manager made.
class VANTRELCORE_EXPORT AccountPromise : public QObject
{
    Q_OBJECT
public:
    explicit AccountPromise(QObject *parent = nullptr);
    ~AccountPromise() override;

    /// The account; null when there is none (see the manager's calls).
    AccountPtr account() const;
    bool hasError() const;
    /// The translated error message; a null string when there was no error.
    QString errorText() const;

Q_SIGNALS:
    void finished(Vantrel2::AccountPromise *self);

private:
    Q_DISABLE_COPY_MOVE(AccountPromise)
    Q_DECLARE_PRIVATE(AccountPromise)
    const std::unique_ptr<AccountPromisePrivate> d_ptr;
    friend class AccountManager;
    friend class AccountManagerPrivate;
};

} // namespace Vantrel2
