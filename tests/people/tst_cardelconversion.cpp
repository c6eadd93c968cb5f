#include "jsonhelpers.h"
#include <vantrel/people/person.h>

#include <QTest>

using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;
using PeopleTest::obj;

namespace {

/// A contact as the service returns it: a profile name after the contact's own, display and
/// formatted texts that never reach the contacts model, a second entry in every list of which only
/// the first passes, and lists the contacts model does not hold. The addresses write "/" as "\/":
/// moc would take two slashes in a raw string for a comment.
const char *const realisticPerson = R"({
    "resourceName": "people/c7", "etag": "%Eg8BAgMJCgsMDQ4PEBESExQVFhcYGQ==",
    "metadata": {"sources": [{"type": "CONTACT", "id": "7", "etag": "#e1"}], "previousResourceNames": ["people/c6"]},
    "names": [{"givenName": "Ann", "familyName": "Smith", "middleName": "Q", "honorificPrefix": "Dr.",
               "honorificSuffix": "PhD", "displayName": "Dr. Ann Q Smith, PhD", "displayNameLastFirst": "Smith, Ann",
               "unstructuredName": "Ann Smith", "phoneticGivenName": "an",
               "metadata": {"primary": true, "source": {"type": "CONTACT", "id": "7"}}},
              {"givenName": "Annie", "displayName": "Annie", "metadata": {"source": {"type": "PROFILE", "id": "1"}}}],
    "nicknames": [{"value": "Annie", "type": "SHORT_NAME"}, {"value": "A."}],
    "birthdays": [{"date": {"year": 1980, "month": 2, "day": 29}, "text": "leap day"}, {"date": {"month": 3, "day": 1}}],
    "emailAddresses": [{"value": "ann@example.org", "type": "home", "displayName": "Ann", "formattedType": "Home"},
                       {"value": "ann@work.example.org", "type": "WORK"},
                       {"value": "ann@club.example.org", "type": "club"}],
    "phoneNumbers": [{"value": "+1 555 0100", "type": "mobile", "canonicalForm": "+15550100", "formattedType": "Mobile"},
                     {"value": "+1 555 0101", "type": "workFax"},
                     {"value": "+1 555 0102", "type": "googleVoice"}],
    "addresses": [{"streetAddress": "1 Main St", "extendedAddress": "Apt 2", "poBox": "PO 9", "city": "Springfield",
                   "region": "IL", "postalCode": "62701", "country": "USA", "countryCode": "US",
                   "formattedValue": "1 Main St, Springfield", "type": "home"},
                  {"city": "Shelbyville", "type": "Work"}],
    "organizations": [{"name": "Example Corp", "department": "R&D", "title": "Engineer", "current": true},
                      {"name": "Old Corp"}],
    "occupations": [{"value": "Engineer"}, {"value": "Pilot"}],
    "photos": [{"url": "https:\/\/img.example.org/ann.jpg"}, {"url": "https:\/\/img.example.org/x.jpg", "default": true}],
    "urls": [{"value": "https:\/\/ann.example.org/", "type": "homePage"},
             {"value": "https:\/\/blog.example.org/feed", "type": "blog"},
             {"value": "ftp:\/\/files.example.org/", "type": "ftp"},
             {"value": "https:\/\/x.example.org/", "type": "Work"}],
    "calendarUrls": [{"url": "https:\/\/cal.example.org/ann/free", "type": "freeBusy"},
                     {"url": "https:\/\/cal.example.org/ann", "type": "CALUri"},
                     {"url": "https:\/\/cal.example.org/x", "type": "custom"}],
    "relations": [{"person": "Bob", "type": "spouse"}, {"person": "Cy", "type": "child"}, {"person": "Di", "type": "child"}],
    "memberships": [{"contactGroupMembership": {"contactGroupResourceName": "contactGroups/myContacts"}}],
    "biographies": [{"value": "Likes tea"}],
    "events": [{"date": {"year": 2010, "month": 6, "day": 12}, "type": "anniversary"}],
    "clientData": [{"key": "app", "value": "1"}],
    "userDefined": [{"key": "shoe size", "value": "9"}],
    "genders": [{"value": "female"}],
    "sipAddresses": [{"value": "sip:ann@example.org"}]
})";

template<typename T>
T valueWithType(const QString &type)
{
    T value;
    value.setType(type);
    return value;
}

template<typename T>
T valueWithTypeAndValue(const QString &value, const QString &type)
{
    T result = valueWithType<T>(type);
    result.setValue(value);
    return result;
}

/// The contacts model's flags for the type text @p type of a value of the kind @p kind, through
/// the conversion that the kind uses.
int flagsFor(const QString &kind, const QString &type)
{
    if (kind == "email"_L1) {
        return valueWithType<EmailAddress>(type).toCardelEmail().type().toInt();
    }
    if (kind == "phone"_L1) {
        return valueWithType<PhoneNumber>(type).toCardelPhoneNumber().type().toInt();
    }
    if (kind == "address"_L1) {
        return valueWithType<Address>(type).toCardelAddress().type().toInt();
    }
    Person person;
    if (kind == "url"_L1) {
        person.addUrl(valueWithTypeAndValue<Url>(u"https://example.org/"_s, type));
        const auto urls = person.toCardelAddressee().extraUrlList();
        return urls.size() == 1 ? urls.first().type().toInt() : -1;
    }
    Q_ASSERT(kind == "calendar"_L1);
    CalendarUrl calendarUrl = valueWithType<CalendarUrl>(type);
    calendarUrl.setUrl(u"https://example.org/cal"_s);
    person.addCalendarUrl(calendarUrl);
    const auto calendars = person.toCardelAddressee().calendarUrlList();
    return calendars.size() == 1 ? int(calendars.first().type()) : -1;
}

/// The type text that the contacts model's flags @p flags of a value of the kind @p kind give.
QString typeFor(const QString &kind, int flags)
{
    if (kind == "email"_L1) {
        Cardel::Email email(u"ann@example.org"_s);
        email.setType(Cardel::Email::Type::fromInt(flags));
        return EmailAddress::fromCardelEmail(email).type();
    }
    if (kind == "phone"_L1) {
        Cardel::PhoneNumber number;
        number.setType(Cardel::PhoneNumber::Type::fromInt(flags));
        return PhoneNumber::fromCardelPhoneNumber(number).type();
    }
    if (kind == "address"_L1) {
        Cardel::Address address;
        address.setType(Cardel::Address::Type::fromInt(flags));
        return Address::fromCardelAddress(address).type();
    }
    Cardel::Addressee contact;
    if (kind == "url"_L1) {
        Cardel::ResourceLocatorUrl url;
        url.setUrl(QUrl(u"https://example.org/"_s));
        url.setType(Cardel::ResourceLocatorUrl::Type::fromInt(flags));
        contact.insertExtraUrl(url);
        const auto urls = Person::fromCardelAddressee(contact)->urls();
        return urls.size() == 1 ? urls.first().type() : u"(%1 web addresses)"_s.arg(urls.size());
    }
    Q_ASSERT(kind == "calendar"_L1);
    contact.insertCalendarUrl(Cardel::CalendarUrl(Cardel::CalendarUrl::CalendarType(flags)));
    const auto calendars = Person::fromCardelAddressee(contact)->calendarUrls();
    return calendars.size() == 1 ? calendars.first().type() : u"(%1 calendar addresses)"_s.arg(calendars.size());
}

Name nameOf(const QString &family, const QString &given, const QString &prefix, const QString &suffix,
            const QString &unstructured)
{
    Name name;
    name.setFamilyName(family);
    name.setGivenName(given);
    name.setHonorificPrefix(prefix);
    name.setHonorificSuffix(suffix);
    name.setUnstructuredName(unstructured);
    return name;
}

template<typename T>
T valueOf(const QString &value)
{
    T result;
    result.setValue(value);
    return result;
}

Cardel::Email cardelEmail(const QString &mail, Cardel::Email::Type type)
{
    Cardel::Email email(mail);
    email.setType(type);
    return email;
}

} // namespace

class CardelConversionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Type text -> flags, and those flags back to a type text.
    void typeToFlags_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("back");

        const auto row = [](const char *kind, const char *type, int flags, const char *back) {
            QTest::addRow("%s %s", kind, *type ? type : "(empty)")
                << QString::fromLatin1(kind) << QString::fromLatin1(type) << flags << QString::fromLatin1(back);
        };
        // E-mail: any letter case; a text no row names sets no flag and comes back as "other".
        row("email", "home", 1, "home");
        row("email", "HOME", 1, "home");
        row("email", "Work", 2, "work");
        row("email", "other", 4, "other");
        row("email", "school", 0, "other");
        row("email", "", 0, "other");
        // Phone: any letter case, first row wins; the Voice and Fax flags come back narrower.
        row("phone", "home", 1, "home");
        row("phone", "work", 2, "work");
        row("phone", "workMobile", 2, "work");
        row("phone", "WORKPAGER", 2, "work");
        row("phone", "mobile", 64, "mobile");
        row("phone", "MOBILE", 64, "mobile");
        row("phone", "homeFax", 32, "otherFax");
        row("phone", "workfax", 32, "otherFax");
        row("phone", "otherFax", 32, "otherFax");
        row("phone", "pager", 8192, "pager");
        row("phone", "main", 8, "main");
        row("phone", "googleVoice", 16, "");
        row("phone", "other", 0, "");
        row("phone", "", 0, "");
        // Postal address: any letter case; other texts set no flag.
        row("address", "home", 0x10, "home");
        row("address", "WORK", 0x20, "work");
        row("address", "wOrK", 0x20, "work");
        row("address", "other", 0, "other");
        row("address", "", 0, "other");
        // Web address: exact letter case; everything else is Other.
        row("url", "home", 1, "home");
        row("url", "homePage", 1, "home");
        row("url", "work", 2, "work");
        row("url", "profile", 4, "profile");
        row("url", "ftp", 8, "ftp");
        row("url", "reservations", 16, "reservations");
        row("url", "appInstallPage", 32, "appInstallPage");
        row("url", "other", 64, "other");
        row("url", "Home", 64, "other");
        row("url", "HOMEPAGE", 64, "other");
        row("url", "Blog", 64, "other");
        row("url", "", 64, "other");
        // Calendar address: exact letter case; everything else is Unknown.
        row("calendar", "freeBusy", 1, "freeBusy");
        row("calendar", "CALUri", 2, "CALUri");
        row("calendar", "CALADRUri", 3, "CALADRUri");
        row("calendar", "freebusy", 0, "other");
        row("calendar", "other", 0, "other");
        row("calendar", "", 0, "other");
    }

    void typeToFlags()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(int, flags);
        QFETCH(QString, back);
        QCOMPARE(flagsFor(kind, type), flags);
        QCOMPARE(typeFor(kind, flags), back);
    }

    // Flags the contacts model may hold (combinations included) -> type text.
    void flagsToType_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("type");

        const auto row = [](const char *kind, int flags, const char *type) {
            QTest::addRow("%s 0x%x", kind, flags) << QString::fromLatin1(kind) << flags << QString::fromLatin1(type);
        };
        row("email", 0, "other");
        row("email", 1 | 2, "other");
        row("email", 2 | 4, "other");
        row("phone", 0, "");
        row("phone", 1 | 16, ""); // home voice
        row("phone", 2 | 32, ""); // work fax
        row("phone", 64 | 2, ""); // work mobile
        row("address", 0x10 | 0x20, "home");
        row("address", 0x20 | 0x01, "work");
        row("address", 0x01, "other");
        row("url", 0, "other");
        row("url", 1 | 2, "other");
        row("url", 4 | 64, "other");
    }

    void flagsToType()
    {
        QFETCH(QString, kind);
        QFETCH(int, flags);
        QFETCH(QString, type);
        QCOMPARE(typeFor(kind, flags), type);
    }

    void valueParts()
    {
        // Only the parts both models hold pass; the type is the only interpreted field.
        const Address address = Address::fromJSON(obj(R"({"streetAddress": "1 Main St", "extendedAddress": "Apt 2",
            "poBox": "PO 9", "city": "Springfield", "region": "IL", "postalCode": "62701", "country": "USA",
            "countryCode": "US", "formattedValue": "1 Main St", "formattedType": "Home", "type": "home"})"));
        const Cardel::Address cardelAddress = address.toCardelAddress();
        QCOMPARE(cardelAddress.street(), u"1 Main St"_s);
        QCOMPARE(cardelAddress.extended(), u"Apt 2"_s);
        QCOMPARE(cardelAddress.postOfficeBox(), u"PO 9"_s);
        QCOMPARE(cardelAddress.locality(), u"Springfield"_s);
        QCOMPARE(cardelAddress.region(), u"IL"_s);
        QCOMPARE(cardelAddress.postalCode(), u"62701"_s);
        QCOMPARE(cardelAddress.country(), u"USA"_s);
        QCOMPARE(Address::fromCardelAddress(cardelAddress),
                 Address::fromJSON(obj(R"({"streetAddress": "1 Main St", "extendedAddress": "Apt 2", "poBox": "PO 9",
                     "city": "Springfield", "region": "IL", "postalCode": "62701", "country": "USA", "type": "home"})")));

        const EmailAddress email = EmailAddress::fromJSON(
            obj(R"({"value": "ann@example.org", "type": "work", "displayName": "Ann", "formattedType": "Work"})"));
        QCOMPARE(email.toCardelEmail().mail(), u"ann@example.org"_s);
        QCOMPARE(EmailAddress::fromCardelEmail(email.toCardelEmail()),
                 EmailAddress::fromJSON(obj(R"({"value": "ann@example.org", "type": "work"})")));

        const PhoneNumber phone = PhoneNumber::fromJSON(
            obj(R"({"value": "+1 555 0100", "type": "home", "canonicalForm": "+15550100", "formattedType": "Home"})"));
        QCOMPARE(phone.toCardelPhoneNumber().number(), u"+1 555 0100"_s);
        QCOMPARE(PhoneNumber::fromCardelPhoneNumber(phone.toCardelPhoneNumber()),
                 PhoneNumber::fromJSON(obj(R"({"value": "+1 555 0100", "type": "home"})")));
    }

    void listsKeepLengthAndOrder()
    {
        const QList<Cardel::Email> emails{cardelEmail(u"b@example.org"_s, Cardel::Email::Work), Cardel::Email(),
                                          cardelEmail(u"a@example.org"_s, Cardel::Email::Home)};
        const QList<EmailAddress> converted = EmailAddress::fromCardelEmailList(emails);
        QCOMPARE(converted.size(), 3);
        QCOMPARE(converted.at(0), valueWithTypeAndValue<EmailAddress>(u"b@example.org"_s, u"work"_s));
        QCOMPARE(converted.at(1), valueWithType<EmailAddress>(u"other"_s));
        QCOMPARE(converted.at(2), valueWithTypeAndValue<EmailAddress>(u"a@example.org"_s, u"home"_s));

        Cardel::PhoneNumber mobile;
        mobile.setNumber(u"1"_s);
        mobile.setType(Cardel::PhoneNumber::Mobile);
        const QList<PhoneNumber> numbers =
            PhoneNumber::fromCardelPhoneNumberList({Cardel::PhoneNumber(), mobile, Cardel::PhoneNumber()});
        QCOMPARE(numbers, (QList<PhoneNumber>{PhoneNumber(), valueWithTypeAndValue<PhoneNumber>(u"1"_s, u"mobile"_s), PhoneNumber()}));

        Cardel::Address work;
        work.setLocality(u"Shelbyville"_s);
        work.setType(Cardel::Address::Work);
        const QList<Address> addresses = Address::fromCardelAddressList({work, Cardel::Address()});
        QCOMPARE(addresses.size(), 2);
        QCOMPARE(addresses.at(0).city(), u"Shelbyville"_s);
        QCOMPARE(addresses.at(0).type(), u"work"_s);
        QCOMPARE(addresses.at(1), valueWithType<Address>(u"other"_s));

        QVERIFY(EmailAddress::fromCardelEmailList({}).isEmpty());
    }

    void nameToContact()
    {
        const Name name = Name::fromJSON(obj(R"({"unstructuredName": "Ann Smith", "familyName": "Smith",
            "givenName": "Ann", "middleName": "Q", "honorificPrefix": "Dr.", "honorificSuffix": "PhD",
            "displayName": "Dr. Ann Q Smith", "displayNameLastFirst": "Smith, Ann", "phoneticFullName": "an smis"})"));
        Cardel::Addressee contact;
        contact.setNickName(u"kept"_s);
        name.applyToCardelAddressee(contact);
        QCOMPARE(contact.name(), u"Ann Smith"_s);
        QCOMPARE(contact.familyName(), u"Smith"_s);
        QCOMPARE(contact.givenName(), u"Ann"_s);
        QCOMPARE(contact.prefix(), u"Dr."_s);
        QCOMPARE(contact.suffix(), u"PhD"_s);
        QCOMPARE(contact.formattedName(), u"Dr. Ann Q Smith"_s);
        QCOMPARE(contact.nickName(), u"kept"_s);

        // The formatted name comes back as the unstructured name; the other fields stay empty.
        QCOMPARE(Name::fromCardelAddressee(contact),
                 nameOf(u"Smith"_s, u"Ann"_s, u"Dr."_s, u"PhD"_s, u"Dr. Ann Q Smith"_s));

        // A name made here has no display name: the contact shows its unstructured text, and a
        // contact named only by its formatted name keeps that name through a person.
        Name local;
        local.setUnstructuredName(u"Ann Smith"_s);
        Cardel::Addressee fromLocal;
        local.applyToCardelAddressee(fromLocal);
        QCOMPARE(fromLocal.formattedName(), u"Ann Smith"_s);
        QCOMPARE(fromLocal.name(), u"Ann Smith"_s);
        Cardel::Addressee formattedOnly;
        formattedOnly.setFormattedName(u"Ann Smith"_s);
        const Cardel::Addressee again = Person::fromCardelAddressee(formattedOnly)->toCardelAddressee();
        QCOMPARE(again.formattedName(), u"Ann Smith"_s);
        QCOMPARE(Person::fromCardelAddressee(again)->names(), QList<Name>{local});
    }

    // Which contact name parts give the person a name.
    void contactNames_data()
    {
        QTest::addColumn<QStringList>("parts"); // family, given, prefix, suffix, formatted, name
        QTest::addColumn<bool>("hasName");

        const auto row = [](const char *tag, std::initializer_list<const char *> parts, bool hasName) {
            QStringList texts;
            for (const char *part : parts) {
                texts.append(QString::fromLatin1(part));
            }
            QTest::newRow(tag) << texts << hasName;
        };
        row("none", {"", "", "", "", "", ""}, false);
        row("unstructured name only", {"", "", "", "", "", "Ann Smith"}, false);
        row("family", {"Smith", "", "", "", "", ""}, true);
        row("given", {"", "Ann", "", "", "", ""}, true);
        row("prefix", {"", "", "Dr.", "", "", ""}, true);
        row("suffix with formatted", {"", "", "", "Jr.", "Ann Jr.", ""}, true);
        // A contact named by its formatted name alone keeps that name.
        row("formatted only", {"", "", "", "", "Ann Smith", ""}, true);
    }

    void contactNames()
    {
        QFETCH(QStringList, parts);
        QFETCH(bool, hasName);
        Cardel::Addressee contact;
        contact.setFamilyName(parts.at(0));
        contact.setGivenName(parts.at(1));
        contact.setPrefix(parts.at(2));
        contact.setSuffix(parts.at(3));
        contact.setFormattedName(parts.at(4));
        contact.setName(parts.at(5));

        Person person;
        person.setNames({nameOf(u"Old"_s, u"Name"_s, {}, {}, {}), Name()});
        person.setFromCardelAddressee(contact);
        if (hasName) {
            QCOMPARE(person.names(), QList<Name>{nameOf(parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4))});
        } else {
            QCOMPARE(person.names(), QList<Name>());
        }
    }

    void emptyPersonGivesEmptyContact()
    {
        Person person;
        person.addRelation(Relation()); // not converted
        const Cardel::Addressee contact = person.toCardelAddressee();
        QCOMPARE(contact, Cardel::Addressee());
        QVERIFY(!contact.birthday().isValid());
        QVERIFY(contact.photo().isEmpty());
        QVERIFY(contact.blogFeed().isEmpty());

        // And an empty contact gives a person equal to a new one.
        QVERIFY(*Person::fromCardelAddressee(Cardel::Addressee()) == Person());
    }

    void realisticRoundTrip()
    {
        const auto person = Person::fromJSON(obj(realisticPerson));
        const Cardel::Addressee contact = person->toCardelAddressee();

        // The first entry of the single-valued kinds, every entry of the lists.
        QCOMPARE(contact.name(), u"Ann Smith"_s);
        QCOMPARE(contact.formattedName(), u"Dr. Ann Q Smith, PhD"_s);
        QCOMPARE(contact.givenName(), u"Ann"_s);
        QCOMPARE(contact.familyName(), u"Smith"_s);
        QCOMPARE(contact.prefix(), u"Dr."_s);
        QCOMPARE(contact.suffix(), u"PhD"_s);
        QCOMPARE(contact.nickName(), u"Annie"_s);
        QCOMPARE(contact.birthday().date(), QDate(1980, 2, 29));
        QCOMPARE(contact.organization(), u"Example Corp"_s);
        QCOMPARE(contact.department(), u"R&D"_s);
        QCOMPARE(contact.profession(), u"Engineer"_s);
        QCOMPARE(contact.photo().url(), u"https://img.example.org/ann.jpg"_s);
        QCOMPARE(contact.blogFeed(), QUrl(u"https://blog.example.org/feed"_s));
        QVERIFY(contact.url().isEmpty());

        const auto emails = contact.emailList();
        QCOMPARE(emails.size(), 3);
        QCOMPARE(emails.at(0), cardelEmail(u"ann@example.org"_s, Cardel::Email::Home));
        QCOMPARE(emails.at(1), cardelEmail(u"ann@work.example.org"_s, Cardel::Email::Work));
        QCOMPARE(emails.at(2), cardelEmail(u"ann@club.example.org"_s, {}));
        const auto phones = contact.phoneNumbers();
        QCOMPARE(phones.size(), 3);
        QCOMPARE(phones.at(0).number(), u"+1 555 0100"_s);
        QCOMPARE(phones.at(0).type(), Cardel::PhoneNumber::Mobile);
        QCOMPARE(phones.at(1).type(), Cardel::PhoneNumber::Fax);
        QCOMPARE(phones.at(2).type(), Cardel::PhoneNumber::Voice);
        const auto addresses = contact.addresses();
        QCOMPARE(addresses.size(), 2);
        QCOMPARE(addresses.at(0).street(), u"1 Main St"_s);
        QCOMPARE(addresses.at(0).type(), Cardel::Address::Home);
        QCOMPARE(addresses.at(1).locality(), u"Shelbyville"_s);
        QCOMPARE(addresses.at(1).type(), Cardel::Address::Work);
        const auto extraUrls = contact.extraUrlList();
        QCOMPARE(extraUrls.size(), 3);
        QCOMPARE(extraUrls.at(0).toString(), u"https://ann.example.org/"_s);
        QCOMPARE(extraUrls.at(0).type(), Cardel::ResourceLocatorUrl::Home);
        QCOMPARE(extraUrls.at(1).toString(), u"ftp://files.example.org/"_s);
        QCOMPARE(extraUrls.at(1).type(), Cardel::ResourceLocatorUrl::Ftp);
        QCOMPARE(extraUrls.at(2).type(), Cardel::ResourceLocatorUrl::Other);
        const auto calendars = contact.calendarUrlList();
        QCOMPARE(calendars.size(), 3);
        QCOMPARE(calendars.at(0).url(), QUrl(u"https://cal.example.org/ann/free"_s));
        QCOMPARE(calendars.at(0).type(), Cardel::CalendarUrl::FreeBusy);
        QCOMPARE(calendars.at(1).type(), Cardel::CalendarUrl::CALUri);
        QCOMPARE(calendars.at(2).type(), Cardel::CalendarUrl::Unknown);

        // Back: what both models hold, with the types narrowed by the tables and nothing else.
        const auto back = Person::fromCardelAddressee(contact);
        QVERIFY(back->resourceName().isEmpty());
        QVERIFY(back->etag().isEmpty());
        QCOMPARE(back->names(), QList<Name>{nameOf(u"Smith"_s, u"Ann"_s, u"Dr."_s, u"PhD"_s, u"Dr. Ann Q Smith, PhD"_s)});
        QCOMPARE(back->nicknames(), QList<Nickname>{valueOf<Nickname>(u"Annie"_s)});
        Birthday birthday;
        birthday.setDate(QDate(1980, 2, 29));
        QCOMPARE(back->birthdays(), QList<Birthday>{birthday});
        QCOMPARE(back->emailAddresses(),
                 (QList<EmailAddress>{valueWithTypeAndValue<EmailAddress>(u"ann@example.org"_s, u"home"_s),
                                      valueWithTypeAndValue<EmailAddress>(u"ann@work.example.org"_s, u"work"_s),
                                      valueWithTypeAndValue<EmailAddress>(u"ann@club.example.org"_s, u"other"_s)}));
        QCOMPARE(back->phoneNumbers(),
                 (QList<PhoneNumber>{valueWithTypeAndValue<PhoneNumber>(u"+1 555 0100"_s, u"mobile"_s),
                                     valueWithTypeAndValue<PhoneNumber>(u"+1 555 0101"_s, u"otherFax"_s),
                                     valueWithTypeAndValue<PhoneNumber>(u"+1 555 0102"_s, QString())}));
        QCOMPARE(back->addresses(),
                 (QList<Address>{Address::fromJSON(obj(R"({"streetAddress": "1 Main St", "extendedAddress": "Apt 2",
                                     "poBox": "PO 9", "city": "Springfield", "region": "IL", "postalCode": "62701",
                                     "country": "USA", "type": "home"})")),
                                 Address::fromJSON(obj(R"({"city": "Shelbyville", "type": "work"})"))}));
        QCOMPARE(back->organizations(),
                 QList<Organization>{Organization::fromJSON(obj(R"({"name": "Example Corp", "department": "R&D"})"))});
        QCOMPARE(back->occupations(), QList<Occupation>{valueOf<Occupation>(u"Engineer"_s)});
        QCOMPARE(back->photos(), QList<Photo>{Photo::fromJSON(obj(R"({"url": "https:\/\/img.example.org/ann.jpg"})"))});
        QCOMPARE(back->urls(),
                 (QList<Url>{valueWithTypeAndValue<Url>(u"https://blog.example.org/feed"_s, u"blog"_s),
                             valueWithTypeAndValue<Url>(u"https://ann.example.org/"_s, u"home"_s),
                             valueWithTypeAndValue<Url>(u"ftp://files.example.org/"_s, u"ftp"_s),
                             valueWithTypeAndValue<Url>(u"https://x.example.org/"_s, u"other"_s)}));
        QCOMPARE(back->calendarUrls(), CalendarUrl::fromJSONArray(PeopleTest::obj(R"({"a": [
                     {"url": "https:\/\/cal.example.org/ann/free", "type": "freeBusy"},
                     {"url": "https:\/\/cal.example.org/ann", "type": "CALUri"},
                     {"url": "https:\/\/cal.example.org/x", "type": "other"}]})")
                                                                      .value("a"_L1)
                                                                      .toArray()));
        QVERIFY(back->relations().isEmpty());
        QVERIFY(back->memberships().isEmpty());
        QVERIFY(back->biographies().isEmpty());

        // A second round changes nothing more.
        QVERIFY(*Person::fromCardelAddressee(back->toCardelAddressee()) == *back);
    }

    void setFromContactKeepsWhatTheServiceNeeds()
    {
        const auto original = Person::fromJSON(obj(realisticPerson));
        const auto person = Person::fromJSON(obj(realisticPerson));
        Cardel::Addressee contact = person->toCardelAddressee();
        contact.setEmailList({cardelEmail(u"new@example.org"_s, Cardel::Email::Work)});
        contact.setNickName(QString());
        person->setFromCardelAddressee(contact);

        QCOMPARE(person->resourceName(), u"people/c7"_s);
        QCOMPARE(person->etag(), original->etag());
        QVERIFY(person->metadata() == original->metadata());
        QCOMPARE(person->relations().size(), 3);
        QCOMPARE(person->relations(), original->relations());
        QCOMPARE(person->memberships(), original->memberships());
        QCOMPARE(person->biographies(), original->biographies());
        QCOMPARE(person->events(), original->events());
        QCOMPARE(person->clientData(), original->clientData());
        QCOMPARE(person->userDefined(), original->userDefined());
        QCOMPARE(person->genders(), original->genders());
        QCOMPARE(person->sipAddresses(), original->sipAddresses());
        QCOMPARE(person->ageRanges(), original->ageRanges());
        QCOMPARE(person->coverPhotos(), original->coverPhotos());

        // The lists of the contacts model are replaced, emptied where the contact has nothing.
        QCOMPARE(person->emailAddresses(),
                 QList<EmailAddress>{valueWithTypeAndValue<EmailAddress>(u"new@example.org"_s, u"work"_s)});
        QVERIFY(person->nicknames().isEmpty());
        QCOMPARE(person->names().size(), 1);
        QCOMPARE(person->organizations().size(), 1);

        person->setFromCardelAddressee(Cardel::Addressee());
        QVERIFY(person->emailAddresses().isEmpty());
        QVERIFY(person->names().isEmpty());
        QVERIFY(person->birthdays().isEmpty());
        QVERIFY(person->phoneNumbers().isEmpty());
        QVERIFY(person->addresses().isEmpty());
        QVERIFY(person->organizations().isEmpty());
        QVERIFY(person->occupations().isEmpty());
        QVERIFY(person->photos().isEmpty());
        QVERIFY(person->urls().isEmpty());
        QVERIFY(person->calendarUrls().isEmpty());
        QCOMPARE(person->relations().size(), 3);
        QCOMPARE(person->resourceName(), u"people/c7"_s);

        // What goes back to the service still names the person and its version.
        const QJsonObject written = person->toJSON().toObject();
        QCOMPARE(written.value("resourceName"_L1).toString(), u"people/c7"_s);
        QCOMPARE(written.value("etag"_L1).toString(), original->etag());
        QVERIFY(!written.contains("emailAddresses"_L1));
        QCOMPARE(written.value("relations"_L1).toArray().size(), 3);
    }

    void webAddresses()
    {
        Person person;
        person.addUrl(valueWithTypeAndValue<Url>(u"https://one.example.org/"_s, u"blog"_s));
        person.addUrl(valueWithTypeAndValue<Url>(u"https://home.example.org/"_s, u"homePage"_s));
        person.addUrl(valueWithTypeAndValue<Url>(u"https://two.example.org/"_s, u"blog"_s));
        const Cardel::Addressee contact = person.toCardelAddressee();
        QCOMPARE(contact.blogFeed(), QUrl(u"https://two.example.org/"_s));
        QCOMPARE(contact.extraUrlList().size(), 1);

        const auto back = Person::fromCardelAddressee(contact);
        QCOMPARE(back->urls(), (QList<Url>{valueWithTypeAndValue<Url>(u"https://two.example.org/"_s, u"blog"_s), valueWithTypeAndValue<Url>(u"https://home.example.org/"_s, u"home"_s)}));
    }

    void singleEntries()
    {
        Person person;
        person.addName(nameOf(u"First"_s, {}, {}, {}, {}));
        person.addName(nameOf(u"Second"_s, u"Given"_s, {}, {}, {}));
        Organization department;
        department.setDepartment(u"Sales"_s);
        person.addOrganization(department);
        person.addOrganization(Organization::fromJSON(obj(R"({"name": "Other"})")));
        Birthday yearless = Birthday::fromJSON(obj(R"({"date": {"month": 12, "day": 24}})"));
        person.addBirthday(yearless);
        person.addBirthday(Birthday::fromJSON(obj(R"({"date": {"year": 1990, "month": 1, "day": 1}})")));

        const Cardel::Addressee contact = person.toCardelAddressee();
        QCOMPARE(contact.familyName(), u"First"_s);
        QVERIFY(contact.givenName().isEmpty());
        QVERIFY(contact.organization().isEmpty());
        QCOMPARE(contact.department(), u"Sales"_s);
        QVERIFY(!contact.birthday().isValid()); // only the first birthday passes, and it has no year

        const auto back = Person::fromCardelAddressee(contact);
        QCOMPARE(back->organizations(), QList<Organization>{department});
        QVERIFY(back->birthdays().isEmpty());
    }
};

QTEST_GUILESS_MAIN(CardelConversionTest)
#include "tst_cardelconversion.moc"
