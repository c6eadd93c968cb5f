#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMutex>

// When the fake service received each request, on one clock: the time from one page's request to
// the next one's is the page's transfer and what the client does before it asks again.
struct RequestClock {
    QMutex mutex;
    QElapsedTimer clock;
    QList<qint64> stamps;

    void clear()
    {
        QMutexLocker lock(&mutex);
        stamps.clear();
    }
    // The mean time between the listing's successive page requests, in ns.
    qint64 meanInterval()
    {
        QMutexLocker lock(&mutex);
        return stamps.size() < 2 ? 0 : (stamps.last() - stamps.first()) / (stamps.size() - 1);
    }
};
