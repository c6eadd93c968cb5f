// The People service's request URLs, field masks and list-page parsers.
#include <vantrel/people/contactgroup.h>
#include <vantrel/people/peopleservice.h>
#include <vantrel/people/person.h>

#include "jobtesting.h"

#include <QTest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

using QueryItems = QList<std::pair<QString, QString>>;

namespace {

// Person field mask every people read is expected to carry: comma-joined, no spaces, in
// alphabetical order, so the exact-string comparisons also fix the order.
const QString readMask = u"addresses,ageRanges,biographies,birthdays,calendarUrls,clientData,coverPhotos,"
                         "emailAddresses,events,externalIds,genders,imClients,interests,locales,locations,"
                         "memberships,metadata,miscKeywords,names,nicknames,occupations,organizations,"
                         "phoneNumbers,photos,relations,sipAddresses,skills,urls,userDefined"_s;
// Update mask: the read mask without ageRanges, coverPhotos, metadata, photos and skills, which is
// 29 − 5 = 24 names.
const QString updateMask = u"addresses,biographies,birthdays,calendarUrls,clientData,emailAddresses,events,"
                           "externalIds,genders,imClients,interests,locales,locations,memberships,miscKeywords,"
                           "names,nicknames,occupations,organizations,phoneNumbers,relations,sipAddresses,urls,"
                           "userDefined"_s;
// Group field mask for both the group list and single-group fetches; the recently-created field
// set checked in masks() is the same without memberCount.
const QString groupMask = u"clientData,groupType,memberCount,metadata,name"_s;

using VantrelTest::queryItems;

} // namespace

// Checks URLs, masks and page parsing through static PeopleService calls only, so no network or
// job runs here.
class PeopleServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each mask is checked as an exact string, by character count and by name count, so a lost,
    // extra or doubled name or a stray comma changes at least one check.
    void masks()
    {
        QCOMPARE(PeopleService::allPersonFields(), readMask);
        QCOMPARE(PeopleService::allPersonFields().size(), 300);
        QCOMPARE(PeopleService::allPersonFields().split(u',').size(), 29);
        QCOMPARE(PeopleService::allUpdatablePersonFields(), updateMask);
        QCOMPARE(PeopleService::allUpdatablePersonFields().size(), 255);
        QCOMPARE(PeopleService::allUpdatablePersonFields().split(u',').size(), 24);
        QCOMPARE(PeopleService::allContactGroupRecentlyCreatedAvailableFields(), u"clientData,groupType,metadata,name"_s);
    }

    // One row per URL builder: the built URL, its expected path, and its query items in the
    // expected order. Resource names such as "people/c1" go after "/v1/" as given, and actions
    // appear as ":verb" suffixes on the path.
    void urls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("items");

        // Both contact-list rows share personFields and requestSyncToken=true. An empty token ({})
        // adds no syncToken item, and "tok" appends it after the two.
        const QueryItems listing{{u"personFields"_s, readMask}, {u"requestSyncToken"_s, u"true"_s}};
        QTest::newRow("all contacts") << PeopleService::fetchAllContactsUrl({}) << u"/v1/people/me/connections"_s
                                      << listing;
        QTest::newRow("all contacts, sync token")
            << PeopleService::fetchAllContactsUrl(u"tok"_s) << u"/v1/people/me/connections"_s
            << (listing + QueryItems{{u"syncToken"_s, u"tok"_s}});
        QTest::newRow("contact") << PeopleService::fetchContactUrl(u"people/c1"_s) << u"/v1/people/c1"_s
                                 << QueryItems{{u"personFields"_s, readMask}};
        // Rows with an empty item list also assert, in urls(), that the URL has no query at all.
        QTest::newRow("create contact") << PeopleService::createContactUrl() << u"/v1/people:createContact"_s
                                        << QueryItems{};
        QTest::newRow("update contact") << PeopleService::updateContactUrl(u"people/c1"_s, u"names,urls"_s)
                                        << u"/v1/people/c1:updateContact"_s
                                        << QueryItems{{u"updatePersonFields"_s, u"names,urls"_s}};
        QTest::newRow("delete contact") << PeopleService::deleteContactUrl(u"people/c1"_s)
                                        << u"/v1/people/c1:deleteContact"_s << QueryItems{};
        QTest::newRow("update photo") << PeopleService::updateContactPhotoUrl(u"people/c1"_s)
                                      << u"/v1/people/c1:updateContactPhoto"_s << QueryItems{};
        QTest::newRow("delete photo") << PeopleService::deleteContactPhotoUrl(u"people/c1"_s, u"names"_s)
                                      << u"/v1/people/c1:deleteContactPhoto"_s
                                      << QueryItems{{u"personFields"_s, u"names"_s}};
        QTest::newRow("all groups") << PeopleService::fetchAllContactGroupsUrl() << u"/v1/contactGroups"_s
                                    << QueryItems{{u"groupFields"_s, groupMask}};
        QTest::newRow("group") << PeopleService::fetchContactGroupUrl(u"contactGroups/g1"_s)
                               << u"/v1/contactGroups/g1"_s << QueryItems{{u"groupFields"_s, groupMask}};
        QTest::newRow("create group") << PeopleService::createContactGroupUrl() << u"/v1/contactGroups"_s
                                      << QueryItems{};
        QTest::newRow("update group") << PeopleService::updateContactGroupUrl(u"contactGroups/g1"_s)
                                      << u"/v1/contactGroups/g1"_s << QueryItems{};
        // The deleteContacts flag is written out as "false" rather than left out.
        QTest::newRow("delete group") << PeopleService::deleteContactGroupUrl(u"contactGroups/g1"_s, false)
                                      << u"/v1/contactGroups/g1"_s << QueryItems{{u"deleteContacts"_s, u"false"_s}};
        QTest::newRow("delete group and members") << PeopleService::deleteContactGroupUrl(u"contactGroups/g1"_s, true)
                                                  << u"/v1/contactGroups/g1"_s
                                                  << QueryItems{{u"deleteContacts"_s, u"true"_s}};
    }

    // Query items are compared as an ordered list, so a builder that reorders items fails here
    // even if the server would accept the URL.
    void urls()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, path);
        QFETCH(QueryItems, items);
        QCOMPARE(url.scheme(), u"https"_s);
        QCOMPARE(url.host(), u"people.googleapis.com"_s);
        QCOMPARE(url.path(), path);
        QCOMPARE(queryItems(url), items);
        // An empty item list must mean no "?" at all, not an empty query.
        QCOMPARE(url.hasQuery(), !items.isEmpty());
    }

    // A token is opaque to the client: whatever it holds reaches the service as it was given.
    void tokensTravelUnchanged_data()
    {
        // Each token holds characters that mean something inside a query: "+" decodes to a space,
        // "&" and "=" split items, "%" starts an escape, and "/" and "=" appear in base64.
        QTest::addColumn<QString>("token");
        QTest::newRow("plus") << u"a+b"_s;
        QTest::newRow("ampersand and equals") << u"a&pageToken=x"_s;
        QTest::newRow("percent escape") << u"a%2Bb%zz"_s;
        QTest::newRow("base64") << u"EgYI/+8QAS==="_s;
    }

    // Decodes the query the way a server would and expects exactly 3 items (personFields,
    // requestSyncToken, syncToken). An unescaped "&pageToken=x" would add a fourth item, and an
    // unescaped "+" would come back as a space.
    void tokensTravelUnchanged()
    {
        QFETCH(QString, token);
        const QUrl url = PeopleService::fetchAllContactsUrl(token);
        // What a server decodes from the query as sent: "+" is a space to it.
        const QByteArray sent = url.toEncoded(QUrl::FullyEncoded);
        QUrlQuery received;
        // Only the part after "?" is parsed, and every "+" becomes a space before QUrlQuery sees
        // it, as a form-style decoder would do.
        received.setQuery(QString::fromLatin1(sent.mid(sent.indexOf('?') + 1)).replace(u'+', u' '));
        QCOMPARE(received.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(received.queryItemValue(u"syncToken"_s, QUrl::FullyDecoded), token);

        // The same token goes in as both the page token from the reply and the current sync token.
        // The continuation URL must carry both unchanged.
        FeedData feed;
        // The token is spliced into the JSON unescaped; none of the rows holds a quote or
        // backslash, so the document stays valid.
        const QByteArray page = "{\"nextPageToken\": \"" + token.toUtf8() + "\"}";
        PeopleService::parseConnectionsJSONFeed(feed, page, token);
        const QByteArray next = feed.continuationUrl.toEncoded(QUrl::FullyEncoded);
        received.setQuery(QString::fromLatin1(next.mid(next.indexOf('?') + 1)).replace(u'+', u' '));
        QCOMPARE(received.queryItemValue(u"syncToken"_s, QUrl::FullyDecoded), token);
        QCOMPARE(received.queryItemValue(u"pageToken"_s, QUrl::FullyDecoded), token);
    }

    // The non-object entry 7 still yields a Person, so the result keeps one entry per array
    // element (3). totalItems becomes totalCount, nextSyncToken becomes newSyncToken, and
    // doneCount stays untouched at 0.
    void connectionsPage()
    {
        FeedData feed;
        const auto items = PeopleService::parseConnectionsJSONFeed(feed, R"({
            "connections": [{"resourceName": "people/c1", "names": [{"givenName": "Ann"}]}, 7,
                            {"resourceName": "people/c2"}],
            "totalItems": 12, "nextPageToken": "p2", "nextSyncToken": "s2"})",
                                                                   u"s1"_s);
        QCOMPARE(items.size(), 3);
        const auto first = items.at(0).dynamicCast<Person>();
        QVERIFY(first);
        QCOMPARE(first->resourceName(), u"people/c1"_s);
        QCOMPARE(first->names().value(0).givenName(), u"Ann"_s);
        QVERIFY(items.at(1).dynamicCast<Person>()); // not an object: an empty person
        QCOMPARE(items.at(1).dynamicCast<Person>()->resourceName(), QString());
        QCOMPARE(feed.totalCount, 12);
        QCOMPARE(feed.newSyncToken, u"s2"_s);
        QCOMPARE(feed.doneCount, 0);
        QCOMPARE(feed.continuationUrl.path(), u"/v1/people/me/connections"_s);
        // The continuation carries the sync token passed in ("s1"), not the reply's nextSyncToken
        // ("s2"), followed by the page token as the last item.
        QCOMPARE(queryItems(feed.continuationUrl),
                 (QueryItems{{u"personFields"_s, readMask}, {u"requestSyncToken"_s, u"true"_s}, {u"syncToken"_s, u"s1"_s}, {u"pageToken"_s, u"p2"_s}}));
    }

    // A reply without nextPageToken leaves continuationUrl invalid. A totalItems given as the text
    // "3" reads as 0, not 3, and an absent nextSyncToken overwrites the earlier value with an
    // empty one.
    void lastConnectionsPage()
    {
        FeedData feed;
        feed.newSyncToken = u"old"_s;
        const auto items = PeopleService::parseConnectionsJSONFeed(feed, R"({"totalItems": "3"})", {});
        QVERIFY(items.isEmpty());
        QVERIFY(!feed.continuationUrl.isValid());
        QCOMPARE(feed.totalCount, 0);
        QCOMPARE(feed.newSyncToken, QString()); // assigned on every page

        // An empty page token still names a next page; no sync token, no "syncToken" item.
        PeopleService::parseConnectionsJSONFeed(feed, R"({"nextPageToken": ""})", {});
        // The empty sync token passed in adds no syncToken item, yet the empty page token still
        // adds a pageToken item with an empty value.
        QCOMPARE(queryItems(feed.continuationUrl),
                 (QueryItems{{u"personFields"_s, readMask}, {u"requestSyncToken"_s, u"true"_s}, {u"pageToken"_s, {}}}));
    }

    // Bodies that are not a JSON object: an HTML error page, a top-level array and nothing at all.
    void notAnObject_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html") << QByteArray("<html><body>Error 502</body></html>");
        QTest::newRow("array") << QByteArray(R"([{"connections": []}])");
        QTest::newRow("empty") << QByteArray();
    }

    // Unlike a JSON object without the keys (see lastConnectionsPage), a non-object body leaves
    // the feed as it was, so totalCount 5 and the "kept" token survive both parsers.
    void notAnObject()
    {
        QFETCH(QByteArray, body);
        FeedData feed;
        feed.totalCount = 5;
        feed.newSyncToken = u"kept"_s;
        QVERIFY(PeopleService::parseConnectionsJSONFeed(feed, body, u"s"_s).isEmpty());
        QVERIFY(PeopleService::parseContactGroupsJSONFeed(feed, body).isEmpty());
        QCOMPARE(feed.totalCount, 5);
        QCOMPARE(feed.newSyncToken, u"kept"_s);
        QVERIFY(!feed.continuationUrl.isValid());
    }

    // The group parser ignores nextSyncToken, so newSyncToken stays empty. Its continuation URL
    // carries groupFields followed by the page token, with no syncToken item.
    void contactGroupsPage()
    {
        FeedData feed;
        const auto items = PeopleService::parseContactGroupsJSONFeed(feed, R"({
            "contactGroups": [{"resourceName": "contactGroups/family", "name": "Family", "memberCount": 4}],
            "totalItems": 9, "nextPageToken": "g2", "nextSyncToken": "ignored"})");
        QCOMPARE(items.size(), 1);
        const auto group = items.first().dynamicCast<ContactGroup>();
        QVERIFY(group);
        QCOMPARE(group->name(), u"Family"_s);
        QCOMPARE(group->memberCount(), 4);
        QCOMPARE(feed.totalCount, 9);
        QCOMPARE(feed.newSyncToken, QString());
        QCOMPARE(feed.continuationUrl.path(), u"/v1/contactGroups"_s);
        QCOMPARE(queryItems(feed.continuationUrl),
                 (QueryItems{{u"groupFields"_s, groupMask}, {u"pageToken"_s, u"g2"_s}}));
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(PeopleServiceTest)
#include "tst_peopleservice.moc"
