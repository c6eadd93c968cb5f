#include <vantrel/core/job.h>
#include <job_p.h>

#include <vantrel/core/account.h>
#include <vantrel/core/debug.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include <paging_p.h>
#include <queryvalue_p.h>
#include "networkaccessmanagerfactory_p.h"
#include "sessionlog_p.h"
#include "vantrel_hosts_p.h"
#include <vantrel/core/utils.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QVariantMap>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

const QString Job::StandardParams::PrettyPrint = u"prettyPrint"_s;
const QString Job::StandardParams::Fields = u"fields"_s;

namespace {

QString urlText(const QUrl &url)
{
    return url.toDisplayString();
}

// A reply that failed below HTTP: no answer at all (refused, unreachable, TLS failure, time-out),
// or an answer broken off on the wire (reset or truncated body). Qt's own codes for HTTP error
// statuses are not among these; the status handling maps those.
bool isTransportFailure(int status, QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError) {
        return false;
    }
    if (status == 0) {
        return true;
    }
    const bool networkLayer = error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError;
    const bool proxy = error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError;
    return networkLayer || proxy;
}

// The redirect statuses that Error has no value for.
constexpr int HttpMovedPermanently = 301;
constexpr int HttpSeeOther = 303;

// Whether @p reply, with @p status, answers @p answered with a redirect for the job to follow or
// refuse. Every 301, 302, 303 and 307 does. A 308 does when it names a location for a request
// whose redirects the job follows, or one the manager refused to follow; any other 308 is the
// answer of an upload in progress, which the job takes like a success.
bool isRedirect(const QNetworkReply *reply, int status, const QueuedRequest &answered)
{
    switch (status) {
    case HttpMovedPermanently:
    case HttpFound:
    case HttpSeeOther:
    case HttpTemporaryRedirect:
        return true;
    case HttpUploadIncomplete:
        if (reply->error() == QNetworkReply::InsecureRedirectError) {
            return true;
        }
        return !answered.request.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid()
            && !reply->rawHeader("Location").isEmpty();
    default:
        return false;
    }
}

// Whether @p host is one of the service's own: a host the libraries are configured to address, or
// one of Google's API and content domains (a file's download address, a resumable upload's
// session). The account's token goes to no other host.
bool isServiceHost(QString host)
{
    if (host.endsWith(u'.')) {
        host.chop(1);
    }
    if (host.isEmpty()) {
        return false;
    }
    static constexpr const char *configured[] = {VANTREL_API_HOST, VANTREL_ACCOUNTS_HOST, VANTREL_MAIL_HOST,
                                                 VANTREL_PEOPLE_HOST, VANTREL_MAPS_HOST};
    for (const char *name : configured) {
        if (host.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    static constexpr QLatin1StringView domains[] = {"googleapis.com"_L1, "googleusercontent.com"_L1, "google.com"_L1};
    for (const QLatin1StringView domain : domains) {
        if (host.compare(domain, Qt::CaseInsensitive) == 0) {
            return true;
        }
        const qsizetype dot = host.size() - domain.size() - 1;
        if (dot > 0 && host.at(dot) == u'.' && QStringView(host).sliced(dot + 1).compare(domain, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The size the service declared for @p reply's body in its Content-Length, or -1 when Qt reports
// none (a body sent in chunks, or one that ends with the connection).
qint64 contentLength(const QNetworkReply *reply)
{
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && length >= 0 ? length : -1;
}

bool isRawContent(const QNetworkReply *reply)
{
    return reply->request().attribute(JobPrivate::RawContentAttribute).toBool();
}

// The size the job declared for the raw content @p reply brings (DeclaredSizeAttribute), or -1.
qint64 declaredSize(const QNetworkReply *reply)
{
    bool known = false;
    const qint64 declared = reply->request().attribute(JobPrivate::DeclaredSizeAttribute).toLongLong(&known);
    return known && declared > 0 ? declared : -1;
}

// The content coding @p reply's body is in, when it is in one: raw content is asked for as it is,
// and Qt leaves a body it was not asked to decode as it came. "identity" names no coding, and so
// does "none", which servers send for it too.
QByteArray contentCoding(const QNetworkReply *reply)
{
    const QList<QByteArray> codings = reply->rawHeader("Content-Encoding").split(',');
    for (const QByteArray &coding : codings) {
        const QByteArray name = coding.trimmed();
        if (!name.isEmpty() && name.compare("identity", Qt::CaseInsensitive) != 0
            && name.compare("none", Qt::CaseInsensitive) != 0) {
            return reply->rawHeader("Content-Encoding").trimmed();
        }
    }
    return {};
}

// What one read from a reply takes at most.
constexpr qint64 ReadChunk = 256 * 1024;

// Spare bytes kept past a reply body: parsers that read ahead of the text's end (simdjson) then
// read the buffer in place instead of copying it first.
constexpr qint64 ReadAheadRoom = 64;

// What Qt's network thread may hold of a raw-content reply that the job has not read yet.
constexpr qint64 RawReadAhead = 4 * 1024 * 1024;

// Makes room in @p buffer for @p extra more bytes, and ReadAheadRoom past them. False when memory
// cannot hold them: the buffer grows only after the allocator has shown it can give that much.
bool makeRoom(QByteArray &buffer, qint64 extra)
{
    const qint64 needed = qint64(buffer.size()) + extra + ReadAheadRoom;
    if (needed <= buffer.capacity()) {
        return true;
    }
    // Leaves room for the array's own header within the largest size an array can have.
    constexpr qint64 largest = std::numeric_limits<qsizetype>::max() / 2;
    if (needed > largest) {
        return false;
    }
    const qint64 capacity = std::min(largest, std::max(needed, qint64(buffer.capacity()) * 2));
    // With room for the array's header and terminator besides the bytes.
    void *probe = std::malloc(size_t(capacity) + 64);
    if (!probe) {
        return false;
    }
    std::free(probe);
    buffer.reserve(qsizetype(capacity));
    return true;
}

const QList<ErrorStatus> &statusTable()
{
    static const QList<ErrorStatus> table{
        {HttpBadRequest, HttpBadRequest, QT_TRANSLATE_NOOP("Vantrel2::Job", "Bad request."), false,
         "Bad request %1, Google replied '%2'", true},
        {HttpUnauthorized, HttpUnauthorized, QT_TRANSLATE_NOOP("Vantrel2::Job", "Invalid authentication."), false,
         "Unauthorized. Access token has expired or is invalid.", false},
        {HttpForbidden, HttpForbidden,
         QT_TRANSLATE_NOOP("Vantrel2::Job", "Requested resource is forbidden.\n\nGoogle replied '%1'"), true,
         "Requested resource is forbidden.", false},
        {HttpNotFound, HttpNotFound,
         QT_TRANSLATE_NOOP("Vantrel2::Job", "Requested resource does not exist.\n\nGoogle replied '%1'"), true,
         "Requested resource does not exist", false},
        {HttpConflict, HttpConflict,
         QT_TRANSLATE_NOOP("Vantrel2::Job", "Conflict. Remote resource is newer than local.\n\nGoogle replied '%1'"),
         true, "Conflict. Remote resource is newer then local.", false},
        {HttpGone, HttpGone,
         QT_TRANSLATE_NOOP("Vantrel2::Job", "Requested resource does not exist anymore.\n\nGoogle replied '%1'"),
         true, "Requested resource does not exist anymore.", false},
        {HttpServerError, HttpServerError,
         QT_TRANSLATE_NOOP("Vantrel2::Job", "Internal server error. Try again later.\n\nGoogle replied '%1'"), true,
         "Internal server error.", false},
    };
    return table;
}

} // namespace

JobPrivate::JobPrivate() = default;

qint64 JobPrivate::declaredSizeBound(qint64 declared)
{
    const qint64 margin = declared / 4 + DeclaredSizeSlack;
    return declared > std::numeric_limits<qint64>::max() - margin ? std::numeric_limits<qint64>::max() : declared + margin;
}

JobPrivate::~JobPrivate() = default;

QList<ErrorStatus> JobPrivate::errorStatuses()
{
    return statusTable();
}

ItemsJobPrivate::ItemsJobPrivate() = default;

ItemsJobPrivate::~ItemsJobPrivate() = default;

void JobPrivate::postWithoutBody(QNetworkAccessManager *accessManager, QNetworkRequest request)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    accessManager->sendCustomRequest(request, "POST", QByteArray());
}

bool JobPrivate::acceptJsonReply(const QNetworkReply *reply)
{
    if (Utils::stringToContentType(reply->header(QNetworkRequest::ContentTypeHeader).toString()) == BodyFormat::Json) {
        return true;
    }
    qCWarning(logCategory) << "Invalid response content type" << reply->header(QNetworkRequest::ContentTypeHeader);
    finishWithError(BadResponse, Job::tr("Invalid response content type"));
    return false;
}

QUrl JobPrivate::withStandardItems(const QUrl &url) const
{
    // Items the request carries already (a next page made from an answered request) stay as they
    // are: each is added once.
    QUrlQuery query(url);
    if (!fields.isEmpty() && !query.hasQueryItem(Job::StandardParams::Fields)) {
        QueryValue::add(query, Job::StandardParams::Fields, fields.join(u','));
    }
    if (!query.hasQueryItem(Job::StandardParams::PrettyPrint)) {
        query.addQueryItem(Job::StandardParams::PrettyPrint, Utils::bool2Str(prettyPrint));
    }
    QUrl result = url;
    result.setQuery(query);
    return result;
}

void JobPrivate::sendPage(const QNetworkRequest &request)
{
    Q_Q(Job);
    QNetworkRequest next = request;
    next.setAttribute(RedirectCountAttribute, QVariant());
    q->enqueueRequest(next, answeredRequest.body, answeredRequest.contentType);
    if (running && dispatchTimer->interval() == 0) {
        dispatchNextRequest();
    }
}

void JobPrivate::refuseReplyKind(const QString &message)
{
    const QString text = message.isEmpty() ? Job::tr("The reply is not of the expected kind.") : message;
    qCWarning(logCategory).noquote() << "The reply is not of the kind the job asked for:" << text;
    finishWithError(BadResponse, text);
}

bool JobPrivate::acceptRequestUrl(const QUrl &url)
{
    if (!url.isEmpty()) {
        return true;
    }
    qCWarning(logCategory) << q_ptr << "An identifier cannot be written into the request's path; nothing is sent";
    finishWithError(Unclassified, Job::tr("An identifier of the request cannot be written into its address."));
    return false;
}

void ItemsJobPrivate::appendItems(const ObjectsList &found)
{
    if (std::any_of(found.cbegin(), found.cend(), [](const ObjectPtr &item) { return item.isNull(); })) {
        refuseReplyKind();
        return;
    }
    items << found;
}

void JobPrivate::init()
{
    Q_Q(Job);
    scheduleStart();

    accessManager = NetworkAccessManagerFactory::instance()->createNetworkAccessManager(q);
    QObject::connect(accessManager, &QNetworkAccessManager::finished, q,
                     [this](QNetworkReply *reply) { handleNetworkReply(reply); });

    dispatchTimer = new QTimer(q);
    dispatchTimer->setInterval(0);
    QObject::connect(dispatchTimer, &QTimer::timeout, q, [this]() { dispatchNextRequest(); });
}

void JobPrivate::scheduleStart()
{
    Q_Q(Job);
    if (startPending) {
        return;
    }
    startPending = true;
    QTimer::singleShot(0, q, [this, q]() {
        startPending = false;
        running = true;
        q->aboutToStart();
        q->start();
    });
}

void JobPrivate::dispatchNextRequest()
{
    Q_Q(Job);
    if (requestQueue.isEmpty()) {
        dispatchTimer->stop();
        return;
    }

    const QueuedRequest entry = requestQueue.takeFirst();
    currentRequest = entry;

    QNetworkRequest authorized = entry.request;
    const quint64 id = ++lastRequestId;
    authorized.setAttribute(RequestIdAttribute, id);
    inFlight.insert(id, entry);

    QUrl url = authorized.url();
    if (account && !authorized.attribute(WithoutAuthorizationAttribute).toBool()) {
        if (url.scheme() != "https"_L1) {
            qCWarning(logCategory).noquote() << "Not sending the access token over" << url.scheme() << "to"
                                             << urlText(url);
        } else if (!isServiceHost(url.host())) {
            // An address the service handed out, or the application gave, on a host of someone
            // else: fetched without the account's credentials.
            qCDebug(logCategory).noquote() << "Not sending the access token to" << url.host()
                                           << "which is not a host of the service";
        } else {
            authorized.setRawHeader("Authorization", "Bearer " + account->accessToken().toLatin1());
        }
    }

    authorized.setUrl(withStandardItems(url));
    if (authorized.attribute(RawContentAttribute).toBool()) {
        // Qt decodes a compressed body without telling whether its stream was whole; content as
        // it is has only its transfer's framing, which Qt checks.
        authorized.setRawHeader("Accept-Encoding", "identity");
    }

    // Redirects a manager follows by itself, for a request with a redirect policy of its own,
    // count against the same bound.
    const int hops = entry.request.attribute(RedirectCountAttribute).toInt();
    authorized.setMaximumRedirectsAllowed(std::max(0, std::min(authorized.maximumRedirectsAllowed(), MaxRedirects - hops - 1)));

    // The job follows every redirect itself, all under one rule (followRedirect()): a manager
    // that follows them by itself takes a redirected POST, PUT or DELETE on as a GET, without
    // its body, and leaves out the standard query items. A request that names a redirect policy
    // of its own keeps it.
    if (!authorized.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid()) {
        authorized.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    }

    qCDebug(logCategory).noquote() << q << "Dispatching request to" << urlText(entry.request.url());
    SessionLog::instance()->logRequest(authorized, entry.body);

    if (entry.request.attribute(SeeOtherAttribute).toBool()) {
        accessManager->get(authorized);
    } else {
        q->dispatchRequest(accessManager, authorized, entry.body, entry.contentType);
    }
    if (!running) {
        return;
    }
    watchReply(id);

    if (requestQueue.isEmpty()) {
        dispatchTimer->stop();
    }
}

void JobPrivate::watchReply(quint64 id)
{
    Q_Q(Job);
    // The reply the subclass just made for the request: its body is read as it arrives.
    const auto replies = accessManager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    for (QNetworkReply *reply : replies) {
        const QVariant replyId = reply->request().attribute(RequestIdAttribute);
        if (!replyId.isValid() || replyId.toULongLong() != id || received.contains(id)) {
            continue;
        }
        received.insert(id, QByteArray());
        watchTransferIdle(reply);
        if (reply->request().attribute(RawContentAttribute).toBool()) {
            // Qt's network thread reads ahead of the job without end; held to a little, the
            // content is only once in memory, in the job's buffer.
            reply->setReadBufferSize(RawReadAhead);
        }
        QObject::connect(reply, &QIODevice::readyRead, q, [this, reply, id]() { readReply(reply, id); });
        return;
    }
}

bool JobPrivate::readReply(QNetworkReply *reply, quint64 id)
{
    const auto it = received.find(id);
    if (it == received.end()) {
        // The run that sent the request has ended: nothing waits for the rest of the body.
        if (reply->isRunning()) {
            reply->abort();
        }
        return true;
    }
    if (!reply->isOpen()) {
        return true;
    }
    const bool raw = isRawContent(reply);
    const qint64 length = contentLength(reply);
    // The size declared elsewhere is only a hint of what a body without a Content-Length holds.
    const qint64 hint = raw && length < 0 ? declaredSize(reply) : -1;
    // JSON is held to the bound; raw content to its Content-Length, else to a bound a little past
    // the size declared for it, else only to what memory can hold.
    qint64 bound = qint64(maxReplySize);
    if (raw) {
        bound = length >= 0 ? length : (hint > 0 ? declaredSizeBound(hint) : -1);
    }
    const qint64 expected = length >= 0 ? length : hint;
    QByteArray &buffer = *it;
    if (buffer.capacity() == 0 && expected > 0 && (bound < 0 || expected <= bound)) {
        // A body of a known size is held in one allocation, made once: growing by doubling
        // would hold the old and the new buffer at once. When the size was wrong the buffer
        // grows as the body comes.
        makeRoom(buffer, expected);
    }
    while (reply->bytesAvailable() > 0) {
        qint64 room = ReadChunk;
        if (bound >= 0) {
            room = std::min<qint64>(room, bound - buffer.size());
            if (room <= 0) {
                received.erase(it);
                reply->disconnect(q_ptr);
                if (raw && length >= 0) {
                    qCWarning(logCategory).noquote() << "Content from" << urlText(reply->url()) << "longer than the"
                                                     << bound << "bytes declared, cut off";
                    finishWithError(BadResponse, Job::tr("The content is longer than the %1 bytes the service declared.").arg(bound));
                } else if (raw) {
                    qCWarning(logCategory).noquote() << "Content from" << urlText(reply->url()) << "runs past" << bound
                                                     << "bytes, far beyond the" << hint << "bytes declared; cut off";
                    finishWithError(BadResponse, Job::tr("The content is longer than %1 bytes, too far beyond the %2 bytes declared for it.").arg(bound).arg(hint));
                } else {
                    qCWarning(logCategory).noquote() << "Reply from" << urlText(reply->url()) << "larger than"
                                                     << maxReplySize << "bytes, cut off";
                    finishWithError(BadResponse, Job::tr("The reply is larger than %1 bytes.").arg(maxReplySize));
                }
                reply->abort();
                return false;
            }
        }
        room = std::min(room, reply->bytesAvailable());
        if (!makeRoom(buffer, room)) {
            qCWarning(logCategory).noquote() << "Reply from" << urlText(reply->url()) << "does not fit in memory after"
                                             << buffer.size() << "bytes";
            received.erase(it);
            reply->disconnect(q_ptr);
            finishWithError(BadResponse, Job::tr("The reply is too large to be held in memory."));
            reply->abort();
            return false;
        }
        const qsizetype before = buffer.size();
        buffer.resize(before + qsizetype(room));
        const qint64 read = reply->read(buffer.data() + before, room);
        buffer.resize(before + qsizetype(std::max<qint64>(read, 0)));
        if (read <= 0) {
            break;
        }
    }
    return true;
}

QString JobPrivate::errorMessage(const QByteArray &rawData)
{
    const QJsonDocument document = QJsonDocument::fromJson(rawData);
    if (document.isNull()) {
        return QString::fromLatin1(rawData);
    }
    QVariantMap map = document.toVariant().toMap();
    if (map.contains(u"error"_s)) {
        map = map.value(u"error"_s).toMap();
    }
    if (map.contains(u"message"_s)) {
        return map.value(u"message"_s).toString();
    }
    return QString::fromLatin1(rawData);
}

void JobPrivate::finishWithError(Error code, const QString &message)
{
    Q_Q(Job);
    q->setError(code);
    q->setErrorString(message);
    q->emitFinished();
}

void JobPrivate::handleNetworkReply(QNetworkReply *reply)
{
    Q_Q(Job);
    reply->deleteLater();

    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        const QList<QByteArray> headers = reply->rawHeaderList();
        if (!headers.isEmpty() && QString::fromLatin1(headers.first()).startsWith("HTTP/1.1 401"_L1)) {
            status = HttpUnauthorized;
        }
    }

    // Replies to the job's own requests were read as they came; the rest arrives now.
    QByteArray rawData;
    const QVariant replyId = reply->request().attribute(RequestIdAttribute);
    if (replyId.isValid() && received.contains(replyId.toULongLong())) {
        if (!readReply(reply, replyId.toULongLong())) {
            return;
        }
        rawData = received.take(replyId.toULongLong());
        if (isRawContent(reply) && rawData.capacity() - rawData.size() > std::max<qsizetype>(rawData.size(), DeclaredSizeSlack)) {
            // Sized for a declared size that the body fell far short of: the room goes back.
            rawData.squeeze();
        }
    } else if (reply->isOpen()) {
        rawData = reply->readAll();
    }
    qCDebug(logCategory).noquote() << "Received reply from" << urlText(reply->url());
    qCDebug(logCategory).noquote() << "Status code: " << status;
    SessionLog::instance()->logReply(reply, rawData);

    // Match the reply to the request it answers. A reply of an ended run is dropped.
    QueuedRequest answered;
    const QVariant &id = replyId;
    if (id.isValid()) {
        const auto it = inFlight.constFind(id.toULongLong());
        if (it == inFlight.cend()) {
            qCDebug(logCategory).noquote() << "Dropping reply from" << urlText(reply->url())
                                           << "that arrived after its job ended";
            return;
        }
        answered = *it;
        inFlight.erase(it);
    } else {
        // A subclass sent a request of its own making; count the oldest one answered.
        answered = currentRequest;
        if (!inFlight.isEmpty()) {
            inFlight.remove(*std::min_element(inFlight.keyBegin(), inFlight.keyEnd()));
        }
    }
    if (!running) {
        qCDebug(logCategory).noquote() << "Dropping reply from" << urlText(reply->url())
                                       << "that arrived after its job ended";
        return;
    }

    if (reply->error() == QNetworkReply::TooManyRedirectsError) {
        qCWarning(logCategory).noquote() << "Too many redirects, last from" << urlText(reply->url());
        finishWithError(BadResponse, Job::tr("Too many redirects."));
        return;
    }
    // A redirect a manager refused to follow (to another origin, or to plain http) is the job's to
    // follow or refuse.
    const bool redirect = isRedirect(reply, status, answered);
    const bool refusedRedirect = redirect && reply->error() == QNetworkReply::InsecureRedirectError;
    if (!refusedRedirect && isTransportFailure(status, reply->error())) {
        qCWarning(logCategory).noquote() << "Network error" << int(reply->error()) << reply->errorString() << "for"
                                         << urlText(reply->url());
        finishWithError(BadResponse, transferTimedOut(reply) ? Job::tr("The service did not answer in time.") : Job::tr("Network error: %1").arg(reply->errorString()));
        return;
    }

    // Qt takes a 308 for a redirect: the service's answer to an upload in progress, with no
    // Location, is one a manager that follows redirects reports it could not follow.
    const bool uploadIncomplete = status == HttpUploadIncomplete && !redirect
        && reply->error() == QNetworkReply::ProtocolUnknownError;
    // Any other error Qt found ends the job too, whatever the status says: a body it could not
    // decode (a compressed body that is not, or inflates past Qt's bound), a reply that breaks
    // the protocol. HTTP error statuses carry Qt's codes for them and are mapped below; a redirect
    // is the job's to follow or refuse.
    if (reply->error() != QNetworkReply::NoError && status < HttpBadRequest && !redirect && !uploadIncomplete) {
        qCWarning(logCategory).noquote() << "Reply error" << int(reply->error()) << reply->errorString() << "with status"
                                         << status << "for" << urlText(reply->url());
        finishWithError(BadResponse, Job::tr("The reply could not be read: %1").arg(reply->errorString()));
        return;
    }
    if ((status == HttpOk || status == HttpCreated) && reply->operation() != QNetworkAccessManager::HeadOperation) {
        // Raw content was asked for as it is: bytes in a coding are not the content, and Qt would
        // not tell whether a compressed stream came whole.
        if (const QByteArray coding = isRawContent(reply) ? contentCoding(reply) : QByteArray(); !coding.isEmpty()) {
            qCWarning(logCategory).noquote() << "Content from" << urlText(reply->url()) << "came in the coding" << coding
                                             << "though it was asked for as it is";
            finishWithError(BadResponse, Job::tr("The content came in the coding \"%1\", though it was asked for as it is.").arg(QString::fromLatin1(coding)));
            return;
        }
        // A body that ended before its Content-Length is not the whole content, however the
        // transfer ended. Without one, the transfer's end is the body's.
        const qint64 expected = contentLength(reply);
        if (expected > rawData.size()) {
            qCWarning(logCategory).noquote() << "Reply from" << urlText(reply->url()) << "ended after" << rawData.size()
                                             << "of the" << expected << "bytes declared";
            finishWithError(BadResponse, Job::tr("The content is shorter than the %1 bytes the service declared.").arg(expected));
            return;
        }
    }

    answeredRequest = answered;
    answeredUrl = reply->request().url();

    if (redirect) {
        followRedirect(reply, answered, status);
        continueAfterReply();
        return;
    }
    switch (status) {
    case 0:
    case HttpOk:
    case HttpCreated:
    case HttpNoContent:
    case HttpUploadIncomplete:
        q->handleReply(reply, rawData);
        break;
    case HttpQuotaExceeded:
        if (q->handleError(status, rawData)) {
            break;
        }
        qCWarning(logCategory) << "User quota exceeded.";
        backOff(answered, rawData);
        return;
    default: {
        if (q->handleError(status, rawData)) {
            break;
        }
        const QList<ErrorStatus> &table = statusTable();
        const auto entry = std::find_if(table.cbegin(), table.cend(), [status](const ErrorStatus &e) {
            return e.status == status;
        });
        if (entry != table.cend()) {
            mapErrorStatus(*entry, reply, rawData);
        } else {
            qCWarning(logCategory).noquote() << "Unknown error" << status;
            finishWithError(Unclassified, Job::tr("Unknown error.\n\nGoogle replied '%1'").arg(errorMessage(rawData)));
        }
        return;
    }
    }

    continueAfterReply();
}
void JobPrivate::mapErrorStatus(const ErrorStatus &entry, const QNetworkReply *reply, const QByteArray &rawData)
{
    if (entry.logsReply) {
        qCWarning(logCategory).noquote()
            << QString::fromLatin1(entry.logLine).arg(urlText(reply->url()), QString::fromLatin1(rawData));
    } else {
        qCWarning(logCategory).noquote() << entry.logLine;
    }
    QString message = Job::tr(entry.message);
    if (entry.quotesService) {
        message = message.arg(errorMessage(rawData));
    }
    finishWithError(entry.error, message);
}

void JobPrivate::continueAfterReply()
{
    Q_Q(Job);
    if (!running) {
        return;
    }
    qCDebug(logCategory).noquote() << requestQueue.size() << "requests in requestQueue.";
    // The job ends when nothing is left to send and no reply is outstanding: ending earlier
    // would drop the answers to requests still on the wire.
    if (requestQueue.isEmpty() && inFlight.isEmpty()) {
        q->emitFinished();
    } else if (requestQueue.isEmpty()) {
        qCDebug(logCategory).noquote() << inFlight.size() << "replies outstanding.";
    } else if (!dispatchTimer->isActive()) {
        dispatchTimer->start();
    }
}

void JobPrivate::followRedirect(const QNetworkReply *reply, const QueuedRequest &answered, int status)
{
    Q_Q(Job);
    // Read as a manager reads it to follow it; the Location header Qt parses takes no relative
    // address.
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed());
    qCDebug(logCategory).noquote() << "Google says: Temporarily moved to " << urlText(location);

    const QUrl from = answered.request.url();
    if (location.isEmpty() || !location.isValid()) {
        qCWarning(logCategory).noquote() << "Redirect without a location from" << urlText(from);
        finishWithError(BadResponse, Job::tr("The service redirected the request without naming a location."));
        return;
    }
    const QUrl target = from.resolved(location);
    const int hops = answered.request.attribute(RedirectCountAttribute).toInt() + 1;
    if (hops > MaxRedirects) {
        qCWarning(logCategory).noquote() << "Too many redirects, last to" << urlText(target);
        finishWithError(BadResponse, Job::tr("Too many redirects."));
        return;
    }
    if (from.scheme() == "https"_L1 && target.scheme() != "https"_L1) {
        qCWarning(logCategory).noquote() << "Refusing the insecure redirect from" << urlText(from) << "to"
                                         << urlText(target);
        finishWithError(BadResponse, Job::tr("Refused to follow a redirect to the insecure location %1.").arg(urlText(target)));
        return;
    }

    if (answered.request.attribute(CredentialsInBodyAttribute).toBool() && !Paging::sameOrigin(target, from)) {
        // The body carries credentials: it goes only to the origin the job addressed.
        qCWarning(logCategory).noquote() << "Refusing to send credentials from" << urlText(from) << "on to"
                                         << urlText(target);
        finishWithError(BadResponse, Job::tr("Refused to send credentials to %1 after a redirect.").arg(urlText(target)));
        return;
    }

    QNetworkRequest request = answered.request;
    request.setUrl(target);
    request.setAttribute(RedirectCountAttribute, hops);
    if (target.host() != from.host() || target.port(443) != from.port(443)) {
        // Credentials go only to the host the job addressed.
        request.setAttribute(WithoutAuthorizationAttribute, true);
        request.setRawHeader("Authorization", QByteArray());
    }
    const QNetworkAccessManager::Operation verb = reply->operation();
    if (status == HttpSeeOther && verb != QNetworkAccessManager::GetOperation && verb != QNetworkAccessManager::HeadOperation) {
        // The answer is to be fetched from the location: a GET, without the body and the
        // headers that describe it.
        request.setAttribute(SeeOtherAttribute, true);
        const QList<QByteArray> names = request.rawHeaderList();
        for (const QByteArray &name : names) {
            if (name.size() >= 8 && qstrnicmp(name.constData(), "content-", 8) == 0) {
                request.setRawHeader(name, QByteArray());
            }
        }
        q->enqueueRequest(request);
        return;
    }
    q->enqueueRequest(request, answered.body, answered.contentType);
}

void JobPrivate::backOff(const QueuedRequest &answered, const QByteArray &rawData)
{
    Q_Q(Job);
    const int seconds = dispatchTimer->interval() / 1000;
    int interval = 0;
    if (seconds == 0) {
        interval = 1000;
    } else if (seconds == 1) {
        interval = 2000;
    } else {
        if (maxTimeout > 0 && seconds > maxTimeout) {
            finishWithError(HttpQuotaExceeded,
                            Job::tr("Maximum quota exceeded. Try again later.\n\nGoogle replied '%1'").arg(errorMessage(rawData)));
            return;
        }
        interval = int(std::min<qint64>(qint64(seconds) * seconds * 1000, MaxBackOffInterval));
    }
    qCDebug(logCategory).noquote() << "Increasing dispatch interval to" << interval << "msecs";
    dispatchTimer->setInterval(interval);

    // The same request again, with its own body and content type; dispatch adds the
    // credentials and query items afresh.
    q->enqueueRequest(answered.request, answered.body, answered.contentType);
    if (!dispatchTimer->isActive()) {
        dispatchTimer->start();
    }
}

// ---------------------------------------------------------------------------------------------

Job::Job(QObject *parent)
    : Job(*new JobPrivate, parent)
{
}

Job::Job(const QSharedPointer<Account> &account, QObject *parent)
    : Job(*new JobPrivate, parent)
{
    d_ptr->account = account;
}

Job::Job(JobPrivate &dd, QObject *parent)
    : QObject(parent)
    , d_ptr(&dd)
{
    d_ptr->q_ptr = this;
    d_ptr->init();
}

Job::~Job()
{
    Q_D(Job);
    // The manager aborts its replies as it goes; they must not reach this half-destroyed job.
    if (d->accessManager) {
        disconnect(d->accessManager, nullptr, this, nullptr);
        if (d->accessManager->parent() == this) {
            delete d->accessManager;
        }
    }
}

Error Job::error() const
{
    Q_D(const Job);
    if (d->running) {
        qCWarning(logCategory) << "Called error() on running job, returning nothing";
        return NoFailure;
    }
    return static_cast<Error>(d->error);
}

QString Job::errorString() const
{
    Q_D(const Job);
    if (d->running) {
        qCWarning(logCategory) << "Called errorString() on running job, returning nothing";
        return QString();
    }
    return d->errorString;
}

bool Job::isRunning() const
{
    Q_D(const Job);
    return d->running;
}

int Job::maxTimeout() const
{
    Q_D(const Job);
    return d->maxTimeout;
}

void Job::setMaxTimeout(int maxTimeout)
{
    Q_D(Job);
    if (d->running) {
        qCWarning(logCategory) << "Called setMaxTimeout() on running job. Ignoring.";
        return;
    }
    d->maxTimeout = maxTimeout;
}

QSharedPointer<Account> Job::account() const
{
    Q_D(const Job);
    return d->account;
}

void Job::setAccount(const QSharedPointer<Account> &account)
{
    Q_D(Job);
    if (d->running) {
        qCWarning(logCategory) << "Called setAccount() on running job. Ignoring.";
        return;
    }
    d->account = account;
}

bool Job::prettyPrint() const
{
    Q_D(const Job);
    return d->prettyPrint;
}

void Job::setPrettyPrint(bool prettyPrint)
{
    Q_D(Job);
    if (d->running) {
        qCWarning(logCategory) << "Called setPrettyPrint() on running job. Ignoring.";
        return;
    }
    d->prettyPrint = prettyPrint;
}

QList<QString> Job::fields() const
{
    Q_D(const Job);
    return d->fields;
}

void Job::setFields(const QList<QString> &fields)
{
    Q_D(Job);
    d->fields = fields;
}

void Job::restart()
{
    Q_D(Job);
    if (d->running) {
        qCWarning(logCategory) << "Running job cannot be restarted.";
        return;
    }
    d->scheduleStart();
}

QString Job::buildSubfields(const QString &field, const QList<QString> &fields)
{
    return u"%1(%2)"_s.arg(field, fields.join(u','));
}

void Job::emitFinished()
{
    Q_D(Job);
    if (!d->running || d->finishing) {
        qCDebug(logCategory) << this << "emitFinished() on a job that is not running: ignored";
        return;
    }
    d->finishing = true;
    aboutToFinish();
    d->finishing = false;
    d->running = false;
    d->dispatchTimer->stop();
    d->requestQueue.clear();
    d->inFlight.clear();
    d->received.clear();
    QTimer::singleShot(0, this, [this]() { Q_EMIT finished(this); });
}

void Job::aboutToFinish()
{
}

void Job::emitProgress(int processed, int total)
{
    Q_EMIT progress(this, processed, total);
}

void Job::aboutToStart()
{
    Q_D(Job);
    d->error = NoFailure;
    d->errorString.clear();
    d->currentRequest = QueuedRequest();
    d->dispatchTimer->setInterval(0);
}

bool Job::handleError(int statusCode, const QByteArray &rawData)
{
    Q_UNUSED(statusCode)
    Q_UNUSED(rawData)
    return false;
}

void Job::enqueueRequest(const QNetworkRequest &request, const QByteArray &data, const QString &contentType)
{
    Q_D(Job);
    if (!d->running) {
        qCDebug(logCategory) << "Can't enqueue requests when job is not running.";
        qCDebug(logCategory).noquote() << "Not enqueueing" << urlText(request.url());
        return;
    }
    qCDebug(logCategory).noquote() << "Queued" << urlText(request.url());
    d->requestQueue.append(QueuedRequest{request, data, contentType});
    if (!d->dispatchTimer->isActive()) {
        d->dispatchTimer->start();
    }
}

void Job::setError(Vantrel2::Error error)
{
    Q_D(Job);
    d->error = error;
}

void Job::setErrorString(const QString &errorString)
{
    Q_D(Job);
    d->errorString = errorString;
}
