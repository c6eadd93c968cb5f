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

#include <algorithm>
#include <cstring>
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
            compactRecord(*value.d);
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

/// The texts of a record with several text fields, most of them empty in real contacts: the
/// texts that are not empty are held one after the other in one buffer, in the order of their
/// slots, beside a mask of the slots they fill. A record holds one block for all its texts
/// instead of one text per field and a block per text. Each text is kept behind its length, as
/// Latin-1 when every character fits in it (most texts of contacts) and as UTF-16 otherwise, so
/// every text comes back exactly as it was set. An empty text is the same as none, as it is for
/// the text fields it stands for.
template<unsigned Slots>
class SparseTexts
{
    static_assert(Slots <= 32, "one bit of the mask per slot");

public:
    QString text(unsigned slot) const
    {
        const quint32 bit = 1u << slot;
        if (!(m_mask & bit)) {
            return {};
        }
        const Entry entry = find(bit);
        const char *data = m_data.constData() + entry.position + entry.header;
        if (!entry.wide) {
            return QString::fromLatin1(data, entry.length);
        }
        QString text(entry.length, Qt::Uninitialized);
        std::memcpy(text.data(), data, std::size_t(entry.length) * sizeof(char16_t));
        return text;
    }
    void setText(unsigned slot, const QString &text)
    {
        const quint32 bit = 1u << slot;
        const Entry entry = find(bit);
        if (m_mask & bit) {
            m_data.remove(entry.position, entry.size());
            m_mask &= ~bit;
        }
        if (text.isEmpty()) {
            return;
        }
        const bool wide = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        // The length and the width as a little-endian base-128 number, then the characters.
        QByteArray encoded;
        for (quint64 head = (quint64(text.size()) << 1) | (wide ? 1 : 0);; head >>= 7) {
            encoded.append(char((head & 0x7F) | (head > 0x7F ? 0x80 : 0)));
            if (head <= 0x7F) {
                break;
            }
        }
        if (wide) {
            encoded.append(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
        } else {
            const qsizetype start = encoded.size();
            encoded.resize(start + text.size());
            char *out = encoded.data() + start;
            for (const QChar c : text) {
                *out++ = char(c.unicode());
            }
        }
        m_data.insert(entry.position, encoded);
        m_mask |= bit;
    }
    /// Gives back what the buffer holds beyond its texts (called once a record is read).
    void squeeze()
    {
        if (m_data.size() < m_data.capacity()) {
            m_data.squeeze();
        }
    }
    bool operator==(const SparseTexts &other) const
    {
        return m_mask == other.m_mask && m_data == other.m_data;
    }

private:
    /// Where the text of a slot starts (or would start) in the buffer: its length's bytes, then
    /// its characters.
    struct Entry {
        qsizetype position = 0;
        qsizetype header = 0;
        qsizetype length = 0;
        bool wide = false;

        qsizetype size() const
        {
            return header + length * (wide ? qsizetype(sizeof(char16_t)) : 1);
        }
    };
    Entry read(qsizetype position) const
    {
        Entry entry{position, 0, 0, false};
        quint64 head = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = quint8(m_data.at(position + entry.header++));
            head |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80)) {
                break;
            }
        }
        entry.wide = head & 1;
        entry.length = qsizetype(head >> 1);
        return entry;
    }
    Entry find(quint32 bit) const
    {
        qsizetype position = 0;
        for (quint32 before = m_mask & (bit - 1); before; before &= before - 1) {
            position += read(position).size();
        }
        return (m_mask & bit) ? read(position) : Entry{position, 0, 0, false};
    }

    quint32 m_mask = 0;
    QByteArray m_data;
};

/// The getter and the setter of the text in slot @p Slot of a record's SparseTexts member
/// `texts`, for the record's field table.
template<unsigned Slot>
constexpr auto textGetter = [](const auto &record) { return record.texts.text(Slot); };
template<unsigned Slot>
constexpr auto textSetter = [](auto &record, const QString &value) { record.texts.setText(Slot, value); };

/// Makes a record just read as small as it can be (its SparseTexts squeezed, when it has them).
template<typename Record>
void compactRecord(Record &record)
{
    if constexpr (requires { record.texts.squeeze(); }) {
        record.texts.squeeze();
    }
}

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
            Vantrel2::People::compactRecord(*value.d);                                             \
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

/// The text getter @p name of the text in slot @p slot of the record's SparseTexts.
#define VANTREL_PEOPLE_TEXT_GETTER(Class, name, slot)                                              \
    QString Class::name() const                                                                    \
    {                                                                                              \
        return d->texts.text(Class##Private::slot);                                                \
    }

#define VANTREL_PEOPLE_TEXT_PROPERTY(Class, name, setter, slot)                                    \
    VANTREL_PEOPLE_TEXT_GETTER(Class, name, slot)                                                  \
    void Class::setter(const QString &value)                                                       \
    {                                                                                              \
        d->texts.setText(Class##Private::slot, value);                                             \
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
