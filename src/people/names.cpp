// Names, nicknames and file-as texts.
#include <vantrel/people/name.h>
#include <vantrel/people/nickname.h>
#include <vantrel/people/fileas.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

// Texts in enumerator order: Nickname::Type value i is written as texts[i], so the enum and this
// list must be kept in step. DEFAULT, value 0, comes first.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::Nickname::Type> {
    static constexpr QLatin1StringView texts[] = {
        "DEFAULT"_L1,
        "MAIDEN_NAME"_L1,
        "INITIALS"_L1,
        "GPLUS"_L1,
        "OTHER_NAME"_L1,
        "ALTERNATE_NAME"_L1,
        "SHORT_NAME"_L1,
    };
};

namespace Vantrel2::People {

using namespace Fields;

// Private data of Name, shared between copies through QSharedDataPointer; all fourteen parts are
// texts held in one slot store, with metadata beside them.
class NamePrivate : public QSharedData
{
public:
    // Indexes into texts, one per text part of the name. TextSlots, here 14, is the count, and the
    // accessors below name a slot rather than a member.
    enum TextSlot : unsigned {
        UnstructuredNameText,
        FamilyNameText,
        PhoneticMiddleNameText,
        MiddleNameText,
        HonorificPrefixText,
        GivenNameText,
        PhoneticGivenNameText,
        PhoneticHonorificPrefixText,
        DisplayNameText,
        DisplayNameLastFirstText,
        PhoneticFamilyNameText,
        HonorificSuffixText,
        PhoneticHonorificSuffixText,
        PhoneticFullNameText,
        TextSlots,
    };
    SparseTexts<TextSlots> texts;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = NamePrivate;
        // Each entry names its own slot, so a key is tied to its slot by this list, not by
        // position. displayName, displayNameLastFirst and metadata are readOnly: read from replies
        // and left out of toJSON.
        return std::tuple{
            field("unstructuredName", textGetter<P::UnstructuredNameText>, textSetter<P::UnstructuredNameText>),
            field("familyName", textGetter<P::FamilyNameText>, textSetter<P::FamilyNameText>),
            field("phoneticMiddleName", textGetter<P::PhoneticMiddleNameText>, textSetter<P::PhoneticMiddleNameText>),
            field("middleName", textGetter<P::MiddleNameText>, textSetter<P::MiddleNameText>),
            field("honorificPrefix", textGetter<P::HonorificPrefixText>, textSetter<P::HonorificPrefixText>),
            field("givenName", textGetter<P::GivenNameText>, textSetter<P::GivenNameText>),
            field("phoneticGivenName", textGetter<P::PhoneticGivenNameText>, textSetter<P::PhoneticGivenNameText>),
            field("phoneticHonorificPrefix", textGetter<P::PhoneticHonorificPrefixText>, textSetter<P::PhoneticHonorificPrefixText>),
            readOnly("displayName", textGetter<P::DisplayNameText>, textSetter<P::DisplayNameText>),
            readOnly("displayNameLastFirst", textGetter<P::DisplayNameLastFirstText>, textSetter<P::DisplayNameLastFirstText>),
            field("phoneticFamilyName", textGetter<P::PhoneticFamilyNameText>, textSetter<P::PhoneticFamilyNameText>),
            field("honorificSuffix", textGetter<P::HonorificSuffixText>, textSetter<P::HonorificSuffixText>),
            field("phoneticHonorificSuffix", textGetter<P::PhoneticHonorificSuffixText>, textSetter<P::PhoneticHonorificSuffixText>),
            field("phoneticFullName", textGetter<P::PhoneticFullNameText>, textSetter<P::PhoneticFullNameText>),
            readOnly("metadata", &P::metadata),
        };
    }
};

// fromJSONArray is generated for each of the three types in this file, as their headers declare
// it.
VANTREL_PEOPLE_DEFINE_VALUE(Name)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Name)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, unstructuredName, setUnstructuredName, UnstructuredNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, familyName, setFamilyName, FamilyNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, phoneticMiddleName, setPhoneticMiddleName, PhoneticMiddleNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, middleName, setMiddleName, MiddleNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, honorificPrefix, setHonorificPrefix, HonorificPrefixText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, givenName, setGivenName, GivenNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, phoneticGivenName, setPhoneticGivenName, PhoneticGivenNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, phoneticHonorificPrefix, setPhoneticHonorificPrefix, PhoneticHonorificPrefixText)
VANTREL_PEOPLE_TEXT_GETTER(Name, displayName, DisplayNameText)
VANTREL_PEOPLE_TEXT_GETTER(Name, displayNameLastFirst, DisplayNameLastFirstText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, phoneticFamilyName, setPhoneticFamilyName, PhoneticFamilyNameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, honorificSuffix, setHonorificSuffix, HonorificSuffixText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, phoneticHonorificSuffix, setPhoneticHonorificSuffix, PhoneticHonorificSuffixText)
VANTREL_PEOPLE_TEXT_PROPERTY(Name, phoneticFullName, setPhoneticFullName, PhoneticFullNameText)
VANTREL_PEOPLE_PROPERTY(Name, FieldMetadata, metadata, setMetadata)

class NicknamePrivate : public QSharedData
{
public:
    QString value;
    // type{} is value 0, DEFAULT, so a nickname made without a type carries the first text of the
    // table above.
    Nickname::Type type{};
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = NicknamePrivate;
        // value and type are read and written; metadata is only read.
        return std::tuple{
            field("value", &P::value),
            field("type", &P::type),
            readOnly("metadata", &P::metadata),
        };
    }
};

// Nickname keeps plain members rather than text slots, so its property macros name the members
// directly.
VANTREL_PEOPLE_DEFINE_VALUE(Nickname)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Nickname)
VANTREL_PEOPLE_PROPERTY(Nickname, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Nickname, Nickname::Type, type, setType)
VANTREL_PEOPLE_PROPERTY(Nickname, FieldMetadata, metadata, setMetadata)

class FileAsPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString value;

    static constexpr auto fields()
    {
        using P = FileAsPrivate;
        // metadata is readOnly and value goes both ways. A metadata given through setMetadata
        // stays in the object and is not written.
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("value", &P::value),
        };
    }
};

// FileAs also exposes setMetadata, though its metadata is never written to JSON.
VANTREL_PEOPLE_DEFINE_VALUE(FileAs)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(FileAs)
VANTREL_PEOPLE_PROPERTY(FileAs, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(FileAs, QString, value, setValue)

} // namespace Vantrel2::People
