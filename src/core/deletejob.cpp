#include "deletejob.h"

#include "job.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

using namespace Vantrel2;

namespace Vantrel2 {
class DeleteJobPrivate
{
};
} // namespace Vantrel2

DeleteJob::DeleteJob(QObject *parent)
    : Job(parent)
    , d_ptr(new DeleteJobPrivate)
{
}

DeleteJob::DeleteJob(const QSharedPointer<Account> &account, QObject *parent)
    : Job(account, parent)
    , d_ptr(new DeleteJobPrivate)
{
}

DeleteJob::~DeleteJob() = default;

void DeleteJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    QNetworkRequest copy = request;
    if (!copy.hasRawHeader("If-Match")) {
        copy.setRawHeader("If-Match", "*");
    }
    QUrl url = copy.url();
    QUrlQuery query(url);
    query.removeAllQueryItems(StandardParams::PrettyPrint);
    url.setQuery(query);
    copy.setUrl(url);
    accessManager->deleteResource(copy);
}

void DeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    start();
}
