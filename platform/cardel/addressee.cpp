/*
 * Implements Addressee as an implicitly shared handle. Every field lives in one AddresseePrivate
 * block behind a QSharedDataPointer, so copies share the block until a setter writes through the
 * non-const d, which detaches it first. Getters run through the const d and never copy. Setters
 * and inserters store what they are given without checks.
 */
#include <vantrel/cardel/addressee.h>

using namespace Cardel;

namespace {
// Holds the plain fields apart from QSharedData so that the defaulted operator== compares only
// these fields, field by field, and never the reference count.
struct AddresseeFields {
    bool operator==(const AddresseeFields &other) const = default;

    QString name;
    QString familyName;
    QString givenName;
    QString prefix;
    QString suffix;
    QString formattedName;
    QString nickName;
    // Stored as a date only; birthday() adds midnight when it is read.
    QDate birthday;
    QString organization;
    QString department;
    QString profession;
    Picture photo;
    QUrl blogFeed;
    QUrl url;
    QList<Email> emails;
    QList<PhoneNumber> phoneNumbers;
    QList<Address> addresses;
    QList<ResourceLocatorUrl> extraUrls;
    QList<CalendarUrl> calendarUrls;
};
} // namespace

// Inherits the reference count from QSharedData and the data from AddresseeFields; it adds no
// members of its own.
class Cardel::AddresseePrivate : public QSharedData, public AddresseeFields
{
};

// Each default-constructed contact allocates its own empty block, so even two new contacts start
// with separate data.
Addressee::Addressee()
    : d(new AddresseePrivate)
{
}

// The defaulted copy and assignment share the other's block and only raise its reference count.
Addressee::Addressee(const Addressee &other) = default;
Addressee::Addressee(Addressee &&other) noexcept = default;
Addressee &Addressee::operator=(const Addressee &other) = default;
Addressee &Addressee::operator=(Addressee &&other) noexcept = default;
Addressee::~Addressee() = default;

bool Addressee::operator==(const Addressee &other) const
{
    // Two handles on one block are equal without comparing fields; otherwise the two blocks are
    // compared as AddresseeFields.
    return d == other.d || static_cast<const AddresseeFields &>(*d) == static_cast<const AddresseeFields &>(*other.d);
}

// clang-format off
#define CARDEL_TEXT(getter, setter)                                                                \
    QString Addressee::getter() const                                                              \
    {                                                                                              \
        return d->getter;                                                                          \
    }                                                                                              \
    void Addressee::setter(const QString &value)                                                   \
    {                                                                                              \
        d->getter = value;                                                                         \
    }
// clang-format on

CARDEL_TEXT(name, setName)
CARDEL_TEXT(familyName, setFamilyName)
CARDEL_TEXT(givenName, setGivenName)
CARDEL_TEXT(prefix, setPrefix)
CARDEL_TEXT(suffix, setSuffix)
CARDEL_TEXT(formattedName, setFormattedName)
CARDEL_TEXT(nickName, setNickName)
CARDEL_TEXT(organization, setOrganization)
CARDEL_TEXT(department, setDepartment)
CARDEL_TEXT(profession, setProfession)
#undef CARDEL_TEXT

QDateTime Addressee::birthday() const
{
    // A null or invalid date gives a null QDateTime. For example, 1990-05-04 gives 1990-05-04
    // 00:00 in local time.
    return d->birthday.isValid() ? QDateTime(d->birthday, QTime(0, 0)) : QDateTime();
}

void Addressee::setBirthday(const QDate &birthday)
{
    // A null date makes birthday() return an invalid date-time.
    d->birthday = birthday;
}

Picture Addressee::photo() const
{
    return d->photo;
}

void Addressee::setPhoto(const Picture &photo)
{
    d->photo = photo;
}

QUrl Addressee::blogFeed() const
{
    return d->blogFeed;
}

void Addressee::setBlogFeed(const QUrl &blogFeed)
{
    d->blogFeed = blogFeed;
}

QUrl Addressee::url() const
{
    return d->url;
}

void Addressee::setUrl(const QUrl &url)
{
    d->url = url;
}

QList<Email> Addressee::emailList() const
{
    return d->emails;
}

void Addressee::setEmailList(const QList<Email> &emails)
{
    // Replaces the whole list; an empty list removes every address.
    d->emails = emails;
}

QList<PhoneNumber> Addressee::phoneNumbers() const
{
    return d->phoneNumbers;
}

void Addressee::setPhoneNumbers(const QList<PhoneNumber> &phoneNumbers)
{
    d->phoneNumbers = phoneNumbers;
}

QList<Address> Addressee::addresses() const
{
    return d->addresses;
}

void Addressee::setAddresses(const QList<Address> &addresses)
{
    d->addresses = addresses;
}

QList<ResourceLocatorUrl> Addressee::extraUrlList() const
{
    return d->extraUrls;
}

void Addressee::setExtraUrlList(const QList<ResourceLocatorUrl> &urls)
{
    d->extraUrls = urls;
}

void Addressee::insertExtraUrl(const ResourceLocatorUrl &url)
{
    // Appends without looking for an equal entry, so duplicates stay.
    d->extraUrls.append(url);
}

QList<CalendarUrl> Addressee::calendarUrlList() const
{
    return d->calendarUrls;
}

void Addressee::insertCalendarUrl(const CalendarUrl &url)
{
    // Appends as insertExtraUrl() does; this class has no setter that replaces the calendar list.
    d->calendarUrls.append(url);
}
