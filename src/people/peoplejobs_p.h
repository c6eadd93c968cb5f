// What the People jobs share: the readers of a reply that holds one person or one contact group.
#pragma once

#include <job_p.h>
#include <queuedreply_p.h>

#include <QByteArray>
#include <QString>

namespace Vantrel2::People::PeopleJobs {

/// The person that a reply body holds; null when the body is not a JSON object.
ObjectPtr personReply(const QByteArray &rawData);
/// The person that the reply to a photo change holds, under "person"; null when the body is not a
/// JSON object.
ObjectPtr photoReplyPerson(const QByteArray &rawData);
/// The contact group that a reply body holds; null when the body is not a JSON object.
ObjectPtr contactGroupReply(const QByteArray &rawData);

/// The message of a job whose reply is not the JSON object it asked for.
QString notAnObjectMessage();

} // namespace Vantrel2::People::PeopleJobs
