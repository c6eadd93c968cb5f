#include "jsonhelpers.h"
#include <vantrel/people/person.h>
#include "personfixtures.h"
#include "people/personupdate_p.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>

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

/// One change an application makes to a contact.
using ContactEdit = std::function<void(Cardel::Addressee &)>;

/// A change of the list that @p get reads and @p set writes, made by @p edit(list).
template<typename T, typename Edit>
ContactEdit editList(QList<T> (Cardel::Addressee::*get)() const, void (Cardel::Addressee::*set)(const QList<T> &),
                     Edit edit)
{
    return [get, set, edit](Cardel::Addressee &contact) {
        QList<T> list = (contact.*get)();
        edit(list);
        (contact.*set)(list);
    };
}

/// The contacts model has no way to edit a calendar address in place: the contact a change of the
/// calendar addresses makes is that of the person read from @p json with the change, made by
/// @p edit(list).
template<typename Edit>
ContactEdit editCalendarUrls(const char *json, Edit edit)
{
    return [json, edit](Cardel::Addressee &contact) {
        const auto edited = Person::fromJSON(obj(json));
        QList<CalendarUrl> list = edited->calendarUrls();
        edit(list);
        edited->setCalendarUrls(list);
        contact = edited->toCardelAddressee();
    };
}

/// The members of the JSON of a person, one line for each key that it or @p other has, for
/// comparing list by list.
QByteArrayList memberLines(const QJsonObject &person, const QJsonObject &other)
{
    QStringList keys = person.keys() + other.keys();
    keys.sort();
    keys.removeDuplicates();
    QByteArrayList lines;
    for (const QString &key : std::as_const(keys)) {
        const QJsonValue value = person.value(key);
        lines.append(key.toUtf8() + ": "
                     + (value.isUndefined() ? QByteArray("(none)")
                                            : QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)));
    }
    return lines;
}

/// A contact linked to a profile: the profile's name, birthday, e-mail address, organization and
/// web address come first, beside the contact's own.
const char *const linkedContact = R"({
    "resourceName": "people/c8", "etag": "%Eg8BAgM=",
    "metadata": {"sources": [{"type": "CONTACT", "id": "8"}, {"type": "PROFILE", "id": "108"}],
                 "linkedPeopleResourceNames": ["people/108"]},
    "names": [{"metadata": {"primary": true, "source": {"type": "PROFILE", "id": "108"}}, "givenName": "Bea",
               "familyName": "Profile", "displayName": "Bea Profile", "unstructuredName": "Bea Profile"},
              {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "8"}}, "givenName": "Bea",
               "familyName": "Stone", "displayName": "Bea Stone", "unstructuredName": "Bea Stone"}],
    "birthdays": [{"metadata": {"source": {"type": "PROFILE", "id": "108"}}, "date": {"year": 1990, "month": 5, "day": 6}},
                  {"metadata": {"source": {"type": "CONTACT", "id": "8"}}, "date": {"year": 1990, "month": 5, "day": 7},
                   "text": "7 May 1990"}],
    "emailAddresses": [{"metadata": {"primary": true, "source": {"type": "PROFILE", "id": "108"}},
                        "value": "bea@profile.example.org", "type": "home"},
                       {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "8"}},
                        "value": "bea@example.org", "type": "home"}],
    "phoneNumbers": [{"metadata": {"source": {"type": "CONTACT", "id": "8"}}, "value": "555-0180", "type": "mobile"}],
    "organizations": [{"metadata": {"source": {"type": "DOMAIN_PROFILE"}}, "name": "Directory Corp"},
                      {"metadata": {"source": {"type": "CONTACT", "id": "8"}}, "name": "Stone & Co"}],
    "urls": [{"metadata": {"source": {"type": "PROFILE", "id": "108"}}, "value": "https:\/\/profile.example.org\/bea",
              "type": "profile"},
             {"metadata": {"source": {"type": "CONTACT", "id": "8"}}, "value": "https:\/\/bea.example.org\/",
              "type": "homePage"}],
    "photos": [{"metadata": {"source": {"type": "PROFILE", "id": "108"}}, "url": "https:\/\/img.example.org\/bea.jpg"}],
    "memberships": [{"metadata": {"source": {"type": "CONTACT", "id": "8"}},
                     "contactGroupMembership": {"contactGroupResourceName": "contactGroups/myContacts"}}]
})";

/// A contact in no contact group (or read without its groups).
const char *const unfiledContact = R"({
    "resourceName": "people/c9", "etag": "%Eg9=", "metadata": {"sources": [{"type": "CONTACT", "id": "9"}]},
    "names": [{"metadata": {"source": {"type": "CONTACT", "id": "9"}}, "givenName": "Cy", "displayName": "Cy"}],
    "emailAddresses": [{"metadata": {"source": {"type": "CONTACT", "id": "9"}}, "value": "cy@example.org", "type": "work"}]
})";

/// A contact with twin entries in every list the contacts model holds: two entries that the model
/// shows alike (same address and kind), the first of them its source's primary one, the second
/// with members the model has no place for (a display name, a narrower type text, a formatted
/// text or country code). Two other e-mail addresses follow the twins.
const char *const twinContact = R"({
    "resourceName": "people/c11", "etag": "%Eg11=", "metadata": {"sources": [{"type": "CONTACT", "id": "11"}]},
    "emailAddresses": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "11"}},
                        "value": "ann@example.org", "type": "home"},
                       {"metadata": {"source": {"type": "CONTACT", "id": "11"}},
                        "value": "ann@example.org", "type": "home", "displayName": "Ann at home"},
                       {"metadata": {"source": {"type": "CONTACT", "id": "11"}},
                        "value": "ann@work.example.org", "type": "work", "displayName": "Ann at work"},
                       {"metadata": {"source": {"type": "CONTACT", "id": "11"}}, "value": "ann@lab.example.org",
                        "type": "work"}],
    "phoneNumbers": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "11"}},
                      "value": "555-0110", "type": "workMobile"},
                     {"metadata": {"source": {"type": "CONTACT", "id": "11"}}, "value": "555-0110", "type": "work"}],
    "addresses": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "11"}},
                   "streetAddress": "1 Main St", "city": "Springfield", "countryCode": "US", "type": "home"},
                  {"metadata": {"source": {"type": "CONTACT", "id": "11"}}, "streetAddress": "1 Main St",
                   "city": "Springfield", "formattedValue": "1 Main St, Springfield", "type": "Home"}],
    "urls": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "11"}},
              "value": "https:\/\/ann.example.org\/", "type": "homePage"},
             {"metadata": {"source": {"type": "CONTACT", "id": "11"}}, "value": "https:\/\/ann.example.org\/",
              "type": "home"}],
    "calendarUrls": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "11"}},
                      "url": "https:\/\/cal.example.org\/ann", "type": "freeBusy"},
                     {"metadata": {"source": {"type": "CONTACT", "id": "11"}}, "url": "https:\/\/cal.example.org\/ann",
                      "type": "freeBusy", "formattedType": "Free/Busy"}]
})";

/// A contact with three entries in every list the contacts model holds, each with members the
/// model has no place for (a display name, a narrower type text, a country code): the first is its
/// source's primary one, the third shows as the same kind as the first.
const char *const threeEntryContact = R"json({
    "resourceName": "people/c12", "etag": "%Eg12=", "metadata": {"sources": [{"type": "CONTACT", "id": "12"}]},
    "emailAddresses": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "12"}},
                        "value": "ann@home.example", "type": "home", "displayName": "Ann (home)"},
                       {"metadata": {"source": {"type": "CONTACT", "id": "12"}},
                        "value": "ann@work.example", "type": "work", "displayName": "Ann (work)"},
                       {"metadata": {"source": {"type": "CONTACT", "id": "12"}},
                        "value": "ann@old.example", "type": "home", "displayName": "Ann (old)"}],
    "phoneNumbers": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "12"}},
                      "value": "555-0101", "type": "workMobile"},
                     {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "value": "555-0102", "type": "home"},
                     {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "value": "555-0103", "type": "workPager"}],
    "addresses": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "12"}},
                   "streetAddress": "1 Main St", "city": "Springfield", "countryCode": "US", "type": "home"},
                  {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "streetAddress": "2 Work Rd",
                   "city": "Springfield", "type": "work"},
                  {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "streetAddress": "3 Old Ln",
                   "city": "Shelbyville", "countryCode": "CA", "type": "Home"}],
    "urls": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "12"}},
              "value": "https:\/\/ann.example\/home", "type": "homePage"},
             {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "value": "https:\/\/ann.example\/work",
              "type": "work"},
             {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "value": "https:\/\/ann.example\/old",
              "type": "home"}],
    "calendarUrls": [{"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "12"}},
                      "url": "https:\/\/cal.example\/ann\/free", "type": "freeBusy"},
                     {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "url": "https:\/\/cal.example\/ann",
                      "type": "CALUri"},
                     {"metadata": {"source": {"type": "CONTACT", "id": "12"}}, "url": "https:\/\/cal.example\/old",
                      "type": "freeBusy"}]
})json";

/// Makes the person a round trip starts from.
using PersonMaker = std::function<QSharedPointer<Person>()>;

PersonMaker readPerson(const char *json)
{
    return [json] { return Person::fromJSON(PeopleTest::obj(json)); };
}

/// A person made from a contact that an application filled with a formatted name alone.
QSharedPointer<Person> formattedNameOnly()
{
    Cardel::Addressee contact;
    contact.setFormattedName(u"Only Formatted"_s);
    const auto person = Person::fromCardelAddressee(contact);
    person->setResourceName(u"people/c10"_s);
    return person;
}

/// What the service receives for @p person, one line per member, with the mask last.
QByteArrayList updateLines(const Person &person, const Person &other)
{
    const PersonUpdate update = personUpdate(person);
    QByteArrayList lines = memberLines(update.body, personUpdate(other).body);
    lines.append("mask: " + update.mask.toUtf8());
    return lines;
}

/// Generated saves of a contact: a person's e-mail addresses or phone numbers, each entry told
/// apart by a member the contacts model does not show (some of them twins, some a linked
/// profile's), and a save that moves, edits, removes and adds the contact's values, with the entry
/// each value came from.
namespace Generated {

/// A value as the contacts model shows it.
struct Shown {
    QString text;
    int flags = 0;
    bool operator==(const Shown &) const = default;
};

/// Whether one value can be an edit of the other: they share their text or their flags.
bool related(const Shown &a, const Shown &b)
{
    return (!a.text.isEmpty() && a.text == b.text) || a.flags == b.flags;
}

/// One type text of a kind and the flags the contacts model shows it with.
struct TypeText {
    const char *text;
    int flags;
};

template<typename Entry>
struct Kind;

template<>
struct Kind<EmailAddress> {
    static constexpr const char *list = "emailAddresses";
    static constexpr const char *tagKey = "displayName";
    static constexpr TypeText types[] = {{"home", 1}, {"work", 2}, {"other", 4}, {"Work", 2}};
    static QList<EmailAddress> entries(const Person &person) { return person.emailAddresses(); }
    static QString tag(const EmailAddress &entry) { return entry.displayName(); }
    static QString text(int n) { return u"e%1@example.org"_s.arg(n); }
    static QList<Shown> shown(const Cardel::Addressee &contact)
    {
        QList<Shown> shown;
        for (const Cardel::Email &email : contact.emailList()) {
            shown.append({email.mail(), int(email.type().toInt())});
        }
        return shown;
    }
    static void setShown(Cardel::Addressee &contact, const QList<Shown> &shown)
    {
        QList<Cardel::Email> emails;
        for (const Shown &value : shown) {
            emails.append(cardelEmail(value.text, Cardel::Email::Type::fromInt(value.flags)));
        }
        contact.setEmailList(emails);
    }
};

template<>
struct Kind<PhoneNumber> {
    static constexpr const char *list = "phoneNumbers";
    static constexpr const char *tagKey = "canonicalForm";
    static constexpr TypeText types[] = {{"home", 1}, {"workMobile", 2}, {"mobile", 64}, {"main", 8}, {"Boat", 0}};
    static QList<PhoneNumber> entries(const Person &person) { return person.phoneNumbers(); }
    static QString tag(const PhoneNumber &entry) { return entry.canonicalForm(); }
    static QString text(int n) { return u"555-%1"_s.arg(n, 4, 10, QChar(u'0')); }
    static QList<Shown> shown(const Cardel::Addressee &contact)
    {
        QList<Shown> shown;
        for (const Cardel::PhoneNumber &number : contact.phoneNumbers()) {
            shown.append({number.number(), int(number.type().toInt())});
        }
        return shown;
    }
    static void setShown(Cardel::Addressee &contact, const QList<Shown> &shown)
    {
        QList<Cardel::PhoneNumber> numbers;
        for (const Shown &value : shown) {
            Cardel::PhoneNumber number;
            number.setNumber(value.text);
            number.setType(Cardel::PhoneNumber::Type::fromInt(value.flags));
            numbers.append(number);
        }
        contact.setPhoneNumbers(numbers);
    }
};

/// A person and a save of its contact.
struct Save {
    QJsonObject person;
    QList<Shown> before; ///< the contact's values before the save, one for each own entry
    QList<Shown> values; ///< after the save
    QList<int> origins;  ///< for each value, the own entry it came from (-1: none)
    QList<bool> edited;  ///< for each value, whether the save changed it
    QList<bool> moved;   ///< for each value, whether the save moved it
};

/// The save made from @p seed: with @p move one value moved (with @p retype given other flags as
/// it moves), then one to seven other changes (an edit of a value's text or flags, a removal, a new
/// value, a twin of a value); a value is edited at most once, and the moved one by nothing else.
template<typename Entry>
Save generate(bool move, bool retype, quint32 seed)
{
    using K = Kind<Entry>;
    std::mt19937 random(seed);
    const auto pick = [&random](qsizetype n) { return qsizetype(random() % quint32(n)); };
    constexpr qsizetype typeCount = std::size(K::types);
    int fresh = 0;

    Save save;
    QJsonArray entries;
    QList<qsizetype> typeOf;
    const qsizetype count = 2 + pick(9);
    for (qsizetype i = 0; i < count; ++i) {
        const bool profile = pick(5) == 0;
        const bool twin = !profile && !save.before.isEmpty() && pick(6) == 0;
        const qsizetype of = twin ? pick(save.before.size()) : -1;
        const qsizetype type = twin ? typeOf.at(of) : pick(typeCount);
        const QString text = twin ? save.before.at(of).text : K::text(fresh++);
        entries.append(QJsonObject{
            {"metadata"_L1, QJsonObject{{"source"_L1, QJsonObject{{"type"_L1, profile ? u"PROFILE"_s : u"CONTACT"_s}}}}},
            {"value"_L1, text},
            {"type"_L1, QString::fromLatin1(K::types[type].text)},
            {QLatin1StringView(K::tagKey), u"%1 %2"_s.arg(profile ? "profile"_L1 : "entry"_L1).arg(i)},
        });
        if (!profile) {
            save.before.append({text, K::types[type].flags});
            typeOf.append(type);
        }
    }
    save.person = QJsonObject{
        {"metadata"_L1, obj(R"({"sources": [{"type": "CONTACT"}, {"type": "PROFILE"}]})")},
        {QLatin1StringView(K::list), entries},
    };

    save.values = save.before;
    for (qsizetype i = 0; i < save.values.size(); ++i) {
        save.origins.append(int(i));
    }
    save.edited.fill(false, save.values.size());
    save.moved.fill(false, save.values.size());
    if (move && save.values.size() >= 2) {
        const qsizetype from = pick(save.values.size());
        qsizetype to = pick(save.values.size() - 1);
        to += to >= from ? 1 : 0;
        save.values.move(from, to);
        save.origins.move(from, to);
        save.moved[to] = true;
        if (retype) {
            const int flags = save.values.at(to).flags;
            while (save.values.at(to).flags == flags) {
                save.values[to].flags = K::types[pick(typeCount)].flags;
            }
            save.edited[to] = true;
        }
    }
    const auto insert = [&save](qsizetype at, const Shown &value) {
        save.values.insert(at, value);
        save.origins.insert(at, -1);
        save.edited.insert(at, false);
        save.moved.insert(at, false);
    };
    for (qsizetype changes = 1 + pick(7); changes > 0; --changes) {
        QList<qsizetype> changeable; // neither moved, new nor edited
        for (qsizetype v = 0; v < save.values.size(); ++v) {
            if (!save.moved.at(v) && !save.edited.at(v) && save.origins.at(v) >= 0) {
                changeable.append(v);
            }
        }
        const qsizetype change = changeable.isEmpty() ? 3 + pick(2) : pick(5);
        if (change <= 2) {
            const qsizetype v = changeable.at(pick(changeable.size()));
            if (change == 0) {
                save.values[v].text = K::text(fresh++);
            } else if (change == 1) {
                int flags = save.values.at(v).flags;
                while (flags == save.values.at(v).flags) {
                    flags = K::types[pick(typeCount)].flags;
                }
                save.values[v].flags = flags;
            } else {
                save.values.removeAt(v);
                save.origins.removeAt(v);
                save.edited.removeAt(v);
                save.moved.removeAt(v);
                continue;
            }
            save.edited[v] = true;
        } else if (change == 3 || save.values.isEmpty()) {
            insert(pick(save.values.size() + 1), Shown{K::text(fresh++), K::types[pick(typeCount)].flags});
        } else {
            insert(pick(save.values.size() + 1), save.values.at(pick(save.values.size())));
        }
    }
    return save;
}

/// Whether the edit that gave the value @p v of @p save from the entry @p e can have come from no
/// other entry. The values that occur as often before the save as after it stay, the k-th
/// occurrence before with the k-th after; of the others, the value and the entry are each other's
/// only related one, no other related pair of them crosses the two, and no value that stays does
/// (so a value moved across the edit leaves it open which of the two moved).
bool unambiguousEdit(const Save &save, qsizetype e, qsizetype v)
{
    const auto stays = [&save](const Shown &value) {
        return save.before.count(value) == save.values.count(value);
    };
    if (stays(save.before.at(e)) || stays(save.values.at(v))) {
        return false;
    }
    for (qsizetype y = 0; y < save.values.size(); ++y) {
        const Shown &value = save.values.at(y);
        if (y == v) {
            continue;
        }
        if (stays(value)) {
            // The entry of the value that stays.
            const qsizetype occurrence = save.values.first(y).count(value);
            qsizetype x = -1;
            for (qsizetype seen = -1; seen < occurrence;) {
                seen += save.before.at(++x) == value ? 1 : 0;
            }
            if ((x < e) != (y < v)) {
                return false;
            }
            continue;
        }
        if (related(save.before.at(e), value)) {
            return false;
        }
        for (qsizetype x = 0; x < save.before.size(); ++x) {
            if (x != e && !stays(save.before.at(x)) && related(save.before.at(x), value) && (x < e) != (y < v)) {
                return false;
            }
        }
    }
    for (qsizetype x = 0; x < save.before.size(); ++x) {
        if (x != e && !stays(save.before.at(x)) && related(save.before.at(x), save.values.at(v))) {
            return false;
        }
    }
    return true;
}

} // namespace Generated

/// Checks the save generated from @p seed (see Generated::generate()) on a person.
template<typename Entry>
void checkGeneratedSave(bool move, bool retype, quint32 seed)
{
    using K = Generated::Kind<Entry>;
    const Generated::Save save = Generated::generate<Entry>(move, retype, seed);
    const auto original = Person::fromJSON(save.person);
    const auto person = Person::fromJSON(save.person);
    Cardel::Addressee contact = person->toCardelAddressee();
    QCOMPARE(K::shown(contact), save.before);
    K::setShown(contact, save.values);
    person->setFromCardelAddressee(contact);

    // Nothing is lost: the person shows the contact's values, and the profile's entries stay.
    QCOMPARE(K::shown(person->toCardelAddressee()), save.values);
    const auto part = [](const QList<Entry> &all, bool own) {
        QList<Entry> entries;
        std::copy_if(all.cbegin(), all.cend(), std::back_inserter(entries),
                     [own](const Entry &entry) { return isOwnEntry(entry.metadata()) == own; });
        return entries;
    };
    QCOMPARE(part(K::entries(*person), false), part(K::entries(*original), false));
    const QList<Entry> was = part(K::entries(*original), true);
    const QList<Entry> is = part(K::entries(*person), true);
    for (qsizetype v = 0; v < save.values.size(); ++v) {
        const int e = save.origins.at(v);
        if (e < 0) {
            continue;
        }
        const Generated::Shown &value = save.values.at(v);
        const auto withText = [&value](const QList<Generated::Shown> &list) {
            return std::count_if(list.cbegin(), list.cend(),
                                 [&value](const Generated::Shown &other) { return other.text == value.text; });
        };
        if (!save.edited.at(v) && save.before.count(value) == 1 && save.values.count(value) == 1) {
            QVERIFY2(is.at(v) == was.at(e),
                     qPrintable(u"the value at %1 has the entry \"%2\", not \"%3\""_s.arg(v).arg(K::tag(is.at(v)), K::tag(was.at(e)))));
        } else if (value.text == save.before.at(e).text && withText(save.before) == 1 && withText(save.values) == 1) {
            // Only its flags changed, and no other value has its text.
            QVERIFY2(K::tag(is.at(v)) == K::tag(was.at(e)),
                     qPrintable(u"the value at %1, given other flags, has the entry \"%2\", not \"%3\""_s.arg(v).arg(
                         K::tag(is.at(v)), K::tag(was.at(e)))));
        } else if (save.edited.at(v) && Generated::unambiguousEdit(save, e, v)) {
            QCOMPARE(K::tag(is.at(v)), K::tag(was.at(e)));
        }
    }
}

/// How a list of the person changes.
enum class Change {
    Replace, ///< the entry at the index becomes the given one
    Remove,  ///< the entry at the index is gone
    Insert,  ///< the given entry is inserted at the index
    Set,     ///< the list becomes the array under "list" of the given object
};

} // namespace

Q_DECLARE_METATYPE(ContactEdit)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(PersonMaker)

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

        // Only the first name reaches the contact; the second one stays whatever the contact holds.
        Person person;
        const Name profileName = nameOf(u"Profile"_s, u"Name"_s, {}, {}, u"Profile Name"_s);
        person.setNames({nameOf(u"Old"_s, u"Name"_s, {}, {}, {}), profileName});
        person.setFromCardelAddressee(contact);
        if (hasName) {
            const Name merged = nameOf(parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4));
            QCOMPARE(person.names(), (QList<Name>{merged, profileName}));
        } else {
            QCOMPARE(person.names(), QList<Name>{profileName});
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

        // The contact's one e-mail address is an edit of the one of the same type, which keeps its
        // own type text; the first nickname is gone, the second one and the entries after the first
        // of the single-entry kinds stay.
        EmailAddress edited = original->emailAddresses().at(1);
        edited.setValue(u"new@example.org"_s);
        QCOMPARE(person->emailAddresses(), QList<EmailAddress>{edited});
        QCOMPARE(person->nicknames(), original->nicknames().mid(1));
        QCOMPARE(person->names(), original->names());
        QCOMPARE(person->organizations(), original->organizations());

        // A contact without anything removes every entry it held: all of the lists it holds whole,
        // the first entry of the others.
        person->setFromCardelAddressee(Cardel::Addressee());
        QVERIFY(person->emailAddresses().isEmpty());
        QVERIFY(person->phoneNumbers().isEmpty());
        QVERIFY(person->addresses().isEmpty());
        QVERIFY(person->urls().isEmpty());
        QVERIFY(person->calendarUrls().isEmpty());
        QVERIFY(person->nicknames().isEmpty());
        QCOMPARE(person->names(), original->names().mid(1));
        QCOMPARE(person->birthdays(), original->birthdays().mid(1));
        QCOMPARE(person->organizations(), original->organizations().mid(1));
        QCOMPARE(person->occupations(), original->occupations().mid(1));
        QCOMPARE(person->photos(), original->photos().mid(1));
        QCOMPARE(person->relations().size(), 3);
        QCOMPARE(person->resourceName(), u"people/c7"_s);

        // What goes back to the service still names the person and its version.
        const QJsonObject written = person->toJSON().toObject();
        QCOMPARE(written.value("resourceName"_L1).toString(), u"people/c7"_s);
        QCOMPARE(written.value("etag"_L1).toString(), original->etag());
        QVERIFY(!written.contains("emailAddresses"_L1));
        QCOMPARE(written.value("relations"_L1).toArray().size(), 3);
    }

    // A contact shows its own entries, not those of a linked profile; a person that is no contact
    // (a profile) shows what it has.
    void shownEntries()
    {
        const Cardel::Addressee linked = Person::fromJSON(obj(linkedContact))->toCardelAddressee();
        QCOMPARE(linked.familyName(), u"Stone"_s);
        QCOMPARE(linked.formattedName(), u"Bea Stone"_s);
        QCOMPARE(linked.birthday().date(), QDate(1990, 5, 7));
        QCOMPARE(linked.emailList(), QList<Cardel::Email>{cardelEmail(u"bea@example.org"_s, Cardel::Email::Home)});
        QCOMPARE(linked.organization(), u"Stone & Co"_s);
        QCOMPARE(linked.extraUrlList().size(), 1);
        QCOMPARE(linked.extraUrlList().first().toString(), u"https://bea.example.org/"_s);
        QCOMPARE(linked.photo().url(), u"https://img.example.org/bea.jpg"_s); // never sent, any source

        const Cardel::Addressee profile = Person::fromJSON(obj(R"({"resourceName": "people/108",
            "metadata": {"sources": [{"type": "PROFILE", "id": "108"}]},
            "names": [{"metadata": {"source": {"type": "PROFILE", "id": "108"}}, "givenName": "Bea"}],
            "emailAddresses": [{"metadata": {"source": {"type": "ACCOUNT"}}, "value": "bea@example.org"}]})"))
                                              ->toCardelAddressee();
        QCOMPARE(profile.givenName(), u"Bea"_s);
        QCOMPARE(profile.emailList().size(), 1);
    }

    // The sync round trip: a person made a contact and written back unchanged.
    void unchangedContactKeepsThePerson_data()
    {
        QTest::addColumn<PersonMaker>("makePerson");
        QTest::addColumn<bool>("groups"); // whether the update names "memberships"
        QTest::newRow("synced contact") << readPerson(PeopleTest::syncedContact) << true;
        QTest::newRow("linked to a profile") << readPerson(linkedContact) << true;
        QTest::newRow("formatted name only") << PersonMaker(formattedNameOnly) << false;
        QTest::newRow("in no group") << readPerson(unfiledContact) << false;
    }

    void unchangedContactKeepsThePerson()
    {
        QFETCH(PersonMaker, makePerson);
        QFETCH(bool, groups);
        const auto original = makePerson();
        const auto person = makePerson();
        person->setFromCardelAddressee(person->toCardelAddressee());

        QCOMPARE(updateLines(*person, *original), updateLines(*original, *person));
        QCOMPARE(personUpdate(*person).mask.split(u',').contains(u"memberships"_s), groups);
        // The members that are never written (field metadata, display and formatted texts, photos)
        // and the entries of other sources.
        QVERIFY(*person == *original);

        // A second round changes nothing either.
        person->setFromCardelAddressee(person->toCardelAddressee());
        QVERIFY(*person == *original);
    }

    // One change to the contact changes one entry of one list, and only what the change reaches.
    void singleEdits_data()
    {
        QTest::addColumn<PersonMaker>("makePerson");
        QTest::addColumn<ContactEdit>("edit");
        QTest::addColumn<QString>("list");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("index"); // in the list the update sends
        QTest::addColumn<QByteArray>("entry");

        using A = Cardel::Addressee;
        PersonMaker start = readPerson(PeopleTest::syncedContact);
        const auto row = [&start](const char *tag, const ContactEdit &edit, const char *list, Change change, int index,
                                  const char *entry = "{}") {
            QTest::newRow(tag) << start << edit << QString::fromLatin1(list) << change << index << QByteArray(entry);
        };

        // Names: the first one reaches the contact, the profile name after it never does.
        row(
            "given name", [](A &c) { c.setGivenName(u"Anna"_s); }, "names", Change::Replace, 0,
            R"({"familyName": "Smith", "givenName": "Anna", "honorificPrefix": "Dr.", "middleName": "Q.",
                "phoneticFamilyName": "Sumisu", "phoneticGivenName": "An", "unstructuredName": "Ann Smith", "metadata": {"sourcePrimary": true}})");
        row(
            "formatted name", [](A &c) { c.setFormattedName(u"Ann Q. Smith-Jones"_s); }, "names", Change::Replace, 0,
            R"({"familyName": "Smith", "givenName": "Ann", "honorificPrefix": "Dr.", "middleName": "Q.",
                "phoneticFamilyName": "Sumisu", "phoneticGivenName": "An", "unstructuredName": "Ann Q. Smith-Jones", "metadata": {"sourcePrimary": true}})");
        row(
            "unstructured name", [](A &c) { c.setName(u"A. Smith"_s); }, "names", Change::Replace, 0,
            R"({"familyName": "Smith", "givenName": "Ann", "honorificPrefix": "Dr.", "middleName": "Q.",
                "phoneticFamilyName": "Sumisu", "phoneticGivenName": "An", "unstructuredName": "A. Smith", "metadata": {"sourcePrimary": true}})");
        row(
            "suffix", [](A &c) { c.setSuffix(u"PhD"_s); }, "names", Change::Replace, 0,
            R"({"familyName": "Smith", "givenName": "Ann", "honorificPrefix": "Dr.", "honorificSuffix": "PhD",
                "middleName": "Q.", "phoneticFamilyName": "Sumisu", "phoneticGivenName": "An",
                "unstructuredName": "Ann Smith", "metadata": {"sourcePrimary": true}})");
        row(
            "name removed",
            [](A &c) {
                for (auto set : {&A::setName, &A::setFamilyName, &A::setGivenName, &A::setPrefix, &A::setSuffix,
                                 &A::setFormattedName}) {
                    (c.*set)(QString());
                }
            },
            "names", Change::Remove, 0);

        row(
            "nickname", [](A &c) { c.setNickName(u"Nan"_s); }, "nicknames", Change::Replace, 0,
            R"({"type": "SHORT_NAME", "value": "Nan"})");
        row(
            "nickname removed", [](A &c) { c.setNickName(QString()); }, "nicknames", Change::Remove, 0);

        // The birthday without a year never reached the contact; a date for it gives it one.
        row(
            "birthday", [](A &c) { c.setBirthday(QDate(1984, 3, 14)); }, "birthdays", Change::Replace, 0,
            R"({"date": {"year": 1984, "month": 3, "day": 14}})");

        const auto emails = [](auto edit) { return editList(&A::emailList, &A::setEmailList, edit); };
        row("e-mail address", emails([](auto &l) { l[0].setEmail(u"ann.smith@example.org"_s); }), "emailAddresses",
            Change::Replace, 0, R"({"displayName": "Ann Smith", "type": "home", "value": "ann.smith@example.org"})");
        row("e-mail type", emails([](auto &l) { l[1].setType(Cardel::Email::Other); }), "emailAddresses",
            Change::Replace, 1,
            R"({"displayName": "Dr. Smith", "type": "other", "value": "ann.smith@work.example.com"})");
        row("e-mail removed", emails([](auto &l) { l.removeFirst(); }), "emailAddresses", Change::Remove, 0);
        row("e-mail added",
            emails([](auto &l) { l.append(cardelEmail(u"ann@club.example.net"_s, Cardel::Email::Work)); }),
            "emailAddresses", Change::Insert, 2, R"({"type": "work", "value": "ann@club.example.net"})");
        row("e-mail added first", emails([](auto &l) { l.prepend(cardelEmail(u"a@example.net"_s, {})); }),
            "emailAddresses", Change::Insert, 0, R"({"type": "other", "value": "a@example.net"})");

        const auto phones = [](auto edit) { return editList(&A::phoneNumbers, &A::setPhoneNumbers, edit); };
        row("Google Voice number", phones([](auto &l) { l[0].setNumber(u"(555) 010-0009"_s); }), "phoneNumbers",
            Change::Replace, 0, R"({"type": "googleVoice", "value": "(555) 010-0009"})");
        row("custom label number", phones([](auto &l) { l[1].setNumber(u"+1 555 010 0008"_s); }), "phoneNumbers",
            Change::Replace, 1, R"({"type": "Boat", "value": "+1 555 010 0008"})");
        row("custom label made mobile", phones([](auto &l) { l[1].setType(Cardel::PhoneNumber::Mobile); }),
            "phoneNumbers", Change::Replace, 1, R"({"type": "mobile", "value": "+1 555 010 0002"})");
        row("work mobile number", phones([](auto &l) { l[2].setNumber(u"555-0107"_s); }), "phoneNumbers",
            Change::Replace, 2, R"({"type": "workMobile", "value": "555-0107"})");
        row("phone removed", phones([](auto &l) { l.removeAt(2); }), "phoneNumbers", Change::Remove, 2);
        row("phone added",
            phones([](auto &l) {
                Cardel::PhoneNumber pager;
                pager.setNumber(u"555-0199"_s);
                pager.setType(Cardel::PhoneNumber::Pager);
                l.append(pager);
            }),
            "phoneNumbers", Change::Insert, 4, R"({"type": "pager", "value": "555-0199"})");

        // A changed part makes the formatted text stale, a changed country its code.
        const auto addresses = [](auto edit) { return editList(&A::addresses, &A::setAddresses, edit); };
        row("street", addresses([](auto &l) { l[0].setStreet(u"2 Elm St"_s); }), "addresses", Change::Replace, 0,
            R"({"city": "Springfield", "country": "USA", "countryCode": "US", "extendedAddress": "Apt 2",
                "postalCode": "62701", "region": "IL", "streetAddress": "2 Elm St", "type": "home"})");
        row("country", addresses([](auto &l) { l[0].setCountry(u"Canada"_s); }), "addresses", Change::Replace, 0,
            R"({"city": "Springfield", "country": "Canada", "extendedAddress": "Apt 2",
                "postalCode": "62701", "region": "IL", "streetAddress": "1 Main St", "type": "home"})");
        row("address type", addresses([](auto &l) { l[0].setType(Cardel::Address::Work); }), "addresses",
            Change::Replace, 0,
            R"({"city": "Springfield", "country": "USA", "countryCode": "US", "extendedAddress": "Apt 2",
                "formattedValue": "1 Main St\nApt 2\nSpringfield, IL 62701\nUSA", "postalCode": "62701", "region": "IL",
                "streetAddress": "1 Main St", "type": "work"})");
        row("custom type address city", addresses([](auto &l) { l[1].setLocality(u"Capital City"_s); }), "addresses",
            Change::Replace, 1,
            R"({"city": "Capital City", "countryCode": "US", "poBox": "PO Box 9", "type": "Cabin"})");
        row("address removed", addresses([](auto &l) { l.removeAt(1); }), "addresses", Change::Remove, 1);
        row("address added",
            addresses([](auto &l) {
                Cardel::Address address;
                address.setLocality(u"Ogdenville"_s);
                address.setType(Cardel::Address::Work);
                l.append(address);
            }),
            "addresses", Change::Insert, 2, R"({"city": "Ogdenville", "type": "work"})");

        row(
            "organization", [](A &c) { c.setOrganization(u"Example Holdings"_s); }, "organizations", Change::Replace, 0,
            R"({"current": true, "department": "R&D", "jobDescription": "Builds things", "name": "Example Holdings",
                "startDate": {"year": 2015, "month": 4}, "symbol": "EXC", "title": "Principal Engineer",
                "type": "work"})");
        row(
            "department", [](A &c) { c.setDepartment(u"Research"_s); }, "organizations", Change::Replace, 0,
            R"({"current": true, "department": "Research", "jobDescription": "Builds things", "name": "Example Corp",
                "startDate": {"year": 2015, "month": 4}, "symbol": "EXC", "title": "Principal Engineer",
                "type": "work"})");
        row(
            "organization removed",
            [](A &c) {
                c.setOrganization(QString());
                c.setDepartment(QString());
            },
            "organizations", Change::Remove, 0);
        row(
            "profession", [](A &c) { c.setProfession(u"Architect"_s); }, "occupations", Change::Replace, 0,
            R"({"value": "Architect"})");

        // Web addresses: the blog feed is the last blog, the extra addresses are the others.
        row(
            "blog feed", [](A &c) { c.setBlogFeed(QUrl(u"https://blog.example.org/ann/feed"_s)); }, "urls",
            Change::Replace, 2, R"({"type": "blog", "value": "https:\/\/blog.example.org/ann/feed"})");
        // The older blog would become the feed: it stays as another kind of web address.
        row(
            "blog feed removed", [](A &c) { c.setBlogFeed(QUrl()); }, "urls", Change::Set, 0,
            R"({"list": [{"type": "homePage", "value": "https:\/\/ann.example.org/"},
                         {"type": "other", "value": "https:\/\/ann.example.org/old-blog"},
                         {"type": "Work", "value": "https:\/\/example.com/in/ann"}]})");
        const auto extraUrls = [](auto edit) { return editList(&A::extraUrlList, &A::setExtraUrlList, edit); };
        row("web address", extraUrls([](auto &l) { l[0].setUrl(QUrl(u"https://ann.example.net/"_s)); }), "urls",
            Change::Replace, 0, R"({"type": "homePage", "value": "https:\/\/ann.example.net/"})");
        row("web address type", extraUrls([](auto &l) { l[1].setType(Cardel::ResourceLocatorUrl::Work); }), "urls",
            Change::Replace, 3, R"({"type": "work", "value": "https:\/\/example.com/in/ann"})");
        row("web address removed", extraUrls([](auto &l) { l.removeAt(1); }), "urls", Change::Remove, 3);
        // The blogs keep their places among the others.
        row("web address before the blogs removed", extraUrls([](auto &l) { l.removeFirst(); }), "urls",
            Change::Remove, 0);
        row("web address added",
            extraUrls([](auto &l) {
                Cardel::ResourceLocatorUrl profile;
                profile.setUrl(QUrl(u"https://social.example.org/@ann"_s));
                profile.setType(Cardel::ResourceLocatorUrl::Profile);
                l.append(profile);
            }),
            "urls", Change::Insert, 4, R"({"type": "profile", "value": "https:\/\/social.example.org/@ann"})");

        row("calendar address type",
            editCalendarUrls(PeopleTest::syncedContact, [](auto &l) { l[0].setType(u"CALADRUri"_s); }),
            "calendarUrls", Change::Replace, 0,
            R"({"type": "CALADRUri", "url": "https:\/\/cal.example.org/ann/free"})");
        row(
            "calendar address added",
            [](A &c) {
                Cardel::CalendarUrl calendar(Cardel::CalendarUrl::CALUri);
                calendar.setUrl(QUrl(u"https://cal.example.org/ann"_s));
                c.insertCalendarUrl(calendar);
            },
            "calendarUrls", Change::Insert, 1, R"({"type": "CALUri", "url": "https:\/\/cal.example.org/ann"})");
        // A contact linked to a profile shows and edits its own entries; the profile's stay.
        start = readPerson(linkedContact);
        row(
            "linked: given name", [](A &c) { c.setGivenName(u"Beatrice"_s); }, "names", Change::Replace, 0,
            R"({"familyName": "Stone", "givenName": "Beatrice", "unstructuredName": "Bea Stone",
                "metadata": {"sourcePrimary": true}})");
        row(
            "linked: birthday", [](A &c) { c.setBirthday(QDate(1990, 5, 8)); }, "birthdays", Change::Replace, 0,
            R"({"date": {"year": 1990, "month": 5, "day": 8}})");
        row("linked: e-mail address", emails([](auto &l) { l[0].setEmail(u"bea@stone.example.org"_s); }),
            "emailAddresses", Change::Replace, 0,
            R"({"type": "home", "value": "bea@stone.example.org", "metadata": {"sourcePrimary": true}})");
        row("linked: e-mail added", emails([](auto &l) { l.append(cardelEmail(u"b@example.net"_s, {})); }),
            "emailAddresses", Change::Insert, 1, R"({"type": "other", "value": "b@example.net"})");
        row("linked: web address", extraUrls([](auto &l) { l[0].setUrl(QUrl(u"https://bea.example.net/"_s)); }),
            "urls", Change::Replace, 0, R"({"type": "homePage", "value": "https:\/\/bea.example.net/"})");

        // Of two entries the contact shows alike, an edit reaches the one at its place; the other
        // keeps what the contact does not show, and the primary mark stays where it was.
        start = readPerson(twinContact);
        row("twins: e-mail type", emails([](auto &l) { l[0].setType(Cardel::Email::Work); }), "emailAddresses",
            Change::Replace, 0, R"({"type": "work", "value": "ann@example.org", "metadata": {"sourcePrimary": true}})");
        // A twin moved behind other values, its twin removed, keeps the first twin's entry.
        row("twins: e-mail moved behind the others, its twin removed", emails([](auto &l) {
                l.removeAt(1);
                l.move(0, 2);
            }),
            "emailAddresses", Change::Set, 0,
            R"({"list": [{"value": "ann@work.example.org", "type": "work", "displayName": "Ann at work"},
                         {"value": "ann@lab.example.org", "type": "work"},
                         {"value": "ann@example.org", "type": "home", "metadata": {"sourcePrimary": true}}]})");
        // A twin removed and the other given another kind as it moved: which of the two entries
        // the value came from, the contact does not tell, and neither takes it.
        row("twins: e-mail made work and moved behind the others, its twin removed", emails([](auto &l) {
                l.removeAt(1);
                l.move(0, 2);
                l[2].setType(Cardel::Email::Work);
            }),
            "emailAddresses", Change::Set, 0,
            R"({"list": [{"value": "ann@work.example.org", "type": "work", "displayName": "Ann at work"},
                         {"value": "ann@lab.example.org", "type": "work"},
                         {"value": "ann@example.org", "type": "work"}]})");
        row("twins: phone number", phones([](auto &l) { l[0].setNumber(u"555-0111"_s); }), "phoneNumbers",
            Change::Replace, 0, R"({"type": "workMobile", "value": "555-0111", "metadata": {"sourcePrimary": true}})");
        row("twins: street", addresses([](auto &l) { l[0].setStreet(u"2 Elm St"_s); }), "addresses", Change::Replace,
            0,
            R"({"city": "Springfield", "countryCode": "US", "streetAddress": "2 Elm St", "type": "home",
                "metadata": {"sourcePrimary": true}})");
        row("twins: web address type", extraUrls([](auto &l) { l[0].setType(Cardel::ResourceLocatorUrl::Work); }),
            "urls", Change::Replace, 0,
            R"({"type": "work", "value": "https:\/\/ann.example.org/", "metadata": {"sourcePrimary": true}})");
        row("twins: calendar address type",
            editCalendarUrls(twinContact, [](auto &l) { l[0].setType(u"CALUri"_s); }), "calendarUrls",
            Change::Replace, 0,
            R"({"type": "CALUri", "url": "https:\/\/cal.example.org/ann", "metadata": {"sourcePrimary": true}})");

        // A value moved (as a "make preferred" action moves it to the front) keeps its entry, and
        // so does every value that did not change, whatever else the same save edits; two values
        // swapped keep each its own entry.
        start = readPerson(threeEntryContact);
        const auto movedBesideAnEdit = [](auto &l, auto edit) {
            l.move(1, 0);
            edit(l[2]);
        };
        row("moved: e-mail made preferred beside an edit",
            emails([=](auto &l) { movedBesideAnEdit(l, [](auto &e) { e.setEmail(u"ann@new.example"_s); }); }),
            "emailAddresses", Change::Set, 0,
            R"json({"list": [{"value": "ann@work.example", "type": "work", "displayName": "Ann (work)"},
                         {"value": "ann@home.example", "type": "home", "displayName": "Ann (home)",
                          "metadata": {"sourcePrimary": true}},
                         {"value": "ann@new.example", "type": "home", "displayName": "Ann (old)"}]})json");
        row("moved: e-mail addresses swapped", emails([](auto &l) { l.swapItemsAt(0, 1); }), "emailAddresses",
            Change::Set, 0,
            R"json({"list": [{"value": "ann@work.example", "type": "work", "displayName": "Ann (work)"},
                         {"value": "ann@home.example", "type": "home", "displayName": "Ann (home)",
                          "metadata": {"sourcePrimary": true}},
                         {"value": "ann@old.example", "type": "home", "displayName": "Ann (old)"}]})json");
        row("moved: phone made preferred beside an edit",
            phones([=](auto &l) { movedBesideAnEdit(l, [](auto &p) { p.setNumber(u"555-0104"_s); }); }),
            "phoneNumbers", Change::Set, 0,
            R"({"list": [{"value": "555-0102", "type": "home"},
                         {"value": "555-0101", "type": "workMobile", "metadata": {"sourcePrimary": true}},
                         {"value": "555-0104", "type": "workPager"}]})");
        row("moved: address made preferred beside an edit",
            addresses([=](auto &l) { movedBesideAnEdit(l, [](auto &a) { a.setStreet(u"4 New Ave"_s); }); }),
            "addresses", Change::Set, 0,
            R"({"list": [{"streetAddress": "2 Work Rd", "city": "Springfield", "type": "work"},
                         {"streetAddress": "1 Main St", "city": "Springfield", "countryCode": "US", "type": "home",
                          "metadata": {"sourcePrimary": true}},
                         {"streetAddress": "4 New Ave", "city": "Shelbyville", "countryCode": "CA", "type": "Home"}]})");
        row("moved: web address made preferred beside an edit", extraUrls([=](auto &l) {
                movedBesideAnEdit(l, [](auto &u) { u.setUrl(QUrl(u"https://ann.example/new"_s)); });
            }),
            "urls", Change::Set, 0,
            R"({"list": [{"value": "https:\/\/ann.example/work", "type": "work"},
                         {"value": "https:\/\/ann.example/home", "type": "homePage", "metadata": {"sourcePrimary": true}},
                         {"value": "https:\/\/ann.example/new", "type": "home"}]})");
        row("moved: calendar address made preferred beside an edit",
            editCalendarUrls(threeEntryContact, [=](auto &l) {
                movedBesideAnEdit(l, [](auto &u) { u.setUrl(u"https://cal.example/new"_s); });
            }),
            "calendarUrls", Change::Set, 0,
            R"({"list": [{"url": "https:\/\/cal.example/ann", "type": "CALUri"},
                         {"url": "https:\/\/cal.example/ann/free", "type": "freeBusy", "metadata": {"sourcePrimary": true}},
                         {"url": "https:\/\/cal.example/new", "type": "freeBusy"}]})");

        // A value whose kind changed as it moved keeps its entry, which takes the new kind: no
        // other entry or value has its text.
        row("moved: e-mail made home and preferred", emails([](auto &l) {
                l.move(1, 0);
                l[0].setType(Cardel::Email::Home);
            }),
            "emailAddresses", Change::Set, 0,
            R"json({"list": [{"value": "ann@work.example", "type": "home", "displayName": "Ann (work)"},
                         {"value": "ann@home.example", "type": "home", "displayName": "Ann (home)",
                          "metadata": {"sourcePrimary": true}},
                         {"value": "ann@old.example", "type": "home", "displayName": "Ann (old)"}]})json");
        row("moved: phone made mobile and moved last", phones([](auto &l) {
                l.move(0, 2);
                l[2].setType(Cardel::PhoneNumber::Mobile);
            }),
            "phoneNumbers", Change::Set, 0,
            R"({"list": [{"value": "555-0102", "type": "home"}, {"value": "555-0103", "type": "workPager"},
                         {"value": "555-0101", "type": "mobile", "metadata": {"sourcePrimary": true}}]})");
        row("moved: address made work and moved first", addresses([](auto &l) {
                l.move(2, 0);
                l[0].setType(Cardel::Address::Work);
            }),
            "addresses", Change::Set, 0,
            R"({"list": [{"streetAddress": "3 Old Ln", "city": "Shelbyville", "countryCode": "CA", "type": "work"},
                         {"streetAddress": "1 Main St", "city": "Springfield", "countryCode": "US", "type": "home",
                          "metadata": {"sourcePrimary": true}},
                         {"streetAddress": "2 Work Rd", "city": "Springfield", "type": "work"}]})");
        row("moved: web address made work and moved last", extraUrls([](auto &l) {
                l.move(0, 2);
                l[2].setType(Cardel::ResourceLocatorUrl::Work);
            }),
            "urls", Change::Set, 0,
            R"({"list": [{"value": "https:\/\/ann.example/work", "type": "work"},
                         {"value": "https:\/\/ann.example/old", "type": "home"},
                         {"value": "https:\/\/ann.example/home", "type": "work", "metadata": {"sourcePrimary": true}}]})");
        row("moved: calendar address made a scheduling address and moved last",
            editCalendarUrls(threeEntryContact, [](auto &l) {
                l.move(0, 2);
                l[2].setType(u"CALADRUri"_s);
            }),
            "calendarUrls", Change::Set, 0,
            R"({"list": [{"url": "https:\/\/cal.example/ann", "type": "CALUri"},
                         {"url": "https:\/\/cal.example/old", "type": "freeBusy"},
                         {"url": "https:\/\/cal.example/ann/free", "type": "CALADRUri", "metadata": {"sourcePrimary": true}}]})");
        // A value of another kind stays in its place among the others: an edit after it does not
        // take the entry of one removed before it.
        row("removed: e-mail, beside one given another kind and an edit", emails([](auto &l) {
                l.removeFirst();
                l[0].setType(Cardel::Email::Other);
                l[1].setEmail(u"ann@new.example"_s);
            }),
            "emailAddresses", Change::Set, 0,
            R"json({"list": [{"value": "ann@work.example", "type": "other", "displayName": "Ann (work)"},
                         {"value": "ann@new.example", "type": "home", "displayName": "Ann (old)"}]})json");
        // A value whose text changed too is another one: the first made second and edited is the
        // first removed and a new one added, as is the first removed and one of its kind appended.
        row("moved: e-mail made second and edited", emails([](auto &l) {
                l.move(0, 1);
                l[1].setEmail(u"ann@home2.example"_s);
            }),
            "emailAddresses", Change::Set, 0,
            R"json({"list": [{"value": "ann@work.example", "type": "work", "displayName": "Ann (work)"},
                         {"value": "ann@home2.example", "type": "home"},
                         {"value": "ann@old.example", "type": "home", "displayName": "Ann (old)"}]})json");
        row("removed: e-mail, and one of its kind appended", emails([](auto &l) {
                l.removeFirst();
                l.append(cardelEmail(u"zed@elsewhere.example"_s, Cardel::Email::Home));
            }),
            "emailAddresses", Change::Set, 0,
            R"json({"list": [{"value": "ann@work.example", "type": "work", "displayName": "Ann (work)"},
                         {"value": "ann@old.example", "type": "home", "displayName": "Ann (old)"},
                         {"value": "zed@elsewhere.example", "type": "home"}]})json");

        // Of two values that moved across each other, the one kept in place is the one beside which
        // an edit falls in place: the last moved first, the first edited, the edit keeps the first
        // entry.
        const auto crossedBesideAnEdit = [](auto &l, auto edit) {
            l.move(2, 0);
            edit(l[1]);
        };
        row("crossed: e-mail moved first beside an edit of the first",
            emails([=](auto &l) { crossedBesideAnEdit(l, [](auto &e) { e.setEmail(u"ann@new.example"_s); }); }),
            "emailAddresses", Change::Set, 0,
            R"json({"list": [{"value": "ann@old.example", "type": "home", "displayName": "Ann (old)"},
                         {"value": "ann@new.example", "type": "home", "displayName": "Ann (home)",
                          "metadata": {"sourcePrimary": true}},
                         {"value": "ann@work.example", "type": "work", "displayName": "Ann (work)"}]})json");
        row("crossed: phone moved first beside an edit of the first",
            phones([=](auto &l) { crossedBesideAnEdit(l, [](auto &p) { p.setNumber(u"555-0104"_s); }); }),
            "phoneNumbers", Change::Set, 0,
            R"({"list": [{"value": "555-0103", "type": "workPager"},
                         {"value": "555-0104", "type": "workMobile", "metadata": {"sourcePrimary": true}},
                         {"value": "555-0102", "type": "home"}]})");
        row("crossed: address moved first beside an edit of the first",
            addresses([=](auto &l) { crossedBesideAnEdit(l, [](auto &a) { a.setStreet(u"4 New Ave"_s); }); }),
            "addresses", Change::Set, 0,
            R"({"list": [{"streetAddress": "3 Old Ln", "city": "Shelbyville", "countryCode": "CA", "type": "Home"},
                         {"streetAddress": "4 New Ave", "city": "Springfield", "countryCode": "US", "type": "home",
                          "metadata": {"sourcePrimary": true}},
                         {"streetAddress": "2 Work Rd", "city": "Springfield", "type": "work"}]})");
        row("crossed: web address moved first beside an edit of the first", extraUrls([=](auto &l) {
                crossedBesideAnEdit(l, [](auto &u) { u.setUrl(QUrl(u"https://ann.example/new"_s)); });
            }),
            "urls", Change::Set, 0,
            R"({"list": [{"value": "https:\/\/ann.example/old", "type": "home"},
                         {"value": "https:\/\/ann.example/new", "type": "homePage", "metadata": {"sourcePrimary": true}},
                         {"value": "https:\/\/ann.example/work", "type": "work"}]})");
        row("crossed: calendar address moved first beside an edit of the first",
            editCalendarUrls(threeEntryContact, [=](auto &l) {
                crossedBesideAnEdit(l, [](auto &u) { u.setUrl(u"https://cal.example/new"_s); });
            }),
            "calendarUrls", Change::Set, 0,
            R"({"list": [{"url": "https:\/\/cal.example/old", "type": "freeBusy"},
                         {"url": "https:\/\/cal.example/new", "type": "freeBusy", "metadata": {"sourcePrimary": true}},
                         {"url": "https:\/\/cal.example/ann", "type": "CALUri"}]})");

        // A contact named by its formatted name alone keeps that name beside an edit.
        start = formattedNameOnly;
        row(
            "formatted name only: nickname", [](A &c) { c.setNickName(u"Only"_s); }, "nicknames", Change::Insert, 0,
            R"({"type": "DEFAULT", "value": "Only"})");

        start = readPerson(unfiledContact);
        row("in no group: e-mail address", emails([](auto &l) { l[0].setEmail(u"cy@work.example.org"_s); }),
            "emailAddresses", Change::Replace, 0, R"({"type": "work", "value": "cy@work.example.org"})");
    }

    void singleEdits()
    {
        QFETCH(PersonMaker, makePerson);
        QFETCH(ContactEdit, edit);
        QFETCH(QString, list);
        QFETCH(Change, change);
        QFETCH(int, index);
        QFETCH(QByteArray, entry);

        const auto original = makePerson();
        const auto person = makePerson();
        Cardel::Addressee contact = person->toCardelAddressee();
        edit(contact);
        person->setFromCardelAddressee(contact);

        // What the service receives: the update of the person as it was, with the one change.
        const PersonUpdate before = personUpdate(*original);
        QJsonObject expected = before.body;
        QJsonArray entries = expected.value(list).toArray();
        switch (change) {
        case Change::Replace:
            entries[index] = obj(entry.constData());
            break;
        case Change::Remove:
            entries.removeAt(index);
            break;
        case Change::Insert:
            entries.insert(index, obj(entry.constData()));
            break;
        case Change::Set:
            entries = obj(entry.constData()).value("list"_L1).toArray();
            break;
        }
        if (entries.isEmpty()) {
            expected.remove(list);
        } else {
            expected.insert(list, entries);
        }
        const PersonUpdate written = personUpdate(*person);
        QCOMPARE(memberLines(written.body, expected), memberLines(expected, written.body));
        QCOMPARE(written.mask, before.mask);

        // The entries of other sources never reached the contact and stay as they were.
        const auto foreign = [](const Person &p) {
            QList<QByteArray> lines;
            const auto add = [&lines](const auto &values) {
                for (const auto &value : values) {
                    if (!isOwnEntry(value.metadata())) {
                        lines.append(PeopleTest::text(value.toJSON().toObject()));
                    }
                }
            };
            add(p.names());
            add(p.birthdays());
            add(p.emailAddresses());
            add(p.organizations());
            add(p.urls());
            return lines;
        };
        QCOMPARE(foreign(*person), foreign(*original));
    }

    // Values the contact inserts or removes do not move an edit onto another entry.
    void editsBesideInsertionsKeepTheirEntries()
    {
        const auto person = Person::fromJSON(obj(PeopleTest::syncedContact));
        Cardel::Addressee contact = person->toCardelAddressee();
        QList<Cardel::PhoneNumber> phones = contact.phoneNumbers();
        Cardel::PhoneNumber added;
        added.setNumber(u"555-0100"_s);
        added.setType(Cardel::PhoneNumber::Home);
        phones.prepend(added);
        phones[1].setNumber(u"(555) 010-0009"_s);                                // the Google Voice number, now second
        phones.removeAt(3);                                                      // the work mobile
        phones[3].setType(Cardel::PhoneNumber::Work | Cardel::PhoneNumber::Fax); // the home fax
        contact.setPhoneNumbers(phones);
        person->setFromCardelAddressee(contact);

        const QJsonObject written = person->toJSON().toObject();
        QCOMPARE(PeopleTest::text(QJsonObject{{u"phoneNumbers"_s, written.value("phoneNumbers"_L1)}}),
                 PeopleTest::text(obj(R"({"phoneNumbers": [{"type": "home", "value": "555-0100"},
                     {"type": "googleVoice", "value": "(555) 010-0009"}, {"type": "Boat", "value": "+1 555 010 0002"},
                     {"value": "555-0104"}]})")));
        QCOMPARE(person->phoneNumbers().at(1).canonicalForm(), u"+15550100001"_s);
        QCOMPARE(person->phoneNumbers().at(3).formattedType(), u"Home Fax"_s);
    }

    // What the service sent and is never written back stays with an edited entry.
    void editedEntriesKeepTheirMetadata()
    {
        const auto original = Person::fromJSON(obj(PeopleTest::syncedContact));
        const auto person = Person::fromJSON(obj(PeopleTest::syncedContact));
        Cardel::Addressee contact = person->toCardelAddressee();
        contact.setGivenName(u"Anna"_s);
        QList<Cardel::PhoneNumber> phones = contact.phoneNumbers();
        phones[0].setNumber(u"(555) 010-0009"_s);
        contact.setPhoneNumbers(phones);
        contact.setPhoto(Cardel::Picture(u"https://img.example.org/ann.jpg"_s));
        person->setFromCardelAddressee(contact);

        const Name name = person->names().first();
        QCOMPARE(name.metadata(), original->names().first().metadata());
        QCOMPARE(name.displayNameLastFirst(), original->names().first().displayNameLastFirst());
        const PhoneNumber phone = person->phoneNumbers().first();
        QCOMPARE(phone.metadata(), original->phoneNumbers().first().metadata());
        QCOMPARE(phone.formattedType(), u"Google Voice"_s);
        const Photo photo = person->photos().first();
        QCOMPARE(photo.url(), u"https://img.example.org/ann.jpg"_s);
        QCOMPARE(photo.metadata(), original->photos().first().metadata());
    }

    // The entries that a change of the contact does not reach keep their places among those that
    // stay: the entries of a linked profile beside the contact's own, the blogs beside the other
    // web addresses.
    void untouchedEntriesKeepTheirPlaces_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<ContactEdit>("edit");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("values"); // of the person's list afterwards, in order

        using A = Cardel::Addressee;
        QTest::newRow("own e-mail address before a profile's removed")
            << QByteArray(R"({"metadata": {"sources": [{"type": "CONTACT"}, {"type": "PROFILE"}]},
                "emailAddresses": [{"metadata": {"source": {"type": "CONTACT"}}, "value": "a@example.org"},
                                   {"metadata": {"source": {"type": "PROFILE"}}, "value": "p@example.org"},
                                   {"metadata": {"source": {"type": "CONTACT"}}, "value": "b@example.org"}]})")
            << editList(&A::emailList, &A::setEmailList, [](auto &l) { l.removeFirst(); }) << u"emailAddresses"_s
            << QStringList{u"p@example.org"_s, u"b@example.org"_s};
        QTest::newRow("own web address before a profile's and a blog removed")
            << QByteArray(R"({"metadata": {"sources": [{"type": "CONTACT"}, {"type": "PROFILE"}]},
                "urls": [{"metadata": {"source": {"type": "CONTACT"}}, "value": "https:\/\/a.example.org\/",
                          "type": "homePage"},
                         {"metadata": {"source": {"type": "PROFILE"}}, "value": "https:\/\/p.example.org\/",
                          "type": "profile"},
                         {"metadata": {"source": {"type": "CONTACT"}}, "value": "https:\/\/blog.example.org\/",
                          "type": "blog"},
                         {"metadata": {"source": {"type": "CONTACT"}}, "value": "https:\/\/c.example.org\/",
                          "type": "profile"}]})")
            << editList(&A::extraUrlList, &A::setExtraUrlList, [](auto &l) { l.removeFirst(); }) << u"urls"_s
            << QStringList{u"https://p.example.org/"_s, u"https://blog.example.org/"_s, u"https://c.example.org/"_s};
    }

    void untouchedEntriesKeepTheirPlaces()
    {
        QFETCH(QByteArray, person);
        QFETCH(ContactEdit, edit);
        QFETCH(QString, list);
        QFETCH(QStringList, values);

        const auto written = Person::fromJSON(obj(person.constData()));
        Cardel::Addressee contact = written->toCardelAddressee();
        edit(contact);
        written->setFromCardelAddressee(contact);
        QStringList read;
        const QJsonArray entries = written->toJSON().toObject().value(list).toArray();
        for (const QJsonValue &entry : entries) {
            read.append(entry.toObject().value("value"_L1).toString());
        }
        QCOMPARE(read, values);
    }

    // Generated saves, each one a person and a save of its contact: whatever the save moves,
    // edits, removes and adds, the person shows the contact's values beside the profile's entries,
    // a value that did not change and occurs once keeps its entry exactly as it was, moved or not,
    // so does one whose text no other value has and whose flags alone changed, and an edit that can
    // have come from one entry only lands on it.
    void generatedSaves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("retype");
        QTest::newRow("e-mail addresses, one moved") << u"email"_s << true << false;
        QTest::newRow("e-mail addresses, one moved with other flags") << u"email"_s << true << true;
        QTest::newRow("e-mail addresses, none moved") << u"email"_s << false << false;
        QTest::newRow("phone numbers, one moved") << u"phone"_s << true << false;
        QTest::newRow("phone numbers, one moved with other flags") << u"phone"_s << true << true;
        QTest::newRow("phone numbers, none moved") << u"phone"_s << false << false;
    }

    void generatedSaves()
    {
        QFETCH(QString, kind);
        QFETCH(bool, move);
        QFETCH(bool, retype);
        for (quint32 seed = 1; seed <= 300 && !QTest::currentTestFailed(); ++seed) {
            if (kind == "email"_L1) {
                checkGeneratedSave<EmailAddress>(move, retype, seed);
            } else {
                checkGeneratedSave<PhoneNumber>(move, retype, seed);
            }
            if (QTest::currentTestFailed()) {
                qInfo("the save made from seed %u", seed);
            }
        }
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
