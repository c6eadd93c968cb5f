// The session log: every request and reply of every job, for debugging applications.
#pragma once

#include <QByteArray>

class QFile;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2 {

/// When VANTREL_SESSION_LOGFILE is set, appends every dispatched request and every received reply
/// to "<value>.<pid>", with credentials masked. Internal to the core library.
class SessionLog
{
public:
    static SessionLog *instance();

    void logRequest(const QNetworkRequest &request, const QByteArray &rawData);
    void logReply(const QNetworkReply *reply, const QByteArray &rawData);

private:
    SessionLog();
    QFile *m_file = nullptr;
};

} // namespace Vantrel2
