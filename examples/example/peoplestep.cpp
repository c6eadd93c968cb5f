/*
 * Lists the account's contacts and then its contact groups, one job after the other. The contacts
 * handler starts the groups job only on success and hands it the same done. So done is called
 * once, by whichever job fails or by the groups handler. Each handler schedules its own job for
 * deletion.
 */
#include "peoplestep.h"

#include <vantrel/people/contactgroup.h>
#include <vantrel/people/contactgroupfetchjob.h>
#include <vantrel/people/person.h>
#include <vantrel/people/personfetchjob.h>

#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

using Done = std::function<void(const QString &error)>;

void printContacts(const Vantrel2::ObjectsList &items)
{
    QTextStream out(stdout);
    // The count covers every item, including any that are not a Person and are skipped below.
    out << "Contacts: " << items.size() << "\n";
    for (const auto &item : items) {
        const auto person = item.dynamicCast<Vantrel2::People::Person>();
        if (!person) {
            continue;
        }
        const auto names = person->names();
        const auto emails = person->emailAddresses();
        const auto phones = person->phoneNumbers();
        // A contact without names is shown by its resource name instead.
        out << "Contact:  " << (names.isEmpty() ? person->resourceName() : names.first().displayName());
        if (!emails.isEmpty()) {
            out << " <" << emails.first().value() << ">";
        }
        if (!phones.isEmpty()) {
            out << ", " << phones.first().value();
        }
        out << "\n";
    }
}

void printGroups(const Vantrel2::ObjectsList &items)
{
    QTextStream out(stdout);
    out << "Groups:   " << items.size() << "\n";
    for (const auto &item : items) {
        if (const auto group = item.dynamicCast<Vantrel2::People::ContactGroup>()) {
            out << "Group:    " << group->formattedName() << " (" << group->memberCount() << " members)\n";
        }
    }
}

void listContactGroups(const Vantrel2::AccountPtr &account, QObject *parent, const Done &done)
{
    auto *job = new Vantrel2::People::ContactGroupFetchJob(account, parent);
    QObject::connect(job, &Vantrel2::Job::finished, parent, [job, done] {
        // deleteLater waits for the event loop, so the job's items stay readable for the rest of
        // this handler.
        job->deleteLater();
        if (job->error() != Vantrel2::NoFailure) {
            done(u"listing the contact groups failed: "_s + job->errorString());
            return;
        }
        printGroups(job->items());
        // An empty text tells the runner the step succeeded.
        done(QString());
    });
}

} // namespace

void runPeopleStep(const Vantrel2::AccountPtr &account, QObject *parent, const Done &done)
{
    auto *job = new Vantrel2::People::PersonFetchJob(account, parent);
    QObject::connect(job, &Vantrel2::Job::finished, parent, [job, account, parent, done] {
        job->deleteLater();
        if (job->error() != Vantrel2::NoFailure) {
            done(u"listing the contacts failed: "_s + job->errorString());
            return;
        }
        printContacts(job->items());
        // Not done here: the groups job ends the step, with its own failure text or success.
        listContactGroups(account, parent, done);
    });
}
