// The queue of items of a multi-item job.
#pragma once

#include <QList>

// In the libraries' own inline namespace, as Utils (utils.h): spelt QueueHelper, but never one of
// an application's.
inline namespace VantrelCore {

/// Base of the private state of the multi-item create, modify, delete and move jobs: the items
/// for which the job sends one request each, and a cursor on the item whose request is next.
/// The cursor is kept as a position, so appending entries never invalidates it.
template<typename T>
class QueueHelper
{
public:
    virtual ~QueueHelper() = default;

    /// Appends one entry; the cursor stays where it is (on the first entry after the first add).
    void addEntry(const T &entry)
    {
        entries.append(entry);
    }

    /// Replaces the entries and places the cursor on the first one.
    void setEntries(const QList<T> &list)
    {
        entries = list;
        cursor = 0;
    }

    bool atEnd() const
    {
        return cursor >= entries.size();
    }

    /// The entry under the cursor; only valid when !atEnd().
    const T &currentEntry() const
    {
        return entries.at(cursor);
    }

    void advance()
    {
        ++cursor;
    }

    QList<T> entries;
    qsizetype cursor = 0;
};

} // namespace VantrelCore
