// The standard operations of the People value classes, on the core's JSON field engine.
//
// Each value class keeps its fields in a private record that lists them once, in declaration
// order, in a static fields() table (see jsonfields_p.h). fromJSON, toJSON and operator== of the
// class are folds over that table; the macros below define them and the accessors.
#pragma once

#include "valueclass.h"

#include <jsonfields_p.h>

namespace Vantrel2::People {
/// The engine under the name the People sources use.
namespace Fields = Vantrel2::JsonFields;
} // namespace Vantrel2::People

/// The standard operations of a value class whose record is Class##Private, without the JSON ones.
// clang-format off
#define VANTREL_PEOPLE_DEFINE_VALUE_BASICS(Class)                                                  \
    Class::Class()                                                                                 \
        : d(new Class##Private)                                                                    \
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
        Vantrel2::JsonFields::readRecord(*value.d, object);                                        \
        return value;                                                                              \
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
