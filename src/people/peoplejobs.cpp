#include "peoplejobs_p.h"

#include <vantrel/people/contactgroup.h>
#include <vantrel/people/person.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// The body as a JSON object; false when it is none.
bool objectOf(const QByteArray &rawData, QJsonObject &object)
{
    const QJsonDocument document = QJsonDocument::fromJson(rawData);
    object = document.object();
    return document.isObject();
}

} // namespace

ObjectPtr People::PeopleJobs::personReply(const QByteArray &rawData)
{
    QJsonObject object;
    if (!objectOf(rawData, object)) {
        return {};
    }
    return Person::fromJSON(object);
}

ObjectPtr People::PeopleJobs::photoReplyPerson(const QByteArray &rawData)
{
    QJsonObject object;
    if (!objectOf(rawData, object)) {
        return {};
    }
    return Person::fromJSON(object.value("person"_L1).toObject());
}

ObjectPtr People::PeopleJobs::contactGroupReply(const QByteArray &rawData)
{
    QJsonObject object;
    if (!objectOf(rawData, object)) {
        return {};
    }
    return ContactGroup::fromJSON(object);
}

QString People::PeopleJobs::notAnObjectMessage()
{
    return QCoreApplication::translate("Vantrel2::People::PeopleJobs", "Invalid response: the reply is not a JSON object");
}
