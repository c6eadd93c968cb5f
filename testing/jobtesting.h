// Running a job to its end in a test.
#pragma once

#include <vantrel/core/job.h>

#include <QSignalSpy>
#include <QTest>

namespace VantrelTest {

/// Waits until @p job has emitted `finished` (at most @p timeoutMs), then a few loop turns more, in
/// which a second emission would come: true when the job finished exactly once.
inline bool runToEnd(Vantrel2::Job *job, int timeoutMs = 15000)
{
    QSignalSpy finished(job, &Vantrel2::Job::finished);
    if (!finished.wait(timeoutMs)) {
        return false;
    }
    QTest::qWait(50);
    return finished.size() == 1;
}

} // namespace VantrelTest
