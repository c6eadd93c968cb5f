#include <vantrel/people/personmodifyjob.h>

#include "peoplejobs_p.h"
#include "peopleservice_p.h"
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <modifyjob_p.h>
#include <vantrel/core/queuehelper.h>

#include <QJsonArray>
#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {
class PersonModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<QSharedPointer<Person>>
{
};
} // namespace Vantrel2::People

namespace {

// The position of the contact's own entry in a list the service keeps one entry of: a person
// linked to a profile lists the profile's entries too, and the service refuses an update that
// gives more than one. -1 when every entry belongs to another source.
template<typename T>
qsizetype ownEntry(const QList<T> &entries)
{
    qsizetype unsourced = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Source::Type type = entries.at(i).metadata().source().type();
        if (type == Source::Type::CONTACT) {
            return i;
        }
        if (type == Source::Type::SOURCE_TYPE_UNSPECIFIED && unsourced < 0) {
            unsourced = i;
        }
    }
    return unsourced;
}

template<typename T>
void keepOwnEntry(QJsonObject &body, QLatin1StringView key, const QList<T> &entries)
{
    if (entries.size() < 2) {
        return;
    }
    const qsizetype own = ownEntry(entries);
    if (own < 0) {
        body.remove(key);
        return;
    }
    // toJSON writes the entries in list order, one element each.
    body.insert(key, QJsonArray{body.value(key).toArray().at(own)});
}

QJsonObject updateBody(const Person &person)
{
    QJsonObject body = person.toJSON().toObject();
    keepOwnEntry(body, "names"_L1, person.names());
    keepOwnEntry(body, "birthdays"_L1, person.birthdays());
    keepOwnEntry(body, "genders"_L1, person.genders());
    keepOwnEntry(body, "biographies"_L1, person.biographies());
    return body;
}

} // namespace

PersonModifyJob::PersonModifyJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : ModifyJob(*new PersonModifyJobPrivate, parent)
{
    Q_D(PersonModifyJob);
    d->account = account;
    d->setEntries(persons);
}

PersonModifyJob::PersonModifyJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                                 QObject *parent)
    : PersonModifyJob(QList<QSharedPointer<Person>>{person}, account, parent)
{
}

PersonModifyJob::~PersonModifyJob() = default;

void PersonModifyJob::start()
{
    Q_D(PersonModifyJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const QSharedPointer<Person> &person = d->currentEntry();
    const QString resourceName = person ? person->resourceName() : QString();
    const QUrl url = PeopleService::updateContactUrl(resourceName, PeopleService::allUpdatablePersonFields());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(PeopleService::request(url), PeopleService::requestBody(updateBody(*person)),
                   QStringLiteral("application/json"));
}

void PersonModifyJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                      const QByteArray &data, const QString &contentType)
{
    QNetworkRequest copy = request;
    if (!copy.hasRawHeader("Content-Type")) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    if (!copy.hasRawHeader("If-Match")) {
        copy.setRawHeader("If-Match", "*");
    }
    accessManager->sendCustomRequest(copy, "PATCH", data);
}

ObjectsList PersonModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PersonModifyJob);
    return readQueuedReply(
        d, reply, rawData, &PeopleJobs::personReply, [this] { start(); },
        PeopleJobs::notAnObjectMessage());
}
