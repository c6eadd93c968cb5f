// Private state of Vantrel2::Job.
#pragma once

#include "account.h"
#include "job.h"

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

class JobPrivate
{
    Q_DECLARE_PUBLIC(Job)

public:
    explicit JobPrivate(Job *job);

    void init();
    void scheduleStart();
    void dispatchNextRequest();
    void handleNetworkReply(QNetworkReply *reply);
    static QString errorMessage(const QByteArray &rawData);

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
    Job *const q_ptr;

    // Requests on the wire in this run, by the id their request carries: a reply is matched to the
    // request it answers, and replies of an ended run find nothing and are dropped.
    QHash<quint64, QueuedRequest> inFlight;
    quint64 lastRequestId = 0;
    bool startPending = false;
    bool finishing = false;

    /// Request attributes the job keeps on the requests it sends.
    static constexpr auto RequestIdAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 1);
    static constexpr auto RedirectCountAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 2);
    static constexpr auto WithoutAuthorizationAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 3);
    /// Set (true) on requests whose body carries credentials (the token endpoint's forms): their
    /// body goes only to the origin the job addressed, and the session log masks it.
    static constexpr auto CredentialsInBodyAttribute = QNetworkRequest::Attribute(QNetworkRequest::UserMax - 4);

    /// Longest redirect chain the job follows.
    static constexpr int MaxRedirects = 10;
    /// Longest dispatch interval of the 503 back-off, in milliseconds.
    static constexpr int MaxBackOffInterval = 65536000;

private:
    void mapError(Error code, const QString &message);
    void followRedirect(const QNetworkReply *reply, const QueuedRequest &answered);
    void backOff(const QueuedRequest &answered, const QByteArray &rawData);
    void continueAfterReply();
};

} // namespace Vantrel2
