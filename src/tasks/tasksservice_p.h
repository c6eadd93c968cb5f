// What the Tasks jobs use of the service's URLs and JSON beyond the public builders.
#pragma once

#include <vantrel/tasks/tasksservice.h>

#include <QList>
#include <QUrlQuery>
#include <utility>

namespace Vantrel2::TasksService {

/// Query items in the order they are sent.
using QueryItems = QList<std::pair<QString, QString>>;

/// The query keys of the task fetch job's filters, in the order they are sent.
const QList<QLatin1StringView> &filterKeys();

/// @p url with @p items appended to its query, each value percent-encoded in full.
QUrl withQueryItems(QUrl url, const QueryItems &items);

/// What a page was.
enum class PageKind {
    Other, ///< neither a page of task lists nor one of tasks (or not JSON)
    TaskLists,
    Tasks,
};

/// Reads one page as parseJSONFeed() does. For a page of tasks, the next page is one of the list
/// @p taskListId with @p filters kept and the new page token.
ObjectsList parseFeed(const QByteArray &jsonFeed, FeedData &feedData, const QString &taskListId,
                      const QueryItems &filters, PageKind *kind);

} // namespace Vantrel2::TasksService
