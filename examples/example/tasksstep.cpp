/*
 * Fetches the account's task lists, then starts one task fetch per list at once, and prints
 * everything only after the last of them has finished. A shared Listing collects the results, with
 * tasks[i] belonging to lists[i], and counts the fetches still running. The handler that brings
 * the count to zero prints, unless a fetch failed, and then calls done.
 */
#include "tasksstep.h"

#include <vantrel/tasks/task.h>
#include <vantrel/tasks/taskfetchjob.h>
#include <vantrel/tasks/tasklist.h>
#include <vantrel/tasks/tasklistfetchjob.h>

#include <QTextStream>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The listing being put together: every list with its tasks, printed once all have come.
struct Listing {
    QList<QSharedPointer<Vantrel2::TaskList>> lists;
    QList<QList<QSharedPointer<Vantrel2::Task>>> tasks;
    // Task fetches still running; set to the number of lists before any is started.
    int pending = 0;
    // Empty while every fetch succeeded; a later failure overwrites an earlier one.
    QString error;
};

QString taskLine(const Vantrel2::Task &task)
{
    // Top-level tasks are indented two spaces, subtasks with a parent six; a completed subtask
    // named Milk reads "      [x] Milk".
    const bool done = task.status() == Almanor::Incidence::StatusCompleted;
    QString line = (task.relatedTo(Almanor::Incidence::RelTypeParent).isEmpty() ? u"  "_s : u"      "_s)
        + (done ? u"[x] "_s : u"[ ] "_s) + task.summary();
    if (task.dtDue().isValid()) {
        // The due mark shows only the UTC date, while the completion mark below shows the full UTC
        // time.
        line += u" (due "_s + task.dtDue().toUTC().date().toString(Qt::ISODate) + u')';
    }
    if (done && task.completed().isValid()) {
        line += u" (done "_s + task.completed().toUTC().toString(Qt::ISODate) + u')';
    }
    return line;
}

void print(const Listing &listing)
{
    QTextStream out(stdout);
    out << "Task lists: " << listing.lists.size() << "\n";
    for (qsizetype i = 0; i < listing.lists.size(); ++i) {
        out << "Task list: " << listing.lists.at(i)->title() << "\n";
        for (const auto &task : listing.tasks.at(i)) {
            out << taskLine(*task) << "\n";
        }
    }
}

} // namespace

void runTasksStep(const Vantrel2::AccountPtr &account, QObject *parent,
                  const std::function<void(const QString &error)> &done)
{
    auto *listsJob = new Vantrel2::TaskListFetchJob(account, parent);
    QObject::connect(listsJob, &Vantrel2::Job::finished, parent, [account, parent, done](Vantrel2::Job *job) {
        auto *fetch = static_cast<Vantrel2::TaskListFetchJob *>(job);
        if (fetch->error() != Vantrel2::NoFailure) {
            done(u"task lists: "_s + fetch->errorString());
            return;
        }
        // Shared by every per-list handler, so it lives until the last of them has run.
        auto listing = std::make_shared<Listing>();
        for (const auto &item : fetch->items()) {
            if (const auto list = item.dynamicCast<Vantrel2::TaskList>()) {
                listing->lists.append(list);
            }
        }
        // Sized up front so each handler fills its own slot by index, whatever order the fetches
        // finish in.
        listing->tasks.resize(listing->lists.size());
        listing->pending = int(listing->lists.size());
        // With no lists no handler would ever call done, so the empty listing is printed and the
        // step ends here.
        if (listing->pending == 0) {
            print(*listing);
            done({});
            return;
        }
        for (qsizetype i = 0; i < listing->lists.size(); ++i) {
            auto *tasksJob = new Vantrel2::TaskFetchJob(listing->lists.at(i)->uid(), account, parent);
            QObject::connect(tasksJob, &Vantrel2::Job::finished, parent, [listing, i, done](Vantrel2::Job *ended) {
                auto *tasks = static_cast<Vantrel2::TaskFetchJob *>(ended);
                if (tasks->error() != Vantrel2::NoFailure) {
                    listing->error = u"tasks: "_s + tasks->errorString();
                } else {
                    for (const auto &item : tasks->items()) {
                        if (const auto task = item.dynamicCast<Vantrel2::Task>()) {
                            listing->tasks[i].append(task);
                        }
                    }
                }
                if (--listing->pending == 0) {
                    if (listing->error.isEmpty()) {
                        print(*listing);
                    }
                    done(listing->error);
                }
            });
        }
    });
}
