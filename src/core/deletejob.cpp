/*
 * Implements the DELETE verb base: each request is copied and adjusted before sending, and each
 * reply restarts the job to move on to the next item.
 */
#include <vantrel/core/deletejob.h>
#include <deletejob_p.h>

#include <vantrel/core/job.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

using namespace Vantrel2;

DeleteJobPrivate::DeleteJobPrivate() = default;

DeleteJobPrivate::~DeleteJobPrivate() = default;

DeleteJob::DeleteJob(QObject *parent)
    : Job(*new DeleteJobPrivate, parent)
{
}

DeleteJob::DeleteJob(const QSharedPointer<Account> &account, QObject *parent)
    : Job(*new DeleteJobPrivate, parent)
{
    Q_D(DeleteJob);
    d->account = account;
}

DeleteJob::DeleteJob(DeleteJobPrivate &dd, QObject *parent)
    : Job(dd, parent)
{
}

DeleteJob::~DeleteJob() = default;

void DeleteJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    QNetworkRequest copy = request;
    // A caller-set If-Match is kept, so a delete can stay conditional on an entity tag; "*"
    // matches any current version.
    if (!copy.hasRawHeader("If-Match")) {
        copy.setRawHeader("If-Match", "*");
    }
    QUrl url = copy.url();
    // Only the prettyPrint item is removed; other query items stay. The data and content type are
    // dropped because the DELETE is sent without a body.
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
