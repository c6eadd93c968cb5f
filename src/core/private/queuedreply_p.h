// The reply to one entry of a job that sends one request per queued entry.
#pragma once

#include "job_p.h"
#include <vantrel/core/object.h>

#include <QByteArray>

class QNetworkReply;

namespace Vantrel2 {

/// For the jobs that send one request per queued entry (their private is a QueueHelper): the
/// object that the reply to the current entry holds, read by @p parse; when there is one the cursor
/// moves on and @p sendNext sends the next entry. A reply that is not JSON ends the job and gives
/// nothing. A null object (a reply of another kind) is handed back with the cursor left on its
/// entry: the verb base then ends the job, and a restart resumes at that entry.
template<typename D, typename Parse, typename SendNext>
ObjectsList readQueuedReply(D *d, const QNetworkReply *reply, const QByteArray &rawData, Parse parse,
                            SendNext sendNext)
{
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    const ObjectPtr item = parse(rawData);
    if (item) {
        d->advance();
        sendNext();
    }
    return {item};
}

} // namespace Vantrel2
