// One calendar of the account.
#pragma once

#include <vantrel/calendar/reminder.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QColor>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace Vantrel2 {

class CalendarPrivate;

/// A calendar as the service lists, creates, modifies and deletes it: its identifier, texts, time
/// zone, whether the account may write to it, its colours and its default reminders. The members
/// of the service's calendar that this class does not model are kept as they were read and sent
/// back by an update; those of a calendar-list entry that describe the account's view of the
/// calendar (its colour id, "selected", "hidden", "primary", ...) are not. Calendars travel as
/// QSharedPointer<Calendar>; a copy shares the reminder objects of its original.
class VANTRELCALENDAR_EXPORT Calendar : public Vantrel2::Object
{
public:
    /// Not editable, with invalid colours and no reminders.
    Calendar();
    Calendar(const Calendar &other);
    Calendar &operator=(const Calendar &other) = delete;
    virtual ~Calendar();

    QString uid() const;
    void setUid(const QString &uid);

    QString title() const;
    void setTitle(const QString &title);

    QString details() const;
    void setDetails(const QString &details);

    QString location() const;
    void setLocation(const QString &location);

    /// The IANA name of the calendar's time zone.
    QString timezone() const;
    void setTimezone(const QString &timezone);

    /// Whether the account may change the calendar's events (its role is writer or owner).
    bool editable() const;
    void setEditable(bool editable);

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

    QColor foregroundColor() const;
    void setForegroundColor(const QColor &color);

    /// The reminders of events that use the calendar's defaults.
    QList<ReminderPtr> defaultReminders() const;
    /// Replaces the default reminders.
    void setDefaultReminders(const QList<ReminderPtr> &reminders);
    /// Appends one default reminder.
    void addDefaultReminer(const ReminderPtr &reminder);

    /// Compares the fields (not the entity tag); every reminder of this calendar must have an
    /// equal one in @p other, whatever else @p other has. The first difference is written as a
    /// debug line.
    bool operator==(const Calendar &other) const;

private:
    std::unique_ptr<CalendarPrivate> d_ptr;
    Q_DECLARE_PRIVATE(Calendar)
};

using CalendarPtr = QSharedPointer<Calendar>;
using CalendarsList = QList<CalendarPtr>;

} // namespace Vantrel2
