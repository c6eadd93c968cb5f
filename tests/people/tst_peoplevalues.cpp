/*
 * Tests People value classes for JSON reading and writing, equality, defaults, enum text mapping,
 * copying, dates, presence flags and the Definition structs. opsOf<X> wraps one class's fromJSON,
 * toJSON, ==, != and optional fromJSONArray in a ValueOps, so one data column can hold any class.
 * classTable pairs each ValueOps with a realistic reply and its expected results, and four test
 * slots reuse that table. wrongTyped and mutated derive changed inputs from a row's reply, for the
 * default and equality checks. The remaining slots test single behaviours of particular classes
 * with their own data.
 */
#include "jsonhelpers.h"
#include <vantrel/people/person.h>

#include <vantrel/people/contactgroupmetadata.h>
#include <vantrel/people/groupclientdata.h>

#include <QTest>

#include <functional>

using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;
using PeopleTest::obj;
using PeopleTest::text;

namespace {

/// The standard operations of one value class, behind one type.
struct ValueOps {
    // Returns a QJsonValue; readAndWrite requires it to be an object.
    std::function<QJsonValue(const QJsonObject &)> readWrite; // fromJSON, then toJSON
    // Reads both objects and compares the values, checking on the way that == and != agree.
    std::function<bool(const QJsonObject &, const QJsonObject &)> readEqual;
    // True when reading the object gives a value equal to a default-constructed X.
    std::function<bool(const QJsonObject &)> readsAsDefault;
    // The JSON a default-constructed X writes.
    std::function<QJsonValue()> writeDefault;
    /// Null for classes without fromJSONArray: whether fromJSONArray(array) gives fromJSON of each
    /// of the objects.
    std::function<bool(const QJsonArray &, const QList<QJsonObject> &)> arrayReads;
};

// The lambdas capture nothing; X is fixed at instantiation, which erases the class behind one
// ValueOps type.
template<typename X>
ValueOps opsOf()
{
    ValueOps ops;
    ops.readWrite = [](const QJsonObject &object) { return X::fromJSON(object).toJSON(); };
    ops.readEqual = [](const QJsonObject &a, const QJsonObject &b) {
        const X x = X::fromJSON(a);
        const X y = X::fromJSON(b);
        const bool equal = x == y;
        // This holds exactly when == and != both claim equality or both deny it. qFatal ends the
        // whole run instead of failing one row.
        if (equal == (x != y)) {
            qFatal("operator!= is not the negation of operator==");
        }
        return equal;
    };
    ops.readsAsDefault = [](const QJsonObject &object) { return X::fromJSON(object) == X(); };
    ops.writeDefault = [] { return X().toJSON(); };
    // A compile-time check of whether X::fromJSONArray(QJsonArray) is a valid call. Without it
    // arrayReads stays empty and arrays() skips the row.
    if constexpr (requires { X::fromJSONArray(QJsonArray()); }) {
        ops.arrayReads = [](const QJsonArray &array, const QList<QJsonObject> &objects) {
            QList<X> expected;
            for (const QJsonObject &object : objects) {
                expected.append(X::fromJSON(object));
            }
            // Compares whole lists, so the count, the order and each element's value must all
            // match.
            return X::fromJSONArray(array) == expected;
        };
    }
    return ops;
}

/// Every member of @p object replaced by a value of another JSON type.
QJsonObject wrongTyped(const QJsonObject &object)
{
    QJsonObject result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        switch (it.value().type()) {
        case QJsonValue::String:
            result.insert(it.key(), 42);
            break;
        case QJsonValue::Bool:
            result.insert(it.key(), u"true"_s);
            break;
        case QJsonValue::Double:
            result.insert(it.key(), u"7"_s);
            break;
        default:
            result.insert(it.key(), u"x"_s);
            break;
        }
    }
    return result;
}

/// @p value with its first leaf changed: a text gets a letter more, a flag flips, a number grows;
/// in objects and arrays the first member or element is changed.
QJsonValue mutated(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return QJsonValue(value.toString() + u'x');
    case QJsonValue::Bool:
        return QJsonValue(!value.toBool());
    case QJsonValue::Double:
        // Numbers go through toInt and come back one higher, e.g. day 29 becomes 30.
        return QJsonValue(value.toInt() + 1);
    case QJsonValue::Object: {
        QJsonObject object = value.toObject();
        if (!object.isEmpty()) {
            // QJsonObject keeps keys sorted, so the first member is the alphabetically first one.
            // In the shared metadata, "primary" comes before "source", so its flag flips. insert
            // with an existing key replaces the value.
            object.insert(object.begin().key(), mutated(object.begin().value()));
        }
        return object;
    }
    case QJsonValue::Array: {
        QJsonArray array = value.toArray();
        if (!array.isEmpty()) {
            array.replace(0, mutated(array.at(0)));
        }
        return array;
    }
    default:
        return value;
    }
}

} // namespace

using ReadEnum = std::function<int(const QJsonObject &)>;
using WriteEnum = std::function<QJsonObject(int)>;

// Registers the three types with the meta-type system, which QTest data columns and QFETCH
// require.
Q_DECLARE_METATYPE(ValueOps)
Q_DECLARE_METATYPE(ReadEnum)
Q_DECLARE_METATYPE(WriteEnum)

class PeopleValuesTest : public QObject
{
    Q_OBJECT

    /// One row per value class: a realistic reply object, what toJSON writes after reading it, what
    /// a default object writes, the members whose change fromJSON does not see, and how many
    /// entries fromJSONArray keeps of [1, "a", null, [], {}, input]. The addresses write "/" as "\/":
    /// moc would take two slashes in a raw string for a comment.
    static void classTable()
    {
        // Each ValueOps carries its own class, so the rows below can mix classes in one table.
        QTest::addColumn<ValueOps>("ops");
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<QJsonObject>("output");
        QTest::addColumn<QJsonObject>("defaultOutput");
        QTest::addColumn<QStringList>("unreadKeys");
        // False only for ProfileMetadata. As profileUserTypes shows, an object with any member but
        // no usable userTypes reads one USER_TYPE_UNKNOWN entry, while the default has none.
        QTest::addColumn<bool>("wrongTypesGiveDefault");
        // 2 means fromJSONArray keeps both the empty object and the reply out of the test array; 1
        // means only the reply.
        QTest::addColumn<int>("arrayEntries");

// Spliced by literal concatenation into most inputs. Its absence from the outputs shows that those
// toJSON calls do not write metadata, although equality still sees it.
#define META R"("metadata": {"primary": true, "source": {"type": "CONTACT", "id": "c1"}})"
        // The defaults mean no unread keys, wrong types reading as default, and two array entries
        // kept.
        const auto row = [](const char *name, const ValueOps &ops, const char *input, const char *output,
                            const char *defaultOutput, const QStringList &unreadKeys = {}, bool wrongTypesGiveDefault = true,
                            int arrayEntries = 2) {
            QTest::newRow(name) << ops << obj(input) << obj(output) << obj(defaultOutput) << unreadKeys
                                << wrongTypesGiveDefault << arrayEntries;
        };

        // The source's updateTime and profileMetadata are read (equality sees them) but not
        // written back. The default writes every flag as false plus an unspecified source type.
        row("FieldMetadata", opsOf<FieldMetadata>(),
            R"({"primary": true, "verified": true, "sourcePrimary": true, "source": {"type": "CONTACT", "id": "c1",
                "etag": "e", "updateTime": "2020-01-01T00:00:00Z", "profileMetadata": {"objectType": "PERSON"}}})",
            R"({"primary": true, "verified": true, "sourcePrimary": true,
                "source": {"type": "CONTACT", "id": "c1", "etag": "e"}})",
            R"({"primary": false, "source": {"type": "SOURCE_TYPE_UNSPECIFIED"}, "sourcePrimary": false, "verified": false})");
        row("Source", opsOf<Source>(),
            R"({"type": "PROFILE", "id": "p1", "etag": "e1", "updateTime": "2021-03-04T05:06:07.890Z",
                "profileMetadata": {"objectType": "PAGE", "userTypes": ["GOOGLE_USER"]}})",
            R"({"type": "PROFILE", "id": "p1", "etag": "e1"})", R"({"type": "SOURCE_TYPE_UNSPECIFIED"})");
        // Both the unknown text "SOMETHING" and the number 5 read as USER_TYPE_UNKNOWN.
        row("ProfileMetadata", opsOf<ProfileMetadata>(), R"({"objectType": "PAGE", "userTypes": ["GPLUS_USER", "SOMETHING", 5]})",
            R"({"objectType": "PAGE", "userTypes": ["GPLUS_USER", "USER_TYPE_UNKNOWN", "USER_TYPE_UNKNOWN"]})",
            R"({"objectType": "OBJECT_TYPE_UNSPECIFIED"})", {}, false);
        // Only sources are written. previousResourceNames, linkedPeopleResourceNames and deleted
        // are read into the value, while objectType is the one member fromJSON ignores.
        row("PersonMetadata", opsOf<PersonMetadata>(),
            R"({"sources": [{"type": "CONTACT", "id": "c1"}], "previousResourceNames": ["people/old"],
                "linkedPeopleResourceNames": ["people/linked"], "deleted": true, "objectType": "PERSON"})",
            R"({"sources": [{"type": "CONTACT", "id": "c1"}]})", "{}", {u"objectType"_s});
        // displayName and displayNameLastFirst are read but left out of the output, as is the
        // metadata.
        row("Name", opsOf<Name>(),
            R"({"unstructuredName": "Dr. Ann B. Smith Jr.", "familyName": "Smith", "phoneticMiddleName": "bee",
                "middleName": "B.", "honorificPrefix": "Dr.", "givenName": "Ann", "phoneticGivenName": "an",
                "phoneticHonorificPrefix": "doctor", "displayName": "Ann Smith", "displayNameLastFirst": "Smith, Ann",
                "phoneticFamilyName": "smith", "honorificSuffix": "Jr.", "phoneticHonorificSuffix": "junior",
                "phoneticFullName": "an bee smith", )" META "}",
            R"({"unstructuredName": "Dr. Ann B. Smith Jr.", "familyName": "Smith", "phoneticMiddleName": "bee",
                "middleName": "B.", "honorificPrefix": "Dr.", "givenName": "Ann", "phoneticGivenName": "an",
                "phoneticHonorificPrefix": "doctor", "phoneticFamilyName": "smith", "honorificSuffix": "Jr.",
                "phoneticHonorificSuffix": "junior", "phoneticFullName": "an bee smith"})",
            "{}");
        row("Nickname", opsOf<Nickname>(), R"({"value": "Annie", "type": "MAIDEN_NAME", )" META "}",
            R"({"value": "Annie", "type": "MAIDEN_NAME"})", R"({"type": "DEFAULT"})");
        row("FileAs", opsOf<FileAs>(), R"({"value": "Smith, Ann", )" META "}", R"({"value": "Smith, Ann"})", "{}");
        row("Birthday", opsOf<Birthday>(), R"({"date": {"year": 1980, "month": 2, "day": 29}, "text": "leap day", )" META "}",
            R"({"date": {"year": 1980, "month": 2, "day": 29}, "text": "leap day"})", "{}");
        row("Gender", opsOf<Gender>(), R"({"value": "female", "formattedValue": "Female", "addressMeAs": "she", )" META "}",
            R"({"value": "female", "addressMeAs": "she"})", "{}");
        // Metadata is not read at all here (see ageRangeArray). fromJSONArray drops the empty
        // object, keeping only the reply.
        row("AgeRangeType", opsOf<AgeRangeType>(), R"({"ageRange": "TWENTY_ONE_OR_OLDER", )" META "}",
            R"({"ageRange": "TWENTY_ONE_OR_OLDER"})", R"({"ageRange": "AGE_RANGE_UNSPECIFIED"})", {u"metadata"_s}, true, 1);
        row("PersonLocale", opsOf<PersonLocale>(), R"({"value": "en-GB", )" META "}", R"({"value": "en-GB"})", "{}");
        row("Biography", opsOf<Biography>(), R"({"value": "<b>Hi</b>", "contentType": "TEXT_HTML", )" META "}",
            R"({"value": "<b>Hi</b>", "contentType": "TEXT_HTML"})", R"({"contentType": "CONTENT_TYPE_UNSPECIFIED"})");
        row("Address", opsOf<Address>(),
            R"({"formattedType": "Home", "city": "Springfield", "countryCode": "US", "postalCode": "12345",
                "poBox": "PO 9", "type": "home", "formattedValue": "1 Main St\nSpringfield", "extendedAddress": "Apt 2",
                "region": "IL", "streetAddress": "1 Main St", "country": "USA", )" META "}",
            R"({"city": "Springfield", "countryCode": "US", "postalCode": "12345", "poBox": "PO 9", "type": "home",
                "formattedValue": "1 Main St\nSpringfield", "extendedAddress": "Apt 2", "region": "IL",
                "streetAddress": "1 Main St", "country": "USA"})",
            "{}");
        row("EmailAddress", opsOf<EmailAddress>(),
            R"({"value": "ann@example.org", "type": "work", "displayName": "Ann", "formattedType": "Work", )" META "}",
            R"({"value": "ann@example.org", "type": "work", "displayName": "Ann"})", "{}");
        row("PhoneNumber", opsOf<PhoneNumber>(),
            R"({"value": "(555) 123", "canonicalForm": "+1555123", "type": "mobile", "formattedType": "Mobile", )" META "}",
            R"({"value": "(555) 123", "type": "mobile"})", "{}");
        row("SipAddress", opsOf<SipAddress>(),
            R"({"value": "sip:ann@example.org", "type": "work", "formattedType": "Work", )" META "}",
            R"({"value": "sip:ann@example.org", "type": "work"})", "{}");
        row("ImClient", opsOf<ImClient>(),
            R"({"protocol": "xmpp", "username": "ann", "type": "home", "formattedType": "Home",
                "formattedProtocol": "XMPP", )" META "}",
            R"({"protocol": "xmpp", "username": "ann", "type": "home"})", "{}");
        row("Url", opsOf<Url>(), R"({"value": "https:\/\/ann.example.org/", "type": "blog", "formattedType": "Blog", )" META "}",
            R"({"value": "https:\/\/ann.example.org/", "type": "blog"})", "{}");
        row("CalendarUrl", opsOf<CalendarUrl>(),
            R"({"url": "https:\/\/cal.example.org/fb", "type": "freeBusy", "formattedType": "Free/busy", )" META "}",
            R"({"url": "https:\/\/cal.example.org/fb", "type": "freeBusy"})", "{}");
        row("Photo", opsOf<Photo>(), R"({"url": "https:\/\/img.example.org/a.jpg", "default": true, )" META "}",
            R"({"url": "https:\/\/img.example.org/a.jpg", "default": true})", R"({"default": false})");
        row("CoverPhoto", opsOf<CoverPhoto>(), R"({"url": "https:\/\/img.example.org/c.jpg", "default": true, )" META "}",
            R"({"url": "https:\/\/img.example.org/c.jpg", "default": true})", R"({"default": false})");
        row("Relation", opsOf<Relation>(), R"({"person": "Bob", "type": "spouse", "formattedType": "Spouse", )" META "}",
            R"({"person": "Bob", "type": "spouse"})", "{}");
        row("Event", opsOf<Event>(),
            R"({"date": {"year": 2010, "month": 6, "day": 12}, "type": "anniversary", "formattedType": "Anniversary", )" META "}",
            R"({"date": {"year": 2010, "month": 6, "day": 12}, "type": "anniversary"})", "{}");
        row("Organization", opsOf<Organization>(),
            R"({"location": "B1", "title": "Engineer", "type": "work", "symbol": "EXM", "formattedType": "Work",
                "name": "Example", "current": true, "costCenter": "CC1", "department": "R&D", "domain": "example.org",
                "startDate": {"year": 2015, "month": 4, "day": 1}, "jobDescription": "Builds", "endDate": {"year": 2020},
                "phoneticName": "ekzampl", "fullTimeEquivalentMillipercent": 50000, )" META "}",
            R"({"location": "B1", "title": "Engineer", "type": "work", "symbol": "EXM", "name": "Example", "current": true,
                "costCenter": "CC1", "department": "R&D", "domain": "example.org",
                "startDate": {"year": 2015, "month": 4, "day": 1}, "jobDescription": "Builds", "endDate": {"year": 2020},
                "phoneticName": "ekzampl", "fullTimeEquivalentMillipercent": 50000})",
            "{}");
        row("Occupation", opsOf<Occupation>(), R"({"value": "Pilot", )" META "}", R"({"value": "Pilot"})", "{}");
        row("Interest", opsOf<Interest>(), R"({"value": "Chess", )" META "}", R"({"value": "Chess"})", "{}");
        row("Skill", opsOf<Skill>(), R"({"value": "Welding", )" META "}", R"({"value": "Welding"})", "{}");
        // Only contactGroupMembership is written, and without its contactGroupId; domainMembership
        // is dropped when a group is present (see membershipWriting).
        row("Membership", opsOf<Membership>(),
            R"({"contactGroupMembership": {"contactGroupResourceName": "contactGroups/friends", "contactGroupId": "friends"},
                "domainMembership": {"inViewerDomain": true}, )" META "}",
            R"({"contactGroupMembership": {"contactGroupResourceName": "contactGroups/friends"}})", "{}");
        row("ContactGroupMembership", opsOf<ContactGroupMembership>(),
            R"({"contactGroupResourceName": "contactGroups/friends", "contactGroupId": "friends"})",
            R"({"contactGroupResourceName": "contactGroups/friends"})", "{}");
        row("DomainMembership", opsOf<DomainMembership>(), R"({"inViewerDomain": true})", R"({"inViewerDomain": true})",
            R"({"inViewerDomain": false})");
        row("ClientData", opsOf<ClientData>(), R"({"key": "app.id", "value": "17", )" META "}",
            R"({"key": "app.id", "value": "17"})", "{}");
        row("UserDefined", opsOf<UserDefined>(), R"({"key": "shoe size", "value": "9", )" META "}",
            R"({"key": "shoe size", "value": "9"})", "{}");
        row("MiscKeyword", opsOf<MiscKeyword>(), R"({"value": "vip", "type": "HOME", "formattedType": "Home", )" META "}",
            R"({"value": "vip", "type": "HOME"})", R"({"type": "TYPE_UNSPECIFIED"})");
        row("ExternalId", opsOf<ExternalId>(), R"({"type": "customer", "value": "C-7", "formattedType": "Customer", )" META "}",
            R"({"type": "customer", "value": "C-7"})", "{}");
        row("Location", opsOf<Location>(),
            R"({"deskCode": "D4", "floor": "3", "buildingId": "HQ", "type": "desk", "current": true, "value": "HQ 3 D4",
                "floorSection": "west", )" META "}",
            R"({"deskCode": "D4", "floor": "3", "buildingId": "HQ", "type": "desk", "current": true, "value": "HQ 3 D4",
                "floorSection": "west"})",
            R"({"current": false})");
        // These classes read nothing, so every member counts as unread and every output is what a
        // default value writes.
        const QStringList everything{u"value"_s, u"formattedValue"_s, u"current"_s, u"metadata"_s};
        row("BraggingRights", opsOf<BraggingRights>(), R"({"value": "won", )" META "}", "{}", "{}", everything);
        row("RelationshipInterest", opsOf<RelationshipInterest>(), R"({"value": "friend", "formattedValue": "Friend"})", "{}",
            "{}", everything);
        row("RelationshipStatus", opsOf<RelationshipStatus>(), R"({"value": "single", "formattedValue": "Single"})", "{}",
            "{}", everything);
        // Residence writes current as false even for a value read from a reply that says true,
        // because nothing is read.
        row("Residence", opsOf<Residence>(), R"({"value": "Paris", "current": true, )" META "}", R"({"current": false})",
            R"({"current": false})", everything);
        row("Tagline", opsOf<Tagline>(), R"({"value": "Hi", )" META "}", "{}", "{}", everything);
        row("GroupClientData", opsOf<GroupClientData>(), R"({"key": "k", "value": "v"})", R"({"key": "k", "value": "v"})",
            "{}");
        // Unlike most rows, the reply comes back unchanged, whole-second updateTime included.
        row("ContactGroupMetadata", opsOf<ContactGroupMetadata>(), R"({"updateTime": "2021-03-04T05:06:07Z", "deleted": true})",
            R"({"updateTime": "2021-03-04T05:06:07Z", "deleted": true})", R"({"deleted": false})");
#undef META
    }

private Q_SLOTS:
    void readAndWrite_data()
    {
        classTable();
    }
    void readAndWrite()
    {
        QFETCH(ValueOps, ops);
        QFETCH(QJsonObject, input);
        QFETCH(QJsonObject, output);
        const QJsonValue written = ops.readWrite(input);
        // A non-object result would make the text comparison meaningless, so it fails first.
        QVERIFY(written.isObject());
        QCOMPARE(text(written.toObject()), text(output));
        // What was written reads back to what writes the same again.
        QCOMPARE(text(ops.readWrite(written.toObject()).toObject()), text(output));
    }

    void defaults_data()
    {
        classTable();
    }
    // Per class: the default's JSON, an empty object reading as default, unknown members and
    // wrong-typed members both behaving as wrongTypesGiveDefault says, and equality being
    // reflexive.
    void defaults()
    {
        QFETCH(ValueOps, ops);
        QFETCH(QJsonObject, input);
        QFETCH(QJsonObject, defaultOutput);
        QFETCH(bool, wrongTypesGiveDefault);
        QCOMPARE(text(ops.writeDefault().toObject()), text(defaultOutput));
        // Holds for every row, including ProfileMetadata: an empty object reads as the default.
        QVERIFY(ops.readsAsDefault(QJsonObject()));
        QCOMPARE(ops.readsAsDefault(obj(R"({"unknownMember": "x", "another": {"a": 1}})")), wrongTypesGiveDefault);
        QCOMPARE(ops.readsAsDefault(wrongTyped(input)), wrongTypesGiveDefault);
        // Through readEqual this also runs the check that != is the negation of ==.
        QVERIFY(ops.readEqual(input, input));
    }

    // Every member that fromJSON reads takes part in equality, the ones toJSON never writes too.
    void equalityCoversEveryReadMember_data()
    {
        classTable();
    }
    // Changes one top-level member at a time and expects the values to stay equal only for keys
    // listed in unreadKeys. For example, Name's displayName "Ann Smith" becomes "Ann Smithx": it
    // is never written, yet the two values must differ.
    void equalityCoversEveryReadMember()
    {
        QFETCH(ValueOps, ops);
        QFETCH(QJsonObject, input);
        QFETCH(QStringList, unreadKeys);
        for (auto it = input.begin(); it != input.end(); ++it) {
            QJsonObject changed = input;
            changed.insert(it.key(), mutated(it.value()));
            QCOMPARE(ops.readEqual(input, changed), unreadKeys.contains(it.key()));
        }
    }

    void arrays_data()
    {
        classTable();
    }
    // The test array mixes a number, a text, null, an empty array, an empty object and the reply.
    // The expected lists show that the four non-objects yield nothing. An empty input yields an
    // empty list, and duplicates are kept.
    void arrays()
    {
        QFETCH(ValueOps, ops);
        QFETCH(QJsonObject, input);
        QFETCH(int, arrayEntries);
        if (!ops.arrayReads) {
            QSKIP("no fromJSONArray");
        }
        const QJsonArray array{1, u"a"_s, QJsonValue::Null, QJsonArray(), QJsonObject(), input};
        // With 2, the empty object is expected as a default-read value ahead of the reply, in
        // array order.
        const QList<QJsonObject> expected = arrayEntries == 2 ? QList<QJsonObject>{QJsonObject(), input}
                                                              : QList<QJsonObject>{input};
        QVERIFY(ops.arrayReads(array, expected));
        QVERIFY(ops.arrayReads(QJsonArray(), {}));
        QVERIFY(ops.arrayReads(QJsonArray{input, input}, {input, input}));
    }

    // Each row holds a reader returning the enum as int, a writer that sets the enum on a default
    // value (nullptr for ProfileMetadata), the JSON key, and the texts indexed by enum value.
    void enumerations_data()
    {
        QTest::addColumn<ReadEnum>("read");
        QTest::addColumn<WriteEnum>("write");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("texts");
        const auto add = [](const char *name, ReadEnum read, WriteEnum write, const QString &key, const QStringList &texts) {
            QTest::newRow(name) << read << write << key << texts;
        };
        // clang-format off
        add("Source::Type", [](const QJsonObject &o) { return int(Source::fromJSON(o).type()); },
            [](int v) { Source x; x.setType(Source::Type(v)); return x.toJSON().toObject(); }, u"type"_s,
            {u"SOURCE_TYPE_UNSPECIFIED"_s, u"ACCOUNT"_s, u"PROFILE"_s, u"DOMAIN_PROFILE"_s, u"CONTACT"_s, u"OTHER_CONTACT"_s,
             u"DOMAIN_CONTACT"_s});
        add("ProfileMetadata::ObjectType", [](const QJsonObject &o) { return int(ProfileMetadata::fromJSON(o).objectType()); },
            nullptr, u"objectType"_s, {u"OBJECT_TYPE_UNSPECIFIED"_s, u"PERSON"_s, u"PAGE"_s});
        add("Nickname::Type", [](const QJsonObject &o) { return int(Nickname::fromJSON(o).type()); },
            [](int v) { Nickname x; x.setType(Nickname::Type(v)); return x.toJSON().toObject(); }, u"type"_s,
            {u"DEFAULT"_s, u"MAIDEN_NAME"_s, u"INITIALS"_s, u"GPLUS"_s, u"OTHER_NAME"_s, u"ALTERNATE_NAME"_s, u"SHORT_NAME"_s});
        add("AgeRangeType::AgeRange", [](const QJsonObject &o) { return int(AgeRangeType::fromJSON(o).ageRange()); },
            [](int v) { AgeRangeType x; x.setAgeRange(AgeRangeType::AgeRange(v)); return x.toJSON().toObject(); },
            u"ageRange"_s,
            {u"AGE_RANGE_UNSPECIFIED"_s, u"LESS_THAN_EIGHTEEN"_s, u"EIGHTEEN_TO_TWENTY"_s, u"TWENTY_ONE_OR_OLDER"_s});
        add("Biography::ContentType", [](const QJsonObject &o) { return int(Biography::fromJSON(o).contentType()); },
            [](int v) { Biography x; x.setContentType(Biography::ContentType(v)); return x.toJSON().toObject(); },
            u"contentType"_s, {u"CONTENT_TYPE_UNSPECIFIED"_s, u"TEXT_PLAIN"_s, u"TEXT_HTML"_s});
        add("MiscKeyword::Type", [](const QJsonObject &o) { return int(MiscKeyword::fromJSON(o).type()); },
            [](int v) { MiscKeyword x; x.setType(MiscKeyword::Type(v)); return x.toJSON().toObject(); }, u"type"_s,
            {u"TYPE_UNSPECIFIED"_s, u"OUTLOOK_BILLING_INFORMATION"_s, u"OUTLOOK_DIRECTORY_SERVER"_s, u"OUTLOOK_KEYWORD"_s,
             u"OUTLOOK_MILEAGE"_s, u"OUTLOOK_PRIORITY"_s, u"OUTLOOK_SENSITIVITY"_s, u"OUTLOOK_SUBJECT"_s, u"OUTLOOK_USER"_s,
             u"HOME"_s, u"WORK"_s, u"OTHER"_s});
        // clang-format on
    }
    // For each index: the exact text reads as that index, the lower-case text reads as 0 (matching
    // is case-sensitive), and an extra member is ignored. Unknown texts and numbers read as 0. For
    // example, Biography's "TEXT_HTML" reads as 2 and "text_html" as 0.
    void enumerations()
    {
        QFETCH(ReadEnum, read);
        QFETCH(WriteEnum, write);
        QFETCH(QString, key);
        QFETCH(QStringList, texts);
        for (int value = 0; value < texts.size(); ++value) {
            QCOMPARE(read(QJsonObject{{key, texts.at(value)}, {u"other"_s, 1}}), value);
            QCOMPARE(read(QJsonObject{{key, texts.at(value).toLower()}, {u"other"_s, 1}}), 0);
            if (write) {
                // Writing value 0 still emits its text, e.g. "SOURCE_TYPE_UNSPECIFIED", matching
                // the default outputs in classTable.
                QCOMPARE(write(value).value(key).toString(), texts.at(value));
            }
        }
        QCOMPARE(read(QJsonObject{{key, u"NO_SUCH_VALUE"_s}}), 0);
        QCOMPARE(read(QJsonObject{{key, 1}}), 0);
        if (write) {
            // Values outside the list, one past the end or −1, are left out of the JSON instead of
            // being written as some text.
            QVERIFY(!write(int(texts.size())).contains(key));
            QVERIFY(!write(-1).contains(key));
        }
    }

    // check copies a value, confirms the copy is equal, changes the copy, and requires both == and
    // != to see the difference.
    void copyOnWrite()
    {
        const auto check = [](const auto &original, auto change) {
            auto copy = original;
            QVERIFY(copy == original);
            change(copy);
            QVERIFY(copy != original);
            QVERIFY(!(copy == original));
        };
        const Name name = Name::fromJSON(obj(R"({"givenName": "Ann"})"));
        check(name, [](Name &n) { n.setGivenName(u"Bob"_s); });
        // The original keeps its text after the copy changes, so a write to the copy does not show
        // through the original.
        QCOMPARE(name.givenName(), u"Ann"_s);
        check(Photo(), [](Photo &p) { p.setIsDefault(true); });
        check(Nickname(), [](Nickname &n) { n.setType(Nickname::Type::INITIALS); });
        check(Event(), [](Event &e) { e.setDate(QDate(2001, 1, 1)); });
        // Metadata is changed by get, modify and set, since the getter hands out a value, not a
        // reference into the Address.
        check(Address(), [](Address &a) { FieldMetadata m = a.metadata(); m.setSourcePrimary(true); a.setMetadata(m); });
        const PersonMetadata metadata = PersonMetadata::fromJSON(obj(R"({"sources": [{"id": "a"}]})"));
        check(metadata, [](PersonMetadata &m) { m.clearSources(); });
        QCOMPARE(metadata.sources().size(), 1);
        Organization organization;
        Organization assigned;
        // Copy assignment followed by a change leaves the source untouched, and moving keeps the
        // changed title.
        assigned = organization;
        assigned.setTitle(u"Boss"_s);
        QVERIFY(organization.title().isEmpty());
        Organization moved(std::move(assigned));
        QCOMPARE(moved.title(), u"Boss"_s);
        // A null and an empty text are the same value.
        Url nullUrl;
        Url emptyUrl;
        emptyUrl.setValue(u""_s);
        QVERIFY(nullUrl == emptyUrl);
    }

    // A value's texts set, replaced and cleared in any order: every text reads back exactly as set
    // (whatever its characters and its length), the others stay as they were, and the result
    // equals the same texts set in another order.
    void textsInAnyOrder_data()
    {
        using Steps = QList<std::pair<int, QString>>;
        // Each step is an index into the twelve Name setter/getter pairs in textsInAnyOrder and
        // the text to set; QString() and u"" both clear.
        QTest::addColumn<Steps>("steps");
        const QString wide = u"Zoë 李 \U0001F600"_s;
        // A high surrogate with no low one after it, so the text is not valid UTF-16 and must
        // still be stored as given.
        const QString loneSurrogate = QString(QChar(char16_t(0xD800))) + u"x"_s;
        // 70000 characters is more than 65535, the largest count a 16-bit length can hold.
        const QString longLatin = QString(70000, u'a');
        const QString longWide = QString(40000, QChar(char16_t(0x4E2D)));
        // The indexes are 11 phoneticFullName, 0 unstructuredName and 5 givenName, so the last
        // text is set first.
        QTest::newRow("last first") << Steps{{11, u"Full"_s}, {0, u"Ann Lee"_s}, {5, u"Ann"_s}};
        QTest::newRow("replace, longer and shorter") << Steps{{1, u"Lee"_s}, {0, u"A"_s}, {1, u"Leeeeeeeee"_s}, {2, u"x"_s}, {1, u"L"_s}};
        QTest::newRow("clear between") << Steps{{0, u"a"_s}, {1, u"b"_s}, {2, u"c"_s}, {1, QString()}, {3, u"d"_s}, {0, u""_s}};
        QTest::newRow("beyond Latin-1") << Steps{{4, u"Frau"_s}, {3, wide}, {5, u"Ünal"_s}, {2, loneSurrogate}};
        QTest::newRow("long texts") << Steps{{7, longLatin}, {6, u"b"_s}, {8, longWide}, {9, u"c"_s}, {7, u"short"_s}};
    }
    // After every step all twelve getters are checked, so setting one text must leave the other
    // eleven as they were.
    void textsInAnyOrder()
    {
        using Steps = QList<std::pair<int, QString>>;
        QFETCH(Steps, steps);
        // The order of these pairs defines the step indexes used in the data rows.
        const QList<std::pair<void (Name::*)(const QString &), QString (Name::*)() const>> texts{
            {&Name::setUnstructuredName, &Name::unstructuredName},
            {&Name::setFamilyName, &Name::familyName},
            {&Name::setPhoneticMiddleName, &Name::phoneticMiddleName},
            {&Name::setMiddleName, &Name::middleName},
            {&Name::setHonorificPrefix, &Name::honorificPrefix},
            {&Name::setGivenName, &Name::givenName},
            {&Name::setPhoneticGivenName, &Name::phoneticGivenName},
            {&Name::setPhoneticHonorificPrefix, &Name::phoneticHonorificPrefix},
            {&Name::setPhoneticFamilyName, &Name::phoneticFamilyName},
            {&Name::setHonorificSuffix, &Name::honorificSuffix},
            {&Name::setPhoneticHonorificSuffix, &Name::phoneticHonorificSuffix},
            {&Name::setPhoneticFullName, &Name::phoneticFullName},
        };
        Name name;
        // Starts as twelve null texts, which the getters of a fresh Name must match; a null and an
        // empty text compare equal.
        QList<QString> expected(texts.size());
        for (const auto &[index, value] : steps) {
            (name.*texts[index].first)(value);
            expected[index] = value;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                QCOMPARE((name.*texts[i].second)(), expected[i]);
            }
        }
        // Sets all twelve texts in reverse order, unset ones as null, and must reach an equal
        // value.
        Name reversed;
        for (qsizetype i = texts.size() - 1; i >= 0; --i) {
            (reversed.*texts[i].first)(expected[i]);
        }
        QVERIFY(name == reversed);
        // The JSON written also has to read back into a value that writes the same JSON.
        QCOMPARE(Name::fromJSON(name.toJSON().toObject()).toJSON(), name.toJSON());
    }

    // The integers are the enum values read, matched in classTable and here by text:
    // "GOOGLE_APPS_USER" reads as 3, and "GOOGLE_USER" as 1. An empty object or empty array gives
    // no entries. A missing or non-array userTypes in a non-empty object gives one entry of 0.
    void profileUserTypes_data()
    {
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<QList<int>>("userTypes");
        QTest::newRow("empty object") << QJsonObject() << QList<int>{};
        QTest::newRow("no user types") << obj(R"({"objectType": "PAGE"})") << QList<int>{0};
        QTest::newRow("not an array") << obj(R"({"userTypes": "GOOGLE_USER"})") << QList<int>{0};
        QTest::newRow("empty array") << obj(R"({"userTypes": []})") << QList<int>{};
        QTest::newRow("mixed") << obj(R"({"userTypes": ["GOOGLE_APPS_USER", {}, "google_user", "GOOGLE_USER"]})")
                               << QList<int>{3, 0, 0, 1};
    }
    void profileUserTypes()
    {
        QFETCH(QJsonObject, input);
        QFETCH(QList<int>, userTypes);
        QList<int> read;
        for (const auto type : ProfileMetadata::fromJSON(input).userTypes()) {
            read.append(int(type));
        }
        QCOMPARE(read, userTypes);
    }

    // The non-object source 7 reads as a default Source, and the non-text name 2 as a null text.
    // objectType stays 0 because it is never read.
    void personMetadataLists()
    {
        const PersonMetadata metadata = PersonMetadata::fromJSON(
            obj(R"({"sources": [7, {"id": "s1"}], "previousResourceNames": ["people/1", 2], "deleted": true})"));
        QCOMPARE(metadata.sources().size(), 2);
        QVERIFY(metadata.sources().at(0) == Source());
        QCOMPARE(metadata.sources().at(1).id(), u"s1"_s);
        QCOMPARE(metadata.previousResourceNames(), (QStringList{u"people/1"_s, QString()}));
        QVERIFY(metadata.deleted());
        QCOMPARE(int(metadata.objectType()), 0);

        Source a;
        a.setId(u"a"_s);
        Source b;
        b.setId(u"b"_s);
        PersonMetadata edited;
        edited.setSources({a, b, a});
        // removeSource takes out only the first equal entry, so {a, b, a} becomes {b, a}. Removing
        // a source that is not present changes nothing, and addSource appends even a duplicate.
        edited.removeSource(a);
        QCOMPARE(edited.sources(), (QList<Source>{b, a}));
        edited.removeSource(Source());
        QCOMPARE(edited.sources(), (QList<Source>{b, a}));
        edited.addSource(b);
        QCOMPARE(edited.sources().size(), 3);
        edited.clearSources();
        // With sources cleared nothing is left to write; the other members of PersonMetadata are
        // not written at all.
        QCOMPARE(text(edited.toJSON().toObject()), "{}");
    }

    // An entry without ageRange is dropped, a wrong-typed ageRange is kept as unspecified, and
    // metadata is never read, so it stays default.
    void ageRangeArray()
    {
        const QList<AgeRangeType> ranges = AgeRangeType::fromJSONArray(
            QJsonArray{obj(R"({"metadata": {}})"), obj(R"({"ageRange": "LESS_THAN_EIGHTEEN"})"), obj(R"({"ageRange": 5})")});
        QCOMPARE(ranges.size(), 2);
        QCOMPARE(ranges.at(0).ageRange(), AgeRangeType::AgeRange::LESS_THAN_EIGHTEEN);
        QCOMPARE(ranges.at(1).ageRange(), AgeRangeType::AgeRange::AGE_RANGE_UNSPECIFIED);
        QVERIFY(AgeRangeType::fromJSON(obj(R"({"ageRange": "EIGHTEEN_TO_TWENTY", "metadata": {"primary": true}})")).metadata()
                == FieldMetadata());
    }

    // Dates as the service gives them: a part that is missing stays missing when written back.
    void dates_data()
    {
        // A QDate is produced only when year, month and day form a real date. Otherwise it is
        // null, yet toJSON writes back exactly the parts that were given.
        QTest::addColumn<QJsonObject>("date");
        QTest::addColumn<QDate>("value");
        QTest::newRow("full") << obj(R"({"year": 2010, "month": 6, "day": 12})") << QDate(2010, 6, 12);
        QTest::newRow("no year") << obj(R"({"month": 12, "day": 24})") << QDate();
        QTest::newRow("year only") << obj(R"({"year": 1970})") << QDate();
        QTest::newRow("no such day") << obj(R"({"year": 1990, "month": 2, "day": 30})") << QDate();
        // QDate has no year 0, so even a given year 0 yields a null date.
        QTest::newRow("year zero given") << obj(R"({"year": 0, "month": 3, "day": 1})") << QDate();
    }
    // The same date object is run through Birthday, Event and both Organization dates, each of
    // which must write back the exact parts.
    void dates()
    {
        QFETCH(QJsonObject, date);
        QFETCH(QDate, value);
        const QJsonObject withDate{{u"date"_s, date}};
        const Birthday birthday = Birthday::fromJSON(withDate);
        QCOMPARE(birthday.date(), value);
        QCOMPARE(text(birthday.toJSON().toObject()), text(withDate));
        const Event event = Event::fromJSON(withDate);
        QCOMPARE(event.date(), value);
        QCOMPARE(text(event.toJSON().toObject()), text(withDate));
        const Organization organization = Organization::fromJSON({{u"startDate"_s, date}, {u"endDate"_s, date}});
        QCOMPARE(organization.startDate(), value);
        QCOMPARE(organization.endDate(), value);
        QCOMPARE(text(organization.toJSON().toObject()), text(QJsonObject{{u"startDate"_s, date}, {u"endDate"_s, date}}));
    }

    // setDate writes all three parts, and a null QDate removes the date member entirely.
    void dateSetters()
    {
        Event event;
        event.setDate(QDate(2001, 9, 30));
        QCOMPARE(text(event.toJSON().toObject()), R"({"date":{"day":30,"month":9,"year":2001}})");
        event.setDate(QDate());
        QCOMPARE(text(event.toJSON().toObject()), "{}");
        // Two yearless dates are different values although both read as null.
        QVERIFY(Birthday::fromJSON(obj(R"({"date": {"month": 1, "day": 2}})"))
                != Birthday::fromJSON(obj(R"({"date": {"month": 1, "day": 3}})")));
        // A date given as text reads as no date, so the value equals the default.
        QVERIFY(Birthday::fromJSON(obj(R"({"date": "1990-01-01"})")) == Birthday());
        Birthday birthday;
        birthday.setText(u"in spring"_s);
        QCOMPARE(text(birthday.toJSON().toObject()), R"({"text":"in spring"})");
    }

    // A "current" member of any type marks current as set, and anything but a boolean is written
    // back as false. The share must be an integral number: a text or a fraction reads as 0, is
    // still marked as set, and is written as 0.
    void organizationFlags_data()
    {
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<QJsonObject>("output");
        QTest::addColumn<bool>("hasSetCurrent");
        QTest::addColumn<bool>("hasSetShare");
        QTest::newRow("false is written back") << obj(R"({"current": false})") << obj(R"({"current": false})") << true << false;
        QTest::newRow("null counts as present") << obj(R"({"current": null, "title": "t"})")
                                                << obj(R"({"current": false, "title": "t"})") << true << false;
        QTest::newRow("text counts as present") << obj(R"({"current": "yes"})") << obj(R"({"current": false})") << true
                                                << false;
        QTest::newRow("share") << obj(R"({"fullTimeEquivalentMillipercent": 50000})")
                               << obj(R"({"fullTimeEquivalentMillipercent": 50000})") << false << true;
        QTest::newRow("share as text") << obj(R"({"fullTimeEquivalentMillipercent": "50000"})")
                                       << obj(R"({"fullTimeEquivalentMillipercent": 0})") << false << true;
        QTest::newRow("share with a fraction") << obj(R"({"fullTimeEquivalentMillipercent": 50000.5})")
                                               << obj(R"({"fullTimeEquivalentMillipercent": 0})") << false << true;
        QTest::newRow("neither") << obj(R"({"name": "n"})") << obj(R"({"name": "n"})") << false << false;
    }
    void organizationFlags()
    {
        QFETCH(QJsonObject, input);
        QFETCH(QJsonObject, output);
        QFETCH(bool, hasSetCurrent);
        QFETCH(bool, hasSetShare);
        const Organization organization = Organization::fromJSON(input);
        QCOMPARE(organization.hasSetCurrent(), hasSetCurrent);
        QCOMPARE(organization.hasSetFullTimeEquivalentMillipercent(), hasSetShare);
        QCOMPARE(text(organization.toJSON().toObject()), text(output));
    }

    // Setting false and 0 marks both as set, so they are written even though they equal the
    // defaults.
    void organizationSetters()
    {
        Organization organization;
        QVERIFY(!organization.hasSetCurrent());
        organization.setCurrent(false);
        organization.setFullTimeEquivalentMillipercent(0);
        QVERIFY(organization.hasSetCurrent());
        QCOMPARE(text(organization.toJSON().toObject()), R"({"current":false,"fullTimeEquivalentMillipercent":0})");
        // Whether a flag was set is no part of the value.
        QVERIFY(organization == Organization());
        QVERIFY(Organization::fromJSON(obj(R"({"current": false})")) == Organization());
    }

    // A group membership with a resource name is written and the domain part dropped. Without a
    // name, the domain part is written instead. A domain membership with inViewerDomain false
    // writes nothing at all.
    void membershipWriting_data()
    {
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<QJsonObject>("output");
        QTest::newRow("group wins") << obj(R"({"contactGroupMembership": {"contactGroupResourceName": "contactGroups/a"},
                                              "domainMembership": {"inViewerDomain": true}})")
                                    << obj(R"({"contactGroupMembership": {"contactGroupResourceName": "contactGroups/a"}})");
        QTest::newRow("group without a name") << obj(R"({"contactGroupMembership": {"contactGroupId": "a"},
                                                        "domainMembership": {"inViewerDomain": true}})")
                                              << obj(R"({"domainMembership": {"inViewerDomain": true}})");
        QTest::newRow("outside the domain") << obj(R"({"domainMembership": {"inViewerDomain": false}})") << QJsonObject();
    }
    void membershipWriting()
    {
        QFETCH(QJsonObject, input);
        QFETCH(QJsonObject, output);
        QCOMPARE(text(Membership::fromJSON(input).toJSON().toObject()), text(output));
    }

    // Values built from Definition structs keep members that toJSON drops: the formatted protocol
    // and formatted type are compared but not written.
    void definitions()
    {
        ImClientDefinition imDefinition;
        imDefinition.formattedProtocol = u"XMPP"_s;
        const ImClient im(imDefinition);
        QCOMPARE(text(im.toJSON().toObject()), "{}");
        QVERIFY(im == ImClient::fromJSON(obj(R"({"formattedProtocol": "XMPP"})")));

        MiscKeywordDefinition keywordDefinition;
        keywordDefinition.value = u"vip"_s;
        keywordDefinition.type = MiscKeyword::Type::WORK;
        keywordDefinition.formattedType = u"Work"_s;
        const MiscKeyword keyword(keywordDefinition);
        QVERIFY(keyword == MiscKeyword::fromJSON(obj(R"({"value": "vip", "type": "WORK", "formattedType": "Work"})")));
        QCOMPARE(text(keyword.toJSON().toObject()), R"({"type":"WORK","value":"vip"})");

        ContactGroupMembership group;
        group.setContactGroupResourceName(u"contactGroups/a"_s);
        const Membership membership(MembershipDefinition{FieldMetadata(), group, DomainMembership()});
        QVERIFY(membership.contactGroupMembership() == group);
        // contactGroupId is part of equality, so the value read with an id differs from one built
        // without it.
        QVERIFY(membership
                != Membership::fromJSON(
                    obj(R"({"contactGroupMembership": {"contactGroupResourceName": "contactGroups/a", "contactGroupId": "a"}})")));
    }

    // A definition stands wherever its value is taken.
    void definitionsInPlaceOfValues()
    {
        // These checks need implicit conversions, which is what lets the Person add, remove and
        // set calls below take definitions directly.
        static_assert(std::is_convertible_v<ImClientDefinition, ImClient>);
        static_assert(std::is_convertible_v<MembershipDefinition, Membership>);
        static_assert(std::is_convertible_v<MiscKeywordDefinition, MiscKeyword>);

        ImClientDefinition im;
        im.protocol = u"xmpp"_s;
        im.username = u"ann"_s;
        MiscKeywordDefinition keyword;
        keyword.value = u"vip"_s;
        keyword.type = MiscKeyword::Type::WORK;
        ContactGroupMembership group;
        group.setContactGroupResourceName(u"contactGroups/a"_s);

        Person person;
        person.addImClient(im);
        person.addMiscKeyword(keyword);
        person.addMembership(MembershipDefinition{FieldMetadata(), group, DomainMembership()});
        QCOMPARE(person.imClients().size(), 1);
        QCOMPARE(person.imClients().at(0).username(), u"ann"_s);
        QCOMPARE(person.miscKeywords().at(0).type(), MiscKeyword::Type::WORK);
        QVERIFY(person.memberships().at(0).contactGroupMembership() == group);

        // Removing by a definition finds the entry converted from it, and setMiscKeywords keeps
        // both copies of the duplicate.
        person.removeImClient(im);
        QVERIFY(person.imClients().isEmpty());
        person.setMiscKeywords({keyword, keyword});
        QCOMPARE(person.miscKeywords().size(), 2);
    }

    // These stay local: they read nothing but write what was set.
    void localProfileValues()
    {
        // Values that are set are written, but formattedValue stays empty and metadata is not
        // written.
        RelationshipStatus status;
        status.setValue(u"single"_s);
        QCOMPARE(text(status.toJSON().toObject()), R"({"value":"single"})");
        QVERIFY(status.formattedValue().isEmpty());
        RelationshipStatus other = status;
        FieldMetadata metadata;
        metadata.setSourcePrimary(true);
        other.setMetadata(metadata);
        // Metadata still takes part in equality although it never appears in the JSON.
        QVERIFY(other != status);
        Residence residence;
        residence.setValue(u"Paris"_s);
        residence.setCurrent(true);
        QCOMPARE(text(residence.toJSON().toObject()), R"({"current":true,"value":"Paris"})");
        Tagline tagline;
        tagline.setValue(u"Hello"_s);
        QCOMPARE(text(tagline.toJSON().toObject()), R"({"value":"Hello"})");
    }

    // Milliseconds are kept in the read QDateTime in UTC but dropped on write, which uses whole
    // seconds with a "Z". A non-text updateTime reads as an invalid QDateTime.
    void groupUpdateTime()
    {
        const ContactGroupMetadata metadata =
            ContactGroupMetadata::fromJSON(obj(R"({"updateTime": "2019-07-01T10:20:30.456Z", "deleted": false})"));
        QCOMPARE(metadata.updateTime(), QDateTime(QDate(2019, 7, 1), QTime(10, 20, 30, 456), Qt::UTC));
        QCOMPARE(text(metadata.toJSON().toObject()), R"({"deleted":false,"updateTime":"2019-07-01T10:20:30Z"})");
        QVERIFY(!ContactGroupMetadata::fromJSON(obj(R"({"updateTime": 12})")).updateTime().isValid());
    }
};

// Runs the tests without a GUI application; the moc include is needed for the Q_OBJECT class
// defined in this .cpp file.
QTEST_GUILESS_MAIN(PeopleValuesTest)
#include "tst_peoplevalues.moc"
