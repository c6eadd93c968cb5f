/*
 * Sends one POST per queued contact group, in list order. start builds the request for the current
 * entry, and the reply handler gives readQueuedReply both the group reader and start, so the next
 * group is sent only after the previous reply is handled. The queue position, kept by the
 * QueueHelper base of the private class, is the state both methods share. Once it is past the last
 * group, start finishes the job.
 */
#include <vantrel/people/contactgroupcreatejob.h>

#include <vantrel/people/contactgroup.h>
#include "peoplejobs_p.h"
#include "peopleservice_p.h"

#include <vantrel/core/debug.h>
#include <createjob_p.h>
#include <vantrel/core/queuehelper.h>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {
// Joins the create job's base state with a queue of groups; the queue's current entry is the group
// being sent.
class ContactGroupCreateJobPrivate : public CreateJobPrivate, public QueueHelper<QSharedPointer<ContactGroup>>
{
};
} // namespace Vantrel2::People

ContactGroupCreateJob::ContactGroupCreateJob(const QList<QSharedPointer<ContactGroup>> &contactGroups,
                                             const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new ContactGroupCreateJobPrivate, parent)
{
    Q_D(ContactGroupCreateJob);
    d->account = account;
    d->setEntries(contactGroups);
}

// A single group is queued as a list of one, so both constructors take the same path.
ContactGroupCreateJob::ContactGroupCreateJob(const QSharedPointer<ContactGroup> &contactGroup,
                                             const QSharedPointer<Account> &account, QObject *parent)
    : ContactGroupCreateJob(QList<QSharedPointer<ContactGroup>>{contactGroup}, account, parent)
{
}

ContactGroupCreateJob::~ContactGroupCreateJob() = default;

void ContactGroupCreateJob::start()
{
    Q_D(ContactGroupCreateJob);
    // An empty list, or a queue past its last group, finishes the job without sending a request.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // The create URL does not depend on the group, so this static is built once and reused on
    // every later call.
    static const QUrl url = PeopleService::createContactGroupUrl();
    // A null group ends the job with an error rather than being skipped.
    if (!d->currentEntry()) {
        d->finishWithError(Unclassified, tr("No contact group to create."));
        return;
    }
    // Alongside the group's JSON, the body names the fields the reply should carry for the new
    // group.
    const QJsonObject body{
        {"contactGroup"_L1, d->currentEntry()->toJSON()},
        {"readGroupFields"_L1, PeopleService::allContactGroupRecentlyCreatedAvailableFields()},
    };
    enqueueRequest(PeopleService::request(url), PeopleService::requestBody(body), u"application/json"_s);
}

ObjectsList ContactGroupCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ContactGroupCreateJob);
    // Any reply that is not a JSON object ends the job with the notAnObjectMessage text.
    return readQueuedReply(
        d, reply, rawData, &PeopleJobs::contactGroupReply, [this] { start(); },
        PeopleJobs::notAnObjectMessage());
}
