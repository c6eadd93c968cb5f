#include "fetchjob.h"

#include "debug.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Vantrel2;

namespace Vantrel2 {
class FetchJobPrivate
{
public:
    ObjectsList items;
};
} // namespace Vantrel2

FetchJob::FetchJob(QObject *parent)
    : Job(parent)
    , d_ptr(new FetchJobPrivate)
{
}

FetchJob::FetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : Job(account, parent)
    , d_ptr(new FetchJobPrivate)
{
}

FetchJob::~FetchJob() = default;

ObjectsList FetchJob::items() const
{
    Q_D(const FetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Called items() on a running job, returning empty list.";
        return {};
    }
    return d->items;
}

void FetchJob::aboutToStart()
{
    Q_D(FetchJob);
    d->items.clear();
    Job::aboutToStart();
}

void FetchJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                               const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    accessManager->get(request);
}

void FetchJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FetchJob);
    d->items << handleReplyWithItems(reply, rawData);
}

ObjectsList FetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    return {};
}
