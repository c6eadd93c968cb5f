/*
 * Sends one update per queued contact group, in list order, to a URL built from the group's
 * resource name. start turns the current group into JSON and works out which fields the update
 * names. The reply handler reads the returned group and passes start on, so the next entry goes
 * out after each reply. The queue position in the private class is the shared state, and once it
 * is past the end the job finishes.
 */
#include <vantrel/people/contactgroupmodifyjob.h>

#include <vantrel/people/contactgroup.h>
#include "contactgroup_p.h"
#include "peoplejobs_p.h"
#include "peopleservice_p.h"

#include <vantrel/core/debug.h>
#include <modifyjob_p.h>
#include <vantrel/core/queuehelper.h>

#include <QStringList>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {
class ContactGroupModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<QSharedPointer<ContactGroup>>
{
};
} // namespace Vantrel2::People

ContactGroupModifyJob::ContactGroupModifyJob(const QList<QSharedPointer<ContactGroup>> &contactGroups,
                                             const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new ContactGroupModifyJobPrivate, parent)
{
    Q_D(ContactGroupModifyJob);
    d->account = account;
    d->setEntries(contactGroups);
}

// A single group is queued as a list of one.
ContactGroupModifyJob::ContactGroupModifyJob(const QSharedPointer<ContactGroup> &contactGroup,
                                             const QSharedPointer<Account> &account, QObject *parent)
    : ContactGroupModifyJob(QList<QSharedPointer<ContactGroup>>{contactGroup}, account, parent)
{
}

ContactGroupModifyJob::~ContactGroupModifyJob() = default;

void ContactGroupModifyJob::start()
{
    Q_D(ContactGroupModifyJob);
    // With no groups, or once past the last one, the job finishes without a request.
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QSharedPointer<ContactGroup> &group = d->currentEntry();
    // A null group passes an empty resource name to the URL helper instead of being dereferenced
    // here.
    const QUrl url = PeopleService::updateContactGroupUrl(group ? group->resourceName() : QString());
    // If the URL is refused, the job ends before any body is built.
    if (!d->acceptRequestUrl(url)) {
        return;
    }

    const QJsonObject contactGroup = group->toJSON().toObject();
    // The service changes only what the update names ("name" when it names nothing): the update
    // names the name the group carries, and its client data when the group has or had some, so
    // that cleared client data goes too.
    QStringList updated;
    if (updatesClientData(*group)) {
        updated.append(u"clientData"_s);
    }
    // The name is named only when the group's JSON carries it.
    if (contactGroup.contains("name"_L1)) {
        updated.append(u"name"_s);
    }
    QJsonObject body{{"contactGroup"_L1, contactGroup}};
    if (!updated.isEmpty()) {
        // For example, a named group whose client data was read and then cleared gives
        // "clientData,name", in the order the fields were appended above.
        body.insert("updateGroupFields"_L1, updated.join(u','));
    }
    enqueueRequest(PeopleService::request(url), PeopleService::requestBody(body), u"application/json"_s);
}

ObjectsList ContactGroupModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ContactGroupModifyJob);
    // The returned group is read as the item, and start runs on for the next queued group.
    return readQueuedReply(
        d, reply, rawData, &PeopleJobs::contactGroupReply, [this] { start(); },
        PeopleJobs::notAnObjectMessage());
}
