// What the Tasks jobs and records share: the library's logging category and the reply checks.
#pragma once

#include "core/job_p.h"
#include "core/utils.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

/// This library's own copy of the category "vantrel".
Q_DECLARE_LOGGING_CATEGORY(VANTREL_TASKS_LOG)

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
