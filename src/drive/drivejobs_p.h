// What the Drive reference, permission, revision, change, app and file-state jobs share: the reply
// checks, the query items they add, and the identifiers of the resources they are given.
#pragma once

#include "drive_p.h"

#include <fetchjob_p.h>
#include <job_p.h>
#include <vantrel/core/utils.h>
#include <queryvalue_p.h>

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
        QueryValue::add(query, key, value);
    }
    url.setQuery(query);
    return url;
}

/// Reads one page of a list of T that names its next page by "nextLink": the next page goes out
/// first (PageSequence::followLink(), which ends the job instead for a link off the answered
/// request's origin or to a page asked for already), then the page's items are appended to
/// @p items, as they are when the job has so ended. False when the reply is not a list of T;
/// nothing is then asked for or appended.
template<typename T>
bool readLinkedPage(FetchJobPrivate &d, const QByteArray &rawData, ObjectsList &items)
{
    QJsonObject object;
    if (!parseObject(rawData, object) || !hasKind<QtSource>(object, RecordAccess::RecordOf<T>::listKind)) {
        return false;
    }
    QUrl link;
    UrlText::read(object.value(QLatin1StringView("nextLink")), link);
    d.pages.followLink(d, link);
    appendObjects(items, readList<T>(object));
    return true;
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

} // namespace Vantrel2::Drive::Jobs
