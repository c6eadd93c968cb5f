// What the Drive transfer jobs share inside the library: the chunk ranges and progress counts of
// uploads and downloads, which go past 2 GiB.
#pragma once

#include <vantrel/vantreldrive_export.h>

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace Vantrel2::Drive {

/// Bytes in one chunk of a resumable upload.
constexpr qint64 ResumableChunkSize = 262144;

/// The "Content-Range" value of a chunk of @p length bytes from @p offset on: "bytes a-b/total",
/// with the total @p offset + @p length for the final chunk, else @p total or "*" when it is 0;
/// a final chunk without bytes gives "bytes */offset".
VANTRELDRIVE_TESTS_EXPORT QByteArray contentRange(qint64 offset, qint64 length, qint64 total, bool last);

/// @p processed and @p total narrowed to the int counts of the progress signal: both scaled by
/// the same power of two when either is too large, so the ratio holds. A negative total (an
/// unknown size) stays -1.
VANTRELDRIVE_TESTS_EXPORT std::pair<int, int> progressCounts(qint64 processed, qint64 total);

} // namespace Vantrel2::Drive
