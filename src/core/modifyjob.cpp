/*
 * Implements the update verb base. aboutToStart() empties the items collected by an earlier run.
 * dispatchRequest() sends each queued request as a PUT, adding Content-Type and If-Match headers
 * when the request lacks them. handleReply() passes each reply to handleReplyWithItems() and
 * appends what it returns through ItemsJobPrivate::appendItems().
 */
#include <vantrel/core/modifyjob.h>
#include <modifyjob_p.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Vantrel2;

ModifyJobPrivate::ModifyJobPrivate() = default;

ModifyJobPrivate::~ModifyJobPrivate() = default;

ModifyJob::ModifyJob(QObject *parent)
    : Job(*new ModifyJobPrivate, parent)
{
}

ModifyJob::ModifyJob(const QSharedPointer<Account> &account, QObject *parent)
    : Job(*new ModifyJobPrivate, parent)
{
    Q_D(ModifyJob);
    d->account = account;
}

ModifyJob::ModifyJob(ModifyJobPrivate &dd, QObject *parent)
    : Job(dd, parent)
{
}

ModifyJob::~ModifyJob() = default;

ObjectsList ModifyJob::items() const
{
    Q_D(const ModifyJob);
    return d->items;
}

void ModifyJob::aboutToStart()
{
    Q_D(ModifyJob);
    // Without this, items() would mix objects from the previous run with those of this one.
    d->items.clear();
    Job::aboutToStart();
}

void ModifyJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                const QByteArray &data, const QString &contentType)
{
    QNetworkRequest copy = request;
    // A header already on the request wins over the queued content type; defaults fill only absent
    // headers.
    if (!copy.hasRawHeader("Content-Type")) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    if (!copy.hasRawHeader("If-Match")) {
        copy.setRawHeader("If-Match", "*");
    }
    // An empty body goes out as a PUT with no data argument, and no Content-Length is set here.
    if (data.isEmpty()) {
        accessManager->sendCustomRequest(copy, "PUT");
        return;
    }
    copy.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
    // Each PUT gets its own copy of its body: several can be on the wire at once, and a body
    // device shared between them would be reloaded under the ones still sending.
    accessManager->sendCustomRequest(copy, "PUT", data);
}

void ModifyJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ModifyJob);
    d->appendItems(handleReplyWithItems(reply, rawData));
}

ObjectsList ModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    return {};
}
