// Client data, user data, keywords, external identifiers and locations.
#include <vantrel/people/clientdata.h>
#include <vantrel/people/userdefined.h>
#include <vantrel/people/misckeyword.h>
#include <vantrel/people/externalid.h>
#include <vantrel/people/location.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

// Defines the private data and JSON field tables of five person value classes: client data,
// user-defined data, miscellaneous keywords, external identifiers and work locations. The
// VANTREL_PEOPLE macros after each class generate its public accessors. This EnumTexts
// specialization gives JsonFields the texts of MiscKeyword::Type, which MiscKeywordPrivate binds
// as an enum member rather than a string. All five bind plain members by pointer, and metadata is
// readOnly in each. The formattedType of MiscKeyword and of ExternalId is also readOnly and gets
// only a getter. A MiscKeyword can also be built from a MiscKeywordDefinition in one step.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::MiscKeyword::Type> {
    static constexpr QLatin1StringView texts[] = {
        "TYPE_UNSPECIFIED"_L1,
        "OUTLOOK_BILLING_INFORMATION"_L1,
        "OUTLOOK_DIRECTORY_SERVER"_L1,
        "OUTLOOK_KEYWORD"_L1,
        "OUTLOOK_MILEAGE"_L1,
        "OUTLOOK_PRIORITY"_L1,
        "OUTLOOK_SENSITIVITY"_L1,
        "OUTLOOK_SUBJECT"_L1,
        "OUTLOOK_USER"_L1,
        "HOME"_L1,
        "WORK"_L1,
        "OTHER"_L1,
    };
};

namespace Vantrel2::People {

using namespace Fields;

// metadata is the only readOnly entry; key and value are plain fields.
class ClientDataPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString key;
    QString value;

    static constexpr auto fields()
    {
        using P = ClientDataPrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("key", &P::key),
            field("value", &P::value),
        };
    }
};

// ClientData gets a getter and a setter for all three members, metadata included, even though
// fields() marks metadata readOnly.
VANTREL_PEOPLE_DEFINE_VALUE(ClientData)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(ClientData)
VANTREL_PEOPLE_PROPERTY(ClientData, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(ClientData, QString, key, setKey)
VANTREL_PEOPLE_PROPERTY(ClientData, QString, value, setValue)

class UserDefinedPrivate : public QSharedData
{
public:
    QString value;
    QString key;
    // Same members as ClientData in a different order; the tuple lists them independently of
    // member order.
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = UserDefinedPrivate;
        return std::tuple{
            field("value", &P::value),
            field("key", &P::key),
            readOnly("metadata", &P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(UserDefined)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(UserDefined)
VANTREL_PEOPLE_PROPERTY(UserDefined, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(UserDefined, QString, key, setKey)
VANTREL_PEOPLE_PROPERTY(UserDefined, FieldMetadata, metadata, setMetadata)

class MiscKeywordPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString value;
    // Value-initialized to zero, so a keyword built without a type still holds a defined value.
    MiscKeyword::Type type{};
    QString formattedType;

    static constexpr auto fields()
    {
        using P = MiscKeywordPrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("value", &P::value),
            field("type", &P::type),
            readOnly("formattedType", &P::formattedType),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(MiscKeyword)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(MiscKeyword)
VANTREL_PEOPLE_PROPERTY(MiscKeyword, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(MiscKeyword, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(MiscKeyword, MiscKeyword::Type, type, setType)
VANTREL_PEOPLE_GETTER(MiscKeyword, QString, formattedType)

MiscKeyword::MiscKeyword(const MiscKeywordDefinition &definition)
    : d(new MiscKeywordPrivate)
{
    // Copies all four definition fields, formattedType included, which otherwise has no public
    // setter.
    d->metadata = definition.metadata;
    d->value = definition.value;
    d->type = definition.type;
    d->formattedType = definition.formattedType;
}

class ExternalIdPrivate : public QSharedData
{
public:
    QString type;
    QString formattedType;
    QString value;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = ExternalIdPrivate;
        return std::tuple{
            field("type", &P::type),
            readOnly("formattedType", &P::formattedType),
            field("value", &P::value),
            readOnly("metadata", &P::metadata),
        };
    }
};

// formattedType gets only a getter, matching its readOnly entry; the other three members get a
// getter and a setter.
VANTREL_PEOPLE_DEFINE_VALUE(ExternalId)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(ExternalId)
VANTREL_PEOPLE_PROPERTY(ExternalId, QString, type, setType)
VANTREL_PEOPLE_GETTER(ExternalId, QString, formattedType)
VANTREL_PEOPLE_PROPERTY(ExternalId, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(ExternalId, FieldMetadata, metadata, setMetadata)

class LocationPrivate : public QSharedData
{
public:
    QString deskCode;
    QString floor;
    QString buildingId;
    QString type;
    // Defaults to false, so a location never given setCurrent still carries a defined value.
    bool current = false;
    QString value;
    FieldMetadata metadata;
    QString floorSection;

    static constexpr auto fields()
    {
        using P = LocationPrivate;
        // Every member except metadata is a plain field, current included.
        return std::tuple{
            field("deskCode", &P::deskCode),
            field("floor", &P::floor),
            field("buildingId", &P::buildingId),
            field("type", &P::type),
            field("current", &P::current),
            field("value", &P::value),
            readOnly("metadata", &P::metadata),
            field("floorSection", &P::floorSection),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Location)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Location)
VANTREL_PEOPLE_PROPERTY(Location, QString, deskCode, setDeskCode)
VANTREL_PEOPLE_PROPERTY(Location, QString, floor, setFloor)
VANTREL_PEOPLE_PROPERTY(Location, QString, buildingId, setBuildingId)
VANTREL_PEOPLE_PROPERTY(Location, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(Location, bool, current, setCurrent)
VANTREL_PEOPLE_PROPERTY(Location, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Location, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Location, QString, floorSection, setFloorSection)

} // namespace Vantrel2::People
