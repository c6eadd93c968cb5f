#include "sessionlog_p.h"
#include <vantrel/core/debug.h>
#include <job_p.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

SessionLog *sInstance = nullptr;

// Names of the form fields and JSON members whose values are credentials: the authorisation code
// and its verifier, the client secret and the tokens of the token requests and replies.
bool isCredentialName(QByteArrayView name)
{
    static constexpr QByteArrayView names[] = {
        "access_token",
        "refresh_token",
        "id_token",
        "code",
        "code_verifier",
        "client_secret",
    };
    for (QByteArrayView candidate : names) {
        if (name == candidate) {
            return true;
        }
    }
    return false;
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Position just behind the JSON string that starts at @p start (a '"'); the end of @p text when
// the string is not closed.
qsizetype stringEnd(QByteArrayView text, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == '\\') {
            i += 2;
        } else if (text[i] == '"') {
            return i + 1;
        } else {
            ++i;
        }
    }
    return text.size();
}

// Position just behind the JSON value that starts at @p start; values that are not closed run to
// the end of @p text.
qsizetype valueEnd(QByteArrayView text, qsizetype start)
{
    if (start >= text.size()) {
        return text.size();
    }
    const char first = text[start];
    if (first == '"') {
        return stringEnd(text, start);
    }
    if (first == '{' || first == '[') {
        int depth = 0;
        qsizetype i = start;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '"') {
                i = stringEnd(text, i);
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
            ++i;
        }
        return text.size();
    }
    qsizetype i = start;
    while (i < text.size() && !isJsonSpace(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']') {
        ++i;
    }
    return i;
}

// Whether the complete JSON string @p token (quotes included) names a credential member.
bool isCredentialKey(QByteArrayView token)
{
    if (token.size() < 2 || token.back() != '"') {
        return false;
    }
    const QByteArrayView inner = token.sliced(1, token.size() - 2);
    if (!inner.contains('\\')) {
        return isCredentialName(inner);
    }
    const QJsonDocument doc = QJsonDocument::fromJson("[" + token.toByteArray() + "]");
    return isCredentialName(doc.array().at(0).toString().toUtf8());
}

QByteArray maskJson(QByteArrayView body)
{
    QByteArray out;
    out.reserve(body.size());
    qsizetype i = 0;
    while (i < body.size()) {
        if (body[i] != '"') {
            out += body[i++];
            continue;
        }
        const qsizetype end = stringEnd(body, i);
        const QByteArrayView token = body.sliced(i, end - i);
        out += token;
        i = end;

        qsizetype j = i;
        while (j < body.size() && isJsonSpace(body[j])) {
            ++j;
        }
        if (j >= body.size() || body[j] != ':' || !isCredentialKey(token)) {
            continue;
        }
        ++j;
        while (j < body.size() && isJsonSpace(body[j])) {
            ++j;
        }
        out += body.sliced(i, j - i);
        out += '"' + SessionLog::mask() + '"';
        i = valueEnd(body, j);
    }
    return out;
}

QByteArray maskForm(const QByteArray &body)
{
    QList<QByteArray> fields = body.split('&');
    for (QByteArray &field : fields) {
        const qsizetype equals = field.indexOf('=');
        if (equals < 0) {
            continue;
        }
        QByteArray name = field.left(equals);
        name.replace('+', ' ');
        if (isCredentialName(QByteArray::fromPercentEncoding(name))) {
            field = field.left(equals + 1) + SessionLog::mask();
        }
    }
    return fields.join('&');
}

// Headers whose values are credentials: the bearer token and the session cookies.
bool isSecretHeader(const QByteArray &name)
{
    for (const char *secret : {"Authorization", "Cookie", "Set-Cookie"}) {
        if (name.compare(secret, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void appendHeader(QByteArray &record, const QByteArray &name, const QByteArray &value)
{
    record += "   " + name + ": " + (isSecretHeader(name) ? SessionLog::mask() : value) + '\n';
}

// Whether the JSON reader would take @p body for a document: an optional UTF-8 byte-order mark,
// white space, then an object or an array.
bool looksLikeJson(QByteArrayView body)
{
    if (body.startsWith("\xEF\xBB\xBF")) {
        body = body.sliced(3);
    }
    for (char c : body) {
        if (c == '{' || c == '[') {
            return true;
        }
        if (!isJsonSpace(c)) {
            return false;
        }
    }
    return false;
}

QByteArray bodyText(const QNetworkRequest &request, const QByteArray &body)
{
    const bool credentials = request.attribute(JobPrivate::CredentialsInBodyAttribute).toBool();
    return credentials ? SessionLog::maskCredentials(body) : body;
}

// Opens the log file without following a link and without waiting for a reader; only a regular
// file of this user with one name is kept, emptied and made owner-only. Null, with @p error
// saying why, otherwise.
std::unique_ptr<QFile> openLogFile(const QString &fileName, QString *error)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    const auto refuse = [fd, error](const QString &reason) {
        ::close(fd);
        *error = reason;
        return nullptr;
    };
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        return refuse(qt_error_string(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(u"Not a regular file"_s);
    }
    if (status.st_uid != ::geteuid()) {
        return refuse(u"Owned by another user"_s);
    }
    if (status.st_nlink != 1) {
        return refuse(u"Not the file's only link"_s);
    }
    // The log holds personal data: only its owner may read it, also when the file existed before.
    const int flags = ::fcntl(fd, F_GETFL);
    if (::ftruncate(fd, 0) != 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return refuse(qt_error_string(errno));
    }
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        return refuse(file->errorString());
    }
    return file;
}

} // namespace

SessionLog::SessionLog()
{
    if (qEnvironmentVariableIsEmpty("VANTREL_SESSION_LOGFILE")) {
        return;
    }
    const QString fileName = QString::fromLocal8Bit(qgetenv("VANTREL_SESSION_LOGFILE")) + u'.'
        + QString::number(QCoreApplication::applicationPid());
    QString error;
    m_file = openLogFile(fileName, &error);
    if (!m_file) {
        qCWarning(logCategory).noquote() << "Failed to open logging file" << fileName + u':' << error;
    }
}

SessionLog::~SessionLog() = default;

SessionLog *SessionLog::instance()
{
    if (!sInstance) {
        sInstance = new SessionLog;
    }
    return sInstance;
}

void SessionLog::resetForTesting()
{
    delete sInstance;
    sInstance = nullptr;
}

QByteArray SessionLog::mask()
{
    return QByteArrayLiteral("<hidden>");
}

QByteArray SessionLog::maskCredentials(const QByteArray &body)
{
    return looksLikeJson(body) ? maskJson(body) : maskForm(body);
}

void SessionLog::write(const QByteArray &record)
{
    m_file->write(record);
    m_file->flush();
}

void SessionLog::logRequest(const QNetworkRequest &request, const QByteArray &rawData)
{
    if (!m_file) {
        return;
    }
    QByteArray record = "C: " + request.url().toDisplayString().toUtf8() + '\n';
    const QList<QByteArray> names = request.rawHeaderList();
    for (const QByteArray &name : names) {
        appendHeader(record, name, request.rawHeader(name));
    }
    record += "   " + bodyText(request, rawData) + "\n\n";
    write(record);
}

void SessionLog::logReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    if (!m_file) {
        return;
    }
    QByteArray record = "S: " + reply->url().toDisplayString().toUtf8() + '\n';
    const QList<QNetworkReply::RawHeaderPair> headers = reply->rawHeaderPairs();
    for (const auto &header : headers) {
        appendHeader(record, header.first, header.second);
    }
    record += "   " + bodyText(reply->request(), rawData) + "\n\n";
    write(record);
}
