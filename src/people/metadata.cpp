// Field, source, profile and person metadata.
#include <vantrel/people/profilemetadata.h>
#include <vantrel/people/source.h>
#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/personmetadata.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

// Each table lists texts in enumerator order: the text at index i stands for the enumerator whose
// value is i, so an enumerator added to an enum needs its text at the same position here.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::ProfileMetadata::ObjectType> {
    static constexpr QLatin1StringView texts[] = {
        "OBJECT_TYPE_UNSPECIFIED"_L1,
        "PERSON"_L1,
        "PAGE"_L1,
    };
};

template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::ProfileMetadata::UserType> {
    static constexpr QLatin1StringView texts[] = {
        "USER_TYPE_UNKNOWN"_L1,
        "GOOGLE_USER"_L1,
        "GPLUS_USER"_L1,
        "GOOGLE_APPS_USER"_L1,
    };
};

template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::Source::Type> {
    static constexpr QLatin1StringView texts[] = {
        "SOURCE_TYPE_UNSPECIFIED"_L1,
        "ACCOUNT"_L1,
        "PROFILE"_L1,
        "DOMAIN_PROFILE"_L1,
        "CONTACT"_L1,
        "OTHER_CONTACT"_L1,
        "DOMAIN_CONTACT"_L1,
    };
};

namespace Vantrel2::People {

using namespace Fields;

/// The user types: a non-array member gives the one entry USER_TYPE_UNKNOWN; every element adds
/// one entry. Written with the texts of the values 1 to 3 and USER_TYPE_UNKNOWN for any other.
struct UserTypeList {
    using UserType = ProfileMetadata::UserType;

    template<typename V>
    static void read(const V &value, QList<UserType> &field)
    {
        // The list is cleared first, so reading into a filled object replaces its user types
        // rather than adding to them.
        field.clear();
        // A value that is not an array, such as a string, still leaves one USER_TYPE_UNKNOWN
        // entry, while an empty array leaves the list empty.
        if (!JsonSource<V>::isArray(value)) {
            field.append(UserType::USER_TYPE_UNKNOWN);
            return;
        }
        JsonSource<V>::forEachElement(value, [&field](const auto &element) {
            UserType type;
            // Each element, whatever its kind, adds exactly one entry read by the enum's codec, so
            // the list's size equals the array's element count.
            Codec<UserType>::read(element, type);
            field.append(type);
        });
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<UserType> &field)
    {
        // An empty list writes no member at all, not an empty array, so a list read from an empty
        // array is not written back.
        if (field.isEmpty()) {
            return;
        }
        const auto &texts = EnumTexts<UserType>::texts;
        QJsonArray array;
        for (const UserType type : field) {
            const auto index = std::size_t(type);
            // Values outside the table fall back to index 0. The table has 4 texts, so a type cast
            // from 7 gives index 7, not below 4, and writes "USER_TYPE_UNKNOWN"; a type of value 2
            // writes "GPLUS_USER".
            array.append(QString(texts[index < std::size(texts) ? index : 0]));
        }
        object.insert(key, array);
    }
};

class ProfileMetadataPrivate : public QSharedData
{
public:
    QList<ProfileMetadata::UserType> userTypes;
    // objectType{} is value 0, OBJECT_TYPE_UNSPECIFIED. Only getters are defined here for these
    // members, so a read sets them.
    ProfileMetadata::ObjectType objectType{};

    static constexpr auto fields()
    {
        using P = ProfileMetadataPrivate;
        return std::tuple{
            field<UserTypeList>("userTypes", &P::userTypes),
            field("objectType", &P::objectType),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(ProfileMetadata)
VANTREL_PEOPLE_GETTER(ProfileMetadata, QList<ProfileMetadata::UserType>, userTypes)
VANTREL_PEOPLE_GETTER(ProfileMetadata, ProfileMetadata::ObjectType, objectType)

class SourcePrivate : public QSharedData
{
public:
    // Indexes into texts; TextSlots, here 3, is their count.
    enum TextSlot : unsigned {
        EtagText,
        IdText,
        UpdateTimeText,
        TextSlots,
    };
    SparseTexts<TextSlots> texts;
    ProfileMetadata profileMetadata;
    // type{} is value 0, SOURCE_TYPE_UNSPECIFIED, the first text of its table.
    Source::Type type{};

    static constexpr auto fields()
    {
        using P = SourcePrivate;
        // profileMetadata and updateTime are readOnly, read from replies and not written; etag, id
        // and type go both ways.
        return std::tuple{
            field("etag", textGetter<P::EtagText>, textSetter<P::EtagText>),
            readOnly("profileMetadata", &P::profileMetadata),
            field("id", textGetter<P::IdText>, textSetter<P::IdText>),
            readOnly("updateTime", textGetter<P::UpdateTimeText>, textSetter<P::UpdateTimeText>),
            field("type", &P::type),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Source)
VANTREL_PEOPLE_TEXT_PROPERTY(Source, etag, setEtag, EtagText)
VANTREL_PEOPLE_GETTER(Source, ProfileMetadata, profileMetadata)
VANTREL_PEOPLE_TEXT_PROPERTY(Source, id, setId, IdText)
VANTREL_PEOPLE_TEXT_GETTER(Source, updateTime, UpdateTimeText)
VANTREL_PEOPLE_PROPERTY(Source, Source::Type, type, setType)

class FieldMetadataPrivate : public QSharedData
{
public:
    Source source;
    bool sourcePrimary = false;
    bool primary = false;
    // All four members are read and written, yet primary and verified get only getters here, so a
    // reply is what sets them.
    bool verified = false;

    static constexpr auto fields()
    {
        using P = FieldMetadataPrivate;
        return std::tuple{
            field("source", &P::source),
            field("sourcePrimary", &P::sourcePrimary),
            field("primary", &P::primary),
            field("verified", &P::verified),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(FieldMetadata)
VANTREL_PEOPLE_PROPERTY(FieldMetadata, Source, source, setSource)
VANTREL_PEOPLE_PROPERTY(FieldMetadata, bool, sourcePrimary, setSourcePrimary)
VANTREL_PEOPLE_GETTER(FieldMetadata, bool, primary)
VANTREL_PEOPLE_GETTER(FieldMetadata, bool, verified)

class PersonMetadataPrivate : public QSharedData
{
public:
    QStringList linkedPeopleResourceNames;
    PersonMetadata::ObjectType objectType{};
    QStringList previousResourceNames;
    bool deleted = false;
    QList<Source> sources;

    static constexpr auto fields()
    {
        using P = PersonMetadataPrivate;
        // objectType is listed through local with no key, so no reply member reads into it and
        // toJSON writes nothing for it.
        return std::tuple{
            readOnly<TextList>("linkedPeopleResourceNames", &P::linkedPeopleResourceNames),
            local(&P::objectType),
            readOnly<TextList>("previousResourceNames", &P::previousResourceNames),
            readOnly("deleted", &P::deleted),
            field<EveryElement<Source>>("sources", &P::sources),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(PersonMetadata)
VANTREL_PEOPLE_GETTER(PersonMetadata, QStringList, linkedPeopleResourceNames)
VANTREL_PEOPLE_GETTER(PersonMetadata, PersonMetadata::ObjectType, objectType)
VANTREL_PEOPLE_GETTER(PersonMetadata, QStringList, previousResourceNames)
VANTREL_PEOPLE_GETTER(PersonMetadata, bool, deleted)
VANTREL_PEOPLE_PROPERTY(PersonMetadata, QList<Source>, sources, setSources)

void PersonMetadata::addSource(const Source &source)
{
    // Appends without looking for an equal entry, so the same source can be held twice.
    d->sources.append(source);
}

void PersonMetadata::removeSource(const Source &source)
{
    removeFirstEqual(d->sources, source);
}

void PersonMetadata::clearSources()
{
    // Only sources is emptied; the read-only lists and the deleted flag keep what the reply gave.
    d->sources.clear();
}

} // namespace Vantrel2::People
