// What the Tasks jobs share: the ids of the objects a job works on and the type of the bodies it
// sends.
#pragma once

#include <vantrel/core/debug.h>

#include "tasksservice_p.h"

#include <fetchjob_p.h>
#include <job_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/feeddata.h>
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

/// The objects of one page of a listing that asks for pages of @p expected kind. The next page
/// goes out before this one's objects are read; only a page of that kind names one. A reply that
/// is not JSON, or a page of another kind (then with @p refusal), ends the job and gives nothing.
inline ObjectsList readListingPage(FetchJobPrivate *d, const QNetworkReply *reply, const QByteArray &rawData,
                                   TasksService::PageKind expected, const QString &refusal)
{
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    FeedData feedData;
    TasksService::PageKind kind;
    const ObjectsList items = TasksService::parseFeed(
        rawData, feedData,
        [d, &kind, expected](const std::optional<QString> &token) {
            if (kind == expected) {
                // The next page is the answered request with the page size and the new token.
                QNetworkRequest &answered = d->answeredRequest.request;
                answered.setUrl(TasksService::withPageSize(answered.url()));
                d->pages.followToken(*d, token);
            }
        },
        &kind);
    if (kind != expected) {
        d->refuseReplyKind(refusal);
        return {};
    }
    return items;
}

} // namespace Vantrel2::TasksJobs
