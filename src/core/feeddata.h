// Paging state passed between a fetch job and its service's feed parser.
#pragma once

#include <QString>
#include <QUrl>

namespace Vantrel2 {

/// The paging record of one reply of a fetch job: the job sets sourceUrl before parsing, the
/// service's feed parser sets continuationUrl (the next page, when there is one), totalCount and
/// newSyncToken where the reply gives them.
struct FeedData {
    FeedData() = default;

    int doneCount = 0;    ///< items processed so far (progress reports)
    int reserved = 0;     ///< unused
    int totalCount = 0;   ///< total number of items the service reports
    QUrl continuationUrl; ///< next page; valid when there is one
    QUrl sourceUrl;       ///< URL of the reply being parsed
    QString newSyncToken; ///< sync token for the next incremental fetch
};

} // namespace Vantrel2
