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

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstddef>

namespace Vantrel2::JsonFields {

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
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            function(it.key(), QJsonValue(it.value()));
        }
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
