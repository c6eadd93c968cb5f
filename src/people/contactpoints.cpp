// Postal and e-mail addresses, phone numbers, SIP addresses and messaging accounts.
#include <vantrel/people/address.h>
#include <vantrel/people/emailaddress.h>
#include <vantrel/people/phonenumber.h>
#include <vantrel/people/sipaddress.h>
#include <vantrel/people/imclient.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

class AddressPrivate : public QSharedData
{
public:
    QString formattedType;
    QString city;
    FieldMetadata metadata;
    QString countryCode;
    QString postalCode;
    QString poBox;
    QString type;
    QString formattedValue;
    QString extendedAddress;
    QString region;
    QString streetAddress;
    QString country;

    static constexpr auto fields()
    {
        using P = AddressPrivate;
        return std::tuple{
            readOnly("formattedType", &P::formattedType),
            field("city", &P::city),
            readOnly("metadata", &P::metadata),
            field("countryCode", &P::countryCode),
            field("postalCode", &P::postalCode),
            field("poBox", &P::poBox),
            field("type", &P::type),
            field("formattedValue", &P::formattedValue),
            field("extendedAddress", &P::extendedAddress),
            field("region", &P::region),
            field("streetAddress", &P::streetAddress),
            field("country", &P::country),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Address)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Address)
VANTREL_PEOPLE_GETTER(Address, QString, formattedType)
VANTREL_PEOPLE_PROPERTY(Address, QString, city, setCity)
VANTREL_PEOPLE_PROPERTY(Address, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Address, QString, countryCode, setCountryCode)
VANTREL_PEOPLE_PROPERTY(Address, QString, postalCode, setPostalCode)
VANTREL_PEOPLE_PROPERTY(Address, QString, poBox, setPoBox)
VANTREL_PEOPLE_PROPERTY(Address, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(Address, QString, formattedValue, setFormattedValue)
VANTREL_PEOPLE_PROPERTY(Address, QString, extendedAddress, setExtendedAddress)
VANTREL_PEOPLE_PROPERTY(Address, QString, region, setRegion)
VANTREL_PEOPLE_PROPERTY(Address, QString, streetAddress, setStreetAddress)
VANTREL_PEOPLE_PROPERTY(Address, QString, country, setCountry)

class EmailAddressPrivate : public QSharedData
{
public:
    QString value;
    FieldMetadata metadata;
    QString type;
    QString displayName;
    QString formattedType;

    static constexpr auto fields()
    {
        using P = EmailAddressPrivate;
        return std::tuple{
            field("value", &P::value),
            readOnly("metadata", &P::metadata),
            field("type", &P::type),
            field("displayName", &P::displayName),
            readOnly("formattedType", &P::formattedType),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(EmailAddress)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(EmailAddress)
VANTREL_PEOPLE_PROPERTY(EmailAddress, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(EmailAddress, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(EmailAddress, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(EmailAddress, QString, displayName, setDisplayName)
VANTREL_PEOPLE_GETTER(EmailAddress, QString, formattedType)

class PhoneNumberPrivate : public QSharedData
{
public:
    QString value;
    QString formattedType;
    QString canonicalForm;
    QString type;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = PhoneNumberPrivate;
        return std::tuple{
            field("value", &P::value),
            readOnly("formattedType", &P::formattedType),
            readOnly("canonicalForm", &P::canonicalForm),
            field("type", &P::type),
            readOnly("metadata", &P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(PhoneNumber)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(PhoneNumber)
VANTREL_PEOPLE_PROPERTY(PhoneNumber, QString, value, setValue)
VANTREL_PEOPLE_GETTER(PhoneNumber, QString, formattedType)
VANTREL_PEOPLE_GETTER(PhoneNumber, QString, canonicalForm)
VANTREL_PEOPLE_PROPERTY(PhoneNumber, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(PhoneNumber, FieldMetadata, metadata, setMetadata)

class SipAddressPrivate : public QSharedData
{
public:
    QString value;
    FieldMetadata metadata;
    QString type;
    QString formattedType;

    static constexpr auto fields()
    {
        using P = SipAddressPrivate;
        return std::tuple{
            field("value", &P::value),
            readOnly("metadata", &P::metadata),
            field("type", &P::type),
            readOnly("formattedType", &P::formattedType),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(SipAddress)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(SipAddress)
VANTREL_PEOPLE_PROPERTY(SipAddress, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(SipAddress, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(SipAddress, QString, type, setType)
VANTREL_PEOPLE_GETTER(SipAddress, QString, formattedType)

class ImClientPrivate : public QSharedData
{
public:
    QString protocol;
    QString username;
    QString type;
    FieldMetadata metadata;
    QString formattedType;
    QString formattedProtocol;

    static constexpr auto fields()
    {
        using P = ImClientPrivate;
        return std::tuple{
            field("protocol", &P::protocol),
            field("username", &P::username),
            field("type", &P::type),
            readOnly("metadata", &P::metadata),
            readOnly("formattedType", &P::formattedType),
            readOnly("formattedProtocol", &P::formattedProtocol),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(ImClient)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(ImClient)
VANTREL_PEOPLE_PROPERTY(ImClient, QString, protocol, setProtocol)
VANTREL_PEOPLE_PROPERTY(ImClient, QString, username, setUsername)
VANTREL_PEOPLE_PROPERTY(ImClient, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(ImClient, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_GETTER(ImClient, QString, formattedType)
VANTREL_PEOPLE_GETTER(ImClient, QString, formattedProtocol)

ImClient::ImClient(const ImClientDefinition &definition)
    : d(new ImClientPrivate)
{
    d->metadata = definition.metadata;
    d->username = definition.username;
    d->type = definition.type;
    d->formattedType = definition.formattedType;
    d->protocol = definition.protocol;
    d->formattedProtocol = definition.formattedProtocol;
}

} // namespace Vantrel2::People
