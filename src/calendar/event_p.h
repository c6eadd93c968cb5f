// The private data of a Calendar event, which the event's JSON reader and writer reach.
#pragma once

#include <vantrel/calendar/event.h>

#include <QByteArray>
#include <QList>
#include <QString>

namespace Vantrel2 {

class EventPrivate
{
public:
    /// The members of one attendee's JSON that the event does not model, with the attendee they
    /// belong to: an update pairs them with the attendee of the same e-mail address (letters in
    /// either case), or, where there is none, of the same identifier.
    struct AttendeeMembers {
        QString email;
        QString id;
        QByteArray unmodelled;
    };

    bool deleted = false;
    bool useDefaultReminders = false;
    /// The members of the event's JSON that the event does not model, as JSON text; an update
    /// sends them back.
    QByteArray unmodelled;
    /// The same for the attendees that had any.
    QList<AttendeeMembers> attendeeMembers;

    static EventPrivate *get(Event &event) { return event.d_func(); }
    static const EventPrivate *get(const Event &event) { return event.d_func(); }
};

} // namespace Vantrel2
