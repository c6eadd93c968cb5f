#include "peopleservice.h"
#include "peopleservice_p.h"

#include "contactgroup.h"
#include "person.h"

#include "core/utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrlQuery>

#include <utility>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString peopleApiHost = u"people.googleapis.com"_s;
const QUrl serviceUrl(u"https://"_s + peopleApiHost, QUrl::TolerantMode);
const QString versionPrefix = u"/v1/"_s;
const QString peoplePath = versionPrefix + u"people"_s;
const QString contactGroupPath = versionPrefix + u"contactGroups"_s;

const QString personReadMask = u"addresses,ageRanges,biographies,birthdays,calendarUrls,clientData,coverPhotos,"
                               "emailAddresses,events,externalIds,genders,imClients,interests,locales,locations,"
                               "memberships,metadata,miscKeywords,names,nicknames,occupations,organizations,"
                               "phoneNumbers,photos,relations,sipAddresses,skills,urls,userDefined"_s;
const QString personUpdateMask = u"addresses,biographies,birthdays,calendarUrls,clientData,emailAddresses,events,"
                                 "externalIds,genders,imClients,interests,locales,locations,memberships,"
                                 "miscKeywords,names,nicknames,occupations,organizations,phoneNumbers,relations,"
                                 "sipAddresses,urls,userDefined"_s;
const QString groupReadMask = u"clientData,groupType,memberCount,metadata,name"_s;
const QString groupCreationReadMask = u"clientData,groupType,metadata,name"_s;

QUrl serviceUrlWithPath(const QString &path)
{
    QUrl url = serviceUrl;
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QUrl resourceUrl(const QString &resourceName, QLatin1StringView method = {})
{
    return serviceUrlWithPath(versionPrefix + resourceName + method);
}

// QUrlQuery takes values in their decoded form but leaves "+" (a space to many servers) as it is
// and reads "%xx" as an escape: a token goes in fully encoded, so that it arrives as it was.
QString encodedToken(const QString &token)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(token));
}

QUrl withQuery(QUrl url, const QList<std::pair<QString, QString>> &items)
{
    QUrlQuery query;
    for (const auto &[key, value] : items) {
        query.addQueryItem(key, value);
    }
    url.setQuery(query);
    return url;
}

template<typename Parse>
ObjectsList parseDocument(const QByteArray &jsonFeed, Parse parse)
{
    const QJsonDocument document = QJsonDocument::fromJson(jsonFeed);
    if (!document.isObject()) {
        return {};
    }
    return parse(document.object());
}

} // namespace

QString PeopleService::allPersonFields()
{
    return personReadMask;
}

QString PeopleService::allUpdatablePersonFields()
{
    return personUpdateMask;
}

QString PeopleService::allContactGroupRecentlyCreatedAvailableFields()
{
    return groupCreationReadMask;
}

QUrl PeopleService::fetchAllContactsUrl(const QString &syncToken)
{
    QList<std::pair<QString, QString>> items{{u"personFields"_s, personReadMask}, {u"requestSyncToken"_s, u"true"_s}};
    if (!syncToken.isEmpty()) {
        items.append({u"syncToken"_s, encodedToken(syncToken)});
    }
    return withQuery(serviceUrlWithPath(peoplePath + u"/me/connections"_s), items);
}

QUrl PeopleService::fetchContactUrl(const QString &resourceName)
{
    return withQuery(resourceUrl(resourceName), {{u"personFields"_s, personReadMask}});
}

QUrl PeopleService::createContactUrl()
{
    return serviceUrlWithPath(peoplePath + u":createContact"_s);
}

QUrl PeopleService::updateContactUrl(const QString &resourceName, const QString &personFields)
{
    return withQuery(resourceUrl(resourceName, ":updateContact"_L1), {{u"updatePersonFields"_s, personFields}});
}

QUrl PeopleService::deleteContactUrl(const QString &resourceName)
{
    return resourceUrl(resourceName, ":deleteContact"_L1);
}

QUrl PeopleService::updateContactPhotoUrl(const QString &resourceName)
{
    return resourceUrl(resourceName, ":updateContactPhoto"_L1);
}

QUrl PeopleService::deleteContactPhotoUrl(const QString &resourceName, const QString &personFields)
{
    return withQuery(resourceUrl(resourceName, ":deleteContactPhoto"_L1), {{u"personFields"_s, personFields}});
}

QUrl PeopleService::fetchAllContactGroupsUrl()
{
    return withQuery(serviceUrlWithPath(contactGroupPath), {{u"groupFields"_s, groupReadMask}});
}

QUrl PeopleService::fetchContactGroupUrl(const QString &resourceName)
{
    return withQuery(resourceUrl(resourceName), {{u"groupFields"_s, groupReadMask}});
}

QUrl PeopleService::createContactGroupUrl()
{
    return serviceUrlWithPath(contactGroupPath);
}

QUrl PeopleService::updateContactGroupUrl(const QString &resourceName)
{
    return resourceUrl(resourceName);
}

QUrl PeopleService::deleteContactGroupUrl(const QString &resourceName, bool deleteContacts)
{
    return withQuery(resourceUrl(resourceName), {{u"deleteContacts"_s, Utils::bool2Str(deleteContacts)}});
}

void PeopleService::writeNextPageDataQuery(FetchType type, FeedData &feedData, const QJsonObject &reply,
                                           const QString &syncToken)
{
    const auto token = reply.constFind("nextPageToken"_L1);
    if (token == reply.constEnd()) {
        return;
    }
    QUrl url = type == FetchType::Contacts ? fetchAllContactsUrl(syncToken) : fetchAllContactGroupsUrl();
    QUrlQuery query(url);
    query.addQueryItem(u"pageToken"_s, encodedToken(token->toString()));
    url.setQuery(query);
    feedData.continuationUrl = url;
}

ObjectsList PeopleService::parseConnectionsPage(FeedData &feedData, const QJsonObject &page, const QString &syncToken)
{
    ObjectsList persons;
    const QJsonArray connections = page.value("connections"_L1).toArray();
    persons.reserve(connections.size());
    for (const QJsonValue &connection : connections) {
        persons.append(Person::fromJSON(connection.toObject()));
    }
    feedData.totalCount = page.value("totalItems"_L1).toInt(0);
    writeNextPageDataQuery(FetchType::Contacts, feedData, page, syncToken);
    feedData.newSyncToken = page.value("nextSyncToken"_L1).toString();
    return persons;
}

ObjectsList PeopleService::parseContactGroupsPage(FeedData &feedData, const QJsonObject &page)
{
    ObjectsList groups;
    const QJsonArray contactGroups = page.value("contactGroups"_L1).toArray();
    groups.reserve(contactGroups.size());
    for (const QJsonValue &group : contactGroups) {
        groups.append(ContactGroup::fromJSON(group.toObject()));
    }
    feedData.totalCount = page.value("totalItems"_L1).toInt(0);
    writeNextPageDataQuery(FetchType::ContactGroups, feedData, page, QString());
    return groups;
}

ObjectsList PeopleService::parseConnectionsJSONFeed(FeedData &feedData, const QByteArray &jsonFeed,
                                                    const QString &syncToken)
{
    return parseDocument(jsonFeed, [&](const QJsonObject &page) { return parseConnectionsPage(feedData, page, syncToken); });
}

ObjectsList PeopleService::parseContactGroupsJSONFeed(FeedData &feedData, const QByteArray &jsonFeed)
{
    return parseDocument(jsonFeed, [&](const QJsonObject &page) { return parseContactGroupsPage(feedData, page); });
}

QString PeopleService::apiHost()
{
    return peopleApiHost;
}

QNetworkRequest PeopleService::request(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Host", peopleApiHost.toLatin1());
    return request;
}

bool PeopleService::isResourceName(const QString &name, QLatin1StringView collection)
{
    if (!name.startsWith(collection) || name.size() <= collection.size() + 1 || name.at(collection.size()) != u'/') {
        return false;
    }
    const QStringView id = QStringView(name).mid(collection.size() + 1);
    return !id.contains(u'/') && !id.contains(u".."_s);
}

PeopleService::ReplyProblem PeopleService::readObjectReply(const QNetworkReply *reply, const QByteArray &rawData,
                                                           QJsonObject &object)
{
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (Utils::stringToContentType(contentType) != BodyFormat::Json) {
        return ReplyProblem::NotJson;
    }
    const QJsonDocument document = QJsonDocument::fromJson(rawData);
    if (!document.isObject()) {
        return ReplyProblem::NotObject;
    }
    object = document.object();
    return ReplyProblem::None;
}

QByteArray PeopleService::requestBody(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}
