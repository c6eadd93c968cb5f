// What the People jobs share beyond the public service functions.
#pragma once

#include <vantrel/people/peopleservice.h>

#include <QJsonObject>
#include <QNetworkRequest>

#include <jsonsource_simdjson_p.h>

#include <memory>
#include <optional>

class QNetworkReply;

namespace Vantrel2::People::PeopleService {

/// A request on @p url carrying the "Host" header.
QNetworkRequest request(const QUrl &url);

/// Which list a page belongs to.
enum class FetchType {
    Contacts = 0,
    ContactGroups = 1,
};

/// One connection-list page already parsed as an object.
ObjectsList parseConnectionsPage(FeedData &feedData, const QJsonObject &page, const QString &syncToken);
/// One contact-group list page already parsed as an object.
ObjectsList parseContactGroupsPage(FeedData &feedData, const QJsonObject &page);

/// The simdjson parser a listing keeps for its pages (see JsonFields::SimdDocument): made for the
/// first page, it serves the next ones, and goes when the listing ends.
class PageParser
{
public:
    simdjson::dom::parser &parser();
    void release();

private:
    std::unique_ptr<simdjson::dom::parser> m_parser;
};

/// A reply body parsed as one JSON object: by simdjson, read in place, where it reads the body as
/// Qt's parser does; otherwise by Qt's parser, so every body gives what Qt's parser gives
/// (JsonFields::ReplyJson).
class ReplyDocument
{
public:
    /// Parses @p json, with the parser of @p pages when given (a listing's page); the document
    /// must go before that parser parses again.
    explicit ReplyDocument(const QByteArray &json, PageParser *pages = nullptr);
    ~ReplyDocument();
    ReplyDocument(const ReplyDocument &) = delete;
    ReplyDocument &operator=(const ReplyDocument &) = delete;

    /// Whether the body is a JSON object; the readers below give nothing (empty objects) otherwise.
    bool isObject() const;

    /// The "nextPageToken" of a list page; none on the last page.
    std::optional<QString> nextPageToken() const;
    /// The persons of a connection-list page, as parseConnectionsPage().
    ObjectsList connectionsPage(FeedData &feedData, const QString &syncToken) const;
    /// The groups of a contact-group list page, as parseContactGroupsPage().
    ObjectsList contactGroupsPage(FeedData &feedData) const;
    /// The body as one person, as Person::fromJSON(); with @p member, the person that the body
    /// holds under that member (an absent one reads as an empty object).
    ObjectPtr person(QLatin1StringView member = {}) const;
    /// The body as one contact group, as ContactGroup::fromJSON().
    ObjectPtr contactGroup() const;

private:
    JsonFields::ReplyJson m_json;
};

/// Whether @p name is a resource name of the form "<collection>/<id>" for @p collection, with an
/// id that is neither empty nor "." and holds neither "/" nor "..": a name that could not leave
/// the collection's path. The URL builders give an empty URL for any other name, which the jobs
/// refuse (JobPrivate::acceptRequestUrl()).
bool isResourceName(const QString &name, QLatin1StringView collection);

/// What is wrong with a reply that should be one JSON object.
enum class ReplyProblem {
    None,
    NotJson,   ///< its content type is not JSON
    NotObject, ///< it does not parse as a JSON object
};

/// Checks a successful reply that should be one JSON object; @p document parses its body.
ReplyProblem checkObjectReply(const QNetworkReply *reply, const ReplyDocument &document);

/// A JSON object as the indented document the jobs send.
QByteArray requestBody(const QJsonObject &body);

} // namespace Vantrel2::People::PeopleService
