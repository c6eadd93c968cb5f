/*
 * Builds the request URLs for the People service and reads its replies into Person and
 * ContactGroup objects. URLs for a named resource first pass isResourceName; a name that fails
 * gives an empty URL, which withQuery leaves empty. Reply bodies go into a ReplyDocument, whose
 * read hands each lambda a source type, QtSource or FastSource; the page readers are templates
 * over that type, and personReader and contactGroupReader pick the matching item reader at compile
 * time. A list page fills FeedData with totalCount, continuationUrl and newSyncToken. A PageParser
 * lets pages reuse one simdjson parser until release.
 */
#include <vantrel/people/peopleservice.h>
#include "peopleservice_p.h"

#include <vantrel/people/contactgroup.h>
#include <vantrel/people/person.h>

#include <vantrel/core/utils.h>
#include <paging_p.h>
#include <queryvalue_p.h>
#include "valueclass_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrlQuery>

#include <type_traits>
#include <utility>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace {

// Used both for serviceUrl and for the Host header that request sets, so the two always name the
// same host.
const QString peopleApiHost = u"people.googleapis.com"_s;
const QUrl serviceUrl(u"https://"_s + peopleApiHost, QUrl::TolerantMode);
const QString versionPrefix = u"/v1/"_s;
const QString peoplePath = versionPrefix + u"people"_s;
const QString contactGroupPath = versionPrefix + u"contactGroups"_s;

// Every person field that reads ask for. The update mask below is this list without ageRanges,
// coverPhotos, metadata, photos and skills.
const QString personReadMask = u"addresses,ageRanges,biographies,birthdays,calendarUrls,clientData,coverPhotos,"
                               "emailAddresses,events,externalIds,genders,imClients,interests,locales,locations,"
                               "memberships,metadata,miscKeywords,names,nicknames,occupations,organizations,"
                               "phoneNumbers,photos,relations,sipAddresses,skills,urls,userDefined"_s;
const QString personUpdateMask = u"addresses,biographies,birthdays,calendarUrls,clientData,emailAddresses,events,"
                                 "externalIds,genders,imClients,interests,locales,locations,memberships,"
                                 "miscKeywords,names,nicknames,occupations,organizations,phoneNumbers,relations,"
                                 "sipAddresses,urls,userDefined"_s;
const QString groupReadMask = u"clientData,groupType,memberCount,metadata,name"_s;
// The group read mask without memberCount, for the reply to a group creation.
const QString groupCreationReadMask = u"clientData,groupType,metadata,name"_s;

QUrl serviceUrlWithPath(const QString &path)
{
    QUrl url = serviceUrl;
    // DecodedMode takes the path as unescaped text and QUrl escapes what it must; these fixed
    // paths need no escapes of their own.
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

// "/v1/" + @p resourceName + @p method, the resource's identifier written as one path segment, so
// that no ":" in it can name a method (nor "/" another resource); empty when @p resourceName is
// not a resource name of @p collection.
QUrl resourceUrl(QLatin1StringView collection, const QString &resourceName, QLatin1StringView method = {})
{
    // With collection "people", the name "people/c1" passes, while "contactGroups/c1", "people/"
    // and "people/a/b" give an empty URL.
    if (!PeopleService::isResourceName(resourceName, collection)) {
        return {};
    }
    // mid skips the collection and its '/': for "people/c1", 6 + 1 = 7 characters are skipped,
    // leaving "c1".
    const QString segment = Utils::pathSegment(resourceName.mid(collection.size() + 1));
    QUrl url = serviceUrl;
    // TolerantMode keeps the escapes that pathSegment put into the segment; DecodedMode would take
    // each '%' as a literal and escape it again.
    url.setPath(versionPrefix + collection + u'/' + segment + method, QUrl::TolerantMode);
    return url;
}

QUrl personUrl(const QString &resourceName, QLatin1StringView method = {})
{
    return resourceUrl("people"_L1, resourceName, method);
}

QUrl contactGroupUrl(const QString &resourceName)
{
    return resourceUrl("contactGroups"_L1, resourceName);
}

// An empty (refused) URL stays empty.
QUrl withQuery(QUrl url, const QList<std::pair<QString, QString>> &items)
{
    if (url.isEmpty()) {
        return url;
    }
    // A fresh query replaces any query the URL had, and items are added in list order.
    QUrlQuery query;
    for (const auto &[key, value] : items) {
        QueryValue::add(query, key, value);
    }
    url.setQuery(query);
    return url;
}

using QtSource = JsonFields::JsonSource<QJsonValue>;
using FastSource = JsonFields::JsonSource<JsonFields::SimdValue>;

// The page's "nextPageToken"; none on the last page.
template<typename S>
std::optional<QString> nextPageToken(const typename S::Object &page)
{
    const auto token = S::member(page, "nextPageToken"_L1);
    // Only an absent member means there is no next page; a present member is returned through
    // toString, whatever its content.
    if (S::isUndefined(token)) {
        return std::nullopt;
    }
    return S::toString(token);
}

// Stores the next page's URL when the page names a token, the list URL built afresh with
// "pageToken" last.
template<typename S>
void writeNextPage(PeopleService::FetchType type, FeedData &feedData, const typename S::Object &page,
                   const QString &syncToken)
{
    const std::optional<QString> token = nextPageToken<S>(page);
    if (!token) {
        return;
    }
    // The list URL is rebuilt, not taken from the reply. A connections page passes on the sync
    // token it was fetched with, and a groups page passes none.
    const QUrl url = type == PeopleService::FetchType::Contacts ? PeopleService::fetchAllContactsUrl(syncToken)
                                                                : PeopleService::fetchAllContactGroupsUrl();
    feedData.continuationUrl = Paging::withPageToken(url, *token);
}

// The number of elements of an array (0 for other values): a page's list is made once.
qsizetype elementCount(const QJsonValue &value)
{
    // A missing member or a value that is not an array counts 0, so reserve then does nothing.
    return value.isArray() ? value.toArray().size() : 0;
}

qsizetype elementCount(const JsonFields::SimdValue &value)
{
    // value_unsafe is reached only after isArray has said that the element is an array.
    return JsonFields::JsonSource<JsonFields::SimdValue>::isArray(value)
        ? qsizetype(value.element.get_array().value_unsafe().size())
        : 0;
}

// One list page of source S: @p readItem turns each element of the array @p key into an item
// (an element that is no object gives an item read from an empty object).
template<typename S, typename ReadItem>
ObjectsList readPage(FeedData &feedData, const typename S::Object &page, QLatin1StringView key, ReadItem readItem)
{
    ObjectsList items;
    const auto array = S::member(page, key);
    items.reserve(elementCount(array));
    S::forEachElement(array, [&items, &readItem](const typename S::Value &element) {
        // Items keep the order of the array, and each element yields one item, so the page's item
        // count equals its element count.
        items.append(readItem(S::toObject(element)));
    });
    // totalCount is overwritten on every page from "totalItems", so after a fetch of many pages it
    // holds the last page's figure.
    feedData.totalCount = S::toInt(S::member(page, "totalItems"_L1));
    return items;
}

template<typename S, typename ReadPerson>
ObjectsList readConnectionsPage(FeedData &feedData, const typename S::Object &page, const QString &syncToken,
                                ReadPerson readPerson)
{
    ObjectsList persons = readPage<S>(feedData, page, "connections"_L1, readPerson);
    writeNextPage<S>(PeopleService::FetchType::Contacts, feedData, page, syncToken);
    // newSyncToken is taken from every page, not only the last one, so a later page replaces the
    // value an earlier page left.
    feedData.newSyncToken = S::toString(S::member(page, "nextSyncToken"_L1));
    return persons;
}

template<typename S, typename ReadGroup>
ObjectsList readContactGroupsPage(FeedData &feedData, const typename S::Object &page, ReadGroup readGroup)
{
    ObjectsList groups = readPage<S>(feedData, page, "contactGroups"_L1, readGroup);
    // Groups pass an empty sync token, so their continuation URL is the plain group list URL plus
    // the page token.
    writeNextPage<S>(PeopleService::FetchType::ContactGroups, feedData, page, QString());
    return groups;
}

ObjectPtr qtPerson(const QJsonObject &object)
{
    return Person::fromJSON(object);
}

ObjectPtr qtContactGroup(const QJsonObject &object)
{
    return ContactGroup::fromJSON(object);
}

ObjectPtr fastPerson(const JsonFields::SimdObject &object)
{
    return readPerson(object);
}

ObjectPtr fastContactGroup(const JsonFields::SimdObject &object)
{
    return readContactGroup(object);
}

// The readers of persons and of groups for the objects of the source S.
template<typename S>
constexpr auto personReader()
{
    // if constexpr keeps one branch only, so the deduced return type is a single function pointer
    // even though fastPerson and qtPerson take different object types.
    if constexpr (std::is_same_v<S, FastSource>) {
        return fastPerson;
    } else {
        return qtPerson;
    }
}

template<typename S>
constexpr auto contactGroupReader()
{
    if constexpr (std::is_same_v<S, FastSource>) {
        return fastContactGroup;
    } else {
        return qtContactGroup;
    }
}

} // namespace

// These three return the masks above unchanged, for callers that build their own field lists.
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
    // An empty syncToken means a full fetch, and no "syncToken" item is added. Given "tok", the
    // query ends with syncToken=tok, before any pageToken that writeNextPage appends.
    if (!syncToken.isEmpty()) {
        items.append({u"syncToken"_s, syncToken});
    }
    return withQuery(serviceUrlWithPath(peoplePath + u"/me/connections"_s), items);
}

QUrl PeopleService::fetchContactUrl(const QString &resourceName)
{
    return withQuery(personUrl(resourceName), {{u"personFields"_s, personReadMask}});
}

QUrl PeopleService::createContactUrl()
{
    return serviceUrlWithPath(peoplePath + u":createContact"_s);
}

QUrl PeopleService::updateContactUrl(const QString &resourceName, const QString &personFields)
{
    // updatePersonFields is passed as given and is not checked against allUpdatablePersonFields.
    return withQuery(personUrl(resourceName, ":updateContact"_L1), {{u"updatePersonFields"_s, personFields}});
}

QUrl PeopleService::deleteContactUrl(const QString &resourceName)
{
    // There is no query here; a resource name that fails the check gives an empty URL, as for
    // every personUrl caller.
    return personUrl(resourceName, ":deleteContact"_L1);
}

QUrl PeopleService::updateContactPhotoUrl(const QString &resourceName)
{
    return personUrl(resourceName, ":updateContactPhoto"_L1);
}

QUrl PeopleService::deleteContactPhotoUrl(const QString &resourceName, const QString &personFields)
{
    return withQuery(personUrl(resourceName, ":deleteContactPhoto"_L1), {{u"personFields"_s, personFields}});
}

QUrl PeopleService::fetchAllContactGroupsUrl()
{
    return withQuery(serviceUrlWithPath(contactGroupPath), {{u"groupFields"_s, groupReadMask}});
}

QUrl PeopleService::fetchContactGroupUrl(const QString &resourceName)
{
    return withQuery(contactGroupUrl(resourceName), {{u"groupFields"_s, groupReadMask}});
}

QUrl PeopleService::createContactGroupUrl()
{
    // Creation posts to the collection itself, with no method suffix and no query.
    return serviceUrlWithPath(contactGroupPath);
}

QUrl PeopleService::updateContactGroupUrl(const QString &resourceName)
{
    return contactGroupUrl(resourceName);
}

QUrl PeopleService::deleteContactGroupUrl(const QString &resourceName, bool deleteContacts)
{
    // deleteContacts is always in the query, for false as well as true.
    return withQuery(contactGroupUrl(resourceName), {{u"deleteContacts"_s, Utils::bool2Str(deleteContacts)}});
}

ObjectsList PeopleService::parseConnectionsPage(FeedData &feedData, const QJsonObject &page, const QString &syncToken)
{
    return readConnectionsPage<QtSource>(feedData, page, syncToken, qtPerson);
}

ObjectsList PeopleService::parseContactGroupsPage(FeedData &feedData, const QJsonObject &page)
{
    return readContactGroupsPage<QtSource>(feedData, page, qtContactGroup);
}

simdjson::dom::parser &PeopleService::PageParser::parser()
{
    // The parser is made on first use and kept for later pages; after release, the next call makes
    // a new one.
    if (!m_parser) {
        m_parser = std::make_unique<simdjson::dom::parser>();
    }
    return *m_parser;
}

void PeopleService::PageParser::release()
{
    m_parser.reset();
}

// Without a PageParser the document gets nullptr in place of a shared parser, as in the one-off
// readers of this file.
PeopleService::ReplyDocument::ReplyDocument(const QByteArray &json, PageParser *pages)
    : m_json(json, JsonFields::SimdDocument::TextSharing::On, pages ? &pages->parser() : nullptr)
{
}

PeopleService::ReplyDocument::~ReplyDocument() = default;

bool PeopleService::ReplyDocument::isObject() const
{
    return m_json.isObject();
}

std::optional<QString> PeopleService::ReplyDocument::nextPageToken() const
{
    // The leading :: calls the file-scope nextPageToken template, not this member of the same
    // name.
    return m_json.read([](auto source, const auto &page) { return ::nextPageToken<typename decltype(source)::type>(page); });
}

ObjectsList PeopleService::ReplyDocument::connectionsPage(FeedData &feedData, const QString &syncToken) const
{
    return m_json.read([&feedData, &syncToken](auto source, const auto &page) {
        using S = typename decltype(source)::type;
        return readConnectionsPage<S>(feedData, page, syncToken, personReader<S>());
    });
}

ObjectsList PeopleService::ReplyDocument::contactGroupsPage(FeedData &feedData) const
{
    return m_json.read([&feedData](auto source, const auto &page) {
        using S = typename decltype(source)::type;
        return readContactGroupsPage<S>(feedData, page, contactGroupReader<S>());
    });
}

ObjectPtr PeopleService::ReplyDocument::person(QLatin1StringView member) const
{
    return m_json.read([member](auto source, const auto &object) {
        using S = typename decltype(source)::type;
        // An empty member reads the root object as the person. Otherwise the named member,
        // converted with toObject, is read, as for the "person" of a photo reply.
        return personReader<S>()(member.isEmpty() ? object : S::toObject(S::member(object, member)));
    });
}

ObjectPtr PeopleService::ReplyDocument::contactGroup() const
{
    return m_json.read([](auto source, const auto &object) {
        return contactGroupReader<typename decltype(source)::type>()(object);
    });
}

ObjectsList PeopleService::parseConnectionsJSONFeed(FeedData &feedData, const QByteArray &jsonFeed,
                                                    const QString &syncToken)
{
    const ReplyDocument document(jsonFeed);
    // A body that is not an object gives an empty list and leaves feedData as it was.
    return document.isObject() ? document.connectionsPage(feedData, syncToken) : ObjectsList();
}

ObjectsList PeopleService::parseContactGroupsJSONFeed(FeedData &feedData, const QByteArray &jsonFeed)
{
    const ReplyDocument document(jsonFeed);
    return document.isObject() ? document.contactGroupsPage(feedData) : ObjectsList();
}

QNetworkRequest PeopleService::request(const QUrl &url)
{
    QNetworkRequest request(url);
    // The Host header is set from the same constant as the URL host, as Latin-1 bytes.
    request.setRawHeader("Host", peopleApiHost.toLatin1());
    return request;
}

bool PeopleService::isResourceName(const QString &name, QLatin1StringView collection)
{
    // Take collection "people" (6 characters). "people/c1" passes all three tests; "people/" fails
    // because 7 is not above 7; "peoplex/1" fails because character 6 is 'x'.
    if (!name.startsWith(collection) || name.size() <= collection.size() + 1 || name.at(collection.size()) != u'/') {
        return false;
    }
    const QStringView id = QStringView(name).mid(collection.size() + 1);
    // The id may hold no '/' and no "..", and may not be "." alone, so it cannot climb or split
    // the path; "people/a..b" and "people/." are refused.
    return !id.contains(u'/') && !id.contains(u".."_s) && id != u"."_s;
}

PeopleService::ReplyProblem PeopleService::checkObjectReply(const QNetworkReply *reply, const ReplyDocument &document)
{
    // reply is dereferenced here, so it must not be null.
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // The content type is tested first, so a JSON object sent with another content type still
    // gives NotJson.
    if (Utils::stringToContentType(contentType) != BodyFormat::Json) {
        return ReplyProblem::NotJson;
    }
    return document.isObject() ? ReplyProblem::None : ReplyProblem::NotObject;
}

QByteArray PeopleService::requestBody(const QJsonObject &body)
{
    // The body is written indented, with line breaks and spaces, rather than compact.
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}
