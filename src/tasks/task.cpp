#include <vantrel/tasks/task.h>

#include <vantrel/core/debug.h>

namespace Vantrel2 {

class TaskPrivate : public QSharedData
{
public:
    bool deleted = false;
};

} // namespace Vantrel2

using namespace Vantrel2;

Task::Task()
    : d(new TaskPrivate)
{
}

Task::Task(const Task &other)
    : Object(other)
    , Almanor::Todo(other)
    , d(other.d)
{
}

// A fresh TaskPrivate rather than a shared one, so a task built from a plain to-do starts with
// deleted() false.
Task::Task(const Almanor::Todo &todo)
    : Almanor::Todo(todo)
    , d(new TaskPrivate)
{
}

Task &Task::operator=(const Task &other)
{
    Object::operator=(other);
    Almanor::Todo::operator=(other);
    d = other.d;
    return *this;
}

Task::~Task() = default;

bool Task::operator==(const Task &other) const
{
    if (!Object::operator==(other)) {
        qCDebug(logCategory) << "Objects don't match";
        return false;
    }
    if (!Almanor::IncidenceBase::operator==(other)) {
        qCDebug(logCategory) << "Todos don't match";
        return false;
    }
    // Checked last, so a task whose tag or content differs logs that difference and never reaches
    // this one.
    if (d->deleted != other.d->deleted) {
        qCDebug(logCategory) << "Deleted does not match";
        return false;
    }
    return true;
}

bool Task::deleted() const
{
    return d->deleted;
}

void Task::setDeleted(bool deleted)
{
    d->deleted = deleted;
}
