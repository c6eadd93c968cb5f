#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

namespace VantrelTest {

/// Sets the process's local time zone (TZ) for its own lifetime, and restores what was there
/// (or the lack of it) when it goes.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray &zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_oldZone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone) {
            qputenv("TZ", m_oldZone);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    const bool m_hadZone;
    const QByteArray m_oldZone;
};

} // namespace VantrelTest
