// A postal address of a contact.
#pragma once

#include <vantrel/cardel_export.h>

#include <QFlags>
#include <QString>

namespace Cardel {

/// How Address::formatted() lays an address out.
enum class AddressFormatStyle {
    Postal = 0, ///< the lines of a postal label
};

/// A postal address in parts (street, locality, region ...) with flags for its kind.
class CARDEL_EXPORT Address
{
public:
    /// Kinds of address; an address may be of several at once.
    enum TypeFlag {
        Home = 0x10,
        Work = 0x20,
    };
    Q_DECLARE_FLAGS(Type, TypeFlag)

    Address() = default;

    /// No flags unless setType() was called.
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }

    QString street() const { return m_street; }
    void setStreet(const QString &street) { m_street = street; }
    QString locality() const { return m_locality; }
    void setLocality(const QString &locality) { m_locality = locality; }
    QString region() const { return m_region; }
    void setRegion(const QString &region) { m_region = region; }
    QString postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &postalCode) { m_postalCode = postalCode; }
    QString country() const { return m_country; }
    void setCountry(const QString &country) { m_country = country; }
    /// The extended part: an apartment, suite or building.
    QString extended() const { return m_extended; }
    void setExtended(const QString &extended) { m_extended = extended; }
    QString postOfficeBox() const { return m_postOfficeBox; }
    void setPostOfficeBox(const QString &postOfficeBox) { m_postOfficeBox = postOfficeBox; }

    /// Whether no part is set (the type is not a part).
    bool isEmpty() const;
    /// Removes every part and the type.
    void clear();

    /// The address as text, one line per non-empty line of the label separated by '\n':
    /// @p realName, @p orgaName, the extended part, the street, the post-office box,
    /// "postal code locality", the region and the country.
    QString formatted(AddressFormatStyle style, const QString &realName = QString(),
                      const QString &orgaName = QString()) const;

    bool operator==(const Address &other) const = default;

private:
    Type m_type;
    QString m_street;
    QString m_locality;
    QString m_region;
    QString m_postalCode;
    QString m_country;
    QString m_extended;
    QString m_postOfficeBox;
};

} // namespace Cardel

Q_DECLARE_OPERATORS_FOR_FLAGS(Cardel::Address::Type)
