/*
 * Sends the queued persons one PATCH after another. start() builds the update of the current entry
 * through personUpdate() and enqueues it. dispatchRequest() adds the headers and sends it as
 * PATCH. handleReplyWithItems() reads the person returned and hands start() on as the
 * continuation. The queue in the private object is the state these three share, and an empty queue
 * finishes the job without sending anything.
 */
#include <vantrel/people/personmodifyjob.h>

#include "peoplejobs_p.h"
#include "peopleservice_p.h"
#include "personupdate_p.h"
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <modifyjob_p.h>
#include <vantrel/core/queuehelper.h>

#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {
// Holds both the job state (account, request checks) and the queue of persons; the queue's current
// entry is the one start() sends next.
class PersonModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<QSharedPointer<Person>>
{
};
} // namespace Vantrel2::People

PersonModifyJob::PersonModifyJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : ModifyJob(*new PersonModifyJobPrivate, parent)
{
    Q_D(PersonModifyJob);
    d->account = account;
    // setEntries() fills the queue in list order; nothing is sent until start() runs.
    d->setEntries(persons);
}

// Delegates with a one-element list, so a single person takes the same queued path as a list.
PersonModifyJob::PersonModifyJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : PersonModifyJob(QList<QSharedPointer<Person>>{person}, account, parent)
{
}

PersonModifyJob::~PersonModifyJob() = default;

void PersonModifyJob::start()
{
    Q_D(PersonModifyJob);
    // Reached on the first run and again after each reply. With no entry left the job finishes
    // without a request, so an empty list finishes at once.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QSharedPointer<Person> &person = d->currentEntry();
    // A null entry is never dereferenced: it gives an empty update and an empty resource name, and
    // the URL check below decides whether anything is sent.
    const PersonUpdate update = person ? personUpdate(*person) : PersonUpdate();
    const QUrl url = PeopleService::updateContactUrl(person ? person->resourceName() : QString(), update.mask);
    // A refused URL returns here, so nothing is enqueued for this person.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(PeopleService::request(url), PeopleService::requestBody(update.body),
                   QStringLiteral("application/json"));
}

void PersonModifyJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                      const QByteArray &data, const QString &contentType)
{
    QNetworkRequest copy = request;
    // A Content-Type already on the request is kept; otherwise the one start() passed is used.
    if (!copy.hasRawHeader("Content-Type")) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    // "*" matches any current version of the contact, so this header rejects no stale copy on its
    // own; an If-Match set earlier is left as it is.
    if (!copy.hasRawHeader("If-Match")) {
        copy.setRawHeader("If-Match", "*");
    }
    accessManager->sendCustomRequest(copy, "PATCH", data);
}

ObjectsList PersonModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PersonModifyJob);
    // start() is passed as the continuation, so the next person is sent only after this reply is
    // read, keeping one PATCH in flight.
    return readQueuedReply(
        d, reply, rawData, &PeopleJobs::personReply, [this] { start(); },
        PeopleJobs::notAnObjectMessage());
}
