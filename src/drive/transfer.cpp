/*
 * Formats the Content-Range header of resumable-upload chunks and narrows 64-bit byte counts to
 * int progress values.
 */
#include "transfer_p.h"

#include <limits>

namespace Vantrel2::Drive {

QByteArray contentRange(qint64 offset, qint64 length, qint64 total, bool last)
{
    QByteArray value("bytes ");
    if (last && length == 0) {
        return value.append("*/").append(QByteArray::number(offset));
    }
    value.append(QByteArray::number(offset)).append('-').append(QByteArray::number(offset + length - 1)).append('/');
    if (last) {
        return value.append(QByteArray::number(offset + length));
    }
    return value.append(total != 0 ? QByteArray::number(total) : QByteArray("*"));
}

std::pair<int, int> progressCounts(qint64 processed, qint64 total)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    int shift = 0;
    // Example: processed 3000000000 exceeds the int maximum, so shift becomes 1 and both values
    // are halved.
    while ((processed >> shift) > largest || (processed >> shift) < -largest || (total >> shift) > largest) {
        ++shift;
    }
    return {int(processed >> shift), total < 0 ? -1 : int(total >> shift)};
}

} // namespace Vantrel2::Drive
