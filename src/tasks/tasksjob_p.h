// What the Tasks jobs share: the reply checks.
#pragma once

#include "tasksdebug_p.h"

#include "core/job_p.h"
#include "core/utils.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Vantrel2::TasksJobs {

/// Whether the reply's Content-Type is one the service's JSON comes with.
inline bool isJsonReply(const QNetworkReply *reply)
{
    return Utils::stringToContentType(reply->header(QNetworkRequest::ContentTypeHeader).toString())
        == BodyFormat::Json;
}

/// Records a reply the job cannot use; the job then calls emitFinished().
inline void setReplyError(JobPrivate *d, const QString &message)
{
    qCWarning(VANTREL_TASKS_LOG).noquote() << message;
    d->error = BadResponse;
    d->errorString = message;
}

} // namespace Vantrel2::TasksJobs
