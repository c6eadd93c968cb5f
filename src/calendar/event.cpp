#include <vantrel/calendar/event.h>
#include "event_p.h"

#include <vantrel/calendar/calendarservice.h>
#include <vantrel/core/debug.h>

using namespace Vantrel2;

namespace {
// The custom properties of the service's own facts.
const QByteArray propertyApp = QByteArrayLiteral("LIBVANTREL");
const QByteArray idKey = QByteArrayLiteral("EventId");
const QByteArray hangoutLinkKey = QByteArrayLiteral("EventHangoutLink");
const QByteArray eventTypeKey = QByteArrayLiteral("EventType");
} // namespace

Event::Event()
    : d_ptr(std::make_unique<EventPrivate>())
{
}

Event::Event(const Event &other)
    : Object(other)
    , Almanor::Event(other)
{
    // The model's copy took the fields as properties of its own: they stay fields only.
    for (const QByteArray &key : {idKey, hangoutLinkKey, eventTypeKey}) {
        removeCustomProperty(propertyApp, key);
    }
    d_ptr = std::make_unique<EventPrivate>(*other.d_ptr);
}

Event::Event(const Almanor::Event &event)
    : Almanor::Event(event)
{
    // Whether @p event kept them as properties or (an event of this class) in fields, they move
    // to the fields. Until the private part exists the properties are the model's own, so the
    // copied entries are removed from it.
    const QByteArray *const keys[] = {&idKey, &hangoutLinkKey, &eventTypeKey};
    QString values[std::size(keys)];
    for (size_t i = 0; i < std::size(keys); ++i) {
        values[i] = event.customProperty(propertyApp, *keys[i]);
        removeCustomProperty(propertyApp, *keys[i]);
    }
    d_ptr = std::make_unique<EventPrivate>();
    d_ptr->id = values[0];
    d_ptr->hangoutLink = values[1];
    d_ptr->eventType = values[2];
}

Event::~Event() = default;

bool Event::deleted() const
{
    Q_D(const Event);
    return d->deleted;
}

void Event::setDeleted(bool deleted)
{
    Q_D(Event);
    d->deleted = deleted;
}

bool Event::useDefaultReminders() const
{
    Q_D(const Event);
    return d->useDefaultReminders;
}

void Event::setUseDefaultReminders(bool useDefault)
{
    Q_D(Event);
    d->useDefaultReminders = useDefault;
}

QString Event::id() const
{
    Q_D(const Event);
    return d->id.isEmpty() ? uid() : d->id;
}

void Event::setId(const QString &id)
{
    Q_D(Event);
    d->id = id;
}

QString Event::hangoutLink() const
{
    Q_D(const Event);
    return d->hangoutLink;
}

void Event::setHangoutLink(const QString &link)
{
    Q_D(Event);
    d->hangoutLink = link;
}

Event::EventType Event::eventType() const
{
    Q_D(const Event);
    return CalendarService::eventTypeFromString(d->eventType);
}

void Event::setEventType(EventType type)
{
    Q_D(Event);
    d->eventType = CalendarService::eventTypeToString(type);
}

QString *Event::propertyField(const QByteArray &app, const QByteArray &key)
{
    Q_D(Event);
    if (!d || app != propertyApp) {
        return nullptr;
    }
    if (key == idKey) {
        return &d->id;
    }
    if (key == hangoutLinkKey) {
        return &d->hangoutLink;
    }
    return key == eventTypeKey ? &d->eventType : nullptr;
}

void Event::addPropertyFields(QMap<QByteArray, QString> &properties) const
{
    Q_D(const Event);
    if (!d) {
        return;
    }
    const QByteArray prefix = "X-" + propertyApp + '-';
    for (const auto &[key, value] :
         {std::pair{&idKey, &d->id}, std::pair{&hangoutLinkKey, &d->hangoutLink}, std::pair{&eventTypeKey, &d->eventType}}) {
        if (!value->isEmpty()) {
            properties.insert(prefix + *key, *value);
        }
    }
}

void Event::assigned()
{
    Q_D(Event);
    // What was kept of the service's event belongs to the event it was read as.
    d->unmodelled.clear();
    d->attendeeMembers.clear();
    d->organizerMembers = {};
    d->keptRecurrence.clear();
    d->readWithoutReminders = false;
    d->zonelessDates = 0;
}

bool Event::operator==(const Event &other) const
{
    Q_D(const Event);
    if (!Object::operator==(other)) {
        return false;
    }
    if (!Almanor::IncidenceBase::operator==(other)) {
        return false;
    }
    if (d->deleted != other.d_ptr->deleted) {
        qCDebug(logCategory) << "Deleted does not match";
        return false;
    }
    if (d->useDefaultReminders != other.d_ptr->useDefaultReminders) {
        qCDebug(logCategory) << "UseDefaultReminders does not match";
        return false;
    }
    return true;
}
