/*
 * Deletes contacts by resource name: each constructor fills one queue of names, start() sends a
 * delete for the current name, and handleReply() steps to the next entry and calls start() again
 * until the queue is at its end.
 */
#include <vantrel/people/persondeletejob.h>

#include "peoplejobs_p.h"
#include "peopleservice_p.h"
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <deletejob_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::People;

namespace Vantrel2::People {
class PersonDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
};
} // namespace Vantrel2::People

PersonDeleteJob::PersonDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account, QObject *parent)
    : PersonDeleteJob(QList<QString>{resourceName}, account, parent)
{
}

PersonDeleteJob::PersonDeleteJob(const QList<QString> &resourceNames, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : DeleteJob(*new PersonDeleteJobPrivate, parent)
{
    Q_D(PersonDeleteJob);
    d->account = account;
    d->setEntries(resourceNames);
}

PersonDeleteJob::PersonDeleteJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : DeleteJob(*new PersonDeleteJobPrivate, parent)
{
    Q_D(PersonDeleteJob);
    d->account = account;
    for (const QSharedPointer<Person> &person : persons) {
        // A null person still takes a place in the queue, as an empty name, so the order and count
        // of the entries match the list passed in.
        d->addEntry(person ? person->resourceName() : QString());
    }
}

PersonDeleteJob::PersonDeleteJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : PersonDeleteJob(QList<QString>{person ? person->resourceName() : QString()}, account, parent)
{
}

PersonDeleteJob::~PersonDeleteJob() = default;

void PersonDeleteJob::start()
{
    Q_D(PersonDeleteJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QUrl url = PeopleService::deleteContactUrl(d->currentEntry());
    // A request is sent only for a URL that acceptRequestUrl() accepts; otherwise nothing is
    // enqueued here.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(PeopleService::request(url));
}

void PersonDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    // A delete reply carries nothing to read, so the only work is the step to the next entry.
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    Q_D(PersonDeleteJob);
    sendNextEntry(d, [this] { start(); });
}
