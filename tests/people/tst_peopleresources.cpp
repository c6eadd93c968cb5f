/*
 * Tests that Person and ContactGroup read from JSON, write back, compare and edit as expected,
 * including what is read but never written and how the fromJSON road and the PeopleService feed
 * parsers agree. writtenLists gives the list keys toJSON is expected to emit for the full fixture.
 * personLists pairs every list getter of Person with an equality check, and differingLists walks
 * that table to name the lists that differ between two persons. fullPersonRoundTrip uses both
 * helpers together.
 */
#include "jsonhelpers.h"
#include "personfixtures.h"
#include "logcapture.h"
#include <vantrel/core/feeddata.h>
#include <vantrel/people/contactgroup.h>
#include <vantrel/people/peopleservice.h>
#include <vantrel/people/person.h>

#include <QTest>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;
using PeopleTest::obj;
using PeopleTest::fullPerson;
using PeopleTest::text;

namespace {

// List keys are the written ones, out of the 34 in personLists. The 8 left out are never written:
// ageRanges, braggingRights, coverPhotos, photos, relationshipInterests, relationshipStatuses,
// residences and taglines.
const QStringList writtenLists{u"addresses"_s, u"biographies"_s, u"birthdays"_s, u"calendarUrls"_s, u"clientData"_s,
                               u"emailAddresses"_s, u"events"_s, u"externalIds"_s, u"fileAses"_s, u"genders"_s,
                               u"imClients"_s, u"interests"_s, u"locales"_s, u"locations"_s, u"memberships"_s,
                               u"miscKeywords"_s, u"names"_s, u"nicknames"_s, u"occupations"_s, u"organizations"_s,
                               u"phoneNumbers"_s, u"relations"_s, u"sipAddresses"_s, u"skills"_s, u"urls"_s,
                               u"userDefined"_s};

// Every list of a person, by name, with the comparison of that list between two persons.
using ListComparison = bool (*)(const Person &, const Person &);
// Stringizes the getter's name and pairs it with a captureless lambda comparing that getter on two
// persons. Captureless lambdas convert to the plain function pointer ListComparison.
#define PERSON_LIST(getter)                                                                                   \
    std::pair<QLatin1StringView, ListComparison>                                                              \
    {                                                                                                         \
        QLatin1StringView(#getter), [](const Person &a, const Person &b) { return a.getter() == b.getter(); } \
    }
// The table's order is the order differingLists reports in, so expected lists built from it must
// follow this order.
const std::pair<QLatin1StringView, ListComparison> personLists[] = {
    PERSON_LIST(nicknames),
    PERSON_LIST(emailAddresses),
    PERSON_LIST(clientData),
    PERSON_LIST(braggingRights),
    PERSON_LIST(relationshipStatuses),
    PERSON_LIST(birthdays),
    PERSON_LIST(relations),
    PERSON_LIST(locales),
    PERSON_LIST(locations),
    PERSON_LIST(externalIds),
    PERSON_LIST(ageRanges),
    PERSON_LIST(taglines),
    PERSON_LIST(userDefined),
    PERSON_LIST(biographies),
    PERSON_LIST(sipAddresses),
    PERSON_LIST(memberships),
    PERSON_LIST(skills),
    PERSON_LIST(residences),
    PERSON_LIST(names),
    PERSON_LIST(calendarUrls),
    PERSON_LIST(coverPhotos),
    PERSON_LIST(addresses),
    PERSON_LIST(phoneNumbers),
    PERSON_LIST(imClients),
    PERSON_LIST(events),
    PERSON_LIST(photos),
    PERSON_LIST(occupations),
    PERSON_LIST(miscKeywords),
    PERSON_LIST(relationshipInterests),
    PERSON_LIST(interests),
    PERSON_LIST(organizations),
    PERSON_LIST(urls),
    PERSON_LIST(genders),
    PERSON_LIST(fileAses),
};
#undef PERSON_LIST

// The names of the lists that differ between @p a and @p b.
QStringList differingLists(const Person &a, const Person &b)
{
    // Returns an empty list when every list of the two persons compares equal.
    QStringList names;
    for (const auto &[name, equal] : personLists) {
        if (!equal(a, b)) {
            names.append(name);
        }
    }
    return names;
}

// Builds a nickname that holds only a value, so two calls with the same text give equal entries
// for removeNickname to match.
Nickname nickname(const QString &value)
{
    Nickname n;
    n.setValue(value);
    return n;
}

} // namespace

class PeopleResourcesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Reading an empty object still yields a person, equal to a default one, with ageRange 0.
    void defaultPerson()
    {
        const auto person = Person::fromJSON(QJsonObject());
        QVERIFY(person);
        QVERIFY(*person == Person());
        QCOMPARE(person->ageRange(), 0);
        // A default person writes etag, metadata and resourceName even when empty, and no list
        // keys at all.
        QCOMPARE(text(Person().toJSON().toObject()), R"({"etag":"","metadata":{},"resourceName":""})");
    }

    void fullPersonRoundTrip()
    {
        const auto person = Person::fromJSON(obj(fullPerson));
        QCOMPARE(person->resourceName(), u"people/c42"_s);
        QCOMPARE(person->emailAddresses().size(), 2);
        QCOMPARE(person->memberships().size(), 2);
        QCOMPARE(person->birthdays().at(0).text(), u"Christmas Eve"_s);

        const QJsonObject written = person->toJSON().toObject();
        QStringList expectedKeys = writtenLists;
        expectedKeys << u"etag"_s << u"metadata"_s << u"resourceName"_s;
        std::sort(expectedKeys.begin(), expectedKeys.end());
        // QJsonObject keeps its keys sorted, so keys() is compared against the sorted expected
        // list.
        QCOMPARE(written.keys(), expectedKeys);

        // What the service gave for dates and the birthday text goes back unchanged.
        QCOMPARE(text(written.value("birthdays"_L1).toArray().at(0).toObject()),
                 R"({"date":{"day":24,"month":12},"text":"Christmas Eve"})");
        QCOMPARE(text(written.value("events"_L1).toArray().at(0).toObject()),
                 R"({"date":{"day":12,"month":6},"type":"anniversary"})");
        QCOMPARE(text(written.value("organizations"_L1).toArray().at(0).toObject()),
                 R"({"current":true,"name":"Example","startDate":{"month":4,"year":2015},"title":"Captain"})");

        // Read back, the person equals itself apart from what is never written.
        const auto reread = Person::fromJSON(written);
        // Writing, reading and writing again reproduces the same text.
        QCOMPARE(text(reread->toJSON().toObject()), text(written));
        QVERIFY(reread->photos().isEmpty());
        // What is read but never written is gone, and nothing else: the lists never written, and
        // in the entries of the other lists the display texts and field metadata the service adds.
        QVERIFY(!(*reread == *person));
        // The eight names follow the personLists order. ageRanges, coverPhotos and photos are
        // never written. memberships, names, addresses, phoneNumbers and genders are written but
        // lose read-only parts of their entries.
        QCOMPARE(differingLists(*reread, *person),
                 (QStringList{u"ageRanges"_s, u"memberships"_s, u"names"_s, u"coverPhotos"_s, u"addresses"_s,
                              u"phoneNumbers"_s, u"photos"_s, u"genders"_s}));
        QVERIFY(reread->ageRanges().isEmpty() && reread->coverPhotos().isEmpty());
        // A membership's contactGroupId is read but not written back: the reread entry has it
        // empty.
        QCOMPARE(person->memberships().at(0).contactGroupMembership().contactGroupId(), u"myContacts"_s);
        QVERIFY(reread->memberships().at(0).contactGroupMembership().contactGroupId().isEmpty());
        QCOMPARE(person->names().at(0).displayName(), u"Ann Smith"_s);
        QVERIFY(reread->names().at(0).displayName().isEmpty());
        QCOMPARE(person->addresses().at(0).formattedType(), u"Home"_s);
        QVERIFY(person->addresses().at(0).metadata().primary());
        QVERIFY(reread->addresses().at(0).formattedType().isEmpty());
        QVERIFY(reread->addresses().at(0).metadata() == FieldMetadata());
        QCOMPARE(person->phoneNumbers().at(0).canonicalForm(), u"+1555123"_s);
        QVERIFY(reread->phoneNumbers().at(0).canonicalForm().isEmpty());
        QCOMPARE(person->genders().at(0).formattedValue(), u"Female"_s);
        QVERIFY(reread->genders().at(0).formattedValue().isEmpty());
        // The person's metadata loses what the service keeps: previous names, the sources' times.
        QCOMPARE(reread->resourceName(), person->resourceName());
        QCOMPARE(reread->etag(), person->etag());
        QCOMPARE(person->metadata().previousResourceNames(), QStringList{u"people/c41"_s});
        QVERIFY(reread->metadata().previousResourceNames().isEmpty());
        QCOMPARE(person->metadata().sources().at(0).updateTime(), u"2024-01-02T03:04:05.678Z"_s);
        QVERIFY(reread->metadata().sources().at(0).updateTime().isEmpty());
        // The two metadata objects differ, yet write the same JSON, because neither
        // previousResourceNames nor the sources' update times are written.
        QCOMPARE(text(reread->metadata().toJSON().toObject()), text(person->metadata().toJSON().toObject()));
        // After one round trip nothing more is lost: a second one gives an equal person.
        const auto again = Person::fromJSON(reread->toJSON().toObject());
        QVERIFY(*again == *reread);
        // Reading the fixture twice gives equal persons, so the inequality above comes from the
        // round trip and not from reading.
        QVERIFY(*Person::fromJSON(obj(fullPerson)) == *person);
    }

    void readButNeverWritten()
    {
        const auto person = Person::fromJSON(obj(fullPerson));
        // The fixture holds one entry in each of three read-only lists, and none in the other five
        // checked below.
        QCOMPARE(person->photos().size(), 1);
        QCOMPARE(person->coverPhotos().size(), 1);
        QCOMPARE(person->ageRanges().size(), 1);
        QVERIFY(person->braggingRights().isEmpty());
        QVERIFY(person->residences().isEmpty());
        QVERIFY(person->taglines().isEmpty());
        QVERIFY(person->relationshipInterests().isEmpty());
        QVERIFY(person->relationshipStatuses().isEmpty());

        Person local;
        BraggingRights rights;
        rights.setValue(u"won"_s);
        // Read-only lists can still be set locally and read back, but toJSON below writes the same
        // text as for a default person.
        local.setBraggingRights({rights});
        Residence residence;
        residence.setValue(u"Paris"_s);
        local.addResidence(residence);
        QCOMPARE(local.braggingRights().size(), 1);
        QCOMPARE(local.residences().size(), 1);
        QCOMPARE(text(local.toJSON().toObject()), text(Person().toJSON().toObject()));
    }

    void emptyEntriesAreWritten()
    {
        Person person;
        person.addOccupation(Occupation());
        person.addMembership(Membership());
        // A list holding a default entry is written as [{}], unlike a list never set, which is
        // left out.
        QCOMPARE(text(person.toJSON().toObject()),
                 R"({"etag":"","memberships":[{}],"metadata":{},"occupations":[{}],"resourceName":""})");
    }

    void listEditing_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // removeNickname removes only the first equal entry: a, n, b, n becomes a, b, n.
        QTest::newRow("first of two equal") << QStringList{u"a"_s, u"n"_s, u"b"_s, u"n"_s} << QStringList{u"a"_s, u"b"_s, u"n"_s};
        QTest::newRow("none equal") << QStringList{u"a"_s, u"b"_s} << QStringList{u"a"_s, u"b"_s};
        // Removing from an empty list leaves it empty.
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    void listEditing()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QList<Nickname> list;
        for (const QString &value : before) {
            list.append(nickname(value));
        }
        Person person;
        person.setNicknames(list);
        person.removeNickname(nickname(u"n"_s));
        QStringList values;
        for (const Nickname &n : person.nicknames()) {
            values.append(n.value());
        }
        QCOMPARE(values, after);
        // The caller's list is not the person's.
        person.addNickname(nickname(u"z"_s));
        QCOMPARE(list.size(), before.size());
        // After clearing, the person's list is empty while the caller's list keeps its original
        // entries.
        person.clearNicknames();
        QVERIFY(person.nicknames().isEmpty());
    }

    // Entries read with equal metadata hold it together; a change to one entry's metadata is that
    // entry's alone, through either reading road.
    void equalMetadataStaysPerEntry()
    {
        // Both emails carry identical metadata, and the phone has a source but no primary flag, so
        // primary must stay per entry.
        const QByteArray json = R"({"resourceName": "people/c1",
            "emailAddresses": [
                {"value": "a@example.com", "metadata": {"primary": true, "source": {"type": "CONTACT", "id": "c1"}}},
                {"value": "b@example.com", "metadata": {"primary": true, "source": {"type": "CONTACT", "id": "c1"}}}],
            "phoneNumbers": [{"value": "+1", "metadata": {"source": {"type": "CONTACT", "id": "c1"}}}]})";
        FeedData feed;
        // The fast road is reached by wrapping the same person in a connections array.
        const ObjectsList listed =
            PeopleService::parseConnectionsJSONFeed(feed, R"({"connections": [)" + json + "]}", QString());
        QCOMPARE(listed.size(), 1);
        // The same edit and checks run on the person from fromJSON and on the one from the feed
        // parser.
        for (const auto &person : {Person::fromJSON(obj(json.constData())), listed.first().staticCast<Person>()}) {
            const QByteArray before = text(person->toJSON().toObject());
            // The entry, its metadata and its source are copied out, changed and set back. Only
            // the first email is edited.
            QList<EmailAddress> emails = person->emailAddresses();
            FieldMetadata metadata = emails[0].metadata();
            Source source = metadata.source();
            source.setId(u"other"_s);
            metadata.setSource(source);
            emails[0].setMetadata(metadata);
            person->setEmailAddresses(emails);

            QCOMPARE(person->emailAddresses().at(0).metadata().source().id(), u"other"_s);
            // The second email and the phone keep id c1 and their own primary flags, so the edit
            // did not spread to entries read with equal metadata.
            QCOMPARE(person->emailAddresses().at(1).metadata().source().id(), u"c1"_s);
            QCOMPARE(person->phoneNumbers().at(0).metadata().source().id(), u"c1"_s);
            QCOMPARE(person->emailAddresses().at(1).metadata().primary(), true);
            QCOMPARE(person->phoneNumbers().at(0).metadata().primary(), false);
            // A fresh read of the same text still writes what the person wrote before the edit.
            QCOMPARE(text(Person::fromJSON(obj(json.constData()))->toJSON().toObject()), before);
        }
    }

    // A person holds only the lists it has: lists set in any order, cleared or emptied, read back
    // as set, and persons with the same lists are equal whatever the order they were made in.
    void listsSetInAnyOrder()
    {
        Url url;
        url.setValue(u"https://example.com"_s);
        Address address;
        address.setStreetAddress(u"1 Main St"_s);
        Person one;
        one.setUrls({url});
        one.addNickname(nickname(u"n"_s));
        one.setAddresses({address});
        one.addFileAs(FileAs());
        // names is set empty and nicknames are added then cleared; the checks below find both
        // lists empty.
        one.setNames({});
        one.clearNicknames();
        QVERIFY(one.nicknames().isEmpty() && one.names().isEmpty());
        QCOMPARE(one.urls().size(), 1);
        QCOMPARE(one.urls().at(0).value(), u"https://example.com"_s);
        QCOMPARE(one.addresses().at(0).streetAddress(), u"1 Main St"_s);
        // A default FileAs entry is kept as one entry, not dropped for being empty.
        QCOMPARE(one.fileAses().size(), 1);

        Person other;
        other.addFileAs(FileAs());
        other.addAddress(address);
        other.addUrl(url);
        // other never touched names or nicknames, yet it compares equal to one and writes the same
        // JSON.
        QVERIFY(one == other);
        QCOMPARE(text(one.toJSON().toObject()), text(other.toJSON().toObject()));
        // Removing the only url empties the list. The addresses stay as they were, and the persons
        // no longer compare equal.
        other.removeUrl(url);
        QVERIFY(other.urls().isEmpty());
        QVERIFY(!(one == other));
        QCOMPARE(other.addresses().size(), 1);
    }

    void equalityDebugLines()
    {
        VantrelTest::LogCapture log;
        Person a;
        Person b;
        PhoneNumber phone;
        phone.setValue(u"1"_s);
        b.addPhoneNumber(phone);
        // A difference in the phone list makes the persons unequal without logging a debug line.
        QVERIFY(!(a == b));
        QVERIFY(log.debugs().isEmpty());

        b.setResourceName(u"people/2"_s);
        QVERIFY(!(a == b));
        // A resource name mismatch logs exactly one line.
        QCOMPARE(log.debugs().size(), 1);
        QVERIFY(log.debugs().at(0).startsWith(u"Resource name does not match"_s));
        log.clear();

        const auto c = Person::fromJSON(obj(R"({"etag": "x"})"));
        QVERIFY(!(a == *c));
        // An etag read from JSON differs from the default, and the comparison logs that first.
        QVERIFY(log.debugs().at(0).startsWith(u"Etag does not match"_s));
        log.clear();

        const auto d = Person::fromJSON(obj(R"({"metadata": {"deleted": true}})"));
        QVERIFY(!(a == *d));
        // Metadata read with deleted set differs from default metadata and is logged as such.
        QVERIFY(log.debugs().at(0).startsWith(u"Metadata does not match"_s));
        log.clear();

        // The base's entity tag is compared first, the person's own one is a separate field.
        Person e;
        e.Vantrel2::Object::setEtag(u"base"_s);
        // Setting the base's tag leaves the person's etag() empty.
        QVERIFY(e.etag().isEmpty());
        QVERIFY(!(a == e));
        // Exactly one line is logged, so the comparison ends at the base tag's mismatch.
        QCOMPARE(log.debugs(), QStringList{u"ETags don't match"_s});
    }

    void contactGroupReading()
    {
        const auto group = ContactGroup::fromJSON(obj(R"({
            "resourceName": "contactGroups/abc", "etag": "e1", "name": "Friends", "formattedName": "Friends!",
            "groupType": "USER_CONTACT_GROUP", "memberCount": 3, "memberResourceNames": ["people/1", 2],
            "clientData": [{"key": "k", "value": "v"}, 5],
            "metadata": {"updateTime": "2023-05-06T07:08:09.123Z", "deleted": true}})"));
        QCOMPARE(group->resourceName(), u"contactGroups/abc"_s);
        QCOMPARE(group->formattedName(), u"Friends!"_s);
        // USER_CONTACT_GROUP is read as 1.
        QCOMPARE(group->groupType(), 1);
        QCOMPARE(group->memberCount(), 3);
        // A non-string member name is kept in place as an empty string. The non-object clientData
        // entry 5, by contrast, is dropped, leaving one entry.
        QCOMPARE(group->memberResourceNames(), (QStringList{u"people/1"_s, QString()}));
        QCOMPARE(group->clientData().size(), 1);
        // updateTime is read as a UTC date-time, milliseconds included.
        QCOMPARE(group->metadata().updateTime(), QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9, 123), Qt::UTC));
        QVERIFY(group->metadata().deleted());
        // Only clientData, etag, name and resourceName are written; formattedName, groupType,
        // memberCount, memberResourceNames and metadata are not.
        QCOMPARE(text(group->toJSON().toObject()),
                 R"({"clientData":[{"key":"k","value":"v"}],"etag":"e1","name":"Friends","resourceName":"contactGroups/abc"})");
        // Reading an empty object gives a group equal to a default one.
        QVERIFY(*ContactGroup::fromJSON(QJsonObject()) == ContactGroup());
    }

    // The service names the kind of group with a text; both reading roads take it alike.
    void contactGroupType_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<int>("type");
        // Only the exact upper-case texts map to 1 and 2. Unknown texts, other casing, null and
        // absence all give 0, while a bare number is taken as it stands.
        QTest::newRow("user") << QByteArray(R"("groupType": "USER_CONTACT_GROUP")") << 1;
        QTest::newRow("system") << QByteArray(R"("groupType": "SYSTEM_CONTACT_GROUP")") << 2;
        QTest::newRow("unspecified") << QByteArray(R"("groupType": "GROUP_TYPE_UNSPECIFIED")") << 0;
        QTest::newRow("unknown text") << QByteArray(R"("groupType": "FAMILY_GROUP")") << 0;
        QTest::newRow("other case") << QByteArray(R"("groupType": "system_contact_group")") << 0;
        QTest::newRow("number") << QByteArray(R"("groupType": 2)") << 2;
        QTest::newRow("null") << QByteArray(R"("groupType": null)") << 0;
        QTest::newRow("absent") << QByteArray(R"("other": 1)") << 0;
    }
    void contactGroupType()
    {
        QFETCH(QByteArray, member);
        QFETCH(int, type);
        // Each row's member is spliced into a small group object, so the same text is read on both
        // roads.
        const QByteArray json = "{\"name\": \"g\", " + member + "}";
        QCOMPARE(ContactGroup::fromJSON(obj(json.constData()))->groupType(), type);
        FeedData feed;
        // The fast road gets the same group inside a one-element contactGroups array.
        const ObjectsList listed = PeopleService::parseContactGroupsJSONFeed(feed, R"({"contactGroups": [)" + json + "]}");
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().staticCast<ContactGroup>()->groupType(), type);
        // Read from replies only.
        QVERIFY(!ContactGroup::fromJSON(obj(json.constData()))->toJSON().toObject().contains("groupType"_L1));
    }

    void contactGroupEditing()
    {
        ContactGroup group;
        group.setName(u"Team"_s);
        // A new group with only a name writes just that name.
        QCOMPARE(text(group.toJSON().toObject()), R"({"name":"Team"})");
        GroupClientData a;
        a.setKey(u"a"_s);
        GroupClientData b;
        b.setKey(u"b"_s);
        group.setClientData({a, b, a});
        // removeGroupClientData removes the first equal entry only: a, b, a becomes b, a.
        group.removeGroupClientData(a);
        QCOMPARE(group.clientData(), (QList<GroupClientData>{b, a}));
        // addGroupClientData appends even when an equal entry already exists, giving three
        // entries.
        group.addGroupClientData(b);
        QCOMPARE(group.clientData().size(), 3);
        group.clearClientData();
        // After clearing, the group writes the same text as before any client data was set.
        QCOMPARE(text(group.toJSON().toObject()), R"({"name":"Team"})");

        const auto three = ContactGroup::fromJSON(obj(R"({"name": "x", "memberCount": 3})"));
        const auto four = ContactGroup::fromJSON(obj(R"({"name": "x", "memberCount": 4})"));
        // memberCount takes part in equality but is not written, so the two groups differ yet
        // write the same text.
        QVERIFY(*three != *four);
        QCOMPARE(text(three->toJSON().toObject()), text(four->toJSON().toObject()));
    }
};

// Runs the slots under a Qt test main without a GUI application.
QTEST_GUILESS_MAIN(PeopleResourcesTest)
#include "tst_peopleresources.moc"
