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

// Defines the private data and JSON field tables of five person value classes: postal address,
// e-mail address, phone number, SIP address and messaging account. Each private class lists in
// fields() the JSON key of every member together with how to read and write it. The VANTREL_PEOPLE
// macros after each class then define the public class's accessors over that data. Address,
// EmailAddress and PhoneNumber keep their texts in a SparseTexts indexed by a TextSlot enum,
// reached through textGetter and textSetter, while SipAddress and ImClient bind plain QString
// members by pointer. Entries made with readOnly are metadata and the formatted texts, which the
// headers describe as read from replies and never written.
class AddressPrivate : public QSharedData
{
public:
    // Each enumerator is an index into texts, counting up from zero. TextSlots comes last, so it
    // equals the number of slots and sizes texts: 11 here, from FormattedTypeText at 0 to
    // CountryText at 10. A new text must go before TextSlots, or its index would lie outside the
    // range texts is sized for.
    enum TextSlot : unsigned {
        FormattedTypeText,
        CityText,
        CountryCodeText,
        PostalCodeText,
        PoBoxText,
        TypeText,
        FormattedValueText,
        ExtendedAddressText,
        RegionText,
        StreetAddressText,
        CountryText,
        TextSlots,
    };
    // Holds every text of the address by slot; none of the address texts has a QString member of
    // its own.
    SparseTexts<TextSlots> texts;
    FieldMetadata metadata;

    // The entries here are not in slot order (metadata is third), but each entry names its slot
    // explicitly, so the two orders need not match.
    static constexpr auto fields()
    {
        using P = AddressPrivate;
        // The readOnly formattedType entry still carries a textSetter. That setter is how this
        // slot receives a value, since the public class gets only a getter for it below.
        return std::tuple{
            readOnly("formattedType", textGetter<P::FormattedTypeText>, textSetter<P::FormattedTypeText>),
            field("city", textGetter<P::CityText>, textSetter<P::CityText>),
            readOnly("metadata", &P::metadata),
            field("countryCode", textGetter<P::CountryCodeText>, textSetter<P::CountryCodeText>),
            field("postalCode", textGetter<P::PostalCodeText>, textSetter<P::PostalCodeText>),
            field("poBox", textGetter<P::PoBoxText>, textSetter<P::PoBoxText>),
            field("type", textGetter<P::TypeText>, textSetter<P::TypeText>),
            field("formattedValue", textGetter<P::FormattedValueText>, textSetter<P::FormattedValueText>),
            field("extendedAddress", textGetter<P::ExtendedAddressText>, textSetter<P::ExtendedAddressText>),
            field("region", textGetter<P::RegionText>, textSetter<P::RegionText>),
            field("streetAddress", textGetter<P::StreetAddressText>, textSetter<P::StreetAddressText>),
            field("country", textGetter<P::CountryText>, textSetter<P::CountryText>),
        };
    }
};

// formattedType gets only VANTREL_PEOPLE_TEXT_GETTER, matching the header, while each other text
// gets a getter and a setter on its slot. metadata is a plain member and so uses
// VANTREL_PEOPLE_PROPERTY.
VANTREL_PEOPLE_DEFINE_VALUE(Address)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Address)
VANTREL_PEOPLE_TEXT_GETTER(Address, formattedType, FormattedTypeText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, city, setCity, CityText)
VANTREL_PEOPLE_PROPERTY(Address, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, countryCode, setCountryCode, CountryCodeText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, postalCode, setPostalCode, PostalCodeText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, poBox, setPoBox, PoBoxText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, type, setType, TypeText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, formattedValue, setFormattedValue, FormattedValueText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, extendedAddress, setExtendedAddress, ExtendedAddressText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, region, setRegion, RegionText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, streetAddress, setStreetAddress, StreetAddressText)
VANTREL_PEOPLE_TEXT_PROPERTY(Address, country, setCountry, CountryText)

class EmailAddressPrivate : public QSharedData
{
public:
    // Four slots, from ValueText at 0 to FormattedTypeText at 3, so TextSlots is 4.
    enum TextSlot : unsigned {
        ValueText,
        TypeText,
        DisplayNameText,
        FormattedTypeText,
        TextSlots,
    };
    SparseTexts<TextSlots> texts;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = EmailAddressPrivate;
        return std::tuple{
            field("value", textGetter<P::ValueText>, textSetter<P::ValueText>),
            readOnly("metadata", &P::metadata),
            field("type", textGetter<P::TypeText>, textSetter<P::TypeText>),
            field("displayName", textGetter<P::DisplayNameText>, textSetter<P::DisplayNameText>),
            readOnly("formattedType", textGetter<P::FormattedTypeText>, textSetter<P::FormattedTypeText>),
        };
    }
};

// Same pattern as Address: value, type and displayName get a getter and setter on their slots, and
// formattedType gets only a getter.
VANTREL_PEOPLE_DEFINE_VALUE(EmailAddress)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(EmailAddress)
VANTREL_PEOPLE_TEXT_PROPERTY(EmailAddress, value, setValue, ValueText)
VANTREL_PEOPLE_PROPERTY(EmailAddress, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_TEXT_PROPERTY(EmailAddress, type, setType, TypeText)
VANTREL_PEOPLE_TEXT_PROPERTY(EmailAddress, displayName, setDisplayName, DisplayNameText)
VANTREL_PEOPLE_TEXT_GETTER(EmailAddress, formattedType, FormattedTypeText)

class PhoneNumberPrivate : public QSharedData
{
public:
    // Four slots, from ValueText at 0 to TypeText at 3. FormattedTypeText and CanonicalFormText
    // are both readOnly in fields() and get only getters below.
    enum TextSlot : unsigned {
        ValueText,
        FormattedTypeText,
        CanonicalFormText,
        TypeText,
        TextSlots,
    };
    SparseTexts<TextSlots> texts;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = PhoneNumberPrivate;
        return std::tuple{
            field("value", textGetter<P::ValueText>, textSetter<P::ValueText>),
            readOnly("formattedType", textGetter<P::FormattedTypeText>, textSetter<P::FormattedTypeText>),
            readOnly("canonicalForm", textGetter<P::CanonicalFormText>, textSetter<P::CanonicalFormText>),
            field("type", textGetter<P::TypeText>, textSetter<P::TypeText>),
            readOnly("metadata", &P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(PhoneNumber)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(PhoneNumber)
VANTREL_PEOPLE_TEXT_PROPERTY(PhoneNumber, value, setValue, ValueText)
VANTREL_PEOPLE_TEXT_GETTER(PhoneNumber, formattedType, FormattedTypeText)
VANTREL_PEOPLE_TEXT_GETTER(PhoneNumber, canonicalForm, CanonicalFormText)
VANTREL_PEOPLE_TEXT_PROPERTY(PhoneNumber, type, setType, TypeText)
VANTREL_PEOPLE_PROPERTY(PhoneNumber, FieldMetadata, metadata, setMetadata)

class SipAddressPrivate : public QSharedData
{
public:
    // SipAddress binds plain members by pointer instead of text slots, so its accessors use
    // VANTREL_PEOPLE_PROPERTY and VANTREL_PEOPLE_GETTER with the member type.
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
    // Like formattedType, this is readOnly in fields() and gets only a getter.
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
    // Copies all six definition fields, including formattedType and formattedProtocol. The class
    // gives those two no setter, so a definition is how code fills them outside JSON reading.
    d->metadata = definition.metadata;
    d->username = definition.username;
    d->type = definition.type;
    d->formattedType = definition.formattedType;
    d->protocol = definition.protocol;
    d->formattedProtocol = definition.formattedProtocol;
}

} // namespace Vantrel2::People
