// The shared JSON reading, writing and comparing of the People value classes.
//
// Each value class keeps its fields in a private record that lists them once, in declaration
// order, in a static fields() table. An entry of the table names the field's JSON member, the
// field's member of the record, whether fromJSON reads it and whether toJSON writes it, and the
// codec that turns it into JSON and back; the codec follows from the field's type unless the entry
// names another. fromJSON, toJSON and operator== of the class are folds over that table.
#pragma once

#include "valueclass.h"

#include <QDate>
#include <QDateTime>
#include <QLatin1StringView>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <iterator>
#include <tuple>
#include <type_traits>

namespace Vantrel2::People {

/// Inserts @p value under @p key, always.
inline void insertJsonField(QJsonObject &object, QLatin1StringView key, int value)
{
    object.insert(key, value);
}

/// Inserts @p value under @p key, always.
inline void insertJsonField(QJsonObject &object, QLatin1StringView key, bool value)
{
    object.insert(key, value);
}

/// Inserts @p value under @p key when it is not empty.
inline void insertJsonField(QJsonObject &object, QLatin1StringView key, const QString &value)
{
    if (!value.isEmpty()) {
        object.insert(key, value);
    }
}

/// Inserts @p value under @p key unless it is null or undefined.
inline void insertJsonField(QJsonObject &object, QLatin1StringView key, const QJsonValue &value)
{
    if (!value.isNull() && !value.isUndefined()) {
        object.insert(key, value);
    }
}

namespace Fields {

/// The texts of an enumeration's values 0, 1, 2 ... as the service writes them. Specialise with
/// a member `static constexpr QLatin1StringView texts[]`.
template<typename Enum>
struct EnumTexts;

/// A calendar date as the service gives it: a year, a month and a day, each of which may be
/// absent (a birthday without a year, for instance). What was read is written back as it was.
class PartialDate
{
public:
    PartialDate() = default;
    /// The three parts of a valid date; no part of a null or invalid one.
    explicit PartialDate(const QDate &date);

    /// The date, or a null date unless the three parts are present and form a valid date.
    QDate toDate() const;

    bool operator==(const PartialDate &other) const = default;

    enum Part {
        Year,
        Month,
        Day,
        PartCount
    };
    int parts[PartCount] = {};
    bool present[PartCount] = {};
};

/// Values whose JSON member is written only once they were set or read (the member's presence).
/// Equality looks at the value only.
template<typename T>
struct Flagged {
    T value{};
    bool set = false;

    bool operator==(const Flagged &other) const
    {
        return value == other.value;
    }
};

/// How a field of type T is read from a JSON value and written to a JSON object.
template<typename T>
struct Codec;

/// A text: a JSON string (anything else reads as empty), written when not empty.
template<>
struct Codec<QString> {
    static void read(const QJsonValue &value, QString &field)
    {
        field = value.toString();
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QString &field)
    {
        insertJsonField(object, key, field);
    }
};

/// A flag: only JSON true reads as true; always written.
template<>
struct Codec<bool> {
    static void read(const QJsonValue &value, bool &field)
    {
        field = value.toBool(false);
    }
    static void write(QJsonObject &object, QLatin1StringView key, bool field)
    {
        insertJsonField(object, key, field);
    }
};

/// A number: a whole JSON number (anything else reads as 0); always written.
template<>
struct Codec<int> {
    static void read(const QJsonValue &value, int &field)
    {
        field = value.toInt(0);
    }
    static void write(QJsonObject &object, QLatin1StringView key, int field)
    {
        insertJsonField(object, key, field);
    }
};

/// An enumeration: the exact text of one of the values 1 and up gives that value, anything else
/// 0; written as the text of the stored value, nothing for a value outside the table.
template<typename Enum>
    requires std::is_enum_v<Enum>
struct Codec<Enum> {
    static constexpr const auto &texts = EnumTexts<Enum>::texts;

    static void read(const QJsonValue &value, Enum &field)
    {
        field = Enum(0);
        if (!value.isString()) {
            return;
        }
        const QString text = value.toString();
        for (std::size_t i = 1; i < std::size(texts); ++i) {
            if (text == texts[i]) {
                field = Enum(i);
                return;
            }
        }
    }
    static void write(QJsonObject &object, QLatin1StringView key, Enum field)
    {
        const auto index = static_cast<std::underlying_type_t<Enum>>(field);
        if (index >= 0 && std::size_t(index) < std::size(texts)) {
            object.insert(key, QString(texts[index]));
        }
    }
};

/// The value classes themselves.
// clang-format off
template<typename T>
concept JsonValueClass = requires(const QJsonObject &object, const T &value) {
    { T::fromJSON(object) } -> std::same_as<T>;
    { value.toJSON() } -> std::same_as<QJsonValue>;
};
// clang-format on

/// A nested value: read from the member taken as an object (anything else reads as an empty
/// object); written as its own JSON.
template<JsonValueClass T>
struct Codec<T> {
    static void read(const QJsonValue &value, T &field)
    {
        field = T::fromJSON(value.toObject());
    }
    static void write(QJsonObject &object, QLatin1StringView key, const T &field)
    {
        insertJsonField(object, key, field.toJSON());
    }
};

/// Writes the JSON of every element, in order, as an array when the list is not empty.
template<typename T>
void writeList(QJsonObject &object, QLatin1StringView key, const QList<T> &list)
{
    if (list.isEmpty()) {
        return;
    }
    QJsonArray array;
    for (const T &element : list) {
        array.append(element.toJSON());
    }
    object.insert(key, array);
}

/// A list of values: read with the element class's fromJSONArray (elements that are not objects
/// are skipped); written as an array when not empty.
template<typename T>
struct Codec<QList<T>> {
    static void read(const QJsonValue &value, QList<T> &field)
    {
        field = T::fromJSONArray(value.toArray());
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<T> &field)
    {
        writeList(object, key, field);
    }
};

/// A date object {"year", "month", "day"}: the parts that are JSON numbers are kept; written with
/// the parts that are present, nothing when none is.
template<>
struct Codec<PartialDate> {
    static void read(const QJsonValue &value, PartialDate &field);
    static void write(QJsonObject &object, QLatin1StringView key, const PartialDate &field);
};

/// A value with its presence: read by T's rule, set once the member is there (whatever its value);
/// written by T's rule only when set.
template<typename T>
struct Codec<Flagged<T>> {
    static void read(const QJsonValue &value, Flagged<T> &field)
    {
        Codec<T>::read(value, field.value);
        field.set = !value.isUndefined();
    }
    static void write(QJsonObject &object, QLatin1StringView key, const Flagged<T> &field)
    {
        if (field.set) {
            Codec<T>::write(object, key, field.value);
        }
    }
};

/// An ISO 8601 date-time text (fractions of a second and offsets included; anything else reads as
/// an invalid time); written to the second, nothing for an invalid time.
template<>
struct Codec<QDateTime> {
    static void read(const QJsonValue &value, QDateTime &field)
    {
        field = value.toVariant().toDateTime();
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QDateTime &field)
    {
        insertJsonField(object, key, field.toString(Qt::ISODate));
    }
};

/// A text written always, the empty text included.
struct TextAlways : Codec<QString> {
    static void write(QJsonObject &object, QLatin1StringView key, const QString &field)
    {
        object.insert(key, field);
    }
};

/// A list of texts: every element of the array adds its text (a non-text adds an empty one).
struct TextList {
    static void read(const QJsonValue &value, QStringList &field)
    {
        field.clear();
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            field.append(element.toString());
        }
    }
};

/// A list of values in which every element of the array adds one value, an element that is not
/// an object a default one; written as an array when not empty.
template<typename T>
struct EveryElement {
    static void read(const QJsonValue &value, QList<T> &field)
    {
        field.clear();
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            field.append(T::fromJSON(element.toObject()));
        }
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<T> &field)
    {
        writeList(object, key, field);
    }
};

/// Whether fromJSON reads a field and toJSON writes it.
enum Direction : unsigned {
    Local = 0, ///< never in JSON
    In = 1,    ///< read only
    Out = 2,   ///< written only
    InOut = In | Out,
};

/// One entry of a record's field table.
template<unsigned Dir, typename FieldCodec, typename Record, typename T>
struct Field {
    QLatin1StringView key;
    T Record::*member;
};

template<typename FieldCodec, typename T>
using CodecFor = std::conditional_t<std::is_void_v<FieldCodec>, Codec<T>, FieldCodec>;

/// A field read from and written to the member @p key.
template<typename FieldCodec = void, typename Record, typename T>
constexpr auto field(const char *key, T Record::*member)
{
    return Field<InOut, CodecFor<FieldCodec, T>, Record, T>{QLatin1StringView(key), member};
}

/// A field that fromJSON reads from @p key and toJSON never writes.
template<typename FieldCodec = void, typename Record, typename T>
constexpr auto readOnly(const char *key, T Record::*member)
{
    return Field<In, CodecFor<FieldCodec, T>, Record, T>{QLatin1StringView(key), member};
}

/// A field that toJSON writes under @p key and fromJSON never reads.
template<typename FieldCodec = void, typename Record, typename T>
constexpr auto writeOnly(const char *key, T Record::*member)
{
    return Field<Out, CodecFor<FieldCodec, T>, Record, T>{QLatin1StringView(key), member};
}

/// A field that is never in JSON; it still takes part in equality.
template<typename Record, typename T>
constexpr auto local(T Record::*member)
{
    return Field<Local, void, Record, T>{QLatin1StringView(), member};
}

/// Fills @p record from @p object by its field table; an object without members leaves it as it is.
template<typename Record>
void readRecord(Record &record, const QJsonObject &object)
{
    if (object.isEmpty()) {
        return;
    }
    std::apply(
        [&](const auto &...entries) {
            const auto readOne = [&]<unsigned Dir, typename C, typename T>(const Field<Dir, C, Record, T> &entry) {
                if constexpr ((Dir & In) != 0) {
                    C::read(object.value(entry.key), record.*(entry.member));
                }
            };
            (readOne(entries), ...);
        },
        Record::fields());
}

/// The JSON object of @p record by its field table.
template<typename Record>
QJsonObject writeRecord(const Record &record)
{
    QJsonObject object;
    std::apply(
        [&](const auto &...entries) {
            const auto writeOne = [&]<unsigned Dir, typename C, typename T>(const Field<Dir, C, Record, T> &entry) {
                if constexpr ((Dir & Out) != 0) {
                    C::write(object, entry.key, record.*(entry.member));
                }
            };
            (writeOne(entries), ...);
        },
        Record::fields());
    return object;
}

/// Whether every field of the table compares equal, in table order.
template<typename Record>
bool equalRecords(const Record &a, const Record &b)
{
    return std::apply([&](const auto &...entries) { return ((a.*(entries.member) == b.*(entries.member)) && ...); },
                      Record::fields());
}

/// The values of the object elements of @p array, in order; other elements are skipped.
template<typename T>
QList<T> readArray(const QJsonArray &array)
{
    QList<T> list;
    for (const QJsonValue &element : array) {
        if (element.isObject()) {
            list.append(T::fromJSON(element.toObject()));
        }
    }
    return list;
}

/// Removes the first element equal to @p value (element on the left), if any.
template<typename T>
void removeFirstEqual(QList<T> &list, const T &value)
{
    const auto it = std::find_if(list.begin(), list.end(), [&value](const T &element) { return element == value; });
    if (it != list.end()) {
        list.erase(it);
    }
}

/// How a setter takes a value of type T.
template<typename T>
using Param = std::conditional_t<std::is_scalar_v<T>, T, const T &>;

} // namespace Fields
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
        return d == other.d || Vantrel2::People::Fields::equalRecords(*d, *other.d);               \
    }                                                                                              \
    bool Class::operator!=(const Class &other) const                                               \
    {                                                                                              \
        return !(*this == other);                                                                  \
    }

#define VANTREL_PEOPLE_DEFINE_FROM_JSON(Class)                                                     \
    Class Class::fromJSON(const QJsonObject &object)                                               \
    {                                                                                              \
        Class value;                                                                               \
        Vantrel2::People::Fields::readRecord(*value.d, object);                                    \
        return value;                                                                              \
    }

#define VANTREL_PEOPLE_DEFINE_TO_JSON(Class)                                                       \
    QJsonValue Class::toJSON() const                                                               \
    {                                                                                              \
        return Vantrel2::People::Fields::writeRecord(*d);                                          \
    }

#define VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Class)                                               \
    QList<Class> Class::fromJSONArray(const QJsonArray &array)                                     \
    {                                                                                              \
        return Vantrel2::People::Fields::readArray<Class>(array);                                  \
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
    void Class::setter(Vantrel2::People::Fields::Param<Type> value)                                \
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
        d->name = Vantrel2::People::Fields::PartialDate(value);                                    \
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
        Vantrel2::People::Fields::removeFirstEqual(d->field, value);                               \
    }                                                                                              \
    void Class::clearer()                                                                          \
    {                                                                                              \
        d->field.clear();                                                                          \
    }
// clang-format on
