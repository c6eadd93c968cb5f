// A task list of the signed-in user.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantreltasks_export.h>

#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>

namespace Vantrel2 {

class TaskListPrivate;

/// A named list of tasks. A plain value (copies share their data until one changes); jobs hand
/// task lists out as QSharedPointer<TaskList>. TasksService converts them to and from JSON.
class VANTRELTASKS_EXPORT TaskList : public Vantrel2::Object
{
public:
    TaskList();
    TaskList(const TaskList &other);
    TaskList &operator=(const TaskList &other);
    ~TaskList() override;

    /// Equal when the entity tags, the identifiers and the titles are equal; selfLink() and
    /// updated() take no part. The first difference is written as a debug line.
    bool operator==(const TaskList &other) const;

    /// The list's identifier; empty for a list the service has not stored yet.
    QString uid() const;
    void setUid(const QString &uid);
    QString title() const;
    void setTitle(const QString &title);
    /// The list's own resource URL as the service gives it; never sent back.
    QString selfLink() const;
    void setSelfLink(const QString &selfLink);
    /// When the list last changed, as the service's text (not parsed); never sent back.
    QString updated() const;
    void setUpdated(const QString &updated);

private:
    QSharedDataPointer<TaskListPrivate> d;
};

using TaskListPtr = QSharedPointer<TaskList>;
using TaskListsList = QList<TaskListPtr>;

} // namespace Vantrel2
