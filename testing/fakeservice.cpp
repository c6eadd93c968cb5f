/*
 * An HTTP/1.1 fake service for tests that listens on loopback, in plain text or TLS, and a network
 * access manager factory that sends outgoing http and https requests to it. FakeServer hands each
 * accepted socket to a Connection, which feeds bytes to HttpRequestParser and answers requests one
 * at a time. Each parsed request is stored, optionally written to a JSON-lines file, signalled,
 * and then resolved against routes of stepped handlers, a fallback or a 404. The FakeResponse
 * chosen can add a delay, chunked or gzip coding, or a fault that stalls, cuts, resets or never
 * ends the answer.
 */
#include "fakeservice.h"

#include "httprequestparser_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

#include <sys/socket.h>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

// Info level by default, so the qCDebug traces of requests and handshakes stay off unless logging
// rules enable them.
Q_LOGGING_CATEGORY(fakeServiceLog, "vantrel.fakeservice", QtInfoMsg)

namespace {

// Reason phrase for the status line; codes not listed get the word "Status", and send uses this
// only when the response has no reason of its own.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

// 1xx, 204 and 304 answers never carry a body, so send writes neither a body nor Content-Length or
// chunked framing for them.
bool statusHasBody(int status)
{
    return status >= 200 && status != 204 && status != 304;
}

// Case-insensitive header name lookup, shared by FakeRequest::hasHeader and by send when it
// decides which framing headers to add itself.
bool hasHeaderIn(const HeaderList &headers, QByteArrayView name)
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Whether a request's Accept-Encoding takes gzip: named, or covered by "*", with a weight above 0.
bool acceptsGzip(const QByteArray &acceptEncoding)
{
    // Example: "gzip;q=0, *" names gzip at weight 0, so the result is false although "*" alone
    // would allow it; "*;q=0.5" gives true; "br" gives false.
    bool named = false;
    bool accepted = false;
    bool wildcard = false;
    for (const QByteArray &entry : acceptEncoding.split(',')) {
        const QList<QByteArray> parts = entry.split(';');
        const QByteArray name = parts.first().trimmed().toLower();
        bool weighted = true;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts.at(i).trimmed().toLower();
            if (parameter.startsWith("q=")) {
                // An entry without q counts as accepted; a q that doesn't parse reads as 0 and so
                // refuses.
                weighted = parameter.mid(2).toDouble() > 0;
            }
        }
        if (name == "gzip" || name == "x-gzip") {
            named = true;
            // A later gzip entry overwrites what an earlier one said.
            accepted = weighted;
        } else if (name == "*") {
            wildcard = weighted;
        }
    }
    return named ? accepted : wildcard;
}

// Bit-at-a-time CRC over the data, reflected, starting from all ones and inverted at the end; gzip
// writes it in its trailer.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffU;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Shifts one bit right and folds in the constant only when the dropped bit was 1: 0U -
            // 1 is an all-ones mask, 0U - 0 is zero.
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

// Lowest byte first, the order the gzip trailer uses.
void appendLittleEndian(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out += char((value >> shift) & 0xff);
    }
}

// @p body in the chunked transfer coding; without its last (empty) chunk when @p cut.
QByteArray chunkedCoding(const QByteArray &body, bool cut)
{
    // Example: a 100 KiB body gives a chunk sized "10000" (65536 bytes), one sized "9000" (36864
    // bytes), then the final "0" chunk; an empty body gives only the final chunk, or nothing when
    // cut.
    constexpr qsizetype piece = 64 * 1024;
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += piece) {
        const QByteArrayView chunk = QByteArrayView(body).sliced(at, qMin(piece, body.size() - at));
        out += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    if (!cut) {
        out += "0\r\n\r\n";
    }
    return out;
}

// The message and status name go in without JSON escaping, which is why notFound escapes its path
// first.
QByteArray jsonError(int status, const QByteArray &message, const QByteArray &statusName)
{
    return "{\"error\":{\"code\":" + QByteArray::number(status) + ",\"message\":\"" + message
        + "\",\"status\":\"" + statusName + "\"}}";
}

// The service's certificate and key and the authority that signed it, made at build time.
struct Credentials {
    QSslCertificate certificate;
    QSslKey key;
    QList<QSslCertificate> authorities;
    // Set only when the certificate, the key and at least one authority all loaded; listen refuses
    // TLS mode otherwise.
    bool valid = false;
};

QString certificateFile(const char *name)
{
    // VANTREL_FAKE_CERT_DIR is a string literal joined with "/" at compile time.
    return QString::fromUtf8(VANTREL_FAKE_CERT_DIR "/") + QLatin1StringView(name);
}

const Credentials &credentials()
{
    // A static local, built once on first use: every caller shares the result, and a file missing
    // then stays missing for the rest of the process.
    static const Credentials loaded = [] {
        Credentials c;
        QFile certFile(certificateFile("fakeservice-cert.pem"));
        QFile keyFile(certificateFile("fakeservice-key.pem"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            qCWarning(fakeServiceLog) << "Cannot read the fake service's certificate or key in" << VANTREL_FAKE_CERT_DIR;
            return c;
        }
        c.certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
        // Read as an elliptic-curve private key; a key of another type gives a null key and so an
        // invalid set.
        c.key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
        c.authorities = QSslCertificate::fromPath(FakeService::caCertificatePath(), QSsl::Pem);
        c.valid = !c.certificate.isNull() && !c.key.isNull() && !c.authorities.isEmpty();
        if (!c.valid) {
            qCWarning(fakeServiceLog) << "The fake service's certificate, key or authority is not usable";
        }
        return c;
    }();
    return loaded;
}

// One step of a route: the answer to one request.
struct Route {
    QByteArray method;
    QString path;                             // decoded
    QList<std::pair<QString, QString>> query; // decoded items the request must carry
    // Kept in the order addRoute added them; resolve repeats the last one once the rest are used.
    QList<FakeHandler> steps;
    // How many requests this route has answered, which picks the next step.
    qsizetype served = 0;
};

} // namespace

namespace VantrelTest {

class Connection;

// Wraps each accepted descriptor in a Connection; it refers to the private part without owning it.
class FakeServer : public QTcpServer
{
public:
    FakeServer(FakeServicePrivate *service, QObject *parent)
        : QTcpServer(parent)
        , m_service(service)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    FakeServicePrivate *m_service;
};

// State behind FakeService, reached by FakeServer and every Connection through raw pointers, which
// is why ~FakeService removes those first.
class FakeServicePrivate
{
public:
    explicit FakeServicePrivate(FakeService *q, FakeService::Tls mode)
        : q_ptr(q)
        , tls(mode)
    {
    }

    FakeResponse resolve(const FakeRequest &request);
    Route *findRoute(const QByteArray &method, const QString &path, bool create);
    void record(const FakeRequest &request) const;

    Q_DECLARE_PUBLIC(FakeService)
    FakeService *const q_ptr;
    const FakeService::Tls tls;
    // Made lazily by listen and deleted first by ~FakeService.
    FakeServer *server = nullptr;
    // findRoute returns pointers into this list, valid only until the next append.
    QList<Route> routes;
    FakeHandler fallback;
    // Every parsed request from all connections, in order of arrival, until clearRequests.
    QList<FakeRequest> requests;
    // Count of accepted sockets, also used as the next connection id.
    quint64 connections = 0;
    // Copied into every recorded line while non-empty; madeUpPaths works the same way.
    QString offApi;
    QString madeUpPaths;
};

// One accepted connection: parses its requests one after the other and writes their answers.
class Connection : public QObject
{
public:
    // Parented to the FakeService so its destructor can find and delete every live Connection.
    Connection(FakeServicePrivate *service, QTcpSocket *socket, quint64 id)
        : QObject(service->q_ptr)
        , m_service(service)
        , m_socket(socket)
        , m_ssl(qobject_cast<QSslSocket *>(socket))
        , m_id(id)
    {
        // The socket now belongs to this object and goes when the Connection is deleted.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
        // After a disconnect further input is ignored, and the object, with its socket, goes on
        // the next event loop pass.
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            m_closing = true;
            deleteLater();
        });
        // Both written signals feed checkFlushed: with TLS the plain queue can be empty while
        // encrypted bytes still wait.
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::checkFlushed);
        if (m_ssl) {
            connect(m_ssl, &QSslSocket::encryptedBytesWritten, this, &Connection::checkFlushed);
            connect(m_ssl, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
                // Only a failed handshake aborts here; other errors are left to the disconnected
                // handler.
                if (error == QAbstractSocket::SslHandshakeFailedError) {
                    qCDebug(fakeServiceLog) << "TLS handshake failed:" << m_ssl->errorString();
                    m_closing = true;
                    m_socket->abort();
                }
            });
        }
    }

private:
    void onReadyRead()
    {
        // Read even when closing, so the socket's buffer drains; such bytes are then dropped.
        const QByteArray data = m_socket->readAll();
        if (m_closing) {
            return;
        }
        m_parser.feed(data);
        // While an answer is pending the bytes wait in the parser; the delay timer calls process
        // again once that answer is out.
        if (!m_busy) {
            process();
        }
    }

    void process()
    {
        // Answers pipelined requests in turn until the parser wants more bytes, the connection is
        // closing, or an answer has to wait.
        while (!m_busy && !m_closing) {
            const HttpRequestParser::Status status = m_parser.parse();
            if (status == HttpRequestParser::Status::NeedMore) {
                // 100 Continue goes out at most once per request, only once its headers are
                // complete and it asked for it; the flag resets when the request is taken.
                if (m_parser.headersComplete() && m_parser.expectsContinue() && !m_continueSent) {
                    m_continueSent = true;
                    m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                }
                return;
            }
            if (status == HttpRequestParser::Status::Malformed) {
                qCDebug(fakeServiceLog) << "Malformed request:" << m_parser.errorReason();
                const int code = m_parser.errorStatus();
                FakeResponse response = FakeResponse::json(
                    jsonError(code, m_parser.errorReason(), "INVALID_ARGUMENT"), code);
                // Sent without keep-alive, so send adds Connection: close and closes, which sets
                // m_closing and ends the loop.
                send(response, false, false);
                return;
            }
            const bool keepAlive = m_parser.keepAlive();
            m_continueSent = false;
            FakeRequest request = m_parser.takeRequest();
            request.connection = m_id;
            const bool head = request.method == "HEAD";
            // Stored and signalled before resolving, so waiters and requestReceived handlers see
            // the request even when its answer is delayed or never comes.
            m_service->requests.append(request);
            m_service->record(request);
            Q_EMIT m_service->q_ptr->requestReceived(request);
            FakeResponse response = m_service->resolve(request);
            // Compression applies to the handler's final body, and Content-Encoding is appended
            // after the handler's own headers.
            if (response.gzipWhenAccepted && acceptsGzip(request.header("Accept-Encoding"))) {
                response.body = FakeResponse::gzip(response.body);
                response.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
            }
            qCDebug(fakeServiceLog) << request.method << request.url.toEncoded() << "->" << response.status;
            // m_busy stays set for good: this connection answers neither this request nor any
            // later one.
            if (response.fault == FakeFault::Stall) {
                m_busy = true;
                return;
            }
            if (response.delayMs > 0) {
                m_busy = true;
                // The response is captured by value; after sending, process picks up requests that
                // arrived during the delay.
                QTimer::singleShot(response.delayMs, this, [this, response, head, keepAlive] {
                    m_busy = false;
                    send(response, head, keepAlive);
                    process();
                });
                return;
            }
            send(response, head, keepAlive);
        }
    }

    void send(const FakeResponse &response, bool head, bool keepAlive)
    {
        // No status line at all: the socket closes once earlier answers have gone out.
        if (response.fault == FakeFault::DropConnection) {
            closeGracefully();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
            + (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason) + "\r\n";
        for (const auto &[name, value] : response.headers) {
            out += name + ": " + value + "\r\n";
            // A handler's own Connection: close turns keep-alive off, so the socket closes after
            // this answer.
            if (name.compare("Connection", Qt::CaseInsensitive) == 0
                && value.compare("close", Qt::CaseInsensitive) == 0) {
                keepAlive = false;
            }
        }
        const bool withBody = statusHasBody(response.status);
        const bool closeDelimited = response.fault == FakeFault::CloseDelimited;
        if (closeDelimited) {
            keepAlive = false;
        }
        // An endless chunked body ignores inChunks, HEAD and status, and keeps m_busy set so no
        // later request on this connection is answered.
        if (response.fault == FakeFault::EndlessBody) {
            m_busy = true;
            m_socket->write(out + "Transfer-Encoding: chunked\r\n\r\n");
            streamChunk(response.body);
            return;
        }
        // Chunked when asked and the status allows a body; otherwise a Content-Length from the
        // body, unless the handler set one or CloseDelimited leaves the body's end to the close.
        const bool chunked = response.inChunks && withBody;
        if (chunked) {
            out += "Transfer-Encoding: chunked\r\n";
        } else if (withBody && !closeDelimited && !hasHeaderIn(response.headers, "Content-Length")) {
            qsizetype length = response.body.size();
            if (response.fault == FakeFault::TruncatedBody) {
                // Declares more than is sent: a 10-byte body gets Content-Length 26 (10 + max(16,
                // 10)), a 100-byte body gets 200, then the close follows the real bytes.
                length += qMax<qsizetype>(16, response.body.size());
            }
            out += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        // Added only when the handler set no Connection header of its own.
        if (!keepAlive && !hasHeaderIn(response.headers, "Connection")) {
            out += "Connection: close\r\n";
        }
        out += "\r\n";
        // HEAD answers keep their framing headers, including the full Content-Length, but send no
        // body bytes.
        const bool sendBody = withBody && !head;
        const bool truncated = response.fault == FakeFault::TruncatedBody;
        // With chunked framing, TruncatedBody drops the final empty chunk instead of changing a
        // length.
        const QByteArray body = chunked ? chunkedCoding(response.body, truncated) : response.body;
        switch (response.fault) {
        case FakeFault::ResetMidBody:
            if (sendBody) {
                // Half of the framed bytes: for a chunked body the cut can fall inside a chunk
                // header.
                out += body.first(body.size() / 2);
            }
            m_socket->write(out);
            // No more requests are taken; the reset waits until the partial answer has been
            // written, so the client receives it before the reset.
            m_closing = true;
            whenFlushed([this] { reset(); });
            return;
        case FakeFault::TruncatedBody:
            if (sendBody) {
                out += body;
            }
            m_socket->write(out);
            closeGracefully();
            return;
        default:
            if (sendBody) {
                out += body;
            }
            m_socket->write(out);
            if (!keepAlive) {
                closeGracefully();
            }
            return;
        }
    }

    // One more piece of an endless chunked body once the last one has gone out.
    void streamChunk(const QByteArray &piece)
    {
        if (m_closing || m_socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        // The first piece is the response body, or 64 KiB of spaces when that is empty; every
        // later piece is 64 KiB of spaces.
        const QByteArray data = piece.isEmpty() ? QByteArray(64 * 1024, ' ') : piece;
        m_socket->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
        // Each piece waits for the last to flush and then a zero timer, so the stream keeps pace
        // with the client and stops once closing or disconnected.
        whenFlushed([this] { QTimer::singleShot(0, this, [this] { streamChunk({}); }); });
    }

    void closeGracefully()
    {
        m_closing = true;
        m_socket->disconnectFromHost(); // after what is written has gone out
    }

    // Closes with a reset: no orderly end of the stream reaches the client.
    void reset()
    {
        const qintptr descriptor = m_socket->socketDescriptor();
        if (descriptor >= 0) {
            // Lingering on with a zero timeout makes the close send a reset and discard anything
            // unsent.
            const linger noLinger{1, 0};
            ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
        }
        m_socket->abort();
    }

    bool flushed() const
    {
        // With TLS both queues must be empty: plain bytes awaiting encryption and encrypted bytes
        // awaiting the socket.
        return m_socket->bytesToWrite() == 0 && (!m_ssl || m_ssl->encryptedBytesToWrite() == 0);
    }

    // Only one pending action is kept: a second call before the flush replaces the first.
    void whenFlushed(std::function<void()> action)
    {
        m_socket->flush();
        if (flushed()) {
            action();
            return;
        }
        m_onFlushed = std::move(action);
    }

    void checkFlushed()
    {
        if (m_onFlushed && flushed()) {
            // Taken out before it runs, so the action may store the next one, as streamChunk does.
            std::exchange(m_onFlushed, {})();
        }
    }

    FakeServicePrivate *const m_service;
    QTcpSocket *const m_socket;
    QSslSocket *const m_ssl;
    const quint64 m_id;
    HttpRequestParser m_parser;
    std::function<void()> m_onFlushed;
    bool m_busy = false; // an answer is pending: later requests wait
    // Once set, no further input is parsed and process stops.
    bool m_closing = false;
    bool m_continueSent = false;
};

void FakeServer::incomingConnection(qintptr descriptor)
{
    // In TLS mode the handshake starts at once with the fake's certificate and key and asks
    // nothing of the client; a descriptor that can't be taken is dropped without being counted.
    QTcpSocket *socket = nullptr;
    if (m_service->tls == FakeService::Tls::On) {
        auto *ssl = new QSslSocket;
        if (!ssl->setSocketDescriptor(descriptor)) {
            delete ssl;
            return;
        }
        const Credentials &c = credentials();
        ssl->setLocalCertificate(c.certificate);
        ssl->setPrivateKey(c.key);
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    // Ids start at 1 and match connectionCount; the Connection lives until its socket disconnects
    // or the service goes.
    new Connection(m_service, socket, ++m_service->connections);
}

} // namespace VantrelTest

// --- FakeRequest, FakeResponse ---

QByteArray FakeRequest::header(const QByteArrayView name) const
{
    // The first header of that name wins; an absent header returns the same empty array as an
    // empty value.
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return header.second;
        }
    }
    return {};
}

bool FakeRequest::hasHeader(const QByteArrayView name) const
{
    return hasHeaderIn(headers, name);
}

FakeResponse FakeResponse::json(const QByteArray &body, int status)
{
    // Declares UTF-8; the body isn't checked.
    return text(body, status, "application/json; charset=UTF-8");
}

FakeResponse FakeResponse::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    FakeResponse response;
    response.status = status;
    // Content-Type comes first; withHeader appends after it.
    response.headers.append({"Content-Type", contentType});
    response.body = body;
    return response;
}

FakeResponse FakeResponse::redirect(int status, const QByteArray &location)
{
    FakeResponse response;
    response.status = status;
    // No body, so send writes Content-Length 0 when the status allows a body.
    response.headers.append({"Location", location});
    return response;
}

FakeResponse FakeResponse::withFault(FakeFault fault)
{
    return withFault(fault, FakeResponse());
}

// Keeps the rest of the given response, so withFault(TruncatedBody, json(...)) cuts a JSON body.
FakeResponse FakeResponse::withFault(FakeFault fault, FakeResponse response)
{
    response.fault = fault;
    return response;
}

FakeResponse FakeResponse::withHeader(const QByteArray &name, const QByteArray &value) const
{
    // These builders return changed copies and leave the original alone, so calls such as
    // json(...).delayed(50).sentInChunks() chain.
    FakeResponse response = *this;
    response.headers.append({name, value});
    return response;
}

FakeResponse FakeResponse::delayed(int ms) const
{
    FakeResponse response = *this;
    // Zero or less sends at once.
    response.delayMs = ms;
    return response;
}

FakeResponse FakeResponse::sentInChunks() const
{
    FakeResponse response = *this;
    response.inChunks = true;
    return response;
}

FakeResponse FakeResponse::gzippedWhenAccepted() const
{
    FakeResponse response = *this;
    response.gzipWhenAccepted = true;
    return response;
}

QByteArray FakeResponse::gzip(const QByteArray &data)
{
    // qCompress gives the size (4 bytes), then a zlib stream: a 2-byte header, the deflate data
    // and a 4-byte checksum. gzip wraps the same deflate data in a header and a trailer of its own.
    const QByteArray zlib = qCompress(data, 6);
    QByteArray out("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
    // Example: 30 bytes from qCompress leave the 20 deflate bytes starting at offset 6; shorter
    // output gets a fixed two bytes instead.
    out += zlib.size() > 10 ? zlib.sliced(6, zlib.size() - 10) : QByteArray("\x03\0", 2);
    appendLittleEndian(out, crc32(data));
    // Only the size's low 32 bits fit here, as quint32 cuts it.
    appendLittleEndian(out, quint32(data.size()));
    return out;
}

// --- FakeService ---

Route *FakeServicePrivate::findRoute(const QByteArray &method, const QString &path, bool create)
{
    // The path may carry a query, e.g. "/v1/items?page=2"; both parts are kept decoded. Items
    // compare as an ordered list, so "?a=1&b=2" and "?b=2&a=1" make two routes.
    const QUrl url(path);
    const QString decodedPath = url.path(QUrl::FullyDecoded);
    const auto query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (Route &route : routes) {
        if (route.method == method && route.path == decodedPath && route.query == query) {
            return &route;
        }
    }
    if (!create) {
        return nullptr;
    }
    // Used by addRoute at once, before any later append could move it.
    routes.append(Route{method, decodedPath, query, {}, 0});
    return &routes.back();
}

FakeResponse FakeServicePrivate::resolve(const FakeRequest &request)
{
    const QString path = request.url.path(QUrl::FullyDecoded);
    const auto items = QUrlQuery(request.url).queryItems(QUrl::FullyDecoded);
    Route *best = nullptr;
    for (Route &route : routes) {
        // A request must carry every query item a route names; extra items don't matter. The route
        // naming most items wins, the earliest added on a tie.
        if (route.method != request.method || route.path != path || route.steps.isEmpty()) {
            continue;
        }
        const bool queryMatches = std::all_of(route.query.cbegin(), route.query.cend(),
                                              [&](const auto &item) { return items.contains(item); });
        // Example: with routes GET /v1/files and GET /v1/files?pageToken=x, a request for
        // /v1/files?pageToken=x&fields=y matches both, and the second wins with one item to none.
        if (queryMatches && (!best || route.query.size() > best->query.size())) {
            best = &route;
        }
    }
    if (best) {
        // Steps play in order and the last repeats: steps A and B answer A, B, B, B; served keeps
        // counting past the end.
        const FakeHandler step = best->steps.at(qMin(best->served, best->steps.size() - 1));
        ++best->served;
        return step(request);
    }
    if (fallback) {
        return fallback(request);
    }
    return FakeService::notFound(request);
}

// The suite's API conformance check reads what every test sent: one JSON object per request and
// line, in a file per process. Media bodies are left out (only their size is kept); the check
// reads only the structured ones.
void FakeServicePrivate::record(const FakeRequest &request) const
{
    // Read once per process; an unset or empty variable turns recording off.
    static const QString directory = qEnvironmentVariable("VANTREL_API_RECORD_DIR");
    if (directory.isEmpty()) {
        return;
    }
    const QByteArray contentType = request.header("Content-Type");
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    // Structured means no Content-Type, any type ending in json, multipart, or form-urlencoded;
    // base64 keeps any bytes valid in JSON.
    const bool structured = type.isEmpty() || type.endsWith("json") || type.startsWith("multipart/")
        || type == "application/x-www-form-urlencoded";
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QJsonObject line{
        {u"test"_s, program},
        {u"function"_s, QString::fromUtf8(QTest::currentTestFunction())},
        {u"tag"_s, QString::fromUtf8(QTest::currentDataTag())},
        {u"method"_s, QString::fromLatin1(request.method)},
        {u"path"_s, request.url.path(QUrl::FullyEncoded)},
        {u"query"_s, request.url.query(QUrl::FullyEncoded)},
        {u"contentType"_s, QString::fromLatin1(contentType)},
        {u"bodySize"_s, request.body.size()},
    };
    if (structured) {
        line.insert(u"body"_s, QString::fromLatin1(request.body.toBase64()));
    }
    if (!offApi.isEmpty()) {
        line.insert(u"offApi"_s, offApi);
    }
    if (!madeUpPaths.isEmpty()) {
        line.insert(u"madeUpPaths"_s, madeUpPaths);
    }
    QDir().mkpath(directory);
    // One file per program and process id, so parallel test processes never share one; each
    // request opens it, appends a line and closes it.
    QFile file(directory + u'/' + program + u'.' + QString::number(QCoreApplication::applicationPid()) + u".jsonl"_s);
    // Unbuffered, so that each line goes out in one write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        qCWarning(fakeServiceLog) << "Cannot record the request for the API check in" << file.fileName();
        return;
    }
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

// Without an explicit mode the service uses TLS.
FakeService::FakeService(QObject *parent)
    : FakeService(Tls::On, parent)
{
}

FakeService::FakeService(Tls tls, QObject *parent)
    : QObject(parent)
    , d_ptr(std::make_unique<FakeServicePrivate>(this, tls))
{
    // Lets FakeRequest travel in requestReceived through queued connections and QSignalSpy.
    qRegisterMetaType<VantrelTest::FakeRequest>();
}

FakeService::~FakeService()
{
    Q_D(FakeService);
    // The connections refer to the private part: let them go first.
    delete d->server;
    d->server = nullptr;
    // The direct children include every Connection, deleted here while d_ptr still exists.
    const auto children = findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

bool FakeService::listen(quint16 port)
{
    Q_D(FakeService);
    // TLS mode won't listen without usable credentials, already logged when they loaded.
    if (d->tls == Tls::On && !credentials().valid) {
        return false;
    }
    if (!d->server) {
        d->server = new FakeServer(d, this);
    }
    // Listening again doesn't move the server: true for port 0 or the current port, false for any
    // other.
    if (d->server->isListening()) {
        return port == 0 || port == d->server->serverPort();
    }
    // IPv4 loopback only.
    if (!d->server->listen(QHostAddress::LocalHost, port)) {
        qCWarning(fakeServiceLog) << "Cannot listen on 127.0.0.1:" << port << d->server->errorString();
        return false;
    }
    return true;
}

quint16 FakeService::port() const
{
    Q_D(const FakeService);
    // 0 before listen or after a failed one.
    return d->server && d->server->isListening() ? d->server->serverPort() : 0;
}

bool FakeService::isTls() const
{
    Q_D(const FakeService);
    return d->tls == Tls::On;
}

QUrl FakeService::baseUrl() const
{
    QUrl url;
    url.setScheme(isTls() ? u"https"_s : u"http"_s);
    url.setHost(u"127.0.0.1"_s);
    url.setPort(port());
    return url;
}

void FakeService::addRoute(const QByteArray &method, const QString &path, const FakeResponse &response)
{
    // Copied into the handler, so later changes to the caller's response don't reach it.
    addRoute(method, path, FakeHandler([response](const FakeRequest &) { return response; }));
}

void FakeService::addRoute(const QByteArray &method, const QString &path, const QList<FakeResponse> &responses)
{
    // Each response becomes one more step of the same route, in list order; an empty list adds
    // nothing.
    for (const FakeResponse &response : responses) {
        addRoute(method, path, response);
    }
}

void FakeService::addRoute(const QByteArray &method, const QString &path, const FakeHandler &handler)
{
    Q_D(FakeService);
    // A null handler adds nothing, not even a route; the same method and path, query included,
    // reuse one route.
    if (handler) {
        d->findRoute(method, path, true)->steps.append(handler);
    }
}

void FakeService::clearRoutes()
{
    Q_D(FakeService);
    // Also forgets how often each route answered; the fallback and recorded requests stay.
    d->routes.clear();
}

void FakeService::setFallback(const FakeHandler &handler)
{
    Q_D(FakeService);
    d->fallback = handler;
}

FakeResponse FakeService::notFound(const FakeRequest &request)
{
    QByteArray path = request.url.path(QUrl::FullyEncoded).toUtf8();
    // Backslashes and quotes are escaped so the path fits in the JSON string.
    path.replace('\\', "\\\\").replace('"', "\\\"");
    return FakeResponse::json(jsonError(404, "No route for " + request.method + ' ' + path, "NOT_FOUND"), 404);
}

void FakeService::setOffApi(const QString &reason)
{
    Q_D(FakeService);
    d->offApi = reason;
}

void FakeService::setMadeUpPaths(const QString &reason)
{
    Q_D(FakeService);
    d->madeUpPaths = reason;
}

QList<FakeRequest> FakeService::requests() const
{
    Q_D(const FakeService);
    return d->requests;
}

void FakeService::clearRequests()
{
    Q_D(FakeService);
    d->requests.clear();
}

bool FakeService::waitForRequests(int count, int timeoutMs)
{
    Q_D(FakeService);
    // Counts requests since the last clearRequests, not only new ones.
    if (d->requests.size() >= count) {
        return true;
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // requests grows before requestReceived is emitted, so this count already includes the request
    // just signalled.
    connect(this, &FakeService::requestReceived, &loop, [&] {
        if (d->requests.size() >= count) {
            loop.quit();
        }
    });
    timeout.start(timeoutMs);
    loop.exec();
    // Rechecked after the loop, so a timeout landing with the count reached still returns true.
    return d->requests.size() >= count;
}

quint64 FakeService::connectionCount() const
{
    Q_D(const FakeService);
    // Accepted connections since construction; clearRequests doesn't reset it.
    return d->connections;
}

QString FakeService::caCertificatePath()
{
    return certificateFile("fakeservice-ca.pem");
}

QList<QSslCertificate> FakeService::caCertificates()
{
    // Empty when the credentials couldn't load.
    return credentials().authorities;
}

// --- RetargetingNetworkAccessManagerFactory ---

namespace VantrelTest {

// Shared by the factory and every manager it creates, so originalUrls gathers requests from all of
// them.
struct RetargetingState {
    quint16 httpsPort = 0;
    quint16 httpPort = 0;
    QList<QSslCertificate> authorities;
    QList<QUrl> originalUrls;
};

namespace {

bool isLoopback(const QUrl &url)
{
    // Only the name "localhost" and literal loopback addresses count; other names that resolve
    // there don't.
    const QString host = url.host();
    return host.compare("localhost"_L1, Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

class RetargetingManager : public QNetworkAccessManager
{
public:
    RetargetingManager(const QSharedPointer<RetargetingState> &state, QObject *parent)
        : QNetworkAccessManager(parent)
        , m_state(state)
    {
        setStrictTransportSecurityEnabled(true);
        // Redirects are followed automatically except to a less safe scheme, such as https to
        // http.
        setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *outgoingData) override
    {
        QNetworkRequest request(original);
        QUrl url = original.url();
        // Recorded before any rewrite, whatever the scheme.
        m_state->originalUrls.append(url);
        const QString scheme = url.scheme().toLower();
        if (scheme == "https"_L1 || scheme == "http"_L1) {
            const bool tls = scheme == "https"_L1;
            // Loopback addresses stay as they are: they already name a local fake.
            if (!isLoopback(url)) {
                url.setHost(u"127.0.0.1"_s);
                url.setPort(tls || m_state->httpPort == 0 ? m_state->httpsPort : m_state->httpPort);
                request.setUrl(url);
            }
            // Every https request, loopback or not, trusts only the given authorities instead of
            // the default list.
            if (tls) {
                QSslConfiguration configuration = request.sslConfiguration();
                configuration.setCaCertificates(m_state->authorities);
                request.setSslConfiguration(configuration);
            }
        }
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
        // A redirect leaving loopback is only logged; nothing here stops it.
        connect(reply, &QNetworkReply::redirected, this, [](const QUrl &target) {
            if (!isLoopback(target)) {
                qCWarning(fakeServiceLog) << "A redirect leaves the loopback fake service:" << target;
            }
        });
        return reply;
    }

private:
    QSharedPointer<RetargetingState> m_state;
};

} // namespace
} // namespace VantrelTest

// Ports are read now, so both services must already listen; a null service gives 0. The
// authorities always come from FakeService's own CA.
RetargetingNetworkAccessManagerFactory::RetargetingNetworkAccessManagerFactory(const FakeService *httpsService,
                                                                               const FakeService *httpService)
    : RetargetingNetworkAccessManagerFactory(httpsService ? httpsService->port() : 0, FakeService::caCertificates(),
                                             httpService ? httpService->port() : 0)
{
}

RetargetingNetworkAccessManagerFactory::RetargetingNetworkAccessManagerFactory(quint16 httpsPort,
                                                                               const QList<QSslCertificate> &caCertificates,
                                                                               quint16 httpPort)
    : m_state(QSharedPointer<RetargetingState>::create())
{
    m_state->httpsPort = httpsPort;
    m_state->httpPort = httpPort;
    m_state->authorities = caCertificates;
}

RetargetingNetworkAccessManagerFactory::~RetargetingNetworkAccessManagerFactory() = default;

QNetworkAccessManager *RetargetingNetworkAccessManagerFactory::createNetworkAccessManager(QObject *parent)
{
    // Every manager shares m_state, so the ports and the URL list are common to all.
    return new RetargetingManager(m_state, parent);
}

QList<QUrl> RetargetingNetworkAccessManagerFactory::originalUrls() const
{
    return m_state->originalUrls;
}

void RetargetingNetworkAccessManagerFactory::clearOriginalUrls()
{
    m_state->originalUrls.clear();
}
