#include "persondeletejob.h"

#include "peopleservice_p.h"
#include "person.h"

#include "core/debug.h"
#include "core/queuehelper.h"

using namespace Vantrel2;
using namespace Vantrel2::People;

namespace Vantrel2::People {
class PersonDeleteJobPrivate : public QueueHelper<QString>
{
};
} // namespace Vantrel2::People

PersonDeleteJob::PersonDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(account, parent)
    , d_ptr(new PersonDeleteJobPrivate)
{
    d_ptr->addEntry(resourceName);
}

PersonDeleteJob::PersonDeleteJob(const QList<QString> &resourceNames, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : DeleteJob(account, parent)
    , d_ptr(new PersonDeleteJobPrivate)
{
    d_ptr->setEntries(resourceNames);
}

PersonDeleteJob::PersonDeleteJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : DeleteJob(account, parent)
    , d_ptr(new PersonDeleteJobPrivate)
{
    for (const QSharedPointer<Person> &person : persons) {
        d_ptr->addEntry(person->resourceName());
    }
}

PersonDeleteJob::PersonDeleteJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : DeleteJob(account, parent)
    , d_ptr(new PersonDeleteJobPrivate)
{
    d_ptr->addEntry(person->resourceName());
}

PersonDeleteJob::~PersonDeleteJob() = default;

void PersonDeleteJob::start()
{
    Q_D(PersonDeleteJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QString &resourceName = d->currentEntry();
    if (!PeopleService::isPersonResourceName(resourceName)) {
        qCWarning(logCategory) << "Refusing to delete the person" << resourceName;
        setError(Unclassified);
        setErrorString(PeopleService::invalidResourceNameText(resourceName, staticMetaObject.className()));
        emitFinished();
        return;
    }
    enqueueRequest(PeopleService::request(PeopleService::deleteContactUrl(resourceName)));
}

void PersonDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    Q_D(PersonDeleteJob);
    d->advance();
    start();
}
