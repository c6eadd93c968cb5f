// The JSON sources of the field engine: how its codecs look at the values of one JSON reader.
//
// The codecs of jsonfields_p.h never touch a reader's types themselves; they go through
// JsonSource<V> for the reader's value type V. Qt's own JSON values are the first source. Another
// reader (a faster parser, say) is added here without touching a table or a codec:
//   1. a JsonSource specialisation for its value type, giving every member the Qt source gives,
//      with the same results; a source that can also walk an object's members with their keys
//      as UTF-8 text gives walkMembers(), and the engine then reads a record in one walk;
//   2. ValueClassReader overloads for its value type, reading nested value classes (through
//      readRecordFrom() on their records, which their classes make reachable to it);
//   3. a readRecord() overload for its object type that calls readRecordFrom<JsonSource<V>>().
// Every source is tested against this one: the same input through both gives equal records.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

namespace Vantrel2::JsonFields {

/// What a JSON value is, as the members of a record's object are written back: a number is an
/// Integer when it is a whole number of 64 bits (Qt's reader keeps it as one, "1e5" and "3.0"
/// included), else a Double.
enum class JsonType {
    Undefined,
    Null,
    Bool,
    Integer,
    Double,
    String,
    Array,
    Object,
};

/// @p number when it is a whole number that an int holds; nothing otherwise (NaN included).
/// The range is checked before any conversion.
inline std::optional<int> wholeInt(double number)
{
    if (!(number >= double(std::numeric_limits<int>::min()) && number <= double(std::numeric_limits<int>::max()))) {
        return std::nullopt;
    }
    const int whole = int(number);
    return whole == number ? std::optional<int>(whole) : std::nullopt;
}

/// @p number when it is a whole number in [-2^63, 2^63), the numbers Qt's reader keeps as
/// 64-bit integers; nothing otherwise.
inline std::optional<qint64> wholeInt64(double number)
{
    // 2^63 is exact as a double; the largest qint64 is not.
    constexpr double limit = 9223372036854775808.0;
    if (!(number >= -limit && number < limit)) {
        return std::nullopt;
    }
    const qint64 whole = qint64(number);
    return double(whole) == number ? std::optional<qint64>(whole) : std::nullopt;
}

/// Appends the ASCII character @p c as Qt's JSON writer writes it inside a string: the quote,
/// the backslash and the control characters escaped (\b, \f, \n, \r, \t, else \u00xx).
inline void appendJsonAscii(QByteArray &out, char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        static constexpr char hex[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xf], hex[c & 0xf]};
        out.append(escape, sizeof(escape));
        return;
    }
    out += c;
}

/// Appends @p text as a JSON string, as Qt's JSON writer writes it: UTF-8, with the characters
/// of appendJsonAscii() escaped, and a surrogate that is not part of a pair as \uxxxx.
inline void appendJsonString(QByteArray &out, QStringView text)
{
    out += '"';
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            appendJsonAscii(out, char(c));
        } else if (c < 0x800) {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t code = QChar::surrogateToUcs4(c, text[++i].unicode());
            out += char(0xf0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3f));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            static constexpr char hex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', hex[c >> 12], hex[(c >> 8) & 0xf], hex[(c >> 4) & 0xf], hex[c & 0xf]};
            out.append(escape, sizeof(escape));
        } else {
            out += char(0xe0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }
    out += '"';
}

/// Appends the UTF-8 text @p text (valid UTF-8, as a parser hands it out) as a JSON string, with
/// the same bytes as appendJsonString() writes for the same characters.
inline void appendJsonString(QByteArray &out, std::string_view text)
{
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(text.data() + plain, qsizetype(i - plain));
        appendJsonAscii(out, char(c));
        plain = i + 1;
    }
    out.append(text.data() + plain, qsizetype(text.size() - plain));
    out += '"';
}

/// Calls @p function with the start and the end of every number of the JSON text @p json, in
/// order; the texts and keys are skipped, escapes included. Text that is no JSON is scanned alike.
template<typename Function>
void forEachNumberText(QByteArrayView json, Function &&function)
{
    const qsizetype size = json.size();
    qsizetype at = 0;
    while (at < size) {
        const char c = json[at];
        if (c == '"') {
            for (++at; at < size && json[at] != '"'; ++at) {
                if (json[at] == '\\') {
                    ++at;
                }
            }
            ++at;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const qsizetype start = at;
            while (at < size
                   && ((json[at] >= '0' && json[at] <= '9') || json[at] == '-' || json[at] == '+' || json[at] == '.'
                       || json[at] == 'e' || json[at] == 'E')) {
                ++at;
            }
            function(start, at);
        } else {
            ++at;
        }
    }
}

/// The texts of the numbers of a JSON text that a JSON value does not hold exactly: the whole
/// numbers beyond 64 bits (Qt's reader holds them as the nearest double, simdjson's those beyond
/// 2^64), by the double that holds them. restore() gives a JSON text that holds those doubles
/// their texts again, so that members kept from a reply go back to the service as they came.
///
/// A double is known by its value alone: one that two different texts of the reply gave (or a
/// text and a number that is no such whole number) has no text, and stays as it is.
class NumberTexts
{
public:
    NumberTexts() = default;
    /// The texts of the numbers of @p json; empty when it has none beyond 64 bits.
    explicit NumberTexts(QByteArrayView json) { add(json); }

    /// Adds the texts of the numbers of @p json.
    void add(QByteArrayView json)
    {
        forEachNumberText(json, [this, json](qsizetype start, qsizetype end) {
            const QByteArrayView text = json.sliced(start, end - start);
            if (beyond64Bits(text)) {
                const auto [it, added] = m_texts.insert({bitsOf(text), text.toByteArray()});
                if (!added && it->second != text) {
                    it->second.clear(); // two texts, one double
                }
            }
        });
        if (m_texts.empty()) {
            return;
        }
        // A number of another form that gives one of these doubles makes it ambiguous too.
        forEachNumberText(json, [this, json](qsizetype start, qsizetype end) {
            const QByteArrayView text = json.sliced(start, end - start);
            if (!beyond64Bits(text) && mayBeLarge(text)) {
                const auto it = m_texts.find(bitsOf(text));
                if (it != m_texts.end()) {
                    it->second.clear();
                }
            }
        });
    }

    bool isEmpty() const { return m_texts.empty(); }

    /// @p json with every number that gives a double of a known text written as that text.
    QByteArray restore(const QByteArray &json) const
    {
        if (m_texts.empty()) {
            return json;
        }
        QByteArray out;
        qsizetype copied = 0;
        forEachNumberText(json, [&](qsizetype start, qsizetype end) {
            const QByteArrayView text = QByteArrayView(json).sliced(start, end - start);
            if (!mayBeLarge(text)) {
                return;
            }
            const auto it = m_texts.find(bitsOf(text));
            if (it == m_texts.end() || it->second.isEmpty() || it->second == text) {
                return;
            }
            out.append(json.constData() + copied, start - copied);
            out.append(it->second);
            copied = end;
        });
        if (copied == 0) {
            return json;
        }
        out.append(json.constData() + copied, json.size() - copied);
        return out;
    }

private:
    /// Whether @p text is a whole number (digits, a sign before them) beyond [-2^63, 2^63).
    static bool beyond64Bits(QByteArrayView text)
    {
        const qsizetype digits = text.size() - (text.startsWith('-') ? 1 : 0);
        if (digits < 19 || digits == 0) {
            return false;
        }
        for (qsizetype i = text.size() - digits; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return false;
            }
        }
        bool ok = false;
        std::ignore = text.toLongLong(&ok);
        return !ok;
    }
    /// Whether the number @p text may be 2^63 or more in size: a text with an exponent, or of
    /// 19 characters or more.
    static bool mayBeLarge(QByteArrayView text)
    {
        return text.size() >= 19 || text.contains('e') || text.contains('E');
    }
    static quint64 bitsOf(QByteArrayView text)
    {
        const double number = text.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &number, sizeof(bits));
        return bits;
    }

    std::map<quint64, QByteArray> m_texts; // an empty text: more than one
};

/// How the codecs look at one JSON value of a source. Specialise for the value type of each
/// reader; every member below must be given, with the results the Qt source gives.
template<typename V>
struct JsonSource;

/// Qt's own JSON values (QJsonDocument).
template<>
struct JsonSource<QJsonValue> {
    using Value = QJsonValue;
    using Object = QJsonObject;

    static bool isUndefined(const Value &value) { return value.isUndefined(); }
    static JsonType typeOf(const Value &value)
    {
        switch (value.type()) {
        case QJsonValue::Null:
            return JsonType::Null;
        case QJsonValue::Bool:
            return JsonType::Bool;
        case QJsonValue::Double:
            // Qt's reader keeps whole numbers of 64 bits as integers; a double made in code that
            // is one counts as one too.
            return value.toVariant().typeId() == QMetaType::LongLong || wholeInt64(value.toDouble())
                ? JsonType::Integer
                : JsonType::Double;
        case QJsonValue::String:
            return JsonType::String;
        case QJsonValue::Array:
            return JsonType::Array;
        case QJsonValue::Object:
            return JsonType::Object;
        case QJsonValue::Undefined:
            break;
        }
        return JsonType::Undefined;
    }
    static bool isString(const Value &value) { return value.isString(); }
    static bool isNumber(const Value &value) { return value.isDouble(); }
    static bool isArray(const Value &value) { return value.isArray(); }
    static bool isObject(const Value &value) { return value.isObject(); }

    /// The text of a string, empty for anything else.
    static QString toString(const Value &value) { return value.toString(); }
    /// The text of a string, a number or a boolean (numbers as Qt's variants print them: whole
    /// numbers exactly, others in the shortest form), empty for null; arrays and objects as
    /// Qt's variants convert them.
    static QString scalarText(const Value &value)
    {
        return value.isString() ? value.toString() : value.toVariant().toString();
    }
    /// Only JSON true is true.
    static bool toBool(const Value &value) { return value.toBool(false); }
    /// A boolean, a number other than 0, or a text other than "", "0" and "false" (in any case)
    /// is true.
    static bool looseBool(const Value &value)
    {
        return value.isBool() ? value.toBool() : value.toVariant().toBool();
    }
    /// A whole number that fits an int; anything else is 0.
    static int toInt(const Value &value) { return value.toInt(0); }
    /// The number of an Integer value (typeOf()), exactly.
    static qint64 toInteger(const Value &value)
    {
        if (value.toVariant().typeId() == QMetaType::LongLong) {
            return value.toInteger();
        }
        return wholeInt64(value.toDouble()).value_or(0);
    }
    /// The number of a number value; 0 for anything else.
    static double toDouble(const Value &value) { return value.toDouble(); }
    /// Appends a string value as JSON text (appendJsonString()).
    static void appendString(QByteArray &out, const Value &value) { appendJsonString(out, value.toString()); }

    /// The index of the first of @p texts from @p first on that equals the string @p value, or -1.
    template<std::size_t N>
    static int indexOf(const Value &value, const QLatin1StringView (&texts)[N], std::size_t first)
    {
        if (!value.isString()) {
            return -1;
        }
        const QString text = value.toString();
        for (std::size_t i = first; i < N; ++i) {
            if (text == texts[i]) {
                return int(i);
            }
        }
        return -1;
    }

    /// The value taken as an object (anything else gives an empty object).
    static Object toObject(const Value &value) { return value.toObject(); }
    static bool isEmpty(const Object &object) { return object.isEmpty(); }
    /// The member @p key, undefined when absent. Of a key given more than once, the last
    /// occurrence counts (Qt's parser keeps only that one).
    static Value member(const Object &object, QLatin1StringView key) { return object.value(key); }

    /// Calls @p function with every element of an array, in order; nothing for other values.
    template<typename Function>
    static void forEachElement(const Value &value, Function &&function)
    {
        if (!value.isArray()) {
            return;
        }
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            function(element);
        }
    }

    /// Calls @p function with the key (a QString) and the value of every member of @p object, by
    /// key (each key once, with the value of its last occurrence in the text).
    template<typename Function>
    static void forEachMemberOf(const Object &object, Function &&function)
    {
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            function(it.key(), QJsonValue(it.value()));
        }
    }

    /// Calls @p function with the key (a QString) and the value of every member of an object;
    /// nothing for other values. Qt's objects hold each key once, with the value of its last
    /// occurrence in the text, and walk them by key; other sources walk the members in the
    /// order of the text, repeated keys included, so a caller that lets a later member of a key
    /// replace an earlier one gets the same result from every source.
    template<typename Function>
    static void forEachMember(const Value &value, Function &&function)
    {
        if (!value.isObject()) {
            return;
        }
        forEachMemberOf(value.toObject(), function);
    }
};

/// How a nested value class T is read from a value of source V. The Qt source uses T's own
/// fromJSON and fromJSONArray; another source specialises this for its value type (the codecs
/// name the source's value type as V).
template<typename T, typename V = QJsonValue>
struct ValueClassReader {
    /// T read from @p value taken as an object.
    static T read(const QJsonValue &value) { return T::fromJSON(value.toObject()); }
    /// The list read from @p value taken as an array.
    static QList<T> readArray(const QJsonValue &value) { return T::fromJSONArray(value.toArray()); }
};

} // namespace Vantrel2::JsonFields
