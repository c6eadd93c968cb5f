// The session log: every request and reply of every job, for debugging applications.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QByteArray>

#include <memory>

class QFile;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2 {

/// When VANTREL_SESSION_LOGFILE is set, appends every dispatched request and every received reply
/// to "<value>.<pid>", with credentials masked: the values of the Authorization, Cookie and
/// Set-Cookie headers always, and the credential fields of bodies marked with
/// JobPrivate::CredentialsInBodyAttribute (the token endpoint's forms and their replies). Other
/// bodies are written as they are. Internal to the core library.
///
/// The file holds personal data: it is made readable and writable by its owner only. Links are
/// not followed, and only a regular file of the user's with one name is written (new, or
/// emptied); anything else there leaves logging off. Whether to log is decided once, when
/// instance() is first called.
class VANTRELCORE_TESTS_EXPORT SessionLog
{
public:
    static SessionLog *instance();

    void logRequest(const QNetworkRequest &request, const QByteArray &rawData);
    void logReply(const QNetworkReply *reply, const QByteArray &rawData);

    /// The text written in place of credentials.
    static QByteArray mask();

    /// @p body with the values of the credential fields (form fields or JSON members) replaced by
    /// mask(); everything else is kept byte for byte. The body is read as JSON when it is what the
    /// JSON reader takes for a document (an optional UTF-8 byte-order mark and white space, then
    /// "{" or "["), else as a form.
    static QByteArray maskCredentials(const QByteArray &body);

    /// Tests only: forgets the writer (closing its file), so that the next instance() reads the
    /// environment again.
    static void resetForTesting();

private:
    SessionLog();
    ~SessionLog();
    Q_DISABLE_COPY_MOVE(SessionLog)

    void write(const QByteArray &record);

    std::unique_ptr<QFile> m_file;
};

} // namespace Vantrel2
