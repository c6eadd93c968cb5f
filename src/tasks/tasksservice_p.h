// What the Tasks jobs use of the service's URLs and JSON beyond the public builders.
#pragma once

#include <vantrel/tasks/tasksservice.h>

#include <paging_p.h>

#include <QList>
#include <QUrlQuery>
#include <utility>

namespace Vantrel2::TasksService {

/// Query items in the order they are sent.
using QueryItems = QList<std::pair<QString, QString>>;

/// @p url with @p items appended to its query, each value percent-encoded in full.
QUrl withQueryItems(QUrl url, const QueryItems &items);

/// @p url with the page size of a listing's later pages, "maxResults" = "20", when it names none.
QUrl withPageSize(QUrl url);

/// What a page was.
enum class PageKind {
    Other, ///< neither a page of task lists nor one of tasks (or not JSON)
    TaskLists,
    Tasks,
};

/// Reads one page as parseJSONFeed() does; @p nextPage, when set, is called with the page's
/// "nextPageToken" before its items are read.
ObjectsList parseFeed(const QByteArray &jsonFeed, FeedData &feedData, const Paging::NextPageToken &nextPage,
                      PageKind *kind);

} // namespace Vantrel2::TasksService
