// The loopback fake service: a scripted HTTP/1.1 server on 127.0.0.1 for the tests, the benchmarks
// and the demo service, and the network access manager factory that points the libraries at it.
#pragma once

#include <vantrel/core/networkaccessmanagerfactory.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

namespace VantrelTest {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

/// How a scripted answer goes wrong on the wire.
enum class FakeFault {
    None,
    /// Close the connection without answering. Qt's client sends such a request once more on a
    /// new connection before it gives up, so the route's next step answers that (the last repeats).
    DropConnection,
    ResetMidBody, ///< send the headers and half the body, then reset the connection (RST)
    /// announce a Content-Length larger than the body, send the body, then close; a body sent in
    /// chunks goes without its last (empty) chunk before the close
    TruncatedBody,
    Stall, ///< never answer (the connection stays open until the client or the service goes)
    /// send the headers and then a chunked body that never ends (the response's body is sent
    /// first, then spaces, as fast as the client reads)
    EndlessBody,
    /// send the headers as scripted, adding no Content-Length, then the body as it is, and close the
    /// connection: a body that ends where the connection does, or one in a transfer coding that the
    /// response's own headers name and its body is written in (a broken chunked body)
    CloseDelimited,
};

/// One request as the service received it.
struct FakeRequest {
    QByteArray method;
    QUrl url;               ///< path and query as received (no scheme or host)
    HeaderList headers;     ///< in the order received, names as sent
    QByteArray body;        ///< after removing any chunked transfer coding
    quint64 connection = 0; ///< serial number of the connection it came on, from 1

    /// The value of the first header called @p name (case-insensitive); empty when there is none.
    QByteArray header(const QByteArrayView name) const;
    bool hasHeader(const QByteArrayView name) const;
};

/// One scripted answer. Content-Length is computed unless the headers give one.
struct FakeResponse {
    int status = 200;
    QByteArray reason; ///< empty: the usual phrase of the status
    HeaderList headers;
    QByteArray body;
    FakeFault fault = FakeFault::None;
    int delayMs = 0; ///< answer this long after the request was complete (a timer; nothing sleeps)
    /// The body goes in the chunked transfer coding, in pieces of 64 KiB, without a Content-Length.
    bool inChunks = false;
    /// The body goes gzip-coded ("Content-Encoding: gzip") when the request's Accept-Encoding
    /// takes gzip, as it is otherwise.
    bool gzipWhenAccepted = false;

    /// A body with Content-Type "application/json; charset=UTF-8".
    static FakeResponse json(const QByteArray &body, int status = 200);
    static FakeResponse text(const QByteArray &body, int status = 200,
                             const QByteArray &contentType = QByteArrayLiteral("text/plain; charset=UTF-8"));
    /// A redirect to @p location (taken as given: a test points it at the service itself, see
    /// RetargetingNetworkAccessManagerFactory).
    static FakeResponse redirect(int status, const QByteArray &location);
    /// @p response (or an empty 200) going wrong as @p fault says.
    static FakeResponse withFault(FakeFault fault, FakeResponse response);
    static FakeResponse withFault(FakeFault fault);

    /// A copy with one more header.
    FakeResponse withHeader(const QByteArray &name, const QByteArray &value) const;
    /// A copy answered @p ms milliseconds late.
    FakeResponse delayed(int ms) const;
    /// A copy whose body goes in chunks (inChunks).
    FakeResponse sentInChunks() const;
    /// A copy whose body goes gzip-coded to a client that takes it (gzipWhenAccepted).
    FakeResponse gzippedWhenAccepted() const;

    /// @p data as one whole gzip member (RFC 1952).
    static QByteArray gzip(const QByteArray &data);
};

using FakeHandler = std::function<FakeResponse(const FakeRequest &request)>;

class FakeServicePrivate;

/// An HTTP/1.1 server on 127.0.0.1 that runs on the caller's event loop. It speaks TLS by default,
/// with a certificate made at build time for 127.0.0.1 and localhost that only clients given
/// caCertificates() trust, or plain HTTP. Clients may open several connections and keep them
/// alive; requests on one connection are answered in turn.
///
/// Answers are scripted per method and path: each route serves its responses in order and then
/// repeats the last one. Requests no route matches go to the fallback handler, or get 404 with a
/// JSON error body. A request that is not valid HTTP gets 400 and the connection is closed.
/// Every request is recorded before it is answered. When the environment variable
/// VANTREL_API_RECORD_DIR names a directory, each is also appended to a record file there for the
/// API conformance check (testing/apicheck).
class FakeService : public QObject
{
    Q_OBJECT
public:
    enum class Tls {
        On,
        Off
    };

    explicit FakeService(QObject *parent = nullptr);
    explicit FakeService(Tls tls, QObject *parent = nullptr);
    ~FakeService() override;

    /// Listens on 127.0.0.1, on @p port or (0) on a free one. False when that fails.
    bool listen(quint16 port = 0);
    quint16 port() const;
    bool isTls() const;
    /// https://127.0.0.1:<port> (http:// without TLS), no trailing slash.
    QUrl baseUrl() const;

    /// Adds @p response to the route @p method @p path. The path is compared decoded and must
    /// match exactly; a query in @p path must be contained in the request's query (item by
    /// item, any order, other items allowed), and the route whose query items match the most
    /// wins. Adding to an existing route appends to its sequence: three calls give 503, 503, 200.
    void addRoute(const QByteArray &method, const QString &path, const FakeResponse &response);
    void addRoute(const QByteArray &method, const QString &path, const QList<FakeResponse> &responses);
    /// A computed answer as one step of the route's sequence.
    void addRoute(const QByteArray &method, const QString &path, const FakeHandler &handler);
    void clearRoutes();
    /// Answers requests that no route matches; an empty handler restores the 404.
    void setFallback(const FakeHandler &handler);
    /// The answer given to requests that no route matches when there is no fallback.
    static FakeResponse notFound(const FakeRequest &request);

    /// Marks the requests served from now on as deliberately off the real service's API (a hostile
    /// id, a malformed request, an error path), so that the suite's API conformance check leaves
    /// them out and names @p reason instead. An empty reason ends the mark.
    void setOffApi(const QString &reason);
    /// Marks requests to paths that belong to none of the service's APIs as resources the test made
    /// up (tests of the job framework), so that the conformance check leaves them out with
    /// @p reason; requests to the real endpoints (token, user info, ...) are still checked. An
    /// empty reason ends the mark.
    void setMadeUpPaths(const QString &reason);

    QList<FakeRequest> requests() const;
    void clearRequests();
    /// Runs the event loop until at least @p count requests are recorded (since the last
    /// clearRequests()) or @p timeoutMs passed. Whether they are.
    bool waitForRequests(int count, int timeoutMs = 5000);
    /// Number of connections accepted so far.
    quint64 connectionCount() const;

    /// The PEM file of the certificate authority that signed the service's certificate.
    static QString caCertificatePath();
    static QList<QSslCertificate> caCertificates();

Q_SIGNALS:
    /// A request was complete and recorded; its answer follows.
    void requestReceived(const VantrelTest::FakeRequest &request);

private:
    Q_DECLARE_PRIVATE(FakeService)
    std::unique_ptr<FakeServicePrivate> const d_ptr;
};

struct RetargetingState;

/// Makes network access managers that send every http and https request to loopback fakes,
/// whatever its host: https to @p httpsService, http to @p httpService (or, without one, to the
/// https service's port, where it fails). Path and query are kept; requests already addressed to
/// a loopback host (127.0.0.1, ::1, localhost) keep host and port. Only the fakes' certificate
/// authority is trusted. Strict transport security and the less-safe redirect policy are set as
/// the libraries' default factory sets them, so redirects are followed by Qt the way users meet
/// them: a scripted Location therefore has to point at the fake itself (its baseUrl(), or
/// "https://localhost:<port>" to appear as another host).
///
/// Install it with Vantrel2::NetworkAccessManagerFactory::setFactory() after the fakes listen;
/// it copies their ports and certificates, so it may outlive them.
class RetargetingNetworkAccessManagerFactory : public Vantrel2::NetworkAccessManagerFactory
{
public:
    explicit RetargetingNetworkAccessManagerFactory(const FakeService *httpsService,
                                                    const FakeService *httpService = nullptr);
    RetargetingNetworkAccessManagerFactory(quint16 httpsPort, const QList<QSslCertificate> &caCertificates,
                                           quint16 httpPort = 0);
    ~RetargetingNetworkAccessManagerFactory() override;

    QNetworkAccessManager *createNetworkAccessManager(QObject *parent) override;

    /// The URLs the requests of every manager made so far were addressed to, before re-targeting.
    QList<QUrl> originalUrls() const;
    void clearOriginalUrls();

private:
    QSharedPointer<RetargetingState> m_state;
};

} // namespace VantrelTest

Q_DECLARE_METATYPE(VantrelTest::FakeRequest)
