#include "almanor_p.h"
#include <vantrel/almanor/customproperties.h>
#include <vantrel/almanor/duration.h>

#include <QSharedData>

Q_LOGGING_CATEGORY(lcAlmanor, "vantrel", QtInfoMsg)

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

Person::Person()
    : d(new PersonPrivate)
{
}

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
    return d->name;
}
void Person::setName(const QString &name)
{
    d->name = name;
}
QString Person::email() const
{
    return d->email;
}
void Person::setEmail(const QString &email)
{
    d->email = email;
}
QString Person::fullName() const
{
    return d->name;
}
bool Person::isEmpty() const
{
    return d->name.isEmpty() && d->email.isEmpty();
}

bool Person::operator==(const Person &other) const
{
    return d == other.d || (d->name == other.d->name && d->email == other.d->email);
}

// Attendee

namespace Almanor {
class AttendeePrivate : public QSharedData
{
public:
    QString name;
    QString email;
    QString uid;
    Attendee::PartStat status = Attendee::NoStatus;
    Attendee::Role role = Attendee::RequiredParticipant;
    bool rsvp = false;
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
    d->status = status;
    d->role = role;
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
    return d->status;
}
void Attendee::setStatus(PartStat status)
{
    d->status = status;
}
Attendee::Role Attendee::role() const
{
    return d->role;
}
void Attendee::setRole(Role role)
{
    d->role = role;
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
class CustomPropertiesPrivate : public QSharedData
{
public:
    QMap<QByteArray, QString> properties;
};
} // namespace Almanor

namespace {

bool isNameText(const QByteArray &text)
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

// The X-name of a property, or an empty array when app and key make no valid name.
QByteArray propertyName(const QByteArray &app, const QByteArray &key)
{
    if (app.isEmpty()) {
        if (key.size() > 2 && key.left(2).toUpper() == "X-" && isNameText(key)) {
            return key;
        }
        return {};
    }
    if (!isNameText(app) || !isNameText(key)) {
        return {};
    }
    // The few names an application uses are made once, and every item's map shares them.
    struct Known {
        QByteArray app;
        QByteArray key;
        QByteArray name;
    };
    static QList<Known> known;
    for (const Known &entry : std::as_const(known)) {
        if (entry.key == key && entry.app == app) {
            return entry.name;
        }
    }
    const QByteArray name = "X-" + app + '-' + key;
    if (known.size() < 32) {
        known.append({app, key, name});
    }
    return name;
}

} // namespace

CustomProperties::CustomProperties()
    : d(new CustomPropertiesPrivate)
{
}

CustomProperties::CustomProperties(const CustomProperties &other) = default;
CustomProperties::~CustomProperties() = default;
CustomProperties &CustomProperties::operator=(const CustomProperties &other) = default;

QString CustomProperties::customProperty(const QByteArray &app, const QByteArray &key) const
{
    const QByteArray name = propertyName(app, key);
    return name.isEmpty() ? QString() : d->properties.value(name);
}

void CustomProperties::setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value)
{
    const QByteArray name = propertyName(app, key);
    if (name.isEmpty()) {
        qCWarning(lcAlmanor) << "Refusing a custom property with an invalid name:" << app << key;
        return;
    }
    if (value.isEmpty()) {
        if (d->properties.contains(name)) {
            d->properties.remove(name);
        }
        return;
    }
    d->properties.insert(name, value);
}

void CustomProperties::removeCustomProperty(const QByteArray &app, const QByteArray &key)
{
    const QByteArray name = propertyName(app, key);
    if (!name.isEmpty() && d->properties.contains(name)) {
        d->properties.remove(name);
    }
}

QMap<QByteArray, QString> CustomProperties::customProperties() const
{
    return d->properties;
}

bool CustomProperties::operator==(const CustomProperties &other) const
{
    return d == other.d || d->properties == other.d->properties;
}

// Alarm

namespace Almanor {
class AlarmPrivate
{
public:
    Incidence *parent = nullptr;
    QDateTime time;
    Duration startOffset;
    Alarm::Type type = Alarm::Invalid;
    bool hasStartOffset = false;
    bool enabled = false;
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
    return d_func()->type;
}
void Alarm::setType(Type type)
{
    d_func()->type = type;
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
    return d->hasStartOffset ? d->startOffset : Duration();
}

void Alarm::setStartOffset(const Duration &offset)
{
    Q_D(Alarm);
    d->startOffset = offset;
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
