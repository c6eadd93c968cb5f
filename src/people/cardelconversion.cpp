// Conversion between a person and a contact of the contacts model, with the tables that map the
// service's type texts to the model's type flags and back.
#include <vantrel/people/address.h>
#include <vantrel/people/emailaddress.h>
#include <vantrel/people/name.h>
#include <vantrel/people/person.h>
#include <vantrel/people/phonenumber.h>

#include <functional>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

namespace {

/// One row of a type table: a type text of the service and the contacts model's value for it.
template<typename Value>
struct TypeRow {
    QLatin1StringView text;
    Value value;
};

/// The value of the first row whose text equals @p text, or nullptr when no row names it.
template<typename Value, std::size_t N>
const Value *valueForText(const TypeRow<Value> (&table)[N], const QString &text, Qt::CaseSensitivity cs)
{
    for (const auto &row : table) {
        if (text.compare(row.text, cs) == 0) {
            return &row.value;
        }
    }
    return nullptr;
}

/// The text of the first row whose value equals @p value exactly, or @p fallback.
template<typename Value, std::size_t N>
QString textForValue(const TypeRow<Value> (&table)[N], std::type_identity_t<Value> value, QLatin1StringView fallback)
{
    for (const auto &row : table) {
        if (row.value == value) {
            return row.text;
        }
    }
    return fallback;
}

using CardelEmailFlag = Cardel::Email::TypeFlag;
using CardelPhoneFlag = Cardel::PhoneNumber::TypeFlag;
using CardelUrlFlag = Cardel::ResourceLocatorUrl::TypeFlag;
using CardelCalendarType = Cardel::CalendarUrl::CalendarType;

// E-mail type to flag, any letter case.
constexpr TypeRow<CardelEmailFlag> emailTypesOut[] = {
    {"home"_L1, Cardel::Email::Home},
    {"work"_L1, Cardel::Email::Work},
    {"other"_L1, Cardel::Email::Other},
};

// Flags to e-mail type, by the exact value of the flags; anything else is "other".
constexpr TypeRow<int> emailTypesIn[] = {
    {"work"_L1, Cardel::Email::Work},
    {"home"_L1, Cardel::Email::Home},
};

// Phone type to flag, any letter case; the first matching row wins.
constexpr TypeRow<CardelPhoneFlag> phoneTypesOut[] = {
    {"home"_L1, Cardel::PhoneNumber::Home},
    {"work"_L1, Cardel::PhoneNumber::Work},
    {"workMobile"_L1, Cardel::PhoneNumber::Work},
    {"workPager"_L1, Cardel::PhoneNumber::Work},
    {"mobile"_L1, Cardel::PhoneNumber::Mobile},
    {"homeFax"_L1, Cardel::PhoneNumber::Fax},
    {"workFax"_L1, Cardel::PhoneNumber::Fax},
    {"otherFax"_L1, Cardel::PhoneNumber::Fax},
    {"pager"_L1, Cardel::PhoneNumber::Pager},
    {"main"_L1, Cardel::PhoneNumber::Main},
    {"googleVoice"_L1, Cardel::PhoneNumber::Voice},
};

// Flags to phone type, by the exact value of the flags; anything else leaves the type empty.
constexpr TypeRow<int> phoneTypesIn[] = {
    {"home"_L1, Cardel::PhoneNumber::Home},
    {"work"_L1, Cardel::PhoneNumber::Work},
    {"main"_L1, Cardel::PhoneNumber::Main},
    {"otherFax"_L1, Cardel::PhoneNumber::Fax},
    {"mobile"_L1, Cardel::PhoneNumber::Mobile},
    {"pager"_L1, Cardel::PhoneNumber::Pager},
};

// Web-address type to flag, exact letter case; anything else is Other. "blog" is the contact's
// blog feed and never reaches this table.
constexpr TypeRow<CardelUrlFlag> urlTypesOut[] = {
    {"home"_L1, Cardel::ResourceLocatorUrl::Home},
    {"homePage"_L1, Cardel::ResourceLocatorUrl::Home},
    {"work"_L1, Cardel::ResourceLocatorUrl::Work},
    {"profile"_L1, Cardel::ResourceLocatorUrl::Profile},
    {"ftp"_L1, Cardel::ResourceLocatorUrl::Ftp},
    {"reservations"_L1, Cardel::ResourceLocatorUrl::Reservations},
    {"appInstallPage"_L1, Cardel::ResourceLocatorUrl::AppInstallPage},
};

// Flags to web-address type, by the exact value of the flags; anything else is "other".
constexpr TypeRow<int> urlTypesIn[] = {
    {"home"_L1, Cardel::ResourceLocatorUrl::Home},
    {"work"_L1, Cardel::ResourceLocatorUrl::Work},
    {"profile"_L1, Cardel::ResourceLocatorUrl::Profile},
    {"ftp"_L1, Cardel::ResourceLocatorUrl::Ftp},
    {"reservations"_L1, Cardel::ResourceLocatorUrl::Reservations},
    {"appInstallPage"_L1, Cardel::ResourceLocatorUrl::AppInstallPage},
};

// Calendar-address type to kind and back, exact letter case; anything else is Unknown one way and
// "other" the other way.
constexpr TypeRow<CardelCalendarType> calendarTypes[] = {
    {"freeBusy"_L1, Cardel::CalendarUrl::FreeBusy},
    {"CALUri"_L1, Cardel::CalendarUrl::CALUri},
    {"CALADRUri"_L1, Cardel::CalendarUrl::CALADRUri},
};

QUrl urlFromText(const QString &text)
{
    return QUrl(text, QUrl::TolerantMode);
}

template<typename To, typename From, typename Convert>
QList<To> convertList(const QList<From> &values, Convert convert)
{
    QList<To> result;
    result.reserve(values.size());
    for (const From &value : values) {
        result.append(std::invoke(convert, value));
    }
    return result;
}

// The service's type texts for the contacts model's flags, as a value read from a contact gets them.

QString emailTypeText(Cardel::Email::Type flags)
{
    return textForValue(emailTypesIn, flags.toInt(), "other"_L1);
}

QString phoneTypeText(Cardel::PhoneNumber::Type flags)
{
    return textForValue(phoneTypesIn, flags.toInt(), QLatin1StringView());
}

QString addressTypeText(Cardel::Address::Type flags)
{
    if (flags.testFlag(Cardel::Address::Home)) {
        return u"home"_s;
    }
    return flags.testFlag(Cardel::Address::Work) ? u"work"_s : u"other"_s;
}

QString urlTypeText(Cardel::ResourceLocatorUrl::Type flags)
{
    return textForValue(urlTypesIn, flags.toInt(), "other"_L1);
}

QString calendarTypeText(Cardel::CalendarUrl::CalendarType type)
{
    return textForValue(calendarTypes, type, "other"_L1);
}

// A web address other than a blog, and a calendar address, as the contact holds them.

Cardel::ResourceLocatorUrl toCardelUrl(const Url &url)
{
    Cardel::ResourceLocatorUrl extra;
    extra.setUrl(urlFromText(url.value()));
    const auto flag = valueForText(urlTypesOut, url.type(), Qt::CaseSensitive);
    extra.setType(flag ? *flag : Cardel::ResourceLocatorUrl::Other);
    return extra;
}

Cardel::CalendarUrl toCardelCalendarUrl(const CalendarUrl &calendarUrl)
{
    Cardel::CalendarUrl calendar;
    const auto calendarType = valueForText(calendarTypes, calendarUrl.type(), Qt::CaseSensitive);
    calendar.setType(calendarType ? *calendarType : Cardel::CalendarUrl::Unknown);
    calendar.setUrl(urlFromText(calendarUrl.url()));
    return calendar;
}

Url urlFromCardel(const Cardel::ResourceLocatorUrl &extra)
{
    Url url;
    url.setValue(extra.toString());
    url.setType(urlTypeText(extra.type()));
    return url;
}

CalendarUrl calendarUrlFromCardel(const Cardel::CalendarUrl &calendar)
{
    CalendarUrl calendarUrl;
    calendarUrl.setType(calendarTypeText(calendar.type()));
    calendarUrl.setUrl(calendar.url().toString());
    return calendarUrl;
}

/// The parts of a contact that a person's first name fills.
struct NameParts {
    QString name;
    QString familyName;
    QString givenName;
    QString prefix;
    QString suffix;
    QString formattedName;

    static NameParts of(const Cardel::Addressee &addressee)
    {
        return {addressee.name(), addressee.familyName(), addressee.givenName(),
                addressee.prefix(), addressee.suffix(), addressee.formattedName()};
    }
    static NameParts of(const Name &name)
    {
        Cardel::Addressee addressee;
        name.applyToCardelAddressee(addressee);
        return of(addressee);
    }
    bool operator==(const NameParts &other) const = default;
};

/// Whether two texts are the same one, an empty text being none.
bool sameText(const QString &a, const QString &b)
{
    return !a.isEmpty() && a == b;
}

// Whether a value of the contact can be an edit of an entry whose value was the other one: the two
// share a text or their flags.

bool related(const Cardel::Email &before, const Cardel::Email &after)
{
    return sameText(before.mail(), after.mail()) || before.type() == after.type();
}

bool related(const Cardel::PhoneNumber &before, const Cardel::PhoneNumber &after)
{
    return sameText(before.number(), after.number()) || before.type() == after.type();
}

bool related(const Cardel::Address &before, const Cardel::Address &after)
{
    using A = Cardel::Address;
    for (auto part :
         {&A::street, &A::locality, &A::region, &A::postalCode, &A::country, &A::extended, &A::postOfficeBox}) {
        if (sameText((before.*part)(), (after.*part)())) {
            return true;
        }
    }
    return before.type() == after.type();
}

bool related(const Cardel::ResourceLocatorUrl &before, const Cardel::ResourceLocatorUrl &after)
{
    return (!before.url().isEmpty() && before.url() == after.url()) || before.type() == after.type();
}

bool related(const Cardel::CalendarUrl &before, const Cardel::CalendarUrl &after)
{
    return (!before.url().isEmpty() && before.url() == after.url()) || before.type() == after.type();
}

// Writing a contact back into a person merges: the contact holds only part of what the person
// holds (the first entry of some kinds, some members of each entry), and the rest must survive a
// contact that is written back unchanged. An entry is compared with the contact's value through
// the conversion that made that value; what the contact did not change, the entry keeps as it was.

/// Merges the contact's value @p value of a kind of which only the first entry passes into
/// @p entries. @p before gives the value that an entry converts to, @p none the value of a person
/// without entries; @p hasValue says whether the contact holds one at all. An unchanged value
/// leaves the list as it is; a changed one is written into the first entry by @p update(entry,
/// value before); a new one becomes a new first entry made by @p make(); a removed one removes the
/// first entry. The other entries never reach the contact and stay.
template<typename Entry, typename Value, typename Before, typename Update, typename Make>
void mergeFirst(QList<Entry> &entries, const Value &value, bool hasValue, const Value &none, Before before,
                Update update, Make make)
{
    const Value old = entries.isEmpty() ? none : Value(std::invoke(before, entries.constFirst()));
    if (value == old) {
        return;
    }
    if (!hasValue) {
        if (!entries.isEmpty()) {
            entries.removeFirst();
        }
    } else if (entries.isEmpty()) {
        entries.prepend(make());
    } else {
        update(entries.first(), old);
    }
}

/// Merges the contact's list @p values into @p entries, each of which gave the contact the value
/// @p before(entry); the result follows the order of @p values.
///
/// A value equal to what an entry gave keeps that entry as it was (each entry serves one value).
/// Every other value is an edit of the first entry left over between the entries of the unchanged
/// values around it whose old value is related() to it (shares something with it); that entry
/// gets @p update(entry, old value, value). A value that edits no entry becomes a new entry made
/// by @p make(value); an entry that no value kept or edited is removed.
template<typename Entry, typename Value, typename Before, typename Update, typename Make>
QList<Entry> mergeEntries(const QList<Entry> &entries, const QList<Value> &values, Before before, Update update,
                          Make make)
{
    const QList<Value> old = convertList<Value>(entries, before);
    const qsizetype valueCount = values.size();
    QList<qsizetype> entryOf(valueCount, -1);
    QList<bool> taken(entries.size(), false);
    for (qsizetype v = 0; v < valueCount; ++v) {
        for (qsizetype e = 0; e < old.size(); ++e) {
            if (!taken.at(e) && old.at(e) == values.at(v)) {
                entryOf[v] = e;
                taken[e] = true;
                break;
            }
        }
    }
    const QList<qsizetype> unchangedEntryOf = entryOf;

    // The entry of the next unchanged value after each value (the end of the list for none).
    QList<qsizetype> bound(valueCount, entries.size());
    for (qsizetype v = valueCount - 2; v >= 0; --v) {
        const qsizetype nextEntry = unchangedEntryOf.at(v + 1);
        bound[v] = nextEntry >= 0 ? nextEntry : bound.at(v + 1);
    }
    qsizetype next = 0;
    for (qsizetype v = 0; v < valueCount; ++v) {
        if (unchangedEntryOf.at(v) >= 0) {
            next = unchangedEntryOf.at(v) + 1;
            continue;
        }
        for (qsizetype e = next; e < bound.at(v); ++e) {
            if (!taken.at(e) && related(old.at(e), values.at(v))) {
                entryOf[v] = e;
                taken[e] = true;
                next = e + 1;
                break;
            }
        }
    }

    QList<Entry> result;
    result.reserve(valueCount);
    for (qsizetype v = 0; v < valueCount; ++v) {
        const qsizetype e = entryOf.at(v);
        if (e < 0) {
            result.append(make(values.at(v)));
        } else if (unchangedEntryOf.at(v) >= 0) {
            result.append(entries.at(e));
        } else {
            Entry entry = entries.at(e);
            update(entry, old.at(e), values.at(v));
            result.append(entry);
        }
    }
    return result;
}

/// Calls @p set(text) when the text that @p get reads from @p after differs from the one it reads
/// from @p before; returns whether it did.
template<typename Value, typename Get, typename Set>
bool updateText(const Value &before, const Value &after, Get get, Set set)
{
    const QString text = std::invoke(get, after);
    if (text == std::invoke(get, before)) {
        return false;
    }
    set(text);
    return true;
}

void updateName(Name &name, const NameParts &before, const NameParts &after)
{
    if (after.familyName != before.familyName) {
        name.setFamilyName(after.familyName);
    }
    if (after.givenName != before.givenName) {
        name.setGivenName(after.givenName);
    }
    if (after.prefix != before.prefix) {
        name.setHonorificPrefix(after.prefix);
    }
    if (after.suffix != before.suffix) {
        name.setHonorificSuffix(after.suffix);
    }
    // The formatted name comes back as the unstructured name, as for a new person; the contact's
    // unstructured text, which the unstructured name fills, counts where the formatted name stayed.
    if (after.formattedName != before.formattedName) {
        name.setUnstructuredName(after.formattedName);
    } else if (after.name != before.name) {
        name.setUnstructuredName(after.name);
    }
}

void updateEmail(EmailAddress &email, const Cardel::Email &before, const Cardel::Email &after)
{
    if (after.mail() != before.mail()) {
        email.setValue(after.mail());
    }
    if (after.type() != before.type()) {
        email.setType(emailTypeText(after.type()));
    }
}

void updatePhoneNumber(PhoneNumber &phoneNumber, const Cardel::PhoneNumber &before, const Cardel::PhoneNumber &after)
{
    if (after.number() != before.number()) {
        phoneNumber.setValue(after.number());
    }
    if (after.type() != before.type()) {
        phoneNumber.setType(phoneTypeText(after.type()));
    }
}

void updateAddress(Address &address, const Cardel::Address &before, const Cardel::Address &after)
{
    using A = Cardel::Address;
    const auto set = [&address](void (Address::*setter)(const QString &)) {
        return [&address, setter](const QString &text) { (address.*setter)(text); };
    };
    bool changed = false;
    changed |= updateText(before, after, &A::locality, set(&Address::setCity));
    if (updateText(before, after, &A::country, set(&Address::setCountry))) {
        address.setCountryCode(QString()); // the code of the old country
        changed = true;
    }
    changed |= updateText(before, after, &A::extended, set(&Address::setExtendedAddress));
    changed |= updateText(before, after, &A::postOfficeBox, set(&Address::setPoBox));
    changed |= updateText(before, after, &A::postalCode, set(&Address::setPostalCode));
    changed |= updateText(before, after, &A::region, set(&Address::setRegion));
    changed |= updateText(before, after, &A::street, set(&Address::setStreetAddress));
    if (changed) {
        // The one-text form of the old parts; without it the service forms the text anew.
        address.setFormattedValue(QString());
    }
    if (after.type() != before.type()) {
        address.setType(addressTypeText(after.type()));
    }
}

void updateUrl(Url &url, const Cardel::ResourceLocatorUrl &before, const Cardel::ResourceLocatorUrl &after)
{
    if (after.url() != before.url()) {
        url.setValue(after.toString());
    }
    if (after.type() != before.type()) {
        url.setType(urlTypeText(after.type()));
    }
}

void updateCalendarUrl(CalendarUrl &calendarUrl, const Cardel::CalendarUrl &before, const Cardel::CalendarUrl &after)
{
    if (after.url() != before.url()) {
        calendarUrl.setUrl(after.url().toString());
    }
    if (after.type() != before.type()) {
        calendarUrl.setType(calendarTypeText(after.type()));
    }
}

} // namespace

// Name

Name Name::fromCardelAddressee(const Cardel::Addressee &addressee)
{
    Name name;
    name.setFamilyName(addressee.familyName());
    name.setGivenName(addressee.givenName());
    name.setHonorificPrefix(addressee.prefix());
    name.setHonorificSuffix(addressee.suffix());
    name.setUnstructuredName(addressee.formattedName());
    return name;
}

void Name::applyToCardelAddressee(Cardel::Addressee &addressee) const
{
    addressee.setName(unstructuredName());
    addressee.setFamilyName(familyName());
    addressee.setGivenName(givenName());
    addressee.setPrefix(honorificPrefix());
    addressee.setSuffix(honorificSuffix());
    // Only the service fills the display name; a name made here shows its unstructured text, so
    // that a contact converted to a person and back keeps its formatted name.
    const QString display = displayName();
    addressee.setFormattedName(display.isEmpty() ? unstructuredName() : display);
}

// Address

Address Address::fromCardelAddress(const Cardel::Address &address)
{
    Address result;
    result.setCity(address.locality());
    result.setCountry(address.country());
    result.setExtendedAddress(address.extended());
    result.setPoBox(address.postOfficeBox());
    result.setPostalCode(address.postalCode());
    result.setRegion(address.region());
    result.setStreetAddress(address.street());
    result.setType(addressTypeText(address.type()));
    return result;
}

QList<Address> Address::fromCardelAddressList(const QList<Cardel::Address> &addresses)
{
    return convertList<Address>(addresses, &Address::fromCardelAddress);
}

Cardel::Address Address::toCardelAddress() const
{
    Cardel::Address address;
    address.setLocality(city());
    address.setCountry(country());
    address.setExtended(extendedAddress());
    address.setPostOfficeBox(poBox());
    address.setPostalCode(postalCode());
    address.setRegion(region());
    address.setStreet(streetAddress());
    const QString kind = type();
    if (kind.compare("home"_L1, Qt::CaseInsensitive) == 0) {
        address.setType(Cardel::Address::Home);
    } else if (kind.compare("work"_L1, Qt::CaseInsensitive) == 0) {
        address.setType(Cardel::Address::Work);
    }
    return address;
}

// E-mail address

EmailAddress EmailAddress::fromCardelEmail(const Cardel::Email &email)
{
    EmailAddress result;
    result.setValue(email.mail());
    result.setType(emailTypeText(email.type()));
    return result;
}

QList<EmailAddress> EmailAddress::fromCardelEmailList(const QList<Cardel::Email> &emails)
{
    return convertList<EmailAddress>(emails, &EmailAddress::fromCardelEmail);
}

Cardel::Email EmailAddress::toCardelEmail() const
{
    Cardel::Email email;
    email.setEmail(value());
    if (const auto flag = valueForText(emailTypesOut, type(), Qt::CaseInsensitive)) {
        email.setType(*flag);
    }
    return email;
}

// Phone number

PhoneNumber PhoneNumber::fromCardelPhoneNumber(const Cardel::PhoneNumber &phoneNumber)
{
    PhoneNumber result;
    result.setValue(phoneNumber.number());
    result.setType(phoneTypeText(phoneNumber.type()));
    return result;
}

QList<PhoneNumber> PhoneNumber::fromCardelPhoneNumberList(const QList<Cardel::PhoneNumber> &phoneNumbers)
{
    return convertList<PhoneNumber>(phoneNumbers, &PhoneNumber::fromCardelPhoneNumber);
}

Cardel::PhoneNumber PhoneNumber::toCardelPhoneNumber() const
{
    Cardel::PhoneNumber phoneNumber;
    phoneNumber.setNumber(value());
    if (const auto flag = valueForText(phoneTypesOut, type(), Qt::CaseInsensitive)) {
        phoneNumber.setType(*flag);
    }
    return phoneNumber;
}

// Person

QSharedPointer<Person> Person::fromCardelAddressee(const Cardel::Addressee &addressee)
{
    auto person = QSharedPointer<Person>::create();
    person->setFromCardelAddressee(addressee);
    return person;
}

Cardel::Addressee Person::toCardelAddressee() const
{
    Cardel::Addressee addressee;

    if (const QList<Name> allNames = names(); !allNames.isEmpty()) {
        allNames.first().applyToCardelAddressee(addressee);
    }
    const QList<Nickname> allNicknames = nicknames();
    addressee.setNickName(allNicknames.isEmpty() ? QString() : allNicknames.first().value());
    const QList<Birthday> allBirthdays = birthdays();
    addressee.setBirthday(allBirthdays.isEmpty() ? QDate() : allBirthdays.first().date());
    addressee.setEmailList(convertList<Cardel::Email>(emailAddresses(), &EmailAddress::toCardelEmail));
    addressee.setPhoneNumbers(convertList<Cardel::PhoneNumber>(phoneNumbers(), &PhoneNumber::toCardelPhoneNumber));

    const QList<Url> allUrls = urls();
    if (allUrls.isEmpty()) {
        addressee.setBlogFeed(QUrl());
        addressee.setUrl(QUrl());
        addressee.setExtraUrlList({});
    }
    for (const Url &url : allUrls) {
        if (url.type() == "blog"_L1) {
            addressee.setBlogFeed(urlFromText(url.value())); // of several blogs the last one stays
            continue;
        }
        addressee.insertExtraUrl(toCardelUrl(url));
    }
    const QList<CalendarUrl> allCalendarUrls = calendarUrls();
    for (const CalendarUrl &calendarUrl : allCalendarUrls) {
        addressee.insertCalendarUrl(toCardelCalendarUrl(calendarUrl));
    }

    const QList<Organization> allOrganizations = organizations();
    addressee.setOrganization(allOrganizations.isEmpty() ? QString() : allOrganizations.first().name());
    addressee.setDepartment(allOrganizations.isEmpty() ? QString() : allOrganizations.first().department());
    const QList<Occupation> allOccupations = occupations();
    addressee.setProfession(allOccupations.isEmpty() ? QString() : allOccupations.first().value());
    const QList<Photo> allPhotos = photos();
    addressee.setPhoto(allPhotos.isEmpty() ? Cardel::Picture() : Cardel::Picture(allPhotos.first().url()));
    addressee.setAddresses(convertList<Cardel::Address>(addresses(), &Address::toCardelAddress));
    return addressee;
}

void Person::setFromCardelAddressee(const Cardel::Addressee &addressee)
{
    // A contact named only by its formatted name (the one name part many contact editors ask for)
    // still has a name: it becomes the unstructured name rather than being dropped, which would
    // remove the name from the service on the next update.
    const NameParts nameParts = NameParts::of(addressee);
    const bool hasName = !nameParts.familyName.isEmpty() || !nameParts.givenName.isEmpty()
        || !nameParts.prefix.isEmpty() || !nameParts.suffix.isEmpty() || !nameParts.formattedName.isEmpty();
    QList<Name> allNames = names();
    mergeFirst(
        allNames, nameParts, hasName, NameParts(), qOverload<const Name &>(&NameParts::of),
        [&nameParts](Name &name, const NameParts &before) { updateName(name, before, nameParts); },
        [&addressee] { return Name::fromCardelAddressee(addressee); });
    setNames(allNames);

    const QString nickName = addressee.nickName();
    QList<Nickname> allNicknames = nicknames();
    mergeFirst(
        allNicknames, nickName, !nickName.isEmpty(), QString(), &Nickname::value,
        [&nickName](Nickname &nickname, const QString &) { nickname.setValue(nickName); },
        [&nickName] {
            Nickname nickname;
            nickname.setValue(nickName);
            return nickname;
        });
    setNicknames(allNicknames);

    // A birthday without a year gives the contact none; such a contact leaves it as it is.
    const QDateTime birthdayTime = addressee.birthday();
    const QDate birthdayDate = birthdayTime.isValid() ? birthdayTime.date() : QDate();
    QList<Birthday> allBirthdays = birthdays();
    mergeFirst(
        allBirthdays, birthdayDate, birthdayTime.isValid(), QDate(), &Birthday::date,
        [&birthdayDate](Birthday &birthday, const QDate &) { birthday.setDate(birthdayDate); },
        [&birthdayDate] {
            Birthday birthday;
            birthday.setDate(birthdayDate);
            return birthday;
        });
    setBirthdays(allBirthdays);

    setEmailAddresses(mergeEntries(emailAddresses(), addressee.emailList(), &EmailAddress::toCardelEmail,
                                   &updateEmail, &EmailAddress::fromCardelEmail));
    setPhoneNumbers(mergeEntries(phoneNumbers(), addressee.phoneNumbers(), &PhoneNumber::toCardelPhoneNumber,
                                 &updatePhoneNumber, &PhoneNumber::fromCardelPhoneNumber));
    setAddresses(mergeEntries(addresses(), addressee.addresses(), &Address::toCardelAddress,
                              &updateAddress,
                              &Address::fromCardelAddress));

    const QString profession = addressee.profession();
    QList<Occupation> allOccupations = occupations();
    mergeFirst(
        allOccupations, profession, !profession.isEmpty(), QString(), &Occupation::value,
        [&profession](Occupation &occupation, const QString &) { occupation.setValue(profession); },
        [&profession] {
            Occupation occupation;
            occupation.setValue(profession);
            return occupation;
        });
    setOccupations(allOccupations);

    using Work = std::pair<QString, QString>;
    const Work work{addressee.organization(), addressee.department()};
    QList<Organization> allOrganizations = organizations();
    mergeFirst(
        allOrganizations, work, !work.first.isEmpty() || !work.second.isEmpty(), Work(),
        [](const Organization &organization) { return Work{organization.name(), organization.department()}; },
        [&work](Organization &organization, const Work &before) {
            if (work.first != before.first) {
                organization.setName(work.first);
            }
            if (work.second != before.second) {
                organization.setDepartment(work.second);
            }
        },
        [&work] {
            Organization organization;
            organization.setName(work.first);
            organization.setDepartment(work.second);
            return organization;
        });
    setOrganizations(allOrganizations);

    const Cardel::Picture picture = addressee.photo();
    QList<Photo> allPhotos = photos();
    mergeFirst(
        allPhotos, picture, !picture.isEmpty(), Cardel::Picture(),
        [](const Photo &photo) { return Cardel::Picture(photo.url()); },
        [&picture](Photo &photo, const Cardel::Picture &) { photo.setUrl(picture.url()); },
        [&picture] {
            Photo photo;
            photo.setUrl(picture.url());
            return photo;
        });
    setPhotos(allPhotos);

    // Web addresses: the contact's blog feed is the last "blog" address (earlier ones never reach
    // it), its extra addresses are the others in order. Blogs keep their places among the others.
    QList<Url> blogs;
    QList<qsizetype> blogPlaces;
    QList<Url> others;
    const QList<Url> allUrls = urls();
    for (qsizetype i = 0; i < allUrls.size(); ++i) {
        const Url &url = allUrls.at(i);
        if (url.type() == "blog"_L1) {
            blogs.append(url);
            blogPlaces.append(i);
        } else {
            others.append(url);
        }
    }
    const QUrl blogFeed = addressee.blogFeed();
    const QUrl blogFeedBefore = blogs.isEmpty() ? QUrl() : urlFromText(blogs.constLast().value());
    if (blogFeed != blogFeedBefore) { // empty addresses compare equal however they were made
        if (blogFeed.isEmpty()) {
            blogs.removeLast();
            blogPlaces.removeLast();
        } else if (blogs.isEmpty()) {
            Url blog;
            blog.setValue(blogFeed.toString());
            blog.setType(u"blog"_s);
            blogs.append(blog);
            blogPlaces.append(0);
        } else {
            blogs.last().setValue(blogFeed.toString());
        }
    }
    QList<Url> webAddresses = mergeEntries(others, addressee.extraUrlList(), &toCardelUrl,
                                           &updateUrl, &urlFromCardel);
    for (qsizetype i = 0; i < blogs.size(); ++i) {
        webAddresses.insert(qMin(blogPlaces.at(i), webAddresses.size()), blogs.at(i));
    }
    setUrls(webAddresses);

    setCalendarUrls(mergeEntries(calendarUrls(), addressee.calendarUrlList(), &toCardelCalendarUrl,
                                 &updateCalendarUrl,
                                 &calendarUrlFromCardel));
}

} // namespace Vantrel2::People
