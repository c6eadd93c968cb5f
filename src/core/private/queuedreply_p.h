// The reply to one entry of a job that sends one request per queued entry.
#pragma once

#include <job_p.h>
#include <vantrel/core/object.h>

#include <QByteArray>
#include <QString>

class QNetworkReply;

namespace Vantrel2 {

/// The one object that a reply holds, read by @p parse, which gives null for a reply of another
/// kind. A reply that is not JSON, or whose object @p parse refuses, ends the job and gives
/// nothing; the latter ends it with BadResponse and @p refusal (the core's own text when empty),
/// through JobPrivate::refuseReplyKind().
template<typename Parse>
ObjectsList readReplyObject(JobPrivate *d, const QNetworkReply *reply, const QByteArray &rawData, Parse parse,
                            const QString &refusal = QString())
{
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    const ObjectPtr item = parse(rawData);
    if (!item) {
        d->refuseReplyKind(refusal);
        return {};
    }
    return {item};
}

/// For the jobs that send one request per queued entry (their private is a QueueHelper): the
/// object that the reply to the current entry holds, as readReplyObject() reads it; then the
/// cursor moves on and @p sendNext sends the next entry. A reply of no use ends the job with the
/// cursor left on its entry, so that a restart resumes there.
template<typename D, typename Parse, typename SendNext>
ObjectsList readQueuedReply(D *d, const QNetworkReply *reply, const QByteArray &rawData, Parse parse,
                            SendNext sendNext, const QString &refusal = QString())
{
    ObjectsList items = readReplyObject(d, reply, rawData, parse, refusal);
    if (!items.isEmpty()) {
        d->advance();
        sendNext();
    }
    return items;
}

/// For the jobs that send one request per queued entry and keep nothing of its reply (the delete
/// jobs, Tasks' move): the service has taken the current entry, so the cursor moves on and
/// @p sendNext sends the next entry.
template<typename D, typename SendNext>
void sendNextEntry(D *d, SendNext sendNext)
{
    d->advance();
    sendNext();
}

} // namespace Vantrel2
