// The standard operations of the People value classes, on the core's JSON field engine.
//
// Each value class keeps its fields in a private record that lists them once, in declaration
// order, in a static fields() table (see jsonfields_p.h). fromJSON, toJSON and operator== of the
// class are folds over that table; the macros below define them and the accessors.
//
// The same tables read simdjson's documents in place: each class also has a readValue() from a
// simdjson object (defined beside its fromJSON), which the engine uses for nested values, so a
// person read from a page never passes through Qt's JSON.
#pragma once

#include <vantrel/people/valueclass.h>

#include <jsonfields_p.h>
#include <jsonsource_simdjson_p.h>

#include <QSharedDataPointer>
#include <QSharedPointer>

#include <type_traits>

namespace Vantrel2::People {
/// The engine under the name the People sources use.
namespace Fields = Vantrel2::JsonFields;

class Person;
class ContactGroup;

/// How the library's readers reach the record of a value (every class makes it a friend).
struct RecordAccess {
    /// A value of class T read from a simdjson object by its record's table. An empty object
    /// leaves the value default, sharing the default record.
    template<typename T>
    static T read(const Fields::SimdObject &object)
    {
        T value;
        if (!Fields::JsonSource<Fields::SimdValue>::isEmpty(object)) {
            Fields::readRecord(*value.d, object);
        }
        return value;
    }
    /// The record of @p value, for filling in.
    template<typename T>
    static auto &record(T &value)
    {
        return *value.d;
    }
};

/// The record of a default value of a class, made once and shared by every default value until
/// one is changed: a value whose nested values are all default costs no allocation of its own.
template<typename Record>
const QSharedDataPointer<Record> &defaultRecord()
{
    static const QSharedDataPointer<Record> record(new Record);
    return record;
}

// clang-format off
#define VANTREL_PEOPLE_DECLARE_READ_VALUE(Class)                                                   \
    class Class;                                                                                   \
    Class readValue(std::type_identity<Class>, const Fields::SimdObject &object);
// clang-format on

/// Each value class read from a simdjson object (an empty one leaves every field at its default).
VANTREL_PEOPLE_DECLARE_READ_VALUE(Address)
VANTREL_PEOPLE_DECLARE_READ_VALUE(AgeRangeType)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Biography)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Birthday)
VANTREL_PEOPLE_DECLARE_READ_VALUE(BraggingRights)
VANTREL_PEOPLE_DECLARE_READ_VALUE(CalendarUrl)
VANTREL_PEOPLE_DECLARE_READ_VALUE(ClientData)
VANTREL_PEOPLE_DECLARE_READ_VALUE(ContactGroupMembership)
VANTREL_PEOPLE_DECLARE_READ_VALUE(ContactGroupMetadata)
VANTREL_PEOPLE_DECLARE_READ_VALUE(CoverPhoto)
VANTREL_PEOPLE_DECLARE_READ_VALUE(DomainMembership)
VANTREL_PEOPLE_DECLARE_READ_VALUE(EmailAddress)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Event)
VANTREL_PEOPLE_DECLARE_READ_VALUE(ExternalId)
VANTREL_PEOPLE_DECLARE_READ_VALUE(FieldMetadata)
VANTREL_PEOPLE_DECLARE_READ_VALUE(FileAs)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Gender)
VANTREL_PEOPLE_DECLARE_READ_VALUE(GroupClientData)
VANTREL_PEOPLE_DECLARE_READ_VALUE(ImClient)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Interest)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Location)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Membership)
VANTREL_PEOPLE_DECLARE_READ_VALUE(MiscKeyword)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Name)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Nickname)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Occupation)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Organization)
VANTREL_PEOPLE_DECLARE_READ_VALUE(PersonLocale)
VANTREL_PEOPLE_DECLARE_READ_VALUE(PersonMetadata)
VANTREL_PEOPLE_DECLARE_READ_VALUE(PhoneNumber)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Photo)
VANTREL_PEOPLE_DECLARE_READ_VALUE(ProfileMetadata)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Relation)
VANTREL_PEOPLE_DECLARE_READ_VALUE(RelationshipInterest)
VANTREL_PEOPLE_DECLARE_READ_VALUE(RelationshipStatus)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Residence)
VANTREL_PEOPLE_DECLARE_READ_VALUE(SipAddress)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Skill)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Source)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Tagline)
VANTREL_PEOPLE_DECLARE_READ_VALUE(Url)
VANTREL_PEOPLE_DECLARE_READ_VALUE(UserDefined)

/// The values of the object elements of the array @p value, in order; other elements are
/// skipped, as by the classes' fromJSONArray.
template<typename T>
QList<T> readValues(std::type_identity<T>, const Fields::SimdValue &value)
{
    using S = Fields::JsonSource<Fields::SimdValue>;
    QList<T> list;
    if (S::isArray(value)) {
        list.reserve(qsizetype(value.element.get_array().value_unsafe().size()));
    }
    S::forEachElement(value, [&list](const Fields::SimdValue &element) {
        if (S::isObject(element)) {
            list.append(readValue(std::type_identity<T>(), S::toObject(element)));
        }
    });
    return list;
}
/// Age ranges keep only the objects that hold "ageRange", as AgeRangeType::fromJSONArray.
QList<AgeRangeType> readValues(std::type_identity<AgeRangeType>, const Fields::SimdValue &value);

/// A person read from a simdjson object, as Person::fromJSON reads a Qt one.
QSharedPointer<Person> readPerson(const Fields::SimdObject &object);
/// A contact group read from a simdjson object, as ContactGroup::fromJSON reads a Qt one.
QSharedPointer<ContactGroup> readContactGroup(const Fields::SimdObject &object);

/// Whether T is a People value class readable from simdjson in place.
template<typename T>
concept FastReadable = requires(const Fields::SimdObject &object)
{
    {
        readValue(std::type_identity<T>(), object)
        } -> std::same_as<T>;
};

} // namespace Vantrel2::People

/// The People value classes read their nested values from simdjson in place, not through a copy
/// made as Qt's JSON.
namespace Vantrel2::JsonFields {
template<People::FastReadable T>
struct ValueClassReader<T, SimdValue> {
    static T read(const SimdValue &value)
    {
        return readValue(std::type_identity<T>(), JsonSource<SimdValue>::toObject(value));
    }
    static QList<T> readArray(const SimdValue &value)
    {
        return readValues(std::type_identity<T>(), value);
    }
};
} // namespace Vantrel2::JsonFields

/// The standard operations of a value class whose record is Class##Private, without the JSON ones.
// clang-format off
#define VANTREL_PEOPLE_DEFINE_VALUE_BASICS(Class)                                                  \
    Class::Class()                                                                                 \
        : d(Vantrel2::People::defaultRecord<Class##Private>())                                     \
    {                                                                                              \
    }                                                                                              \
    Class::Class(const Class &other) = default;                                                    \
    Class::Class(Class &&other) noexcept = default;                                                \
    Class &Class::operator=(const Class &other) = default;                                         \
    Class &Class::operator=(Class &&other) noexcept = default;                                     \
    Class::~Class() = default;                                                                     \
    bool Class::operator==(const Class &other) const                                               \
    {                                                                                              \
        return d == other.d || Vantrel2::JsonFields::equalRecords(*d, *other.d);                   \
    }                                                                                              \
    bool Class::operator!=(const Class &other) const                                               \
    {                                                                                              \
        return !(*this == other);                                                                  \
    }

#define VANTREL_PEOPLE_DEFINE_FROM_JSON(Class)                                                     \
    Class Class::fromJSON(const QJsonObject &object)                                               \
    {                                                                                              \
        Class value;                                                                               \
        if (!object.isEmpty()) {                                                                   \
            Vantrel2::JsonFields::readRecord(*value.d, object);                                    \
        }                                                                                          \
        return value;                                                                              \
    }                                                                                              \
    Class readValue(std::type_identity<Class>, const Vantrel2::JsonFields::SimdObject &object)     \
    {                                                                                              \
        return RecordAccess::read<Class>(object);                                                  \
    }

#define VANTREL_PEOPLE_DEFINE_TO_JSON(Class)                                                       \
    QJsonValue Class::toJSON() const                                                               \
    {                                                                                              \
        return Vantrel2::JsonFields::writeRecord(*d);                                              \
    }

#define VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Class)                                               \
    QList<Class> Class::fromJSONArray(const QJsonArray &array)                                     \
    {                                                                                              \
        return Vantrel2::JsonFields::readArray<Class>(array);                                      \
    }

/// Every standard operation of a value class that follows its field table.
#define VANTREL_PEOPLE_DEFINE_VALUE(Class)                                                         \
    VANTREL_PEOPLE_DEFINE_VALUE_BASICS(Class)                                                      \
    VANTREL_PEOPLE_DEFINE_FROM_JSON(Class)                                                         \
    VANTREL_PEOPLE_DEFINE_TO_JSON(Class)

#define VANTREL_PEOPLE_GETTER(Class, Type, name)                                                   \
    Type Class::name() const                                                                       \
    {                                                                                              \
        return d->name;                                                                            \
    }

#define VANTREL_PEOPLE_PROPERTY(Class, Type, name, setter)                                         \
    VANTREL_PEOPLE_GETTER(Class, Type, name)                                                       \
    void Class::setter(Vantrel2::JsonFields::Param<Type> value)                                    \
    {                                                                                              \
        d->name = value;                                                                           \
    }

#define VANTREL_PEOPLE_DATE_PROPERTY(Class, name, setter)                                          \
    QDate Class::name() const                                                                      \
    {                                                                                              \
        return d->name.toDate();                                                                   \
    }                                                                                              \
    void Class::setter(const QDate &value)                                                         \
    {                                                                                              \
        d->name = Vantrel2::JsonFields::PartialDate(value);                                        \
    }

/// The five operations of the list @p field of a resource object: getter, setter, add, remove
/// (the first equal element) and clear.
#define VANTREL_PEOPLE_DEFINE_LIST(Class, Type, field, setter, adder, remover, clearer)            \
    QList<Type> Class::field() const                                                               \
    {                                                                                              \
        return d->field;                                                                           \
    }                                                                                              \
    void Class::setter(const QList<Type> &values)                                                  \
    {                                                                                              \
        d->field = values;                                                                         \
    }                                                                                              \
    void Class::adder(const Type &value)                                                           \
    {                                                                                              \
        d->field.append(value);                                                                    \
    }                                                                                              \
    void Class::remover(const Type &value)                                                         \
    {                                                                                              \
        Vantrel2::JsonFields::removeFirstEqual(d->field, value);                                   \
    }                                                                                              \
    void Class::clearer()                                                                          \
    {                                                                                              \
        d->field.clear();                                                                          \
    }
// clang-format on
