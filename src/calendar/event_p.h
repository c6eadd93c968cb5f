// The private data of a Calendar event, which the event's JSON reader and writer reach.
#pragma once

#include <vantrel/calendar/event.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
    /// The event was read without "reminders": while it has no alarms and no defaults, it is
    /// written without them too.
    bool readWithoutReminders = false;
    /// The timed dates the event was read with that named no zone, neither their own nor their
    /// page's (a time with an offset alone): while such a date is in no named zone, it is written
    /// without one too, unless the event recurs.
    enum ZonelessDate : quint8 {
        ZonelessStart = 1,
        ZonelessEnd = 2,
        ZonelessOriginalStart = 4,
    };
    quint8 zonelessDates = 0;
    /// The service's identifier, the video-call link and the event type as text (one of the
    /// service's type texts, shared by every event): the custom properties "EventId",
    /// "EventHangoutLink" and "EventType" of "LIBVANTREL"; empty counts as absent.
    QString id;
    QString hangoutLink;
    QString eventType;
    /// The members of the event's JSON that the event does not model, as JSON text; an update
    /// sends them back.
    QByteArray unmodelled;
    /// The same for the attendees that had any.
    QList<AttendeeMembers> attendeeMembers;
    /// The members of the organizer's JSON that the event does not model, with the e-mail
    /// address and the name of the organizer they were read with: they go back with an organizer
    /// of the same address (letters in either case), or, where there is none, of the same name.
    struct OrganizerMembers {
        QString email;
        QString name;
        QByteArray unmodelled;
    };
    OrganizerMembers organizerMembers;
    /// The recurrence lines, as read, that the calendar model does not give back as they were (a
    /// rule line with parameters or without a rule, a period of extra dates): written in place of
    /// what the model gives while the model still holds what each was read as.
    QStringList keptRecurrence;

    static EventPrivate *get(Event &event) { return event.d_func(); }
    static const EventPrivate *get(const Event &event) { return event.d_func(); }
};

} // namespace Vantrel2
