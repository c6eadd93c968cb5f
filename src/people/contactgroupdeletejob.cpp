/*
 * Deletes queued contact groups by resource name, one request at a time. start sends the request
 * for the current name. handleReply reads nothing from the reply and hands the queue to
 * sendNextEntry together with start, so the following name goes out next. The queue position in
 * the private class is the shared state, and once it is past the end the job finishes.
 */
#include <vantrel/people/contactgroupdeletejob.h>

#include "peoplejobs_p.h"
#include "peopleservice_p.h"

#include <vantrel/core/debug.h>
#include <deletejob_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::People;

namespace Vantrel2::People {
class ContactGroupDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
};
} // namespace Vantrel2::People

ContactGroupDeleteJob::ContactGroupDeleteJob(const QList<QString> &resourceNames,
                                             const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new ContactGroupDeleteJobPrivate, parent)
{
    Q_D(ContactGroupDeleteJob);
    d->account = account;
    d->setEntries(resourceNames);
}

// A single name becomes a list of one, so both constructors share one path.
ContactGroupDeleteJob::ContactGroupDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account,
                                             QObject *parent)
    : ContactGroupDeleteJob(QList<QString>{resourceName}, account, parent)
{
}

ContactGroupDeleteJob::~ContactGroupDeleteJob() = default;

void ContactGroupDeleteJob::start()
{
    Q_D(ContactGroupDeleteJob);
    // With no names, or once past the last one, the job finishes without a request.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QUrl url = PeopleService::deleteContactGroupUrl(d->currentEntry(), false);
    // If the URL is refused, the job has already ended here and no request is sent for this name.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(PeopleService::request(url));
}

void ContactGroupDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    Q_D(ContactGroupDeleteJob);
    // A delete reply has nothing to keep, so the only work left is moving on to the next name.
    sendNextEntry(d, [this] { start(); });
}
