// A to-do: a task with a due date and a completion time.
#pragma once

#include <vantrel/almanor_export.h>
#include <vantrel/almanor/incidence.h>

namespace Almanor {

class TodoPrivate;

/// A to-do. Its status and its completion time are kept apart: setting one leaves the other as it
/// is, and the all-day flag leaves the due date-time as it was given.
class ALMANOR_EXPORT Todo : public Incidence
{
public:
    Todo();
    Todo(const Todo &other);
    ~Todo() override;
    Todo &operator=(const Todo &other);

    IncidenceType type() const override;

    /// The due date-time; invalid when the to-do has none. A to-do keeps one due date-time, so
    /// @p first (the first occurrence of a repeating to-do) gives the same one.
    QDateTime dtDue(bool first = false) const;
    void setDtDue(const QDateTime &due, bool first = false);
    /// Whether a due time is set, as Event::hasEndDate() tells of an end.
    bool hasDueDate() const;
    /// When the to-do was completed; invalid when it was not.
    QDateTime completed() const;
    void setCompleted(const QDateTime &completed);
    bool hasCompletedDate() const;

protected:
    bool equals(const IncidenceBase &other) const override;

private:
    Q_DECLARE_PRIVATE(Todo)
};

} // namespace Almanor
