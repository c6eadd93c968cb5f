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
    , d_ptr(std::make_unique<EventPrivate>(*other.d_ptr))
{
}

Event::Event(const Almanor::Event &event)
    : Almanor::Event(event)
    , d_ptr(std::make_unique<EventPrivate>())
{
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
    const QString id = customProperty(propertyApp, idKey);
    return id.isEmpty() ? uid() : id;
}

void Event::setId(const QString &id)
{
    setCustomProperty(propertyApp, idKey, id);
}

QString Event::hangoutLink() const
{
    return customProperty(propertyApp, hangoutLinkKey);
}

void Event::setHangoutLink(const QString &link)
{
    setCustomProperty(propertyApp, hangoutLinkKey, link);
}

Event::EventType Event::eventType() const
{
    return CalendarService::eventTypeFromString(customProperty(propertyApp, eventTypeKey));
}

void Event::setEventType(EventType type)
{
    setCustomProperty(propertyApp, eventTypeKey, CalendarService::eventTypeToString(type));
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
