// Fetches the signed-in user's profile.
#pragma once

#include <vantrel/core/fetchjob.h>

namespace Vantrel2 {

class AccountInfoFetchJobPrivate;

/// Fetches the profile of @p account's user from the user-info endpoint. After `finished`,
/// items() holds one AccountInfo (as a QSharedPointer<Object>) unless the job failed.
class VANTRELCORE_EXPORT AccountInfoFetchJob : public FetchJob
{
    Q_OBJECT

public:
    explicit AccountInfoFetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~AccountInfoFetchJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(AccountInfoFetchJob)
    Q_DECLARE_PRIVATE(AccountInfoFetchJob)
};

} // namespace Vantrel2
