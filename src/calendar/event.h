// A calendar event as the Calendar service hands it out.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantrelcalendar_export.h>

#include <vantrel/almanor/event.h>

#include <QList>
#include <QSharedPointer>

#include <memory>

namespace Vantrel2 {

class EventPrivate;

/// A calendar-model event that is also a resource object with an entity tag. The service's event
/// identifier, the video-call link and the event type are kept in the model event's custom
/// properties (application "LIBVANTREL"), so that they travel with the model event; an empty
/// property counts as absent. So are the extended properties the event was read with, other than
/// the categories ("ExtendedPrivate", "ExtendedShared"), which an update sends back unchanged.
/// The members of the service's event, and of each of its attendees, that this class does not
/// model are kept as they were read (and copied with the event); an update sends them back, each
/// attendee's with the attendee of the same e-mail address. They take no part in equality.
/// Events travel as QSharedPointer<Event>.
///
/// The identifier, link and type are kept in fields of the event's own and show as those custom
/// properties (customProperty(), the iCalendar text) through the model's property hook; besides
/// that the event overrides none of the model's virtual operations but its assignment hook:
/// through its Almanor::Event base it behaves as a plain model event. Assigned through that base,
/// it takes the other's identifier, link and type with every other property, and drops what it
/// kept of the service's event it was read as (the members it does not model, the recurrence
/// lines and the absence of reminders); its entity tag and flags stay.
class VANTRELCALENDAR_EXPORT Event : public Vantrel2::Object, public Almanor::Event
{
public:
    /// What kind of entry the event is.
    enum EventType {
        Default = 0,
        FocusTime = 1,
        OutOfOffice = 2,
        WorkingLocation = 3,
    };

    Event();
    Event(const Event &other);
    /// A copy of @p event with an empty entity tag and both flags false; identifier, link and type
    /// are whatever custom properties @p event holds.
    Event(const Almanor::Event &event);
    Event &operator=(const Event &other) = delete;
    virtual ~Event();

    /// Whether the service reported the event as cancelled (deleted).
    bool deleted() const;
    void setDeleted(bool deleted);

    /// Whether the event uses its calendar's default reminders rather than its own alarms.
    bool useDefaultReminders() const;
    void setUseDefaultReminders(bool useDefault);

    /// The service's identifier of the event; the model uid when none is set.
    QString id() const;
    /// An empty @p id makes id() fall back to the uid again.
    void setId(const QString &id);

    /// The link of the event's video call; empty when there is none.
    QString hangoutLink() const;
    void setHangoutLink(const QString &link);

    EventType eventType() const;
    void setEventType(EventType type);

    /// Entity tags, then the model events, then the two flags; the first difference is written as
    /// a debug line.
    bool operator==(const Event &other) const;

protected:
    QString *propertyField(const QByteArray &app, const QByteArray &key) override;
    void addPropertyFields(QMap<QByteArray, QString> &properties) const override;
    void assigned() override;

private:
    std::unique_ptr<EventPrivate> d_ptr;
    Q_DECLARE_PRIVATE(Event)
};

using EventPtr = QSharedPointer<Event>;
using EventsList = QList<EventPtr>;

} // namespace Vantrel2
