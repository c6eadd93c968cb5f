#include "sessionlog_p.h"

using namespace Vantrel2;

// Placeholder: the writer is filled in with the session log itself.
SessionLog::SessionLog() = default;

SessionLog *SessionLog::instance()
{
    static SessionLog *log = new SessionLog;
    return log;
}

void SessionLog::logRequest(const QNetworkRequest &, const QByteArray &)
{
}

void SessionLog::logReply(const QNetworkReply *, const QByteArray &)
{
}
