// The session log: every request and reply of every job, for debugging applications.
#pragma once

#include "vantrelcore_export.h"

#include <QByteArray>

class QFile;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2 {

/// When VANTREL_SESSION_LOGFILE is set, appends every dispatched request and every received reply
/// to "<value>.<pid>", with credentials masked. Internal to the core library.
///
/// The file holds personal data: it is made readable and writable by its owner only. Whether to
/// log is decided once, when instance() is first called.
class VANTRELCORE_EXPORT SessionLog
{
public:
    static SessionLog *instance();

    void logRequest(const QNetworkRequest &request, const QByteArray &rawData);
    void logReply(const QNetworkReply *reply, const QByteArray &rawData);

    /// The text written in place of credentials.
    static QByteArray mask();

    /// @p body with the values of the credential fields (form fields or JSON members) replaced by
    /// mask(); everything else is kept byte for byte.
    static QByteArray maskCredentials(const QByteArray &body);

    /// Tests only: forgets the writer (closing its file), so that the next instance() reads the
    /// environment again.
    static void resetForTesting();

private:
    SessionLog();
    ~SessionLog();
    Q_DISABLE_COPY_MOVE(SessionLog)

    void write(const QByteArray &record);

    QFile *m_file = nullptr;
};

} // namespace Vantrel2
