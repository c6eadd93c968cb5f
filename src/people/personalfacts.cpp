// Birthdays, genders, age ranges, locales and biographies.
#include <vantrel/people/birthday.h>
#include <vantrel/people/gender.h>
#include <vantrel/people/agerangetype.h>
#include <vantrel/people/personlocale.h>
#include <vantrel/people/biography.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

// The JSON texts of AgeRangeType::AgeRange, held as a constant array of Latin-1 views known at
// compile time.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::AgeRangeType::AgeRange> {
    static constexpr QLatin1StringView texts[] = {
        "AGE_RANGE_UNSPECIFIED"_L1,
        "LESS_THAN_EIGHTEEN"_L1,
        "EIGHTEEN_TO_TWENTY"_L1,
        "TWENTY_ONE_OR_OLDER"_L1,
    };
};

// The JSON texts of Biography::ContentType, in the same form as those of the age ranges.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::People::Biography::ContentType> {
    static constexpr QLatin1StringView texts[] = {
        "CONTENT_TYPE_UNSPECIFIED"_L1,
        "TEXT_PLAIN"_L1,
        "TEXT_HTML"_L1,
    };
};

namespace Vantrel2::People {

using namespace Fields;

// Holds a birthday's free text, field metadata and partial date; fields() pairs each JSON key with
// the member it fills.
class BirthdayPrivate : public QSharedData
{
public:
    QString text;
    FieldMetadata metadata;
    Fields::PartialDate date;

    // Built as a constexpr tuple, so the table exists at compile time: metadata is the one member
    // marked readOnly, while text and date are plain fields.
    static constexpr auto fields()
    {
        using P = BirthdayPrivate;
        return std::tuple{
            field("text", &P::text),
            readOnly("metadata", &P::metadata),
            field("date", &P::date),
        };
    }
};

// The macros give Birthday its value type, its list reader and a getter and setter per member; the
// date has its own macro because it is a Fields::PartialDate rather than a plain type.
VANTREL_PEOPLE_DEFINE_VALUE(Birthday)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Birthday)
VANTREL_PEOPLE_PROPERTY(Birthday, QString, text, setText)
VANTREL_PEOPLE_PROPERTY(Birthday, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_DATE_PROPERTY(Birthday, date, setDate)

class GenderPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString formattedValue;
    QString value;
    QString addressMeAs;

    static constexpr auto fields()
    {
        using P = GenderPrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            readOnly("formattedValue", &P::formattedValue),
            field("value", &P::value),
            field("addressMeAs", &P::addressMeAs),
        };
    }
};

// formattedValue gets only a getter, with no setter, which matches its readOnly entry in fields().
VANTREL_PEOPLE_DEFINE_VALUE(Gender)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Gender)
VANTREL_PEOPLE_PROPERTY(Gender, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_GETTER(Gender, QString, formattedValue)
VANTREL_PEOPLE_PROPERTY(Gender, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Gender, QString, addressMeAs, setAddressMeAs)

class AgeRangeTypePrivate : public QSharedData
{
public:
    // Value-initialised, so an age range that is never read or set holds the enum's zero value.
    AgeRangeType::AgeRange ageRange{};
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = AgeRangeTypePrivate;
        // metadata is given no JSON key, so it is not paired with any member of the JSON object.
        return std::tuple{
            field("ageRange", &P::ageRange),
            local(&P::metadata),
        };
    }
};

// No list-reader macro for this type: AgeRangeType defines both of its list readers by hand below.
VANTREL_PEOPLE_DEFINE_VALUE(AgeRangeType)
VANTREL_PEOPLE_PROPERTY(AgeRangeType, AgeRangeType::AgeRange, ageRange, setAgeRange)
VANTREL_PEOPLE_PROPERTY(AgeRangeType, FieldMetadata, metadata, setMetadata)

QList<AgeRangeType> AgeRangeType::fromJSONArray(const QJsonArray &array)
{
    QList<AgeRangeType> list;
    for (const QJsonValue &element : array) {
        // Keeps only elements that are objects with an "ageRange" member and drops the rest; for
        // example [{"ageRange":"TWENTY_ONE_OR_OLDER"}, 5, {}] gives a list of one.
        if (element.isObject() && element.toObject().contains("ageRange"_L1)) {
            list.append(fromJSON(element.toObject()));
        }
    }
    return list;
}

// Applies the same filter as fromJSONArray over the parsed-document source: a non-object element
// is not valid, and a missing "ageRange" member is undefined, so both readers give the same list
// for the same array.
QList<AgeRangeType> readValues(std::type_identity<AgeRangeType>, const SimdValue &value)
{
    using S = JsonSource<SimdValue>;
    QList<AgeRangeType> list;
    S::forEachElement(value, [&list](const SimdValue &element) {
        const SimdObject object = S::toObject(element);
        if (object.valid && !S::isUndefined(S::member(object, "ageRange"_L1))) {
            list.append(readValue(std::type_identity<AgeRangeType>(), object));
        }
    });
    return list;
}

class PersonLocalePrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString value;

    static constexpr auto fields()
    {
        using P = PersonLocalePrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("value", &P::value),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(PersonLocale)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(PersonLocale)
VANTREL_PEOPLE_PROPERTY(PersonLocale, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(PersonLocale, QString, value, setValue)

class BiographyPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    // Value-initialised like the age range, so a content type that is never read holds the enum's
    // zero value.
    Biography::ContentType contentType{};
    QString value;

    static constexpr auto fields()
    {
        using P = BiographyPrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("contentType", &P::contentType),
            field("value", &P::value),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Biography)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Biography)
VANTREL_PEOPLE_PROPERTY(Biography, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Biography, Biography::ContentType, contentType, setContentType)
VANTREL_PEOPLE_PROPERTY(Biography, QString, value, setValue)

} // namespace Vantrel2::People
