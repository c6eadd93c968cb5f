// What the Drive reference, permission, revision, change, app and file-state jobs share: the reply
// checks, the query items they add, and the identifiers of the resources they are given.
#pragma once

#include "drive_p.h"

#include <job_p.h>
#include <vantrel/core/utils.h>

#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <utility>

namespace Vantrel2::Drive::Jobs {

/// The content type of every JSON request body.
inline const QString JsonType = QStringLiteral("application/json");

using QueryItems = QList<std::pair<QString, QString>>;

/// Whether @p jsonData is a JSON object of the list kind @p listKind (an empty list included).
inline bool isList(const QByteArray &jsonData, QLatin1StringView listKind)
{
    QJsonObject object;
    return parseObject(jsonData, object) && hasKind<QtSource>(object, listKind);
}

/// @p url with @p items added to its query in order; an empty (refused) URL stays empty.
inline QUrl withQuery(QUrl url, const QueryItems &items)
{
    if (url.isEmpty()) {
        return url;
    }
    QUrlQuery query(url);
    for (const auto &[key, value] : items) {
        query.addQueryItem(key, value);
    }
    url.setQuery(query);
    return url;
}

/// The identifiers of @p resources in order; a null entry gives a null identifier, which the jobs
/// refuse when they come to it.
template<typename T>
QStringList idsOf(const QList<QSharedPointer<T>> &resources)
{
    QStringList ids;
    ids.reserve(resources.size());
    for (const auto &resource : resources) {
        ids.append(resource ? resource->id() : QString());
    }
    return ids;
}

/// Ends the job for a reply or an item it cannot use: one warning line, then @p error with
/// @p message.
inline void refuse(JobPrivate *d, Error error, const QString &message)
{
    qCWarning(Vantrel2::logCategory).noquote() << message;
    d->mapError(error, message);
}

} // namespace Vantrel2::Drive::Jobs
