// Names, nicknames and file-as texts.
#include <vantrel/people/name.h>
#include <vantrel/people/nickname.h>
#include <vantrel/people/fileas.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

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

class NamePrivate : public QSharedData
{
public:
    QString unstructuredName;
    QString familyName;
    QString phoneticMiddleName;
    QString middleName;
    QString honorificPrefix;
    QString givenName;
    QString phoneticGivenName;
    QString phoneticHonorificPrefix;
    QString displayName;
    QString displayNameLastFirst;
    QString phoneticFamilyName;
    QString honorificSuffix;
    QString phoneticHonorificSuffix;
    QString phoneticFullName;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = NamePrivate;
        return std::tuple{
            field("unstructuredName", &P::unstructuredName),
            field("familyName", &P::familyName),
            field("phoneticMiddleName", &P::phoneticMiddleName),
            field("middleName", &P::middleName),
            field("honorificPrefix", &P::honorificPrefix),
            field("givenName", &P::givenName),
            field("phoneticGivenName", &P::phoneticGivenName),
            field("phoneticHonorificPrefix", &P::phoneticHonorificPrefix),
            readOnly("displayName", &P::displayName),
            readOnly("displayNameLastFirst", &P::displayNameLastFirst),
            field("phoneticFamilyName", &P::phoneticFamilyName),
            field("honorificSuffix", &P::honorificSuffix),
            field("phoneticHonorificSuffix", &P::phoneticHonorificSuffix),
            field("phoneticFullName", &P::phoneticFullName),
            readOnly("metadata", &P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Name)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Name)
VANTREL_PEOPLE_PROPERTY(Name, QString, unstructuredName, setUnstructuredName)
VANTREL_PEOPLE_PROPERTY(Name, QString, familyName, setFamilyName)
VANTREL_PEOPLE_PROPERTY(Name, QString, phoneticMiddleName, setPhoneticMiddleName)
VANTREL_PEOPLE_PROPERTY(Name, QString, middleName, setMiddleName)
VANTREL_PEOPLE_PROPERTY(Name, QString, honorificPrefix, setHonorificPrefix)
VANTREL_PEOPLE_PROPERTY(Name, QString, givenName, setGivenName)
VANTREL_PEOPLE_PROPERTY(Name, QString, phoneticGivenName, setPhoneticGivenName)
VANTREL_PEOPLE_PROPERTY(Name, QString, phoneticHonorificPrefix, setPhoneticHonorificPrefix)
VANTREL_PEOPLE_GETTER(Name, QString, displayName)
VANTREL_PEOPLE_GETTER(Name, QString, displayNameLastFirst)
VANTREL_PEOPLE_PROPERTY(Name, QString, phoneticFamilyName, setPhoneticFamilyName)
VANTREL_PEOPLE_PROPERTY(Name, QString, honorificSuffix, setHonorificSuffix)
VANTREL_PEOPLE_PROPERTY(Name, QString, phoneticHonorificSuffix, setPhoneticHonorificSuffix)
VANTREL_PEOPLE_PROPERTY(Name, QString, phoneticFullName, setPhoneticFullName)
VANTREL_PEOPLE_PROPERTY(Name, FieldMetadata, metadata, setMetadata)

class NicknamePrivate : public QSharedData
{
public:
    QString value;
    Nickname::Type type{};
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = NicknamePrivate;
        return std::tuple{
            field("value", &P::value),
            field("type", &P::type),
            readOnly("metadata", &P::metadata),
        };
    }
};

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
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("value", &P::value),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(FileAs)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(FileAs)
VANTREL_PEOPLE_PROPERTY(FileAs, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(FileAs, QString, value, setValue)

} // namespace Vantrel2::People
