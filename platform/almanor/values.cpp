#include "almanor_p.h"
#include <vantrel/almanor/customproperties.h>
#include <vantrel/almanor/duration.h>

#include <QSharedData>

Q_LOGGING_CATEGORY(lcAlmanor, "almanor", QtInfoMsg)

using namespace Almanor;

// Duration

Duration::Duration(int value, Type type)
    : m_value(value)
    , m_type(type)
{
}

int Duration::asSeconds() const
{
    return m_type == Days ? m_value * 86400 : m_value;
}

// Person

namespace Almanor {
class PersonPrivate : public QSharedData
{
public:
    QString name;
    QString email;
};
} // namespace Almanor

// An empty person holds no data: most items keep the one they were made with.
Person::Person() = default;

Person::Person(const QString &name, const QString &email)
    : d(new PersonPrivate)
{
    d->name = name;
    d->email = email;
}

Person::Person(const Person &other) = default;
Person::~Person() = default;
Person &Person::operator=(const Person &other) = default;

QString Person::name() const
{
    return d ? d->name : QString();
}
void Person::setName(const QString &name)
{
    if (!d) {
        d = new PersonPrivate;
    }
    d->name = name;
}
QString Person::email() const
{
    return d ? d->email : QString();
}
void Person::setEmail(const QString &email)
{
    if (!d) {
        d = new PersonPrivate;
    }
    d->email = email;
}
QString Person::fullName() const
{
    return name();
}
bool Person::isEmpty() const
{
    return !d || (d->name.isEmpty() && d->email.isEmpty());
}

bool Person::operator==(const Person &other) const
{
    return d == other.d || (name() == other.name() && email() == other.email());
}

// Attendee

namespace Almanor {
// The small members come first, where they fill the room the reference count leaves.
class AttendeePrivate : public QSharedData
{
public:
    quint8 status = Attendee::NoStatus;
    quint8 role = Attendee::RequiredParticipant;
    bool rsvp = false;
    QString name;
    QString email;
    QString uid;
};
} // namespace Almanor

Attendee::Attendee()
    : d(new AttendeePrivate)
{
}

Attendee::Attendee(const QString &name, const QString &email, bool rsvp, PartStat status, Role role,
                   const QString &uid)
    : d(new AttendeePrivate)
{
    d->name = name;
    d->email = email;
    d->rsvp = rsvp;
    d->status = quint8(status);
    d->role = quint8(role);
    d->uid = uid;
}

Attendee::Attendee(const Attendee &other) = default;
Attendee::~Attendee() = default;
Attendee &Attendee::operator=(const Attendee &other) = default;

QString Attendee::name() const
{
    return d->name;
}
void Attendee::setName(const QString &name)
{
    d->name = name;
}
QString Attendee::email() const
{
    return d->email;
}
void Attendee::setEmail(const QString &email)
{
    d->email = email;
}
bool Attendee::RSVP() const
{
    return d->rsvp;
}
void Attendee::setRSVP(bool rsvp)
{
    d->rsvp = rsvp;
}
Attendee::PartStat Attendee::status() const
{
    return PartStat(d->status);
}
void Attendee::setStatus(PartStat status)
{
    d->status = quint8(status);
}
Attendee::Role Attendee::role() const
{
    return Role(d->role);
}
void Attendee::setRole(Role role)
{
    d->role = quint8(role);
}
QString Attendee::uid() const
{
    return d->uid;
}
void Attendee::setUid(const QString &uid)
{
    d->uid = uid;
}

bool Attendee::operator==(const Attendee &other) const
{
    return d == other.d
        || (d->name == other.d->name && d->email == other.d->email && d->uid == other.d->uid
            && d->status == other.d->status && d->role == other.d->role && d->rsvp == other.d->rsvp);
}

// CustomProperties

namespace Almanor {

// One property under its application and key as they were given (the whole name is "X-" + app
// + "-" + key, or the key alone for an empty app). The caller's texts are kept, not a name made
// from them: names a caller makes once are then shared by every item, with no table of names.
struct CustomProperty {
    QByteArray app;
    QByteArray key;
    QString value;
};

class CustomPropertiesPrivate : public QSharedData
{
public:
    // In the order of their whole names; never empty (no properties, no data).
    QList<CustomProperty> properties;
};

} // namespace Almanor

namespace {

bool isNameText(QByteArrayView text)
{
    if (text.isEmpty()) {
        return false;
    }
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Whether app and key make a valid property name: a valid app and key, or no app and a key that
// is itself an X-name.
bool isValidName(QByteArrayView app, QByteArrayView key)
{
    if (app.isEmpty()) {
        return key.size() > 2 && (key.at(0) == 'X' || key.at(0) == 'x') && key.at(1) == '-' && isNameText(key);
    }
    return isNameText(app) && isNameText(key);
}

// The whole name of a property, read without making it.
class Name
{
public:
    Name(QByteArrayView app, QByteArrayView key)
        : m_app(app)
        , m_key(key)
    {
    }

    qsizetype size() const { return m_app.isEmpty() ? m_key.size() : m_app.size() + m_key.size() + 3; }
    uchar at(qsizetype i) const
    {
        if (m_app.isEmpty()) {
            return uchar(m_key.at(i));
        }
        if (i < 2) {
            return uchar("X-"[i]);
        }
        i -= 2;
        if (i < m_app.size()) {
            return uchar(m_app.at(i));
        }
        i -= m_app.size();
        return i == 0 ? uchar('-') : uchar(m_key.at(i - 1));
    }
    QByteArray toByteArray() const
    {
        return m_app.isEmpty() ? m_key.toByteArray() : "X-" + m_app.toByteArray() + '-' + m_key.toByteArray();
    }

    /// Compares as the whole names do (byte by byte, as QByteArray does).
    friend int compare(const Name &a, const Name &b)
    {
        if (a.m_app == b.m_app) {
            return QtPrivate::compareMemory(a.m_key, b.m_key);
        }
        const qsizetype common = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (a.at(i) != b.at(i)) {
                return a.at(i) < b.at(i) ? -1 : 1;
            }
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }

private:
    QByteArrayView m_app;
    QByteArrayView m_key;
};

Name nameOf(const CustomProperty &property)
{
    return Name(property.app, property.key);
}

// The first property whose name is not before @p name, and whether it has that name.
std::pair<qsizetype, bool> find(const QList<CustomProperty> &properties, const Name &name)
{
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const int order = compare(nameOf(properties.at(i)), name);
        if (order >= 0) {
            return {i, order == 0};
        }
    }
    return {properties.size(), false};
}

} // namespace

// An item without properties holds no data for them.
CustomProperties::CustomProperties() = default;
// A copy holds every property of @p other, those of its subclass's fields too: the copy may be
// a plain model item.
CustomProperties::CustomProperties(const CustomProperties &other)
    : d(other.d)
{
    QMap<QByteArray, QString> fields;
    other.addPropertyFields(fields);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const qsizetype dash = it.key().indexOf('-', 2);
        setCustomProperty(it.key().mid(2, dash - 2), it.key().mid(dash + 1), it.value());
    }
}

CustomProperties::~CustomProperties() = default;

// The assignment replaces every property, those this item keeps in fields included: a field
// takes the value @p other has for it, held by @p other in a field or in an entry alike, and a
// field @p other has no value for is emptied.
CustomProperties &CustomProperties::operator=(const CustomProperties &other)
{
    if (this != &other) {
        QMap<QByteArray, QString> own;
        addPropertyFields(own);
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            const qsizetype dash = it.key().indexOf('-', 2);
            if (QString *field = propertyField(it.key().mid(2, dash - 2), it.key().mid(dash + 1))) {
                field->clear();
            }
        }
        d = other.d;
        // Entries of @p other that this item keeps in fields move there.
        if (d) {
            QList<CustomProperty> rest;
            bool moved = false;
            for (const CustomProperty &entry : std::as_const(d)->properties) {
                if (QString *field = propertyField(entry.app, entry.key)) {
                    *field = entry.value;
                    moved = true;
                } else {
                    rest.append(entry);
                }
            }
            if (moved && rest.isEmpty()) {
                d.reset();
            } else if (moved) {
                d->properties = std::move(rest);
            }
        }
        QMap<QByteArray, QString> fields;
        other.addPropertyFields(fields);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const qsizetype dash = it.key().indexOf('-', 2);
            setCustomProperty(it.key().mid(2, dash - 2), it.key().mid(dash + 1), it.value());
        }
    }
    return *this;
}

QString *CustomProperties::propertyField(const QByteArray &, const QByteArray &)
{
    return nullptr;
}

void CustomProperties::addPropertyFields(QMap<QByteArray, QString> &) const {}

QString CustomProperties::customProperty(const QByteArray &app, const QByteArray &key) const
{
    // The hook only finds the field; nothing is changed through it here.
    if (const QString *field = const_cast<CustomProperties *>(this)->propertyField(app, key)) {
        return *field;
    }
    if (!d || !isValidName(app, key)) {
        return {};
    }
    const auto [at, found] = find(d->properties, Name(app, key));
    return found ? d->properties.at(at).value : QString();
}

void CustomProperties::setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value)
{
    if (!isValidName(app, key)) {
        qCWarning(lcAlmanor) << "Refusing a custom property with an invalid name:" << app << key;
        return;
    }
    if (QString *field = propertyField(app, key)) {
        *field = value;
        return;
    }
    if (value.isEmpty()) {
        removeCustomProperty(app, key);
        return;
    }
    if (!d) {
        d = new CustomPropertiesPrivate;
    }
    const auto [at, found] = find(std::as_const(d)->properties, Name(app, key));
    if (found) {
        d->properties[at].value = value;
    } else {
        d->properties.insert(at, CustomProperty{app, key, value});
    }
}

void CustomProperties::removeCustomProperty(const QByteArray &app, const QByteArray &key)
{
    if (QString *field = propertyField(app, key)) {
        field->clear();
        return;
    }
    if (!d || !isValidName(app, key)) {
        return;
    }
    const auto [at, found] = find(std::as_const(d)->properties, Name(app, key));
    if (!found) {
        return;
    }
    if (d->properties.size() == 1) {
        d.reset();
    } else {
        d->properties.removeAt(at);
    }
}

QMap<QByteArray, QString> CustomProperties::customProperties() const
{
    QMap<QByteArray, QString> properties;
    if (d) {
        for (const CustomProperty &property : std::as_const(d->properties)) {
            properties.insert(nameOf(property).toByteArray(), property.value);
        }
    }
    addPropertyFields(properties);
    return properties;
}

bool CustomProperties::operator==(const CustomProperties &other) const
{
    QMap<QByteArray, QString> fields;
    QMap<QByteArray, QString> otherFields;
    addPropertyFields(fields);
    other.addPropertyFields(otherFields);
    if (fields != otherFields) {
        // One may hold as an entry what the other holds in a field: the properties as they show
        // are what counts.
        return customProperties() == other.customProperties();
    }
    if (d == other.d) {
        return true;
    }
    if (!d || !other.d) {
        return false; // one without properties, the other with some
    }
    return std::equal(d->properties.cbegin(), d->properties.cend(), other.d->properties.cbegin(),
                      other.d->properties.cend(), [](const CustomProperty &a, const CustomProperty &b) {
                          return a.value == b.value && compare(nameOf(a), nameOf(b)) == 0;
                      });
}

// Alarm

namespace Almanor {
// Every item read with reminders holds a few of these: the offset and the small members share
// one word.
class AlarmPrivate
{
public:
    Incidence *parent = nullptr;
    QDateTime time;
    int offsetValue = 0;
    quint8 offsetType = Duration::Seconds;
    quint8 type = Alarm::Invalid;
    bool hasStartOffset = false;
    bool enabled = false;

    Duration startOffset() const { return Duration(offsetValue, Duration::Type(offsetType)); }
};
} // namespace Almanor

Alarm::Alarm(Incidence *parent)
    : d_ptr(std::make_unique<AlarmPrivate>())
{
    d_ptr->parent = parent;
}

Alarm::Alarm(const Alarm &other)
    : d_ptr(std::make_unique<AlarmPrivate>(*other.d_ptr))
{
}

Alarm::~Alarm() = default;

Alarm &Alarm::operator=(const Alarm &other)
{
    if (this != &other) {
        Incidence *const parent = d_ptr->parent;
        *d_ptr = *other.d_ptr;
        d_ptr->parent = parent;
    }
    return *this;
}

Incidence *Alarm::parentIncidence() const
{
    return d_func()->parent;
}
void Alarm::setParentIncidence(Incidence *parent)
{
    d_func()->parent = parent;
}
Alarm::Type Alarm::type() const
{
    return Type(d_func()->type);
}
void Alarm::setType(Type type)
{
    d_func()->type = quint8(type);
}

QDateTime Alarm::time() const
{
    Q_D(const Alarm);
    return d->hasStartOffset ? QDateTime() : d->time;
}

void Alarm::setTime(const QDateTime &time)
{
    Q_D(Alarm);
    d->time = time;
    d->hasStartOffset = false;
}

Duration Alarm::startOffset() const
{
    Q_D(const Alarm);
    return d->hasStartOffset ? d->startOffset() : Duration();
}

void Alarm::setStartOffset(const Duration &offset)
{
    Q_D(Alarm);
    d->offsetValue = offset.value();
    d->offsetType = quint8(offset.type());
    d->hasStartOffset = true;
}

bool Alarm::hasStartOffset() const
{
    return d_func()->hasStartOffset;
}
bool Alarm::enabled() const
{
    return d_func()->enabled;
}
void Alarm::setEnabled(bool enabled)
{
    d_func()->enabled = enabled;
}

bool Alarm::operator==(const Alarm &other) const
{
    return type() == other.type() && time() == other.time() && startOffset() == other.startOffset()
        && hasStartOffset() == other.hasStartOffset() && enabled() == other.enabled();
}
