// The common base of calendar items: identifier, start, organizer and attendees.
#pragma once

#include <vantrel/almanor_export.h>
#include <vantrel/almanor/attendee.h>
#include <vantrel/almanor/customproperties.h>
#include <vantrel/almanor/person.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace Almanor {

class IncidenceBasePrivate;

/// Base of every calendar item. Items are polymorphic values: copying one copies every property
/// deeply, and equality compares every property.
class ALMANOR_EXPORT IncidenceBase : public CustomProperties
{
public:
    /// The kind of an item.
    enum IncidenceType {
        TypeEvent = 0,
        TypeTodo = 1,
    };

    virtual ~IncidenceBase();

    virtual IncidenceType type() const = 0;

    /// The item's unique identifier; empty until one is set (none is made up).
    QString uid() const;
    void setUid(const QString &uid);

    virtual QDateTime dtStart() const;
    virtual void setDtStart(const QDateTime &start);
    /// Whether the item's dates are whole days (their times do not count).
    virtual bool allDay() const;
    virtual void setAllDay(bool allDay);
    virtual QDateTime lastModified() const;
    virtual void setLastModified(const QDateTime &lastModified);

    Person organizer() const;
    void setOrganizer(const Person &organizer);

    /// The attendees in the order added.
    QList<Attendee> attendees() const;
    int attendeeCount() const;
    /// Appends @p attendee. @p doUpdate marks a change made by the user; this layer keeps no
    /// observers, so it makes no difference here.
    void addAttendee(const Attendee &attendee, bool doUpdate = true);
    void clearAttendees();

    /// Same kind and the same properties, custom properties included.
    bool operator==(const IncidenceBase &other) const;
    bool operator!=(const IncidenceBase &other) const { return !operator==(other); }

protected:
    explicit IncidenceBase(IncidenceBasePrivate *dd);
    IncidenceBase(const IncidenceBase &other, IncidenceBasePrivate *dd);
    /// Replaces the properties with those of @p other (of the same kind) and the data @p dd.
    void assign(const IncidenceBase &other, IncidenceBasePrivate *dd);
    /// Called once an assignment has given the item every property of another: a subclass that
    /// keeps more about its properties than they hold drops what belonged to the old ones.
    virtual void assigned();
    /// Compares the properties of @p other, which is of the same kind; subclasses add theirs.
    virtual bool equals(const IncidenceBase &other) const;

    std::unique_ptr<IncidenceBasePrivate> d_ptr;

private:
    Q_DECLARE_PRIVATE(IncidenceBase)
    IncidenceBase(const IncidenceBase &) = delete;
    IncidenceBase &operator=(const IncidenceBase &) = delete;
};

} // namespace Almanor
