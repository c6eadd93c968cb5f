// What the Tasks jobs share: the reply checks, the ids of the objects a job works on and the
// type of the bodies it sends.
#pragma once

#include "tasksdebug_p.h"

#include <job_p.h>
#include <vantrel/core/utils.h>

#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSharedPointer>
#include <QString>

namespace Vantrel2::TasksJobs {

/// The MIME type of the bodies the jobs send.
inline const QString JsonType = QStringLiteral("application/json");

/// The uid() of each of @p objects, an empty one for a null entry.
template<typename T>
QList<QString> uidsOf(const QList<QSharedPointer<T>> &objects)
{
    QList<QString> ids;
    for (const QSharedPointer<T> &object : objects) {
        ids.append(object ? object->uid() : QString());
    }
    return ids;
}

/// Ends the job of @p d with BadResponse and @p message (logged): a reply it cannot use.
inline void refuseReply(JobPrivate *d, const QString &message)
{
    qCWarning(VANTREL_TASKS_LOG).noquote() << message;
    d->mapError(BadResponse, message);
}

/// The one object a reply holds, read by @p parse (TasksService::JSONToTask, ...). Null when the
/// reply is not JSON or not such an object: the job has then ended with BadResponse, for the
/// latter with @p message.
template<typename Parse>
auto readReplyItem(JobPrivate *d, const QNetworkReply *reply, const QByteArray &rawData, Parse parse,
                   const QString &message) -> decltype(parse(rawData))
{
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    auto item = parse(rawData);
    if (!item) {
        refuseReply(d, message);
    }
    return item;
}

/// For the jobs that send one request per queued entry (QueueHelper): the object the reply to
/// the current entry holds (see readReplyItem()); then the cursor moves on and @p sendNext sends
/// the next entry. Nothing when the reply is of no use, the job having ended.
template<typename D, typename Parse, typename SendNext>
ObjectsList readQueuedReply(D *d, const QNetworkReply *reply, const QByteArray &rawData, Parse parse,
                            const QString &message, SendNext sendNext)
{
    const auto item = readReplyItem(d, reply, rawData, parse, message);
    if (!item) {
        return {};
    }
    d->advance();
    sendNext();
    return {item};
}

} // namespace Vantrel2::TasksJobs
