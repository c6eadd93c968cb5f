// The second JSON source of the field engine: simdjson's document values.
//
// simdjson parses a reply into a compact tape that the codecs read in place: no Qt JSON values,
// no variants. The specialisation below gives every member of JsonSource<QJsonValue> with the
// results that one gives (tests run both sources over the same fixtures and compare the records).
//
// Texts are compared with the tables' texts byte for byte, so table texts are plain ASCII (every
// text the services define is).
//
// The two readers do not take the same bodies: a reply is read through ReplyJson, which reads it
// in place where simdjson reads it as Qt's reader does, and through Qt's reader otherwise.
#pragma once

#include <jsonfields_p.h>
#include <jsonsource_p.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QLocale>
#include <QString>

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Vantrel2::JsonFields {

/// The texts of one document made as QStrings: a short ASCII text that recurs (a type, a label,
/// an id that several entries name) is made once and shared by every value that holds it.
class SimdTexts
{
public:
    /// @p text (UTF-8) as a QString.
    QString text(std::string_view text)
    {
        if (text.empty()) {
            return {};
        }
        if (text.size() > MaxShared) {
            return fromUtf8(text);
        }
        std::uint32_t hash = 2166136261u;
        for (const char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                return fromUtf8(text);
            }
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        if (!m_slots) {
            m_slots = std::make_unique<QString[]>(SlotCount);
        }
        QString &slot = m_slots[hash % SlotCount];
        const QLatin1StringView latin1(text.data(), qsizetype(text.size()));
        if (slot.size() != latin1.size() || slot != latin1) {
            slot = QString(latin1);
        }
        return slot;
    }

    static QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

private:
    static constexpr std::size_t MaxShared = 32;
    static constexpr std::size_t SlotCount = 1024;
    std::unique_ptr<QString[]> m_slots;
};

/// A value of a simdjson document, or the undefined value of an absent member. @c texts, when
/// set, makes the document's texts.
struct SimdValue {
    simdjson::dom::element element;
    bool defined = false;
    SimdTexts *texts = nullptr;

    simdjson::dom::element_type type() const { return element.type(); }
};

/// An object of a simdjson document; an empty one when the value was no object.
struct SimdObject {
    simdjson::dom::object object;
    bool valid = false;
    SimdTexts *texts = nullptr;
};

template<>
struct JsonSource<SimdValue> {
    using Value = SimdValue;
    using Object = SimdObject;
    using Type = simdjson::dom::element_type;

    static bool isUndefined(const Value &value) { return !value.defined; }
    static bool isString(const Value &value) { return value.defined && value.type() == Type::STRING; }
    static bool isNumber(const Value &value)
    {
        if (!value.defined) {
            return false;
        }
        const Type type = value.type();
        return type == Type::INT64 || type == Type::UINT64 || type == Type::DOUBLE;
    }
    static JsonType typeOf(const Value &value)
    {
        if (!value.defined) {
            return JsonType::Undefined;
        }
        switch (value.type()) {
        case Type::NULL_VALUE:
            return JsonType::Null;
        case Type::BOOL:
            return JsonType::Bool;
        case Type::INT64:
            return JsonType::Integer;
        case Type::UINT64:
            // Beyond a signed 64-bit number: Qt's reader keeps it as a double.
            return JsonType::Double;
        case Type::DOUBLE:
            return wholeInt64(value.element.get_double().value_unsafe()) ? JsonType::Integer : JsonType::Double;
        case Type::STRING:
            return JsonType::String;
        case Type::ARRAY:
            return JsonType::Array;
        case Type::OBJECT:
            return JsonType::Object;
        }
        return JsonType::Undefined;
    }
    static bool isArray(const Value &value) { return value.defined && value.type() == Type::ARRAY; }
    static bool isObject(const Value &value) { return value.defined && value.type() == Type::OBJECT; }

    static QString fromView(std::string_view text) { return SimdTexts::fromUtf8(text); }
    static QString textOf(const Value &value, std::string_view text)
    {
        return value.texts ? value.texts->text(text) : fromView(text);
    }

    /// The text of a string, empty for anything else.
    static QString toString(const Value &value)
    {
        return isString(value) ? textOf(value, value.element.get_string().value_unsafe()) : QString();
    }
    /// As the Qt source: numbers as Qt's variants print them (whole numbers that fit 64 bits
    /// exactly, others in the shortest form), booleans as "true" and "false", empty for the rest.
    static QString scalarText(const Value &value)
    {
        if (!value.defined) {
            return {};
        }
        switch (value.type()) {
        case Type::STRING:
            return textOf(value, value.element.get_string().value_unsafe());
        case Type::INT64:
            return QString::number(value.element.get_int64().value_unsafe());
        case Type::UINT64:
            // Qt's parser keeps what does not fit a signed 64-bit number as a double.
            return QString::number(double(value.element.get_uint64().value_unsafe()), 'g',
                                   QLocale::FloatingPointShortest);
        case Type::DOUBLE: {
            // Qt's reader keeps a whole number of 64 bits ("1e5", "3.0") as an integer.
            const double number = value.element.get_double().value_unsafe();
            if (const auto whole = wholeInt64(number)) {
                return QString::number(*whole);
            }
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case Type::BOOL:
            return value.element.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return {};
        }
    }
    /// Only JSON true is true.
    static bool toBool(const Value &value)
    {
        return value.defined && value.type() == Type::BOOL && value.element.get_bool().value_unsafe();
    }
    /// A boolean, a number other than 0, or a text other than "", "0" and "false" (in any case).
    static bool looseBool(const Value &value)
    {
        if (!value.defined) {
            return false;
        }
        switch (value.type()) {
        case Type::BOOL:
            return value.element.get_bool().value_unsafe();
        case Type::INT64:
            return value.element.get_int64().value_unsafe() != 0;
        case Type::UINT64:
            return value.element.get_uint64().value_unsafe() != 0;
        case Type::DOUBLE: {
            // As Qt's variants: a double is rounded to a whole number first (every number of 1
            // and more is true; the rounding is done only below that, where it cannot overflow).
            const double number = value.element.get_double().value_unsafe();
            return !(std::abs(number) < 1.0) || qRound64(number) != 0;
        }
        case Type::STRING: {
            const std::string_view text = value.element.get_string().value_unsafe();
            return !(text.empty() || text == "0" || QLatin1StringView(text.data(), qsizetype(text.size())).compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0);
        }
        default:
            return false;
        }
    }
    /// A whole number that fits an int; anything else is 0.
    static int toInt(const Value &value)
    {
        if (!value.defined) {
            return 0;
        }
        switch (value.type()) {
        case Type::INT64: {
            const int64_t whole = value.element.get_int64().value_unsafe();
            return (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) ? int(whole) : 0;
        }
        case Type::DOUBLE:
            return wholeInt(value.element.get_double().value_unsafe()).value_or(0);
        default:
            return 0;
        }
    }
    /// The number of an Integer value (typeOf()), exactly.
    static qint64 toInteger(const Value &value)
    {
        if (!value.defined) {
            return 0;
        }
        switch (value.type()) {
        case Type::INT64:
            return value.element.get_int64().value_unsafe();
        case Type::DOUBLE:
            return wholeInt64(value.element.get_double().value_unsafe()).value_or(0);
        default:
            return 0;
        }
    }
    /// The number of a number value (as Qt's reader has it: one beyond 64 bits as a double); 0
    /// for anything else.
    static double toDouble(const Value &value)
    {
        if (!value.defined) {
            return 0;
        }
        switch (value.type()) {
        case Type::INT64:
            return double(value.element.get_int64().value_unsafe());
        case Type::UINT64:
            return double(value.element.get_uint64().value_unsafe());
        case Type::DOUBLE:
            return value.element.get_double().value_unsafe();
        default:
            return 0;
        }
    }
    /// The number of a whole number beyond the signed 64 bits that simdjson holds exactly (up to
    /// 2^64 - 1); nothing for any other value. Qt's reader holds such a number as a double.
    static std::optional<quint64> toUnsigned(const Value &value)
    {
        if (!value.defined || value.type() != Type::UINT64) {
            return std::nullopt;
        }
        return quint64(value.element.get_uint64().value_unsafe());
    }
    /// Appends a string value as JSON text (appendJsonString()).
    static void appendString(QByteArray &out, const Value &value)
    {
        appendJsonString(out, isString(value) ? value.element.get_string().value_unsafe() : std::string_view());
    }

    /// The index of the first of @p texts from @p first on that equals the string @p value, or -1.
    template<std::size_t N>
    static int indexOf(const Value &value, const QLatin1StringView (&texts)[N], std::size_t first)
    {
        if (!isString(value)) {
            return -1;
        }
        const std::string_view text = value.element.get_string().value_unsafe();
        for (std::size_t i = first; i < N; ++i) {
            if (text == std::string_view(texts[i].data(), std::size_t(texts[i].size()))) {
                return int(i);
            }
        }
        return -1;
    }

    static Object toObject(const Value &value)
    {
        if (!isObject(value)) {
            return {};
        }
        return {value.element.get_object().value_unsafe(), true, value.texts};
    }
    static bool isEmpty(const Object &object) { return !object.valid || object.object.size() == 0; }
    /// The member @p key, undefined when absent. Of a key given more than once, the last
    /// occurrence counts, as in the Qt source.
    static Value member(const Object &object, QLatin1StringView key)
    {
        if (!object.valid) {
            return {};
        }
        const std::string_view wanted(key.data(), std::size_t(key.size()));
        Value found;
        for (const simdjson::dom::key_value_pair member : object.object) {
            if (member.key == wanted) {
                found = {member.value, true, object.texts};
            }
        }
        return found;
    }

    template<typename Function>
    static void forEachElement(const Value &value, Function &&function)
    {
        if (!isArray(value)) {
            return;
        }
        // The result holder of get_array() is a temporary: keep the array itself.
        const simdjson::dom::array array = value.element.get_array().value_unsafe();
        for (simdjson::dom::element element : array) {
            function(Value{element, true, value.texts});
        }
    }

    /// Calls @p function with the key (a QString) and the value of every member of @p object, in
    /// the order of the text, repeated keys included.
    template<typename Function>
    static void forEachMemberOf(const Object &object, Function &&function)
    {
        walkMembers(object, [&function](std::string_view key, const Value &member) {
            function(textOf(member, key), member);
        });
    }

    /// Calls @p function with the key (a QString) and the value of every member of an object, in
    /// the order of the text, repeated keys included; nothing for other values.
    template<typename Function>
    static void forEachMember(const Value &value, Function &&function)
    {
        forEachMemberOf(toObject(value), function);
    }

    /// Calls @p function with the key as it is in the document (UTF-8, escapes resolved) and the
    /// value of every member of @p object, in the order of the text. The field engine reads a
    /// record in one such walk.
    template<typename Function>
    static void walkMembers(const Object &object, Function &&function)
    {
        if (!object.valid) {
            return;
        }
        for (const simdjson::dom::key_value_pair member : object.object) {
            function(member.key, Value{member.value, true, object.texts});
        }
    }

    /// The value as Qt's JSON value (for value classes that read only from Qt's objects).
    static QJsonValue toQJsonValue(const Value &value)
    {
        if (!value.defined) {
            return QJsonValue(QJsonValue::Undefined);
        }
        switch (value.type()) {
        case Type::ARRAY: {
            QJsonArray array;
            const simdjson::dom::array elements = value.element.get_array().value_unsafe();
            for (simdjson::dom::element element : elements) {
                array.append(toQJsonValue(Value{element, true}));
            }
            return array;
        }
        case Type::OBJECT: {
            QJsonObject object;
            const simdjson::dom::object members = value.element.get_object().value_unsafe();
            for (const simdjson::dom::key_value_pair member : members) {
                object.insert(fromView(member.key), toQJsonValue(Value{member.value, true}));
            }
            return object;
        }
        case Type::INT64:
            return qint64(value.element.get_int64().value_unsafe());
        case Type::UINT64:
            return double(value.element.get_uint64().value_unsafe());
        case Type::DOUBLE: {
            const double number = value.element.get_double().value_unsafe();
            if (const auto whole = wholeInt64(number)) {
                return qint64(*whole);
            }
            return number;
        }
        case Type::STRING:
            return fromView(value.element.get_string().value_unsafe());
        case Type::BOOL:
            return value.element.get_bool().value_unsafe();
        case Type::NULL_VALUE:
            return QJsonValue(QJsonValue::Null);
        }
        return {};
    }
};

/// Nested value classes that read only Qt's objects read a copy of the subtree made as Qt's JSON:
/// the same results, at Qt's speed. Classes whose records are reachable read them in place with
/// readRecordFrom<JsonSource<SimdValue>>().
template<typename T>
struct ValueClassReader<T, SimdValue> {
    static T read(const SimdValue &value)
    {
        return T::fromJSON(JsonSource<SimdValue>::toQJsonValue(value).toObject());
    }
    static QList<T> readArray(const SimdValue &value)
    {
        return T::fromJSONArray(JsonSource<SimdValue>::toQJsonValue(value).toArray());
    }
};

/// Fills @p record from a simdjson object by its field table.
template<typename Record>
void readRecord(Record &record, const SimdObject &object)
{
    readRecordFrom<JsonSource<SimdValue>>(record, object);
}

/// A parsed simdjson document. Owns its parser, or uses one that the caller keeps for a series of
/// documents; the values stay valid while the document lives.
class SimdDocument
{
public:
    /// Whether the values of the document share their short texts (SimdTexts): less memory and
    /// fewer allocations where texts recur (the labels and source ids of contacts), a little more
    /// work per text where they do not.
    enum class TextSharing {
        Off,
        On,
    };

    /// Parses @p json; isValid() tells whether that worked.
    explicit SimdDocument(const QByteArray &json, TextSharing sharing = TextSharing::Off)
        : m_sharing(sharing)
    {
        parse(json);
    }
    /// Parses @p json with @p parser, which the caller keeps for the pages of one listing: the
    /// buffers it made for one page serve the next ones, instead of new ones being made (and
    /// their memory touched for the first time) for each. It grows with some room to spare, as
    /// later pages tend to be a little larger. The document must go before @p parser parses again.
    SimdDocument(simdjson::dom::parser &parser, const QByteArray &json, TextSharing sharing = TextSharing::Off)
        : m_parser(&parser)
        , m_sharing(sharing)
    {
        const auto size = std::size_t(json.size());
        if (parser.capacity() < size || parser.doc.capacity() < size) {
            // When that much cannot be had, the parse makes what it needs, or fails as it would
            // have without the room.
            const std::size_t room = size + size / 4;
            if (parser.allocate(room) == simdjson::SUCCESS) {
                std::ignore = parser.doc.allocate(room);
            }
        }
        parse(json);
    }
    SimdDocument(const SimdDocument &) = delete;
    SimdDocument &operator=(const SimdDocument &) = delete;

    bool isValid() const { return m_error == simdjson::SUCCESS; }
    /// The parser's message; empty when the document is valid.
    QString errorString() const
    {
        return isValid() ? QString() : QString::fromUtf8(simdjson::error_message(m_error));
    }
    /// The document's value; undefined when it could not be parsed.
    SimdValue root() const
    {
        return isValid() ? SimdValue{m_root, true, m_sharing == TextSharing::On ? &m_texts : nullptr} : SimdValue{};
    }
    /// The document taken as an object (empty when it is none).
    SimdObject object() const { return JsonSource<SimdValue>::toObject(root()); }

private:
    void parse(const QByteArray &json)
    {
        // Text with room to read ahead past its end (a job's reply buffer keeps some) is parsed
        // where it is; other text is copied into the parser's padded buffer first.
        const bool padded = json.capacity() - json.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
        m_error = m_parser->parse(json.constData(), std::size_t(json.size()), !padded).get(m_root);
    }

    simdjson::dom::parser m_ownParser;
    simdjson::dom::parser *m_parser = &m_ownParser;
    simdjson::dom::element m_root;
    mutable SimdTexts m_texts;
    TextSharing m_sharing = TextSharing::Off;
    simdjson::error_code m_error = simdjson::UNINITIALIZED;
};

/// Whether @p element holds, at any depth, a number that simdjson read as a floating-point zero:
/// a "0.0", or a number too small for a double ("1e-400"), which Qt's reader refuses.
inline bool holdsDoubleZero(simdjson::dom::element element)
{
    // The result holders of get_array() and get_object() are temporaries: keep what they hold.
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array array = element.get_array().value_unsafe();
        for (const simdjson::dom::element child : array) {
            if (holdsDoubleZero(child)) {
                return true;
            }
        }
        return false;
    }
    case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object object = element.get_object().value_unsafe();
        for (const simdjson::dom::key_value_pair member : object) {
            if (holdsDoubleZero(member.value)) {
                return true;
            }
        }
        return false;
    }
    case simdjson::dom::element_type::DOUBLE:
        return element.get_double().value_unsafe() == 0.0;
    default:
        return false;
    }
}

/// A reply body read as JSON with the result Qt's reader gives, and in place by simdjson where
/// that reads it alike. Where the readers differ, Qt's decides:
///   - a body simdjson refuses and Qt's reader takes (an integer beyond 64 bits, a lone
///     "\ud800", a raw control character in a text, an object nested 1024 deep) is read by Qt's;
///   - a body simdjson takes and Qt's reader refuses (a number that is too small for a double,
///     "1e-400"; a body that is a text or a number, not an object or an array) is refused.
/// The readers of a reply go through read(), which hands them the source the body was read with.
class ReplyJson
{
public:
    using FastSource = JsonSource<SimdValue>;
    using QtSource = JsonSource<QJsonValue>;

    /// Reads @p json; with @p parser (one that the caller keeps for the pages of a listing, see
    /// SimdDocument), simdjson parses with it, and the reply must go before it parses again.
    explicit ReplyJson(const QByteArray &json, SimdDocument::TextSharing sharing = SimdDocument::TextSharing::Off,
                       simdjson::dom::parser *parser = nullptr)
    {
        auto fast = parser ? std::make_unique<SimdDocument>(*parser, json, sharing)
                           : std::make_unique<SimdDocument>(json, sharing);
        if (fast->isValid()) {
            const SimdValue root = fast->root();
            // A number simdjson read as 0.0 may be one that Qt's reader refuses: Qt's decides.
            if ((FastSource::isObject(root) || FastSource::isArray(root)) && !holdsDoubleZero(root.element)) {
                m_fast = std::move(fast);
                return;
            }
        }
        fast.reset();
        QJsonParseError error;
        m_qt = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError) {
            m_error = error.errorString();
            m_qt = QJsonDocument();
        } else {
            m_qtJson = json;
        }
    }
    ReplyJson(const ReplyJson &) = delete;
    ReplyJson &operator=(const ReplyJson &) = delete;

    /// Whether the body is JSON (an object or an array).
    bool isValid() const { return m_fast || !m_qt.isNull(); }
    /// Whether the body is a JSON object.
    bool isObject() const { return m_fast ? FastSource::isObject(m_fast->root()) : m_qt.isObject(); }
    /// Qt's reader's message for a body that is no JSON; empty otherwise.
    QString errorString() const { return m_error; }
    /// Whether simdjson read the body (the test of which reader was used).
    bool isFast() const { return m_fast != nullptr; }
    /// The texts of the numbers of the body that the values read do not hold exactly, for a
    /// reader whose records keep members (keepNumberTexts()): those of the body when Qt's reader
    /// read it; none when simdjson did, which holds every number it takes as it was written.
    NumberTexts numberTexts() const { return m_fast ? NumberTexts() : NumberTexts(m_qtJson); }

    /// @p read called with the source the body was read with (a std::type_identity of it) and the
    /// body taken as an object of that source (empty when the body is none).
    template<typename Reader>
    decltype(auto) read(Reader &&reader) const
    {
        if (m_fast) {
            return reader(std::type_identity<FastSource>(), m_fast->object());
        }
        return reader(std::type_identity<QtSource>(), m_qt.object());
    }

private:
    std::unique_ptr<SimdDocument> m_fast;
    QJsonDocument m_qt;
    QByteArray m_qtJson; // the body Qt's reader read
    QString m_error;
};

} // namespace Vantrel2::JsonFields
