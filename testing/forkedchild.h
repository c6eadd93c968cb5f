#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <optional>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace VantrelTest {

/// Waits up to @p timeoutMs for the forked @p child to end and gives its exit code; a child that
/// ended otherwise gives -1. A child still running then is killed, and nothing is given: it
/// blocked.
inline std::optional<int> waitForChild(pid_t child, int timeoutMs)
{
    int status = 0;
    QElapsedTimer timer;
    timer.start();
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && timer.elapsed() < timeoutMs) {
        QTest::qSleep(10);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace VantrelTest
