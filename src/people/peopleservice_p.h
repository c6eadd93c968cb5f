// What the People jobs share beyond the public service functions.
#pragma once

#include "peopleservice.h"

#include <QJsonObject>
#include <QNetworkRequest>

class QNetworkReply;

namespace Vantrel2::People::PeopleService {

/// The host of the People API; it also goes into every request's "Host" header.
QString apiHost();

/// A request on @p url carrying the "Host" header.
QNetworkRequest request(const QUrl &url);

/// Which list a page belongs to.
enum class FetchType {
    Contacts = 0,
    ContactGroups = 1,
};

/// Stores the URL of the page after @p reply in @p feedData when the reply names one
/// ("nextPageToken"); the list URL is built afresh, with @p syncToken for the connections, and
/// "pageToken" comes last. Leaves the continuation URL alone otherwise.
void writeNextPageDataQuery(FetchType type, FeedData &feedData, const QJsonObject &reply, const QString &syncToken);

/// One connection-list page already parsed as an object.
ObjectsList parseConnectionsPage(FeedData &feedData, const QJsonObject &page, const QString &syncToken);
/// One contact-group list page already parsed as an object.
ObjectsList parseContactGroupsPage(FeedData &feedData, const QJsonObject &page);

/// Whether @p name is a resource name of the form "<collection>/<id>" for @p collection, with an
/// id that is not empty and holds neither "/" nor "..": a name that could not leave the
/// collection's path.
bool isResourceName(const QString &name, QLatin1StringView collection);
inline bool isPersonResourceName(const QString &name)
{
    return isResourceName(name, QLatin1StringView("people"));
}
inline bool isContactGroupResourceName(const QString &name)
{
    return isResourceName(name, QLatin1StringView("contactGroups"));
}

/// What is wrong with a reply that should be one JSON object.
enum class ReplyProblem {
    None,
    NotJson,   ///< its content type is not JSON
    NotObject, ///< it does not parse as a JSON object
};

/// Reads a successful reply that should be one JSON object into @p object.
ReplyProblem readObjectReply(const QNetworkReply *reply, const QByteArray &rawData, QJsonObject &object);

/// A JSON object as the indented document the jobs send.
QByteArray requestBody(const QJsonObject &body);

} // namespace Vantrel2::People::PeopleService
