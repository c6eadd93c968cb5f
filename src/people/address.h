// A postal address of a person.
#pragma once

#include <vantrel/cardel/address.h>
#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class AddressPrivate;

/// A postal address of a person, in parts and as one formatted text.
class VANTRELPEOPLE_EXPORT Address
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Address)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Address> fromJSONArray(const QJsonArray &array);

    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;
    QString city() const;
    void setCity(const QString &city);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The ISO 3166-1 alpha-2 country code.
    QString countryCode() const;
    void setCountryCode(const QString &countryCode);
    QString postalCode() const;
    void setPostalCode(const QString &postalCode);
    /// The post-office box.
    QString poBox() const;
    void setPoBox(const QString &poBox);
    /// The kind of address, such as "home" or "work", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The address as one text; written back, never derived from or split into the parts.
    QString formattedValue() const;
    void setFormattedValue(const QString &formattedValue);
    /// An apartment, suite or building.
    QString extendedAddress() const;
    void setExtendedAddress(const QString &extendedAddress);
    QString region() const;
    void setRegion(const QString &region);
    QString streetAddress() const;
    void setStreetAddress(const QString &streetAddress);
    QString country() const;
    void setCountry(const QString &country);

    /// The address from a contacts-model address.
    static Address fromCardelAddress(const Cardel::Address &address);
    /// One address per element of @p addresses, in order.
    static QList<Address> fromCardelAddressList(const QList<Cardel::Address> &addresses);
    /// The address as a contacts-model address.
    Cardel::Address toCardelAddress() const;

private:
    QSharedDataPointer<AddressPrivate> d;
};

} // namespace Vantrel2::People
