// Private data of the calendar model's items and the logging category of the layer.
#pragma once

#include <vantrel/almanor/alarm.h>
#include <vantrel/almanor/attendee.h>
#include <vantrel/almanor/event.h>
#include <vantrel/almanor/incidence.h>
#include <vantrel/almanor/person.h>
#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>
#include <vantrel/almanor/todo.h>

#include <QLoggingCategory>
#include <QMap>
#include <QStringList>
#include <memory>
#include <QTimeZone>

/// The layer's own category "almanor": it stands apart from the Vantrel libraries and logs on its own.
Q_DECLARE_LOGGING_CATEGORY(lcAlmanor)

namespace Almanor {

/// A date-time as an item holds it. One in a time zone is kept as its instant in UTC (which needs
/// no data of its own) beside its zone (shared by every value of that zone), and is shown in the
/// zone again when asked for; any other is kept as it is.
class HeldDateTime
{
public:
    HeldDateTime &operator=(const QDateTime &dateTime)
    {
        if (dateTime.isValid() && dateTime.timeSpec() == Qt::TimeZone) {
            m_zone = dateTime.timeZone();
            m_value = dateTime.toUTC();
        } else {
            m_zone = QTimeZone();
            m_value = dateTime;
        }
        return *this;
    }

    QDateTime toDateTime() const { return m_zone.isValid() ? m_value.toTimeZone(m_zone) : m_value; }
    bool isValid() const { return m_value.isValid(); }

    /// The same instant (as QDateTime compares them).
    friend bool operator==(const HeldDateTime &a, const HeldDateTime &b) { return a.m_value == b.m_value; }

private:
    QDateTime m_value;
    QTimeZone m_zone;
};

class IncidenceBasePrivate
{
public:
    IncidenceBasePrivate() = default;
    IncidenceBasePrivate(const IncidenceBasePrivate &other) = default;
    virtual ~IncidenceBasePrivate() = default;

    QString uid;
    HeldDateTime dtStart;
    QDateTime lastModified;
    Person organizer;
    QList<Attendee> attendees;
    bool allDay = false;
};

/// What few items have: held only once one of them is set.
struct IncidenceExtras {
    QDateTime recurrenceId;
    QStringList categories;
    QMap<int, QString> relatedTo;

    bool operator==(const IncidenceExtras &other) const
    {
        return recurrenceId == other.recurrenceId && categories == other.categories && relatedTo == other.relatedTo;
    }
};

class IncidencePrivate : public IncidenceBasePrivate
{
public:
    IncidencePrivate() = default;
    // The alarms are copied anew; Incidence itself makes the copy their parent.
    IncidencePrivate(const IncidencePrivate &other)
        : IncidenceBasePrivate(other)
        , summary(other.summary)
        , description(other.description)
        , location(other.location)
        , created(other.created)
        , extras(other.extras ? std::make_unique<IncidenceExtras>(*other.extras) : nullptr)
        , status(other.status)
        , recurrence(other.recurrence)
    {
        alarms.reserve(other.alarms.size());
        for (const auto &alarm : other.alarms) {
            alarms.append(QSharedPointer<Alarm>::create(*alarm));
        }
    }

    /// The extras, made when there are none yet.
    IncidenceExtras &extrasToSet()
    {
        if (!extras) {
            extras = std::make_unique<IncidenceExtras>();
        }
        return *extras;
    }
    bool sameExtras(const IncidencePrivate &other) const
    {
        static const IncidenceExtras none;
        return (extras ? *extras : none) == (other.extras ? *other.extras : none);
    }

    QString summary;
    QString description;
    QString location;
    QDateTime created;
    std::unique_ptr<IncidenceExtras> extras;
    Incidence::Status status = Incidence::StatusNone;
    QList<QSharedPointer<Alarm>> alarms;
    // Held in place: it holds no data of its own until the item is given a rule or a date.
    Recurrence recurrence;
};

class EventPrivate : public IncidencePrivate
{
public:
    EventPrivate() = default;
    EventPrivate(const EventPrivate &other) = default;

    HeldDateTime dtEnd;
    Event::Transparency transparency = Event::Opaque;
};

class TodoPrivate : public IncidencePrivate
{
public:
    TodoPrivate() = default;
    TodoPrivate(const TodoPrivate &other) = default;

    QDateTime due;
    QDateTime completed;
};

} // namespace Almanor

namespace Almanor {

class RecurrenceRulePrivate
{
public:
    QString rrule;
    // The rule as iCalendar value text: as printed from what was read, or as given when the text
    // was not understood.
    QString value;
    QDateTime until;
    RecurrenceRule::PeriodType periodType = RecurrenceRule::rNone;
    int interval = 1;
    int count = 0;
    bool valid = false;
    bool exclusion = false;
};

} // namespace Almanor
