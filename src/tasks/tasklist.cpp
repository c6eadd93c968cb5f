/*
 * Holds a task list's title, self link, update text and identifier in implicitly shared private
 * data, so copies share one TaskListPrivate until a setter writes. Equality checks the base Object
 * first, then the identifier, then the title, and logs the first mismatch.
 */
#include <vantrel/tasks/tasklist.h>

#include <vantrel/core/debug.h>

namespace Vantrel2 {

class TaskListPrivate : public QSharedData
{
public:
    QString title;
    QString selfLink;
    QString updated;
    QString uid;
};

} // namespace Vantrel2

using namespace Vantrel2;

TaskList::TaskList()
    : d(new TaskListPrivate)
{
}

TaskList::TaskList(const TaskList &other) = default;
TaskList &TaskList::operator=(const TaskList &other) = default;
TaskList::~TaskList() = default;

bool TaskList::operator==(const TaskList &other) const
{
    // The base comparison runs first, so a difference there returns false before any debug line of
    // this class is written.
    if (!Object::operator==(other)) {
        return false;
    }
    if (d->uid != other.d->uid) {
        qCDebug(logCategory) << "UIDs don't match";
        return false;
    }
    if (d->title != other.d->title) {
        qCDebug(logCategory) << "Titles don't match";
        return false;
    }
    return true;
}

QString TaskList::uid() const
{
    return d->uid;
}

void TaskList::setUid(const QString &uid)
{
    // Writing through d detaches the shared data first, so other copies keep their old identifier.
    d->uid = uid;
}

QString TaskList::title() const
{
    return d->title;
}

void TaskList::setTitle(const QString &title)
{
    d->title = title;
}

QString TaskList::selfLink() const
{
    return d->selfLink;
}

void TaskList::setSelfLink(const QString &selfLink)
{
    d->selfLink = selfLink;
}

QString TaskList::updated() const
{
    return d->updated;
}

void TaskList::setUpdated(const QString &updated)
{
    d->updated = updated;
}
