// The contact record of the contacts model.
#pragma once

#include <vantrel/cardel/address.h>
#include <vantrel/cardel/calendarurl.h>
#include <vantrel/cardel/email.h>
#include <vantrel/cardel/phonenumber.h>
#include <vantrel/cardel/picture.h>
#include <vantrel/cardel/resourcelocatorurl.h>
#include <vantrel/cardel_export.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QUrl>

namespace Cardel {

class AddresseePrivate;

/// One contact: its name parts, nickname, birthday, work, photo, and its lists of e-mail
/// addresses, phone numbers, postal addresses, web addresses and calendar addresses. A new contact
/// holds none of them. Texts are stored unchanged; the name parts and the formatted name are
/// independent of one another. Implicitly shared.
class CARDEL_EXPORT Addressee
{
public:
    Addressee();
    Addressee(const Addressee &other);
    Addressee(Addressee &&other) noexcept;
    Addressee &operator=(const Addressee &other);
    Addressee &operator=(Addressee &&other) noexcept;
    ~Addressee();

    bool operator==(const Addressee &other) const;
    bool operator!=(const Addressee &other) const { return !(*this == other); }

    /// The name as one unstructured text.
    QString name() const;
    void setName(const QString &name);
    QString familyName() const;
    void setFamilyName(const QString &familyName);
    QString givenName() const;
    void setGivenName(const QString &givenName);
    /// The honorific prefix, such as "Dr.".
    QString prefix() const;
    void setPrefix(const QString &prefix);
    /// The honorific suffix, such as "Jr.".
    QString suffix() const;
    void setSuffix(const QString &suffix);
    /// The name as displayed.
    QString formattedName() const;
    void setFormattedName(const QString &formattedName);
    QString nickName() const;
    void setNickName(const QString &nickName);

    /// A date-time at midnight of the birthday, invalid when the contact has none.
    QDateTime birthday() const;
    /// Sets the birthday; a null date removes it.
    void setBirthday(const QDate &birthday);

    QString organization() const;
    void setOrganization(const QString &organization);
    QString department() const;
    void setDepartment(const QString &department);
    QString profession() const;
    void setProfession(const QString &profession);

    /// The photo; an empty picture when the contact has none.
    Picture photo() const;
    void setPhoto(const Picture &photo);

    /// The address of the contact's blog feed; empty when there is none.
    QUrl blogFeed() const;
    void setBlogFeed(const QUrl &blogFeed);
    /// The contact's main web address; empty when there is none.
    QUrl url() const;
    void setUrl(const QUrl &url);

    QList<Email> emailList() const;
    void setEmailList(const QList<Email> &emails);
    QList<PhoneNumber> phoneNumbers() const;
    void setPhoneNumbers(const QList<PhoneNumber> &phoneNumbers);
    QList<Address> addresses() const;
    void setAddresses(const QList<Address> &addresses);

    /// Further web addresses, in the order they were inserted (duplicates kept).
    QList<ResourceLocatorUrl> extraUrlList() const;
    void setExtraUrlList(const QList<ResourceLocatorUrl> &urls);
    void insertExtraUrl(const ResourceLocatorUrl &url);

    /// Calendar addresses, in the order they were inserted (duplicates kept).
    QList<CalendarUrl> calendarUrlList() const;
    void insertCalendarUrl(const CalendarUrl &url);

private:
    QSharedDataPointer<AddresseePrivate> d;
};

} // namespace Cardel
