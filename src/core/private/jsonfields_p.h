// The JSON field engine: one table per record drives reading, writing and comparing it.
//
// A record (usually the private of a value class) lists its fields once, in a static constexpr
// fields() table, a std::tuple of entries made by field(), readOnly(), writeOnly() and local().
// An entry names the field's JSON member, how the field is reached (a member pointer of the
// record, or a getter and a setter: member functions of the record or of a base class, or
// callables taking the record) and the codec that turns it into JSON and back; the codec follows
// from the field's type unless the entry names another. readRecord(), writeRecord() and
// equalRecords() are folds over that table.
//
// A table may keep what it does not model: with a keep() entry, the members of the object
// that no entry names are kept on read as their JSON text (one byte array per record) and written
// back on write beside the members the table writes. Every source gives the same text.
//
// Codecs read through JsonSource<V>, the view of one JSON value type V: every read goes through
// it, so another JSON reader plugs in with a JsonSource specialisation for its value type, a
// ValueClassReader for nested value classes and a readRecord() overload for its object type; the
// tables and the codecs stay as they are. Writing always produces Qt's JSON objects.
//
// In-tree only: the project's libraries reach it through the build-only target Vantrel::CorePrivate.
#pragma once

#include <jsonsource_p.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QLocale>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Vantrel2::JsonFields {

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
    explicit PartialDate(const QDate &date)
    {
        if (date.isValid()) {
            parts[Year] = date.year();
            parts[Month] = date.month();
            parts[Day] = date.day();
            std::fill(std::begin(present), std::end(present), true);
        }
    }

    /// The date, or a null date unless the three parts are present and form a valid date.
    QDate toDate() const
    {
        if (!present[Year] || !present[Month] || !present[Day]) {
            return QDate();
        }
        return QDate(parts[Year], parts[Month], parts[Day]);
    }

    bool operator==(const PartialDate &other) const = default;

    enum Part {
        Year,
        Month,
        Day,
        PartCount
    };
    int parts[PartCount] = {};
    bool present[PartCount] = {};

    /// The JSON members of the parts.
    static constexpr QLatin1StringView keys[PartCount] = {QLatin1StringView("year"), QLatin1StringView("month"),
                                                          QLatin1StringView("day")};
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

/// How a field of type T is read from a JSON value (read(), a template on the source's value
/// type) and written to a JSON object (write()). A codec named by a table entry has the same form.
template<typename T>
struct Codec;

/// A text: a JSON string (anything else reads as empty), written when not empty.
template<>
struct Codec<QString> {
    template<typename V>
    static void read(const V &value, QString &field)
    {
        field = JsonSource<V>::toString(value);
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QString &field)
    {
        insertJsonField(object, key, field);
    }
};

/// A flag: only JSON true reads as true; always written.
template<>
struct Codec<bool> {
    template<typename V>
    static void read(const V &value, bool &field)
    {
        field = JsonSource<V>::toBool(value);
    }
    static void write(QJsonObject &object, QLatin1StringView key, bool field)
    {
        insertJsonField(object, key, field);
    }
};

/// A number: a whole JSON number (anything else reads as 0); always written.
template<>
struct Codec<int> {
    template<typename V>
    static void read(const V &value, int &field)
    {
        field = JsonSource<V>::toInt(value);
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

    template<typename V>
    static void read(const V &value, Enum &field)
    {
        const int index = JsonSource<V>::indexOf(value, texts, 1);
        field = Enum(index < 0 ? 0 : index);
    }
    static void write(QJsonObject &object, QLatin1StringView key, Enum field)
    {
        const auto index = static_cast<std::underlying_type_t<Enum>>(field);
        if (index >= 0 && std::size_t(index) < std::size(texts)) {
            object.insert(key, QString(texts[index]));
        }
    }
};

/// The value classes: fromJSON and toJSON of their own.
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
    template<typename V>
    static void read(const V &value, T &field)
    {
        field = ValueClassReader<T, V>::read(value);
    }
    static void write(QJsonObject &object, QLatin1StringView key, const T &field)
    {
        insertJsonField(object, key, field.toJSON());
    }
};

template<typename S, typename Record>
void readFieldsFrom(Record &record, const typename S::Object &object);
template<typename Record>
QJsonObject writeRecord(const Record &record);

/// Records: types with a field table of their own (a static fields()).
// clang-format off
template<typename T>
concept FieldRecord = requires {
    T::fields();
};
// clang-format on

/// A record nested in another as the object of one member: read by its own table, every field
/// absent or not (anything but an object reads as an empty one), the members that table does not
/// name kept by its keep() entry, if it has one; written as the object of its table (kept members
/// included), nothing when that has no member.
template<FieldRecord T>
    requires(!JsonValueClass<T>)
struct Codec<T> {
    template<typename V>
    static void read(const V &value, T &field)
    {
        using S = JsonSource<V>;
        field = T();
        readFieldsFrom<S>(field, S::toObject(value));
    }
    static void write(QJsonObject &object, QLatin1StringView key, const T &field)
    {
        const QJsonObject nested = writeRecord(field);
        if (!nested.isEmpty()) {
            object.insert(key, nested);
        }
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
    template<typename V>
    static void read(const V &value, QList<T> &field)
    {
        field = ValueClassReader<T, V>::readArray(value);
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
    template<typename V>
    static void read(const V &value, PartialDate &field)
    {
        using S = JsonSource<V>;
        field = PartialDate();
        const auto object = S::toObject(value);
        for (int part = 0; part < PartialDate::PartCount; ++part) {
            const auto member = S::member(object, PartialDate::keys[part]);
            if (S::isNumber(member)) {
                field.present[part] = true;
                field.parts[part] = S::toInt(member);
            }
        }
    }
    static void write(QJsonObject &object, QLatin1StringView key, const PartialDate &field)
    {
        QJsonObject date;
        for (int part = 0; part < PartialDate::PartCount; ++part) {
            if (field.present[part]) {
                date.insert(PartialDate::keys[part], field.parts[part]);
            }
        }
        if (!date.isEmpty()) {
            object.insert(key, date);
        }
    }
};

/// A value with its presence (a Flagged field) under the rules of @p ValueCodec: read by them, set
/// once the member is there (whatever its value); written by them only when set. With a codec
/// that writes even an empty value (TextAlways), a text read or set and then emptied goes out
/// cleared, and one never read nor set does not go out at all.
template<typename ValueCodec>
struct Present {
    template<typename V, typename T>
    static void read(const V &value, Flagged<T> &field)
    {
        ValueCodec::read(value, field.value);
        field.set = !JsonSource<V>::isUndefined(value);
    }
    template<typename T>
    static void write(QJsonObject &object, QLatin1StringView key, const Flagged<T> &field)
    {
        if (field.set) {
            ValueCodec::write(object, key, field.value);
        }
    }
};

/// A value with its presence under T's own rules.
template<typename T>
struct Codec<Flagged<T>> : Present<Codec<T>> {
};

/// An ISO 8601 date-time text (fractions of a second and offsets included; anything else reads as
/// an invalid time); written to the second with its offset ("Z" for UTC), nothing for an invalid
/// time. A local time is written with the offset it has then: without one the service could take
/// it for UTC.
template<>
struct Codec<QDateTime> {
    template<typename V>
    static void read(const V &value, QDateTime &field)
    {
        field = JsonSource<V>::isString(value) ? QVariant(JsonSource<V>::toString(value)).toDateTime() : QDateTime();
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QDateTime &field)
    {
        const QDateTime withOffset = field.timeSpec() == Qt::LocalTime ? field.toOffsetFromUtc(field.offsetFromUtc()) : field;
        insertJsonField(object, key, withOffset.toString(Qt::ISODate));
    }
};

/// A text written always, the empty text included.
struct TextAlways : Codec<QString> {
    static void write(QJsonObject &object, QLatin1StringView key, const QString &field)
    {
        object.insert(key, field);
    }
};

/// A text that also takes a number or a boolean as its text ("true", "false", 12345); written
/// when not empty.
struct ScalarText : Codec<QString> {
    template<typename V>
    static void read(const V &value, QString &field)
    {
        field = JsonSource<V>::scalarText(value);
    }
};

/// A flag that also takes a number (other than 0) or a text (other than "", "0" and "false") as
/// true; always written.
struct LooseBool : Codec<bool> {
    template<typename V>
    static void read(const V &value, bool &field)
    {
        field = JsonSource<V>::looseBool(value);
    }
};

/// A list of texts: every element of the array adds its text (a non-text adds an empty one).
struct TextList {
    template<typename V>
    static void read(const V &value, QStringList &field)
    {
        field.clear();
        JsonSource<V>::forEachElement(value, [&field](const auto &element) {
            field.append(JsonSource<V>::toString(element));
        });
    }
};

/// A list of values in which every element of the array adds one value, an element that is not
/// an object a default one; written as an array when not empty.
template<typename T>
struct EveryElement {
    template<typename V>
    static void read(const V &value, QList<T> &field)
    {
        field.clear();
        JsonSource<V>::forEachElement(value, [&field](const auto &element) {
            field.append(ValueClassReader<T, V>::read(element));
        });
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<T> &field)
    {
        writeList(object, key, field);
    }
};

/// Whether readRecord reads a field and writeRecord writes it.
enum Direction : unsigned {
    Local = 0, ///< never in JSON
    In = 1,    ///< read only
    Out = 2,   ///< written only
    InOut = In | Out,
    Keep = 4,    ///< the members no entry names, as JSON text (keep())
    Skipped = 8, ///< named, but neither read nor written here (skip())
};

/// A field reached through a member pointer of the record.
template<typename Record, typename T>
struct MemberAccess {
    T Record::*member;

    template<typename R>
    const T &get(const R &record) const
    {
        return record.*member;
    }
    /// Calls @p read with the field itself.
    template<typename R, typename Read>
    void update(R &record, Read &&read) const
    {
        read(record.*member);
    }
};

/// A field reached through a getter and a setter: member functions (of the record or of a base
/// of it) or callables taking the record. A read starts from the getter's value and hands the
/// result to the setter.
template<typename Getter, typename Setter>
struct AccessorAccess {
    Getter getter;
    Setter setter;

    template<typename R>
    decltype(auto) get(const R &record) const
    {
        return std::invoke(getter, record);
    }
    template<typename R, typename Read>
    void update(R &record, Read &&read) const
    {
        using T = std::remove_cvref_t<std::invoke_result_t<const Getter &, const R &>>;
        T value = std::invoke(getter, std::as_const(record));
        read(value);
        std::invoke(setter, record, std::move(value));
    }
};

/// One entry of a record's field table. @p FieldCodec is void for the codec of the field's type.
template<unsigned Dir, typename FieldCodec, typename Access>
struct Field {
    QLatin1StringView key;
    Access access;
};

/// The type of the field that @p Access reaches in a @p Record.
template<typename Access, typename Record>
using FieldType = std::remove_cvref_t<decltype(std::declval<const Access &>().get(std::declval<const Record &>()))>;

template<typename FieldCodec, typename T>
using CodecFor = std::conditional_t<std::is_void_v<FieldCodec>, Codec<T>, FieldCodec>;

/// A field read from and written to the member @p key.
template<typename FieldCodec = void, typename Record, typename T>
    requires(!std::is_function_v<T>)
constexpr auto field(const char *key, T Record::*member)
{
    return Field<InOut, FieldCodec, MemberAccess<Record, T>>{QLatin1StringView(key), {member}};
}

/// A field behind @p getter and @p setter, read from and written to the member @p key.
template<typename FieldCodec = void, typename Getter, typename Setter>
constexpr auto field(const char *key, Getter getter, Setter setter)
{
    return Field<InOut, FieldCodec, AccessorAccess<Getter, Setter>>{QLatin1StringView(key), {getter, setter}};
}

/// A field that readRecord reads from @p key and writeRecord never writes.
template<typename FieldCodec = void, typename Record, typename T>
    requires(!std::is_function_v<T>)
constexpr auto readOnly(const char *key, T Record::*member)
{
    return Field<In, FieldCodec, MemberAccess<Record, T>>{QLatin1StringView(key), {member}};
}

/// A field behind @p getter and @p setter that readRecord reads from @p key and writeRecord never writes.
template<typename FieldCodec = void, typename Getter, typename Setter>
constexpr auto readOnly(const char *key, Getter getter, Setter setter)
{
    return Field<In, FieldCodec, AccessorAccess<Getter, Setter>>{QLatin1StringView(key), {getter, setter}};
}

/// A field that writeRecord writes under @p key and readRecord never reads.
template<typename FieldCodec = void, typename Record, typename T>
    requires(!std::is_function_v<T>)
constexpr auto writeOnly(const char *key, T Record::*member)
{
    return Field<Out, FieldCodec, MemberAccess<Record, T>>{QLatin1StringView(key), {member}};
}

/// A field behind @p getter that writeRecord writes under @p key and readRecord never reads.
template<typename FieldCodec = void, typename Getter>
constexpr auto writeOnly(const char *key, Getter getter)
{
    return Field<Out, FieldCodec, AccessorAccess<Getter, std::nullptr_t>>{QLatin1StringView(key), {getter, nullptr}};
}

/// A field that is never in JSON; it still takes part in equality.
template<typename Record, typename T>
    requires(!std::is_function_v<T>)
constexpr auto local(T Record::*member)
{
    return Field<Local, void, MemberAccess<Record, T>>{QLatin1StringView(), {member}};
}

/// A field behind @p getter that is never in JSON; it still takes part in equality.
template<typename Getter>
constexpr auto local(Getter getter)
{
    return Field<Local, void, AccessorAccess<Getter, std::nullptr_t>>{QLatin1StringView(), {getter, nullptr}};
}

/// The entry that keeps what the table does not model: on read, the members of the object that
/// no entry of the table names (by key, whatever the entry's direction; a read-only entry names
/// its key too) are kept in @p member as JSON text (see appendJsonMembers()); on write they are
/// added to the members the table writes, under keys the object does not have yet. A record
/// built locally has none. The kept members take no part in equality. One per table at most.
template<typename Record>
constexpr auto keep(QByteArray Record::*member)
{
    return Field<Keep, void, MemberAccess<Record, QByteArray>>{QLatin1StringView(), {member}};
}

/// The same entry behind @p getter and @p setter (a QByteArray).
template<typename Getter, typename Setter>
constexpr auto keep(Getter getter, Setter setter)
{
    return Field<Keep, void, AccessorAccess<Getter, Setter>>{QLatin1StringView(), {getter, setter}};
}

/// What a skip() entry reaches: nothing.
struct NoAccess {
};

/// An entry that names the member @p key and neither reads nor writes it: a member read or
/// written outside the table (such as a "kind"), or one the record does not take. A table that
/// keeps what it does not model (keep()) does not keep it either.
constexpr auto skip(const char *key)
{
    return Field<Skipped, void, NoAccess>{QLatin1StringView(key), {}};
}

/// Reads the field of @p entry in @p record from @p value, a value of any source.
template<typename Record, unsigned Dir, typename FieldCodec, typename Access, typename V>
void readField(const Field<Dir, FieldCodec, Access> &entry, Record &record, const V &value)
{
    using C = CodecFor<FieldCodec, FieldType<Access, Record>>;
    entry.access.update(record, [&value](auto &field) { C::read(value, field); });
}

/// The direction of a table entry type.
template<typename Entry>
constexpr unsigned directionOf = 0;
template<unsigned Dir, typename FieldCodec, typename Access>
constexpr unsigned directionOf<Field<Dir, FieldCodec, Access>> = Dir;

/// The keys of the entries that a record's table reads, found at compile time: sorted by length
/// and then byte by byte, so that a member's key is found (or not) with one binary search.
template<typename Record>
struct ReadKeys {
    using Table = decltype(Record::fields());
    static constexpr std::size_t entryCount = std::tuple_size_v<Table>;

    /// The key of one entry, and the entry's position in the table.
    struct Key {
        std::string_view text;
        std::size_t entry;
    };

    static constexpr bool before(std::string_view a, std::string_view b)
    {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }

    static constexpr std::size_t count = []<std::size_t... I>(std::index_sequence<I...>)
    {
        return ((((directionOf<std::tuple_element_t<I, Table>> & In) != 0) ? 1 : 0) + ... + 0);
    }
    (std::make_index_sequence<entryCount>());

    static constexpr std::array<Key, count> keys = []<std::size_t... I>(std::index_sequence<I...>)
    {
        constexpr Table table = Record::fields();
        std::array<Key, count> sorted{};
        std::size_t next = 0;
        const auto add = [&](std::size_t entry, unsigned dir, QLatin1StringView key) {
            if ((dir & In) != 0) {
                sorted[next++] = Key{std::string_view(key.data(), std::size_t(key.size())), entry};
            }
        };
        (add(I, directionOf<std::tuple_element_t<I, Table>>, std::get<I>(table).key), ...);
        std::sort(sorted.begin(), sorted.end(), [](const Key &a, const Key &b) {
            return before(a.text, b.text) || (a.text == b.text && a.entry < b.entry);
        });
        return sorted;
    }
    (std::make_index_sequence<entryCount>());

    /// The keys equal to @p key (several entries may read the same member).
    static std::pair<const Key *, const Key *> find(std::string_view key)
    {
        // One search for the first; the few equal keys (mostly none or one) follow it.
        const Key *const end = keys.data() + count;
        const Key *const first = std::lower_bound(keys.data(), end, key, [](const Key &a, std::string_view b) {
            return before(a.text, b);
        });
        const Key *last = first;
        while (last != end && last->text == key) {
            ++last;
        }
        return {first, last};
    }
};

/// The keep() entry of a record's table, if it has one.
template<typename Record>
struct KeepEntry {
    using Table = decltype(Record::fields());

    static constexpr std::size_t count = []<std::size_t... I>(std::index_sequence<I...>)
    {
        return ((directionOf<std::tuple_element_t<I, Table>> == Keep ? 1 : 0) + ... + 0);
    }
    (std::make_index_sequence<std::tuple_size_v<Table>>());
    static_assert(count <= 1, "a table keeps its unmodelled members in one entry");

    /// Whether the table keeps what it does not model.
    static constexpr bool present = count == 1;
    /// The entry's position in the table (the table's size when there is none).
    static constexpr std::size_t index = []<std::size_t... I>(std::index_sequence<I...>)
    {
        std::size_t found = sizeof...(I);
        ((directionOf<std::tuple_element_t<I, Table>> == Keep ? (found = I) : 0), ...);
        return found;
    }
    (std::make_index_sequence<std::tuple_size_v<Table>>());
};

/// The keys that a record's table names (read, written or skipped), sorted as ReadKeys sorts them.
template<typename Record>
struct NamedKeys {
    using Table = decltype(Record::fields());
    static constexpr std::size_t entryCount = std::tuple_size_v<Table>;

    static constexpr std::size_t count = []<std::size_t... I>(std::index_sequence<I...>)
    {
        return ((((directionOf<std::tuple_element_t<I, Table>> & (InOut | Skipped)) != 0) ? 1 : 0) + ... + 0);
    }
    (std::make_index_sequence<entryCount>());

    static constexpr std::array<std::string_view, count> keys = []<std::size_t... I>(std::index_sequence<I...>)
    {
        constexpr Table table = Record::fields();
        std::array<std::string_view, count> sorted{};
        std::size_t next = 0;
        const auto add = [&](unsigned dir, QLatin1StringView key) {
            if ((dir & (InOut | Skipped)) != 0) {
                sorted[next++] = std::string_view(key.data(), std::size_t(key.size()));
            }
        };
        (add(directionOf<std::tuple_element_t<I, Table>>, std::get<I>(table).key), ...);
        std::sort(sorted.begin(), sorted.end(), ReadKeys<Record>::before);
        return sorted;
    }
    (std::make_index_sequence<entryCount>());

    /// The length of the longest key.
    static constexpr std::size_t longest = []() {
        std::size_t length = 0;
        for (const std::string_view key : keys) {
            length = std::max(length, key.size());
        }
        return length;
    }();

    /// Whether an entry names @p key (UTF-8).
    static bool contains(std::string_view key)
    {
        return std::binary_search(keys.begin(), keys.end(), key, ReadKeys<Record>::before);
    }
    /// Whether an entry names @p key. The tables' keys are ASCII.
    static bool contains(QStringView key)
    {
        if (std::size_t(key.size()) > longest) {
            return false;
        }
        std::array<char, longest + 1> text{};
        for (qsizetype i = 0; i < key.size(); ++i) {
            const char16_t c = key[i].unicode();
            if (c >= 0x80) {
                return false;
            }
            text[std::size_t(i)] = char(c);
        }
        return contains(std::string_view(text.data(), std::size_t(key.size())));
    }
};

/// Sources that walk an object's members with their keys as UTF-8 text (walkMembers()).
template<typename S>
concept WalksMembers = requires(const typename S::Object &object)
{
    S::walkMembers(object, [](std::string_view, const typename S::Value &) {});
};

/// The key of a member as a source hands it out: the text of the document itself (UTF-8) from a
/// source that walks members, a QString from the others.
template<typename S>
using MemberKey = std::conditional_t<WalksMembers<S>, std::string_view, QString>;

/// The members of an object with their keys, as gathered from a source.
template<typename S>
using JsonMembers = QVarLengthArray<std::pair<MemberKey<S>, typename S::Value>, 8>;

/// Whether @p a comes before @p b in the order of Qt's objects: by UTF-16 code units.
inline bool keyBefore(const QString &a, const QString &b)
{
    return a < b;
}

/// Whether the UTF-8 text @p a comes before @p b by UTF-16 code units: byte order (the order of
/// code points) but for a character beyond U+FFFF, whose first code unit (a surrogate) comes
/// before those of U+E000 to U+FFFF.
inline bool keyBefore(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at < common && a[at] == b[at]) {
        ++at;
    }
    if (at == common) {
        return a.size() < b.size();
    }
    const auto byte = [](std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(a, at) < 0x80 && byte(b, at) < 0x80) {
        return byte(a, at) < byte(b, at);
    }
    // The characters that differ start at the same place in both: the last lead byte up to here.
    std::size_t start = at;
    while (start > 0 && (byte(a, start) & 0xc0) == 0x80) {
        --start;
    }
    // Only a lead byte of four (0xf0 and up) against one of three (0xee, 0xef) orders otherwise.
    const unsigned char x = byte(a, start);
    const unsigned char y = byte(b, start);
    const bool xBeyond = x >= 0xf0;
    const bool yBeyond = y >= 0xf0;
    if (xBeyond != yBeyond && (xBeyond ? y : x) >= 0xee) {
        return xBeyond;
    }
    return byte(a, at) < byte(b, at);
}

template<typename S, typename Members>
void appendJsonMembers(QByteArray &out, Members &members);

/// Appends @p value of the source @p S as compact JSON text, as Qt's JSON writer writes what
/// Qt's reader read from the same text: whole numbers of 64 bits as integers, other numbers in
/// the shortest form that reads back as the same double, texts by appendJsonString(), objects
/// by appendJsonMembers(). Every source gives the same bytes for the same text.
template<typename S>
void appendJsonValue(QByteArray &out, const typename S::Value &value)
{
    switch (S::typeOf(value)) {
    case JsonType::Undefined:
    case JsonType::Null:
        out += "null";
        return;
    case JsonType::Bool:
        out += S::toBool(value) ? "true" : "false";
        return;
    case JsonType::Integer: {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), S::toInteger(value));
        out.append(digits, qsizetype(written.ptr - digits));
        return;
    }
    case JsonType::Double: {
        // A source that holds a whole number beyond the signed 64 bits exactly gives its digits.
        if constexpr (requires { S::toUnsigned(value); }) {
            if (const std::optional<quint64> whole = S::toUnsigned(value)) {
                char digits[24];
                const auto written = std::to_chars(std::begin(digits), std::end(digits), *whole);
                out.append(digits, qsizetype(written.ptr - digits));
                return;
            }
        }
        const double number = S::toDouble(value);
        out += std::isfinite(number) ? QByteArray::number(number, 'g', QLocale::FloatingPointShortest)
                                     : QByteArray("null");
        return;
    }
    case JsonType::String:
        S::appendString(out, value);
        return;
    case JsonType::Array: {
        out += '[';
        bool first = true;
        S::forEachElement(value, [&out, &first](const auto &element) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendJsonValue<S>(out, element);
        });
        out += ']';
        return;
    }
    case JsonType::Object: {
        // Few members on the stack, more on the heap: objects may nest deep.
        QVarLengthArray<std::pair<MemberKey<S>, typename S::Value>, 4> members;
        if constexpr (WalksMembers<S>) {
            S::walkMembers(S::toObject(value), [&members](std::string_view key, const typename S::Value &member) {
                members.append({key, member});
            });
        } else {
            S::forEachMember(value, [&members](const QString &key, const auto &member) { members.append({key, member}); });
        }
        out += '{';
        appendJsonMembers<S>(out, members);
        out += '}';
        return;
    }
    }
}

/// Appends @p members (pairs of a MemberKey<S> and a value) as "key":value pairs
/// (appendJsonValue()) joined by commas, in the order of Qt's objects: by key, comparing UTF-16
/// code units (keyBefore()), and of a key given more than once only the last. Sorts @p members.
template<typename S, typename Members>
void appendJsonMembers(QByteArray &out, Members &members)
{
    // Stable, so that the last of equal keys stays last. Most objects have few members, which an
    // insertion sort orders without room of its own; it would take too long for many.
    const auto before = [](const auto &a, const auto &b) { return keyBefore(a.first, b.first); };
    if (members.size() > 16) {
        std::stable_sort(members.begin(), members.end(), before);
    } else {
        for (auto it = members.begin(); it != members.end(); ++it) {
            for (auto at = it; at != members.begin() && before(*at, *std::prev(at)); --at) {
                std::iter_swap(at, std::prev(at));
            }
        }
    }
    bool first = true;
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i + 1 < members.size() && members.at(i + 1).first == members.at(i).first) {
            continue; // a later member of the same key counts
        }
        if (!first) {
            out += ',';
        }
        first = false;
        appendJsonString(out, members.at(i).first);
        out += ':';
        appendJsonValue<S>(out, members.at(i).second);
    }
}

/// Sets the keep() entry of @p record to the JSON text of @p members.
template<typename Record, typename S>
void setUnmodelled(Record &record, JsonMembers<S> &members)
{
    QByteArray text;
    if (!members.isEmpty()) {
        text.reserve(256);
        appendJsonMembers<S>(text, members);
        text.squeeze(); // held as long as the record: no room to spare
    }
    constexpr auto table = Record::fields();
    std::get<KeepEntry<Record>::index>(table).access.update(record, [&text](QByteArray &field) {
        field = std::move(text);
    });
}

/// Reads every field of @p record's table that the table reads from its member of @p object
/// (of the source @p S), absent or not, in table order, an empty object included; of a member
/// given more than once the last counts. A table that keeps what it does not model (keep())
/// keeps the other members.
///
/// A source that walks members is read in one walk over the object that hands each member to the
/// entries of its key; the others are asked for each entry's member.
template<typename S, typename Record>
void readFieldsFrom(Record &record, const typename S::Object &object)
{
    using Kept = KeepEntry<Record>;
    // Gathered only by a table that keeps what it does not model.
    [[maybe_unused]] std::conditional_t<Kept::present, JsonMembers<S>, std::tuple<>> unnamed;
    if constexpr (WalksMembers<S>) {
        using Keys = ReadKeys<Record>;
        // One value per table entry, undefined until a member of its key comes.
        std::array<typename S::Value, Keys::entryCount> values{};
        S::walkMembers(object, [&](std::string_view key, const typename S::Value &value) {
            const auto [first, last] = Keys::find(key);
            for (auto it = first; it != last; ++it) {
                values[it->entry] = value;
            }
            if constexpr (Kept::present) {
                if (first == last && !NamedKeys<Record>::contains(key)) {
                    unnamed.append({key, value});
                }
            }
        });
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            constexpr auto table = Record::fields();
            const auto readOne = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
                if constexpr ((directionOf<std::tuple_element_t<Index, typename Keys::Table>> & In) != 0) {
                    readField(std::get<Index>(table), record, values[Index]);
                }
            };
            (readOne(std::integral_constant<std::size_t, I>()), ...);
        }
        (std::make_index_sequence<Keys::entryCount>());
    } else {
        std::apply(
            [&](const auto &...entries) {
                const auto readOne = [&]<unsigned Dir, typename C, typename A>(const Field<Dir, C, A> &entry) {
                    if constexpr ((Dir & In) != 0) {
                        readField(entry, record, S::member(object, entry.key));
                    }
                };
                (readOne(entries), ...);
            },
            Record::fields());
        if constexpr (Kept::present) {
            S::forEachMemberOf(object, [&unnamed](const QString &key, const typename S::Value &value) {
                if (!NamedKeys<Record>::contains(QStringView(key))) {
                    unnamed.append({key, value});
                }
            });
        }
    }
    if constexpr (Kept::present) {
        setUnmodelled<Record, S>(record, unnamed);
    }
}

/// Fills @p record from @p object of the source @p S by its field table, as readFieldsFrom();
/// an object without members leaves the record as it is.
template<typename S, typename Record>
void readRecordFrom(Record &record, const typename S::Object &object)
{
    if (S::isEmpty(object)) {
        return;
    }
    readFieldsFrom<S>(record, object);
}

/// Fills @p record from a Qt JSON object by its field table.
template<typename Record>
void readRecord(Record &record, const QJsonObject &object)
{
    readRecordFrom<JsonSource<QJsonValue>>(record, object);
}

/// Adds the members of the JSON text @p unmodelled (a keep() entry's) to @p object, each
/// under a key that @p object does not have and @p Record's table does not name: a member the
/// table names always wins, written or not.
template<typename Record>
void addUnmodelled(QJsonObject &object, const QByteArray &unmodelled)
{
    if (unmodelled.isEmpty()) {
        return;
    }
    const QJsonObject kept = QJsonDocument::fromJson('{' + unmodelled + '}').object();
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
        if (!object.contains(it.key()) && !NamedKeys<Record>::contains(QStringView(it.key()))) {
            object.insert(it.key(), it.value());
        }
    }
}

/// The JSON object of @p record by its field table, with the members it keeps (keep()).
template<typename Record>
QJsonObject writeRecord(const Record &record)
{
    QJsonObject object;
    std::apply(
        [&](const auto &...entries) {
            const auto writeOne = [&]<unsigned Dir, typename FC, typename A>(const Field<Dir, FC, A> &entry) {
                if constexpr ((Dir & Out) != 0) {
                    using C = CodecFor<FC, FieldType<A, Record>>;
                    C::write(object, entry.key, entry.access.get(record));
                }
            };
            (writeOne(entries), ...);
        },
        Record::fields());
    if constexpr (KeepEntry<Record>::present) {
        constexpr auto table = Record::fields();
        addUnmodelled<Record>(object, std::get<KeepEntry<Record>::index>(table).access.get(record));
    }
    return object;
}

/// Whether the entry of a field of type @p T, of the direction @p Dir and the codec @p FC, holds
/// a nested record that the table both reads and writes by the engine's codec for records (or one
/// built on it): that record's kept text goes back through the entry. A record that an entry of
/// its own codec reads into something else (a model, through a setter) holds none.
template<typename T, unsigned Dir, typename FC>
constexpr bool holdsNestedRecord()
{
    if constexpr (FieldRecord<T> && !JsonValueClass<T>) {
        return (Dir & InOut) == InOut && std::is_base_of_v<Codec<T>, CodecFor<FC, T>>;
    } else {
        return false;
    }
}

/// Calls @p function with the kept text (keep()) of @p record and of every record nested in it
/// (holdsNestedRecord()), the outer first: a `QByteArray &` to change, or a `const QByteArray &` of
/// a const @p record. A record that keeps texts beside its table (those of the elements of a list
/// its table reads into a model of their own) names them too, last, with a static
/// `keptTextsBeside(record, function)` that calls @p function alike.
template<typename Record, typename Function>
void forEachKeptText(Record &record, Function &&function)
{
    using R = std::remove_const_t<Record>;
    const auto reach = [&record](const auto &entry, auto &&step) {
        if constexpr (std::is_const_v<Record>) {
            const auto &value = entry.access.get(record);
            step(value);
        } else {
            entry.access.update(record, step);
        }
    };
    const auto visit = [&]<unsigned Dir, typename FC, typename A>(const Field<Dir, FC, A> &entry) {
        if constexpr (Dir == Keep) {
            reach(entry, [&function](auto &kept) { function(kept); });
        } else if constexpr ((Dir & InOut) == InOut) {
            if constexpr (holdsNestedRecord<FieldType<A, R>, Dir, FC>()) {
                reach(entry, [&function](auto &nested) { forEachKeptText(nested, function); });
            }
        }
    };
    std::apply([&](const auto &...entries) { (visit(entries), ...); }, R::fields());
    if constexpr (requires { R::keptTextsBeside(record, function); }) {
        R::keptTextsBeside(record, function);
    }
}

/// Gives the numbers of the members that @p record (and the records nested in it) keep the texts
/// they had in the reply that @p texts were taken from. A record read through Qt's reader keeps
/// the whole numbers beyond 64 bits as Qt holds them, doubles; this gives them their digits again.
template<typename Record>
void keepNumberTexts(Record &record, const NumberTexts &texts)
{
    if (texts.isEmpty()) {
        return;
    }
    forEachKeptText(record, [&texts](QByteArray &kept) { kept = texts.restore(kept); });
}

/// @p object, the JSON object written from @p record, as compact JSON text in which the members
/// @p record keeps (and those of the records nested in it) have the numbers they were read with:
/// Qt's objects hold the whole numbers beyond 64 bits as doubles.
template<typename Record>
QByteArray writeJsonText(const Record &record, const QJsonObject &object)
{
    NumberTexts texts;
    forEachKeptText(std::as_const(record), [&texts](const QByteArray &kept) { texts.add(kept); });
    return texts.restore(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// Whether every field of the table compares equal, in table order (the kept members aside).
template<typename Record>
bool equalRecords(const Record &a, const Record &b)
{
    const auto same = [&]<unsigned Dir, typename FC, typename A>(const Field<Dir, FC, A> &entry) {
        if constexpr (Dir == Keep || Dir == Skipped) {
            return true;
        } else {
            return entry.access.get(a) == entry.access.get(b);
        }
    };
    return std::apply([&](const auto &...entries) { return (same(entries) && ...); }, Record::fields());
}

/// The request body of the record behind @p pointer: the object that @p write makes of it, as
/// compact JSON text; empty for a null pointer. Every exported serializer of a record goes
/// through it, so that none of them fails on a null record.
template<typename T, typename Write>
QByteArray compactJson(const QSharedPointer<T> &pointer, Write &&write)
{
    if (!pointer) {
        return {};
    }
    return QJsonDocument(std::invoke(std::forward<Write>(write), *pointer)).toJson(QJsonDocument::Compact);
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

} // namespace Vantrel2::JsonFields
