/*
 * Serves the demo account's People data as JSON: two pages of contacts and a list of contact
 * groups, each route answering only the requests that the caller's check accepts. demoContact
 * builds one person record, demoConnectionsPage picks the page by the request's pageToken, and
 * demoContactGroups lists groups whose member counts match the contacts' memberships.
 * addPeopleRoutes registers both GET paths on the service, and a rejected request gets the 401
 * from unauthorized instead.
 */
#include "peopledata.h"

#include "fakeservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

// One contact of the demo account as the People API lists it.
QJsonObject demoContact(const QString &id, const QString &given, const QString &family, const QString &email,
                        const QString &phone, const QStringList &groups)
{
    // One source object tags the primary name, e-mail address and phone number, and each
    // membership, so all of them point back at the same contact id.
    const QJsonObject source{{"type"_L1, u"CONTACT"_s}, {"id"_L1, id}};
    const QJsonObject metadata{{"primary"_L1, true}, {"source"_L1, source}};
    QJsonArray memberships;
    // Each group id gives one membership, so a contact in "myContacts" and "family" gets two, and
    // each names both the bare group id and its "contactGroups/" resource name.
    for (const QString &group : groups) {
        memberships.append(QJsonObject{
            {"metadata"_L1, QJsonObject{{"source"_L1, source}}},
            {"contactGroupMembership"_L1,
             QJsonObject{{"contactGroupId"_L1, group}, {"contactGroupResourceName"_L1, QString(u"contactGroups/"_s + group)}}}});
    }
    return QJsonObject{
        {"resourceName"_L1, QString(u"people/"_s + id)},
        {"etag"_L1, QString(u"%EgUBAj0DLhoEAQIFByIM"_s + id)},
        {"metadata"_L1, QJsonObject{{"sources"_L1, QJsonArray{QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, id}, {"etag"_L1, QString(u"#"_s + id)}}}}, {"objectType"_L1, u"PERSON"_s}}},
        {"names"_L1, QJsonArray{QJsonObject{{"metadata"_L1, metadata}, {"displayName"_L1, QString(given + u' ' + family)}, {"familyName"_L1, family}, {"givenName"_L1, given}}}},
        {"emailAddresses"_L1, QJsonArray{QJsonObject{{"metadata"_L1, metadata}, {"value"_L1, email}, {"type"_L1, u"work"_s}, {"formattedType"_L1, u"Work"_s}}}},
        {"phoneNumbers"_L1, QJsonArray{QJsonObject{{"metadata"_L1, metadata}, {"value"_L1, phone}, {"type"_L1, u"mobile"_s}, {"formattedType"_L1, u"Mobile"_s}}}},
        {"memberships"_L1, memberships},
    };
}

QByteArray demoConnectionsPage(const FakeRequest &request)
{
    // Only the exact token "demo-page-2" selects the second page, and a request with no token or
    // any other token gets the first.
    const bool second = QUrlQuery(request.url).queryItemValue(u"pageToken"_s) == "demo-page-2"_L1;
    QJsonArray connections;
    if (!second) {
        connections = {
            demoContact(u"c1001"_s, u"Ada"_s, u"Lovelace"_s, u"ada@example.com"_s, u"+44 20 7946 0001"_s,
                        {u"myContacts"_s, u"family"_s}),
            demoContact(u"c1002"_s, u"Alan"_s, u"Turing"_s, u"alan@example.com"_s, u"+44 20 7946 0002"_s,
                        {u"myContacts"_s, u"work"_s}),
        };
    } else {
        connections = {
            demoContact(u"c1003"_s, u"Grace"_s, u"Hopper"_s, u"grace@example.com"_s, u"+1 202 555 0103"_s,
                        {u"myContacts"_s, u"work"_s}),
            demoContact(u"c1004"_s, u"Edsger"_s, u"Dijkstra"_s, u"edsger@example.com"_s, u"+31 20 555 0104"_s,
                        {u"myContacts"_s, u"family"_s}),
        };
    }
    // The totals count both pages, two contacts each, not just the connections on this page.
    QJsonObject page{{"connections"_L1, connections}, {"totalItems"_L1, 4}, {"totalPeople"_L1, 4}};
    // The first page points to the second through nextPageToken, and the second ends the listing
    // with a sync token instead, so a client that follows the tokens makes exactly two requests.
    if (second) {
        page.insert("nextSyncToken"_L1, u"demo-sync-1"_s);
    } else {
        page.insert("nextPageToken"_L1, u"demo-page-2"_s);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QByteArray demoContactGroups()
{
    const auto group = [](const QString &id, const QString &name, const QString &type, int members) {
        return QJsonObject{{"resourceName"_L1, QString(u"contactGroups/"_s + id)},
                           {"etag"_L1, QString(u"demo-"_s + id)},
                           {"metadata"_L1, QJsonObject{{"updateTime"_L1, u"2026-12-01T09:30:00.000Z"_s}}},
                           {"groupType"_L1, type},
                           {"name"_L1, name},
                           {"formattedName"_L1, name},
                           {"memberCount"_L1, members}};
    };
    // The member counts agree with the contacts: all four are in myContacts, c1001 and c1004 are
    // in family, and c1002 and c1003 are in work.
    const QJsonArray groups{group(u"myContacts"_s, u"myContacts"_s, u"SYSTEM_CONTACT_GROUP"_s, 4),
                            group(u"family"_s, u"Family"_s, u"USER_CONTACT_GROUP"_s, 2),
                            group(u"work"_s, u"Work"_s, u"USER_CONTACT_GROUP"_s, 2)};
    return QJsonDocument(QJsonObject{{"contactGroups"_L1, groups}, {"totalItems"_L1, 3}}).toJson(QJsonDocument::Compact);
}

// Answers with a 401, a JSON error body and a Bearer WWW-Authenticate challenge carrying
// error="invalid_token".
FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials","status":"UNAUTHENTICATED"}})",
                              401)
        .withHeader("WWW-Authenticate", R"(Bearer realm="demo", error="invalid_token")");
}

} // namespace

void VantrelDemo::addPeopleRoutes(FakeService &service, const std::function<bool(const FakeRequest &)> &authorised)
{
    // The check runs on each request, so access is decided per call and not once when the route is
    // added.
    service.addRoute("GET", u"/v1/people/me/connections"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? FakeResponse::json(demoConnectionsPage(request)) : unauthorized();
    });
    service.addRoute("GET", u"/v1/contactGroups"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? FakeResponse::json(demoContactGroups()) : unauthorized();
    });
}
