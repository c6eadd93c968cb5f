// A calendar item with texts, status, alarms and recurrence: the base of events and to-dos.
#pragma once

#include <vantrel/almanor_export.h>
#include <vantrel/almanor/alarm.h>
#include <vantrel/almanor/incidencebase.h>

#include <QSharedPointer>
#include <QStringList>

namespace Almanor {

class IncidencePrivate;
class Recurrence;

/// An event or a to-do. Copying one deep-copies its alarms, each with the copy as its parent, and
/// its recurrence with every rule.
class ALMANOR_EXPORT Incidence : public IncidenceBase
{
public:
    /// The item's state.
    enum Status {
        StatusNone = 0,
        StatusTentative = 1,
        StatusConfirmed = 2,
        StatusCompleted = 3,
        StatusNeedsAction = 4,
        StatusCanceled = 5,
        StatusInProcess = 6,
    };
    /// How a related item stands to this one.
    enum RelType {
        RelTypeParent = 0,
        RelTypeChild = 1,
        RelTypeSibling = 2,
    };

    ~Incidence() override;

    QString summary() const;
    void setSummary(const QString &summary);
    QString description() const;
    void setDescription(const QString &description);
    QString location() const;
    void setLocation(const QString &location);
    QDateTime created() const;
    void setCreated(const QDateTime &created);
    Status status() const;
    void setStatus(Status status);

    /// The start of the occurrence this item replaces in a recurring series; invalid when none.
    virtual QDateTime recurrenceId() const;
    void setRecurrenceId(const QDateTime &recurrenceId);
    /// Whether a recurrence id is set, as Event::hasEndDate() tells of an end.
    bool hasRecurrenceId() const;

    /// The categories; an empty list when there are none.
    QStringList categories() const;
    void setCategories(const QStringList &categories);
    /// Sets the categories from a text that joins them with ','; blanks around each are dropped,
    /// and so are empty ones.
    void setCategories(const QString &categories);
    /// The categories joined with ','.
    QString categoriesStr() const;

    /// The identifier of the related item of @p type; empty when there is none.
    QString relatedTo(RelType type = RelTypeParent) const;
    void setRelatedTo(const QString &uid, RelType type = RelTypeParent);

    /// Adds @p alarm, which from then on belongs to this item. A null alarm is ignored.
    void addAlarm(const QSharedPointer<Alarm> &alarm);
    QList<QSharedPointer<Alarm>> alarms() const;
    void clearAlarms();

    /// The recurrence, owned by the item; never null.
    Recurrence *recurrence() const;
    /// Whether the item repeats.
    bool recurs() const;

protected:
    explicit Incidence(IncidencePrivate *dd);
    Incidence(const Incidence &other, IncidencePrivate *dd);
    void assign(const Incidence &other, IncidencePrivate *dd);
    bool equals(const IncidenceBase &other) const override;

private:
    void adoptCopies();
    Q_DECLARE_PRIVATE(Incidence)
};

} // namespace Almanor
