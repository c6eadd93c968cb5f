// What the Drive resources share inside the library: their codecs on the core's JSON field
// engine, the kind-checked readers, the equality fold that names the first differing field, and
// the conversion of parsed pages into job items.
#pragma once

#include <vantrel/core/debug.h>
#include <vantrel/core/object.h>

#include <jsoncodecs_p.h>
#include <jsonfields_p.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QUrl>
#include <QVariantMap>

#include <cmath>
#include <limits>
#include <utility>

namespace Vantrel2::Drive {

/// The source through which the public readers read Qt's JSON.
using QtSource = JsonFields::JsonSource<QJsonValue>;

/// Reaches the private record of a Drive class (each class names this its friend).
struct RecordAccess {
    // Named through a member class, whose access is the friend's: an alias alone is checked where
    // it is used.
    template<typename T>
    struct Record {
        using Type = typename T::Private;
    };
    template<typename T>
    using RecordOf = typename Record<T>::Type;

    /// A new T to read into: made from an empty identifier where the class takes one, else
    /// default-constructed (private constructors included).
    template<typename T>
    static QSharedPointer<T> make()
    {
        if constexpr (std::is_constructible_v<T, const QString &>) {
            return QSharedPointer<T>(new T(QString()));
        } else {
            return QSharedPointer<T>(new T());
        }
    }

    template<typename T>
    static auto &record(T &value)
    {
        return *value.d;
    }
    template<typename T>
    static const auto &record(const T &value)
    {
        return *value.d;
    }
};

using JsonFields::hasKind;
using JsonFields::parseObject;
using JsonFields::TextArray;
using JsonFields::UrlText;

/// A 64-bit count: a JSON number or its decimal text (the service sends large counts as text);
/// anything else reads as 0. Written only when greater than 0, as decimal text, as the service
/// describes it: a JSON number past 2^53 would not keep its value in every reader.
struct Int64Value {
    template<typename V>
    static void read(const V &value, qint64 &field)
    {
        using S = JsonFields::JsonSource<V>;
        const QString text = S::scalarText(value).trimmed();
        bool ok = false;
        field = text.toLongLong(&ok);
        if (ok) {
            return;
        }
        field = 0;
        const double number = text.toDouble(&ok);
        if (ok && std::isfinite(number) && std::abs(number) < 9.2e18) {
            field = qint64(number);
        }
    }
    static void write(QJsonObject &object, QLatin1StringView key, qint64 field)
    {
        if (field > 0) {
            object.insert(key, QString::number(field));
        }
    }
};

/// A floating-point number: a JSON number or its decimal text; anything else reads as 0.
template<typename T>
struct RealValue {
    template<typename V>
    static void read(const V &value, T &field)
    {
        using S = JsonFields::JsonSource<V>;
        bool ok = false;
        const double number = S::scalarText(value).trimmed().toDouble(&ok);
        field = ok ? T(number) : T(0);
    }
};

/// A whole number that also takes a fraction, cut toward zero, and decimal text.
struct TruncatedInt {
    template<typename V>
    static void read(const V &value, int &field)
    {
        double number = 0;
        RealValue<double>::read(value, number);
        field = (std::isfinite(number) && std::abs(number) < 2147483647.0) ? int(std::trunc(number)) : 0;
    }
};

/// A flag as the service's JSON gives it (true, or a text or number meaning true); written only
/// when true.
struct TrueOnly : JsonFields::LooseBool {
    static void write(QJsonObject &object, QLatin1StringView key, bool field)
    {
        if (field) {
            object.insert(key, true);
        }
    }
};

/// A flag written only when false.
struct FalseOnly : JsonFields::LooseBool {
    static void write(QJsonObject &object, QLatin1StringView key, bool field)
    {
        if (!field) {
            object.insert(key, false);
        }
    }
};

/// An enumeration whose values 0, 1, 2 ... have the texts of EnumTexts<Enum> and whose undefined
/// value is -1: another text reads as -1; -1 is not written, a value outside the table is
/// written as the empty text.
template<typename Enum>
struct EnumOrUndefined {
    static constexpr const auto &texts = JsonFields::EnumTexts<Enum>::texts;

    template<typename V>
    static Enum fromValue(const V &value)
    {
        return Enum(JsonFields::JsonSource<V>::indexOf(value, texts, 0));
    }
    static QString text(Enum field)
    {
        const int index = int(field);
        return (index >= 0 && std::size_t(index) < std::size(texts)) ? QString(texts[index]) : QString();
    }
    template<typename V>
    static void read(const V &value, Enum &field)
    {
        field = fromValue(value);
    }
    static void write(QJsonObject &object, QLatin1StringView key, Enum field)
    {
        if (int(field) != -1) {
            object.insert(key, text(field));
        }
    }
};

/// A list of such enumeration values: every element adds its value (-1 for an unknown text);
/// written as an array of texts when not empty.
template<typename Enum>
struct EnumList {
    template<typename V>
    static void read(const V &value, QList<Enum> &field)
    {
        field.clear();
        JsonFields::JsonSource<V>::forEachElement(
            value, [&field](const auto &element) { field.append(EnumOrUndefined<Enum>::fromValue(element)); });
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<Enum> &field)
    {
        if (field.isEmpty()) {
            return;
        }
        QJsonArray array;
        for (Enum value : field) {
            array.append(EnumOrUndefined<Enum>::text(value));
        }
        object.insert(key, array);
    }
};

/// A new T (default-constructible, its record reachable through RecordAccess) read from
/// @p object by the record's table.
template<typename S, typename T>
QSharedPointer<T> readNew(const typename S::Object &object)
{
    auto value = RecordAccess::make<T>();
    JsonFields::readRecordFrom<S>(RecordAccess::record(*value), object);
    return value;
}

/// A nested record that is made for every object read, an absent member included (as an empty
/// object). Never written.
template<typename T>
struct AlwaysRecord {
    template<typename V>
    static void read(const V &value, QSharedPointer<T> &field)
    {
        using S = JsonFields::JsonSource<V>;
        field = readNew<S, T>(S::toObject(value));
    }
};

/// A nested record made only when the member is an object, so that what was not read is not
/// written back; written by its table when set.
template<typename T>
struct PresentRecord {
    template<typename V>
    static void read(const V &value, QSharedPointer<T> &field)
    {
        using S = JsonFields::JsonSource<V>;
        field = S::isObject(value) ? readNew<S, T>(S::toObject(value)) : QSharedPointer<T>();
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QSharedPointer<T> &field)
    {
        if (field) {
            object.insert(key, JsonFields::writeRecord(RecordAccess::record(*field)));
        }
    }
};

/// A resource of class T read from @p object: null unless the object's "kind" is exactly
/// T::Private::kind; the entity tag is read from "etag" when T::Private::readsEtag.
template<typename S, typename T>
QSharedPointer<T> readResource(const typename S::Object &object)
{
    using Record = RecordAccess::RecordOf<T>;
    if (!hasKind<S>(object, Record::kind)) {
        return {};
    }
    auto value = readNew<S, T>(object);
    if constexpr (Record::readsEtag) {
        value->setEtag(S::toString(S::member(object, QLatin1StringView("etag"))));
    }
    return value;
}

/// A nested resource read by its kind-checked reader, null when the member is not one. Never
/// written.
template<typename T>
struct KindedRecord {
    template<typename V>
    static void read(const V &value, QSharedPointer<T> &field)
    {
        using S = JsonFields::JsonSource<V>;
        field = readResource<S, T>(S::toObject(value));
    }
};

/// A list of resources: every element goes through the kind-checked reader, null results
/// included (in array order). With @p Writes, written as an array of the elements' tables with
/// their "kind", so that what was written reads back (null entries are left out).
template<typename T, bool Writes = false>
struct KindedList {
    template<typename V>
    static void read(const V &value, QList<QSharedPointer<T>> &field)
    {
        using S = JsonFields::JsonSource<V>;
        field.clear();
        S::forEachElement(value, [&field](const auto &element) { field.append(readResource<S, T>(S::toObject(element))); });
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<QSharedPointer<T>> &field)
    {
        if constexpr (Writes) {
            if (field.isEmpty()) {
                return;
            }
            QJsonArray array;
            for (const auto &element : field) {
                if (element) {
                    QJsonObject written = JsonFields::writeRecord(RecordAccess::record(*element));
                    written.insert(QLatin1StringView("kind"), RecordAccess::RecordOf<T>::kind);
                    array.append(written);
                }
            }
            object.insert(key, array);
        }
    }
};

/// The resources of a list object of @p listKind: every element of "items" that reads as one
/// (others are skipped), in order. Empty when the kind is not the list's.
template<typename T>
QList<QSharedPointer<T>> readList(const QJsonObject &object)
{
    QList<QSharedPointer<T>> list;
    if (!hasKind<QtSource>(object, RecordAccess::RecordOf<T>::listKind)) {
        return list;
    }
    QtSource::forEachElement(object.value(QLatin1StringView("items")), [&list](const QJsonValue &element) {
        if (auto item = readResource<QtSource, T>(element.toObject())) {
            list.append(item);
        }
    });
    return list;
}

/// A list of nested records: every element adds a new record read from it (an element that is not
/// an object an empty one). Never written.
template<typename T>
struct RecordList {
    template<typename V>
    static void read(const V &value, QList<QSharedPointer<T>> &field)
    {
        using S = JsonFields::JsonSource<V>;
        field.clear();
        S::forEachElement(value, [&field](const auto &element) { field.append(readNew<S, T>(S::toObject(element))); });
    }
};

/// Equality of field values: shared pointers and lists of them by content (both null, or both
/// set and equal), everything else with its own operator==.
template<typename T>
bool sameValue(const T &a, const T &b)
{
    return a == b;
}

template<typename T>
bool sameValue(const QSharedPointer<T> &a, const QSharedPointer<T> &b)
{
    if (!a || !b) {
        return !a && !b;
    }
    return a == b || *a == *b;
}

template<typename T>
bool sameValue(const QList<QSharedPointer<T>> &a, const QList<QSharedPointer<T>> &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameValue(a.at(i), b.at(i))) {
            return false;
        }
    }
    return true;
}

/// Floating-point fields: compared with !=, so a NaN is never equal.
inline bool sameValue(const double &a, const double &b)
{
    return !(a != b);
}

inline bool sameValue(const float &a, const float &b)
{
    return !(a != b);
}

/// Compares two records field by field in table order. Record::names lists one name per table
/// entry (nullptr: the field takes no part); at the first difference one debug line "<name>s
/// don't match" is written and the result is false.
template<typename Record>
bool equalNamed(const Record &a, const Record &b)
{
    constexpr auto table = Record::fields();
    static_assert(std::size(Record::names) == std::tuple_size_v<decltype(table)>,
                  "one name per field of the table");
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        const auto one = [&](const auto &entry, const char *name) {
            if (name == nullptr || sameValue(entry.access.get(a), entry.access.get(b))) {
                return true;
            }
            qCDebug(Vantrel2::logCategory).noquote() << QLatin1StringView(name) + QLatin1StringView("s don't match");
            return false;
        };
        return (one(std::get<I>(table), Record::names[I]) && ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(table)>>());
}

/// Writes one line "<name>s don't match" and gives false (for comparisons outside a table).
inline bool mismatch(const char *name)
{
    qCDebug(Vantrel2::logCategory).noquote() << QLatin1StringView(name) + QLatin1StringView("s don't match");
    return false;
}

} // namespace Vantrel2::Drive

namespace Vantrel2 {

/// Appends the parsed resources @p list, in order, to the job item list @p items and returns a
/// copy of it.
template<typename T>
ObjectsList appendObjects(ObjectsList &items, const QList<QSharedPointer<T>> &list)
{
    items.reserve(items.size() + list.size());
    for (const QSharedPointer<T> &item : list) {
        items.append(item.template staticCast<Object>());
    }
    return items;
}

} // namespace Vantrel2
