// What the Tasks jobs share: the ids of the objects a job works on and the type of the bodies it
// sends.
#pragma once

#include <vantrel/core/debug.h>

#include <job_p.h>
#include <queuedreply_p.h>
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

} // namespace Vantrel2::TasksJobs
