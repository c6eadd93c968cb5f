// A page read through simdjson (the listing's road) gives the persons and groups that Qt's JSON
// and fromJSON give for the same text, member for member.
#include "jsonhelpers.h"
#include "personfixtures.h"
#include <vantrel/core/feeddata.h>
#include <vantrel/people/contactgroup.h>
#include <vantrel/people/peopleservice.h>
#include <vantrel/people/person.h>

#include <QTest>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace {

// Persons that reach every reading rule: wrong types, nulls, repeated keys, elements that are
// no objects, age ranges without "ageRange", the userTypes rules, escapes and large numbers.
const char *const oddPersons[] = {
    R"({})",
    R"({"resourceName": null, "etag": 5, "names": null, "metadata": null})",
    R"({"resourceName": "people/c1", "resourceName": "people/c2",
        "names": [{"givenName": "First"}], "names": [{"givenName": "Second", "givenName": "Third"}]})",
    R"({"names": [1, "x", null, {"givenName": 7, "familyName": "\u00fc\ud83d\ude00\n"}, []],
        "emailAddresses": {"value": "not a list"}, "phoneNumbers": "text"})",
    R"({"ageRanges": [{"ageRange": "LESS_THAN_EIGHTEEN"}, {}, {"ageRange": null}, {"other": 1}, 3]})",
    R"({"metadata": {"sources": [{"type": "PROFILE", "profileMetadata": {"objectType": "PERSON"}},
                                 {"type": "CONTACT", "profileMetadata": {"userTypes": "GOOGLE_USER"}},
                                 {"type": "DOMAIN_CONTACT", "profileMetadata": {"userTypes": ["GOOGLE_APPS_USER", {}, "x"]}},
                                 {"type": "OTHER", "profileMetadata": {}}],
                     "deleted": true, "linkedPeopleResourceNames": ["people/a", 5], "objectType": "PAGE"}})",
    R"({"birthdays": [{"date": {"year": 1.5, "month": "1", "day": 2.0}}, {"date": {"year": 9223372036854775807}},
                      {"date": {"month": 18446744073709551615, "day": -0}}, {"date": []}, {"text": 12}],
        "organizations": [{"current": "true", "startDate": {"year": 2147483648}, "endDate": {"year": -2147483648}}],
        "locations": [{"current": 1, "floor": true}], "memberships": [{"contactGroupMembership": []}, {}]})",
};

// Contact groups likewise.
const char *const groups[] = {
    R"({"resourceName": "contactGroups/a", "etag": "e", "name": "Friends", "formattedName": "Friends",
        "groupType": "USER_CONTACT_GROUP", "memberCount": 3, "memberResourceNames": ["people/1", 2, null],
        "clientData": [{"key": "k", "value": "v"}, 1], "metadata": {"updateTime": "2024-01-01T00:00:00Z", "deleted": true}})",
    R"({"memberCount": 2.5, "memberCount": "7", "name": 4, "metadata": "x", "clientData": {}})",
    R"({})",
};

// Wraps the elements in an array under @p key, next to fixed paging members. For example,
// page({"{}"}, "contactGroups") gives {"contactGroups": [{}], "totalItems": 9, "nextPageToken":
// "p+1", "nextSyncToken": "s%2"}. The "+" and "%" let the test check how each token is carried
// over.
QByteArray page(const QList<QByteArray> &elements, const char *key)
{
    return "{\"" + QByteArray(key) + "\": [" + elements.join(", ") + "], \"totalItems\": 9, \"nextPageToken\": \"p+1\","
        + " \"nextSyncToken\": \"s%2\"}";
}

} // namespace

class PeopleFastReadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samePersons_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The full fixture forms one row, and each oddPersons text forms a row named "odd 0", "odd
        // 1" and so on.
        QTest::newRow("full person") << QByteArray(PeopleTest::fullPerson);
        int i = 0;
        for (const char *json : oddPersons) {
            QTest::addRow("odd %d", i++) << QByteArray(json);
        }
    }
    void samePersons()
    {
        QFETCH(QByteArray, json);
        // The element that is no object gives a person read from nothing on both roads.
        const QByteArray listing = page({json, json, "17"}, "connections");

        FeedData feed;
        // The fast road parses the page text directly, while the reference road below splits the
        // same text with Qt's parser and reads each element with fromJSON.
        const ObjectsList fast = PeopleService::parseConnectionsJSONFeed(feed, listing, u"sync"_s);
        const QJsonArray elements = QJsonDocument::fromJson(listing).object().value("connections"_L1).toArray();
        // Sizes are compared first so the indexed loop below stays in range on both lists.
        QCOMPARE(fast.size(), elements.size());
        for (qsizetype i = 0; i < fast.size(); ++i) {
            const auto reference = Person::fromJSON(elements.at(i).toObject());
            const auto person = fast.at(i).dynamicCast<Person>();
            QVERIFY(person);
            // Both equality and the written JSON are checked. toJSON leaves out read-only members,
            // so neither check alone covers everything.
            QVERIFY(*person == *reference);
            QCOMPARE(PeopleTest::text(person->toJSON().toObject()), PeopleTest::text(reference->toJSON().toObject()));
            // What the tables read but never write.
            QCOMPARE(person->ageRanges(), reference->ageRanges());
            QCOMPARE(person->coverPhotos(), reference->coverPhotos());
            QCOMPARE(person->photos(), reference->photos());
            QCOMPARE(person->metadata(), reference->metadata());
        }
        // totalItems becomes totalCount, and the sync token is kept as written, "%2" included.
        QCOMPARE(feed.totalCount, 9);
        QCOMPARE(feed.newSyncToken, u"s%2"_s);
        // The page token is carried into the continuation URL as a query item, with "+" encoded as
        // %2B so it is not read back as a space.
        QVERIFY(feed.continuationUrl.toString(QUrl::FullyEncoded).endsWith("&pageToken=p%2B1"_L1));
    }

    void sameGroups_data()
    {
        QTest::addColumn<QByteArray>("json");
        int i = 0;
        for (const char *json : groups) {
            QTest::addRow("group %d", i++) << QByteArray(json);
        }
    }
    void sameGroups()
    {
        QFETCH(QByteArray, json);
        // The "[]" element is no object, so both roads must produce a default group for it.
        const QByteArray listing = page({json, "[]"}, "contactGroups");
        FeedData feed;
        const ObjectsList fast = PeopleService::parseContactGroupsJSONFeed(feed, listing);
        const QJsonArray elements = QJsonDocument::fromJson(listing).object().value("contactGroups"_L1).toArray();
        QCOMPARE(fast.size(), elements.size());
        for (qsizetype i = 0; i < fast.size(); ++i) {
            const auto reference = ContactGroup::fromJSON(elements.at(i).toObject());
            const auto group = fast.at(i).dynamicCast<ContactGroup>();
            QVERIFY(group);
            QVERIFY(*group == *reference);
            QCOMPARE(PeopleTest::text(group->toJSON().toObject()), PeopleTest::text(reference->toJSON().toObject()));
        }
        // Only totalCount is checked for groups; the person page already covers the tokens.
        QCOMPARE(feed.totalCount, 9);
    }

    // A text that simdjson refuses but Qt's parser takes (an integer beyond 64 bits) is still read.
    void textOnlyQtTakes()
    {
        // totalItems is far beyond 64 bits, which pushes the parse off the fast road.
        const QByteArray listing = R"({"totalItems": 123456789012345678901234567890,
                                       "connections": [{"resourceName": "people/c1"}]})";
        FeedData feed;
        const ObjectsList persons = PeopleService::parseConnectionsJSONFeed(feed, listing, {});
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons.at(0).staticCast<Person>()->resourceName(), u"people/c1"_s);
        // The persons are still read, but the oversized count is not taken: totalCount stays 0.
        QCOMPARE(feed.totalCount, 0);
    }
};

QTEST_GUILESS_MAIN(PeopleFastReadTest)
#include "tst_peoplefastread.moc"
