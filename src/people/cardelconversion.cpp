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
    if (address.type().testFlag(Cardel::Address::Home)) {
        result.setType(u"home"_s);
    } else if (address.type().testFlag(Cardel::Address::Work)) {
        result.setType(u"work"_s);
    } else {
        result.setType(u"other"_s);
    }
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
    result.setType(textForValue(emailTypesIn, email.type().toInt(), "other"_L1));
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
    result.setType(textForValue(phoneTypesIn, phoneNumber.type().toInt(), QLatin1StringView()));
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
        const QString kind = url.type();
        if (kind == "blog"_L1) {
            addressee.setBlogFeed(urlFromText(url.value())); // of several blogs the last one stays
            continue;
        }
        Cardel::ResourceLocatorUrl extra;
        extra.setUrl(urlFromText(url.value()));
        const auto flag = valueForText(urlTypesOut, kind, Qt::CaseSensitive);
        extra.setType(flag ? *flag : Cardel::ResourceLocatorUrl::Other);
        addressee.insertExtraUrl(extra);
    }
    const QList<CalendarUrl> allCalendarUrls = calendarUrls();
    for (const CalendarUrl &calendarUrl : allCalendarUrls) {
        Cardel::CalendarUrl calendar;
        const auto calendarType = valueForText(calendarTypes, calendarUrl.type(), Qt::CaseSensitive);
        calendar.setType(calendarType ? *calendarType : Cardel::CalendarUrl::Unknown);
        calendar.setUrl(urlFromText(calendarUrl.url()));
        addressee.insertCalendarUrl(calendar);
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
    if (addressee.familyName().isEmpty() && addressee.givenName().isEmpty() && addressee.prefix().isEmpty()
        && addressee.suffix().isEmpty() && addressee.formattedName().isEmpty()) {
        clearNames();
    } else {
        setNames({Name::fromCardelAddressee(addressee)});
    }

    if (addressee.nickName().isEmpty()) {
        clearNicknames();
    } else {
        Nickname nickname;
        nickname.setValue(addressee.nickName());
        setNicknames({nickname});
    }

    const QDateTime birthday = addressee.birthday();
    if (birthday.isValid()) {
        Birthday value;
        value.setDate(birthday.date());
        setBirthdays({value});
    } else {
        clearBirthdays();
    }

    setEmailAddresses(EmailAddress::fromCardelEmailList(addressee.emailList()));
    setPhoneNumbers(PhoneNumber::fromCardelPhoneNumberList(addressee.phoneNumbers()));
    setAddresses(Address::fromCardelAddressList(addressee.addresses()));

    if (addressee.profession().isEmpty()) {
        clearOccupations();
    } else {
        Occupation occupation;
        occupation.setValue(addressee.profession());
        setOccupations({occupation});
    }

    if (addressee.organization().isEmpty() && addressee.department().isEmpty()) {
        clearOrganizations();
    } else {
        Organization organization;
        organization.setName(addressee.organization());
        organization.setDepartment(addressee.department());
        setOrganizations({organization});
    }

    const Cardel::Picture picture = addressee.photo();
    if (picture.isEmpty()) {
        setPhotos({});
    } else {
        Photo photo;
        photo.setUrl(picture.url());
        setPhotos({photo});
    }

    QList<Url> webAddresses;
    const QUrl blogFeed = addressee.blogFeed();
    if (!blogFeed.isEmpty()) {
        Url blog;
        blog.setValue(blogFeed.toString());
        blog.setType(u"blog"_s);
        webAddresses.append(blog);
    }
    for (const Cardel::ResourceLocatorUrl &extra : addressee.extraUrlList()) {
        Url url;
        url.setValue(extra.toString());
        url.setType(textForValue(urlTypesIn, extra.type().toInt(), "other"_L1));
        webAddresses.append(url);
    }
    setUrls(webAddresses);

    QList<CalendarUrl> calendarAddresses;
    for (const Cardel::CalendarUrl &calendar : addressee.calendarUrlList()) {
        CalendarUrl calendarUrl;
        calendarUrl.setType(textForValue(calendarTypes, calendar.type(), "other"_L1));
        calendarUrl.setUrl(calendar.url().toString());
        calendarAddresses.append(calendarUrl);
    }
    setCalendarUrls(calendarAddresses);
}

} // namespace Vantrel2::People
