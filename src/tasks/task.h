// A task of the signed-in user: a calendar-model to-do.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantreltasks_export.h>

#include <vantrel/almanor/todo.h>

#include <QSharedDataPointer>
#include <QSharedPointer>

namespace Vantrel2 {

class TaskPrivate;

/// One task. Its content (identifier, title, notes, status, parent, due and completion times) is
/// that of the to-do it is: read and set it through the Almanor::Todo operations. The task adds
/// the entity tag and the service's deleted flag. Jobs hand tasks out as QSharedPointer<Task>;
/// TasksService converts them to and from JSON.
class VANTRELTASKS_EXPORT Task : public Vantrel2::Object, public Almanor::Todo
{
public:
    Task();
    Task(const Task &other);
    /// A task with the content of @p todo, an empty entity tag and deleted() false.
    Task(const Almanor::Todo &todo);
    Task &operator=(const Task &other);
    ~Task() override;

    /// Equal when the entity tags, the to-dos and the deleted flags are equal. The first
    /// difference is written as a debug line.
    bool operator==(const Task &other) const;

    /// Whether the service reports the task as deleted; read from replies, and sent back when true.
    bool deleted() const;
    void setDeleted(bool deleted);

private:
    QSharedDataPointer<TaskPrivate> d;
};

using TaskPtr = QSharedPointer<Task>;
using TasksList = QList<TaskPtr>;

} // namespace Vantrel2
