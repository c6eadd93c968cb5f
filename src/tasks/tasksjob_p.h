// What the Tasks jobs share: the reply checks.
#pragma once

#include "tasksdebug_p.h"

#include "core/job_p.h"
#include "core/utils.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Vantrel2::TasksJobs {

/// Records a reply the job cannot use; the job then calls emitFinished().
inline void setReplyError(JobPrivate *d, const QString &message)
{
    qCWarning(VANTREL_TASKS_LOG).noquote() << message;
    d->error = BadResponse;
    d->errorString = message;
}

} // namespace Vantrel2::TasksJobs
