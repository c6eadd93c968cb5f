/*
 * Fetches the signed-in user's profile. start() queues one GET to the user-info endpoint on the
 * configured API host, and handleReplyWithItems() turns the reply into a single AccountInfo item.
 */
#include <vantrel/core/accountinfofetchjob.h>
#include "accountinfofetchjob_p.h"

#include <vantrel/core/accountinfo.h>
#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>
#include "vantrel_hosts_p.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

AccountInfoFetchJob::AccountInfoFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new AccountInfoFetchJobPrivate, parent)
{
    Q_D(AccountInfoFetchJob);
    // Stored in the private part; start() itself does not read it.
    d->account = account;
}

AccountInfoFetchJob::~AccountInfoFetchJob() = default;

void AccountInfoFetchJob::start()
{
    const QUrl url(u"https://"_s + QLatin1StringView(VANTREL_API_HOST) + u"/oauth2/v1/userinfo"_s);
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList AccountInfoFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    // When acceptJsonReply refuses the reply, the job returns no items.
    if (!d_func()->acceptJsonReply(reply)) {
        return {};
    }
    const AccountInfoPtr info = AccountInfo::fromJSON(rawData);
    if (!info) {
        // A null entry would crash the caller that casts it; the reply is unusable.
        qCWarning(logCategory) << "The user-info reply is not a JSON object";
        d_func()->finishWithError(BadResponse, tr("The account information could not be read from the reply."));
        return {};
    }
    return {info};
}
