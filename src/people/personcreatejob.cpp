/*
 * Creates contacts one at a time: the private part queues the persons, start() sends the current
 * one as a JSON body, and handleReplyWithItems() reads the created person and then calls start()
 * again for the next. An empty queue finishes at once, and a null entry ends the job with an
 * error.
 */
#include <vantrel/people/personcreatejob.h>

#include "peoplejobs_p.h"
#include "peopleservice_p.h"
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <createjob_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::People;

namespace Vantrel2::People {
class PersonCreateJobPrivate : public CreateJobPrivate, public QueueHelper<QSharedPointer<Person>>
{
};
} // namespace Vantrel2::People

PersonCreateJob::PersonCreateJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : CreateJob(*new PersonCreateJobPrivate, parent)
{
    Q_D(PersonCreateJob);
    d->account = account;
    d->setEntries(persons);
}

PersonCreateJob::PersonCreateJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : PersonCreateJob(QList<QSharedPointer<Person>>{person}, account, parent)
{
}

PersonCreateJob::~PersonCreateJob() = default;

void PersonCreateJob::start()
{
    Q_D(PersonCreateJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // Static, so the URL is built once and shared by every create job.
    static const QUrl url = PeopleService::createContactUrl();
    const QSharedPointer<Person> &person = d->currentEntry();
    if (!person) {
        d->finishWithError(Unclassified, tr("No person to create."));
        return;
    }
    enqueueRequest(PeopleService::request(url), PeopleService::requestBody(person->toJSON().toObject()),
                   QStringLiteral("application/json"));
}

ObjectsList PersonCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PersonCreateJob);
    // readQueuedReply parses the reply with PeopleJobs::personReply and is handed start() as the
    // way to send the next entry.
    return readQueuedReply(
        d, reply, rawData, &PeopleJobs::personReply, [this] { start(); },
        PeopleJobs::notAnObjectMessage());
}
