/*
 * Turns the raw body of a reply into the one person or contact group it holds. Each reader parses
 * the bytes once into a ReplyDocument and gives a null pointer when the body is not a JSON object;
 * the message below names that case.
 */
#include "peoplejobs_p.h"
#include "peopleservice_p.h"

#include <QCoreApplication>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

ObjectPtr People::PeopleJobs::personReply(const QByteArray &rawData)
{
    const PeopleService::ReplyDocument document(rawData);
    return document.isObject() ? document.person() : ObjectPtr();
}

ObjectPtr People::PeopleJobs::photoReplyPerson(const QByteArray &rawData)
{
    const PeopleService::ReplyDocument document(rawData);
    return document.isObject() ? document.person("person"_L1) : ObjectPtr();
}

ObjectPtr People::PeopleJobs::contactGroupReply(const QByteArray &rawData)
{
    const PeopleService::ReplyDocument document(rawData);
    return document.isObject() ? document.contactGroup() : ObjectPtr();
}

QString People::PeopleJobs::notAnObjectMessage()
{
    return QCoreApplication::translate("Vantrel2::People::PeopleJobs", "Invalid response: the reply is not a JSON object");
}
