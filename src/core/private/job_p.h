// Private state of Vantrel2::Job, the root of the job private hierarchy. The verb bases and the
// service jobs derive their private classes from JobPrivate (or from a verb base's private) and
// hand them to the protected Job(JobPrivate &, QObject *) constructor.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/job.h>
#include <vantrel/core/object.h>
#include <vantrel/core/types.h>
#include <vantrel/vantrelcore_export.h>

#include <QByteArray>
#include <QHash>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace Vantrel2 {

/// One queued request: the request as the job enqueued it, its body and the MIME type that the
/// POST and PUT bases put into the Content-Type header.
struct QueuedRequest {
    QNetworkRequest request;
    QByteArray body;
    QString contentType;
};

/// How the job maps one error status of a reply.
struct ErrorStatus {
    int status;
    Error error;
    /// The translatable message (context "Vantrel2::Job"); with a "%1" for the service's text when
    /// quotesService is set.
    const char *message;
    bool quotesService;
    /// The warning logged; when logsReply is set it takes the URL (%1) and the raw reply (%2).
    const char *logLine;
    bool logsReply;
};

class VANTRELCORE_EXPORT JobPrivate
{
    Q_DECLARE_PUBLIC(Job)

public:
    JobPrivate();
    virtual ~JobPrivate();

    void init();
    void scheduleStart();
    void dispatchNextRequest();
    void handleNetworkReply(QNetworkReply *reply);
    static QString errorMessage(const QByteArray &rawData);

    /// The error statuses the job maps by itself (503 backs off and is not among them); any
    /// other status that is not a success or a redirect is Unclassified.
    static QList<ErrorStatus> errorStatuses();

    bool running = false;
    int error = NoFailure;
    QString errorString;
    QSharedPointer<Account> account;
    QNetworkAccessManager *accessManager = nullptr;
    QList<QueuedRequest> requestQueue;
    QTimer *dispatchTimer = nullptr;
    int maxTimeout = 0;
    bool prettyPrint = false;
    QList<QString> fields;
    QueuedRequest currentRequest;
    /// The request the reply in hand answers, as the job queued it (before dispatch added its
    /// credentials and query items), and its URL as it went out; set while handleReply() runs.
    QueuedRequest answeredRequest;
    QUrl answeredUrl;
    Job *q_ptr = nullptr;

    // Requests on the wire in this run, by the id their request carries: a reply is matched to the
    // request it answers, and replies of an ended run find nothing and are dropped.
    QHash<quint64, QueuedRequest> inFlight;
    // The body read so far of each request on the wire, by the same id.
    QHash<quint64, QByteArray> received;
    quint64 lastRequestId = 0;
    bool startPending = false;
    bool finishing = false;

    /// Largest reply body read for a request that is not marked with RawContentAttribute.
    qsizetype maxReplySize = DefaultMaxReplySize;

    /// Request attributes the job keeps on the requests it sends.
    static constexpr auto RequestIdAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 1);
    static constexpr auto RedirectCountAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 2);
    static constexpr auto WithoutAuthorizationAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 3);
    /// Set (true) on requests whose body carries credentials (the token endpoint's forms): their
    /// body goes only to the origin the job addressed, and the session log masks it.
    static constexpr auto CredentialsInBodyAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 4);
    /// Set (true) by a job on a request whose reply it keeps as raw content (a file download, an
    /// image). The request asks for the content as it is ("Accept-Encoding: identity"): the
    /// transfer's own framing (its Content-Length, the end of its chunked coding, the end of the
    /// connection) then says whether the body is whole, which a compressed stream cut short would
    /// not (Qt reports nothing for a stream that stops before its end). A reply that comes in a
    /// content coding all the same ends the job with BadResponse.
    /// The body is not held to maxReplySize: a body with a Content-Length is held to it (a shorter
    /// one ends the job with BadResponse), one without to the bound of DeclaredSizeAttribute, and
    /// with neither only to what memory can hold. A body of a known size is held in one
    /// allocation, made once, and Qt reads only a few MiB ahead of the job.
    static constexpr auto RawContentAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 5);
    /// Set by a job on a raw-content request to the size (a qint64 above 0) it knows for the
    /// content from elsewhere, such as a file's metadata. Only a hint, since the content may have
    /// changed since: it sizes the buffer, and a body of another size is whole when its transfer
    /// says so. A body without a Content-Length that runs past declaredSizeBound() of it (one
    /// that never ends) ends the job with BadResponse.
    static constexpr auto DeclaredSizeAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 6);
    /// Set (true) by the job on the request a 303 to another verb than GET or HEAD leads to: the
    /// job sends it itself, as a GET without a body, in place of the subclass's verb.
    static constexpr auto SeeOtherAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 7);
    /// What a body without a Content-Length may run past the size declared for it, besides a
    /// quarter of that size.
    static constexpr qint64 DeclaredSizeSlack = qint64(1024) * 1024;
    /// The most a body without a Content-Length may hold when @p declared bytes were declared for
    /// it: @p declared, a quarter of it and DeclaredSizeSlack more.
    static qint64 declaredSizeBound(qint64 declared);

    /// Longest redirect chain the job follows.
    static constexpr int MaxRedirects = 10;
    /// Longest dispatch interval of the 503 back-off, in milliseconds.
    static constexpr int MaxBackOffInterval = 65536000;
    /// Default bound of a reply that is read as JSON: far beyond any page a service sends.
    static constexpr qsizetype DefaultMaxReplySize = qsizetype(64) * 1024 * 1024;

    /// Ends the job with @p code and @p message: setError(), setErrorString(), emitFinished().
    /// Every job that ends with an error of its own ends through this.
    void finishWithError(Error code, const QString &message);
    /// Sends @p request as a POST without a body: Content-Length 0 and no Content-Type unless the
    /// request has one (a plain post() of nothing would add a form Content-Type, which the
    /// services' action methods - move, publish, touch - do not take).
    static void postWithoutBody(QNetworkAccessManager *accessManager, QNetworkRequest request);
    /// True when @p reply's Content-Type says JSON (Utils::stringToContentType); otherwise ends the
    /// job with BadResponse and "Invalid response content type" and gives false.
    bool acceptJsonReply(const QNetworkReply *reply);
    /// @p url with the query items dispatch adds to every request ("fields" when the job has
    /// fields, "prettyPrint"), each unless @p url carries it already: the address as it goes out.
    QUrl withStandardItems(const QUrl &url) const;
    /// Queues @p request (the next page of a listing: a GET like the answered request) and, unless
    /// the dispatch backs off, sends it at once: what the job does with the page in hand then
    /// overlaps the next page's transfer.
    void sendPage(const QNetworkRequest &request);
    /// Ends the job for a reply of another kind than the one the job asked for (its "kind" names
    /// another resource, or its JSON is not the object asked for): BadResponse with @p message, or
    /// with "The reply is not of the expected kind." when @p message is empty.
    void refuseReplyKind(const QString &message = QString());
    /// True when @p url is an address to send to. The services' URL builders give an empty URL
    /// for an identifier that can name nothing in a path (Utils::pathSegment: the empty one, "."
    /// and "..") or that would name another method: then the job ends before anything is sent,
    /// with Unclassified and "An identifier of the request cannot be written into its address.",
    /// and this gives false. Every job that puts an identifier into a path refuses it so.
    bool acceptRequestUrl(const QUrl &url);

private:
    void mapErrorStatus(const ErrorStatus &entry, const QNetworkReply *reply, const QByteArray &rawData);
    void followRedirect(const QNetworkReply *reply, const QueuedRequest &answered, int status);
    void backOff(const QueuedRequest &answered, const QByteArray &rawData);
    void continueAfterReply();
    void watchReply(quint64 id);
    bool readReply(QNetworkReply *reply, quint64 id);
};

/// Private base of the verb bases that collect the objects parsed out of their replies
/// (FetchJob, CreateJob, ModifyJob).
class VANTRELCORE_EXPORT ItemsJobPrivate : public JobPrivate
{
public:
    ItemsJobPrivate();
    ~ItemsJobPrivate() override;

    /// Appends the objects parsed out of one reply. A null object among them (a reply of another
    /// kind than the job asked for) ends the job with BadResponse instead, keeping none of them:
    /// the results never hold a null item.
    void appendItems(const ObjectsList &page);

    ObjectsList items;
};

} // namespace Vantrel2
