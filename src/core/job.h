// The base of every asynchronous operation of the Vantrel libraries.
#pragma once

#include <vantrel/core/types.h>
#include <vantrel/vantrelcore_export.h>

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace Vantrel2 {

class Account;
class JobPrivate;

/// Abstract base of every operation. A job starts itself on the next turn of the event loop after
/// construction, keeps a first-in first-out queue of HTTP requests and sends them one per tick of
/// its own dispatch timer, adding the standard query items to each, and the account's bearer token
/// to those that go over https to a host of the service (the hosts the libraries address, and
/// Google's googleapis.com, googleusercontent.com and google.com domains); an address elsewhere is
/// fetched without it. The job follows every redirect (301, 302, 303, 307, 308) itself, whatever
/// the manager's redirect policy, all under one rule and up to ten in a row: a 303 to a request
/// other than a GET or HEAD as a GET without the body and its Content- headers, any other with the
/// verb, body and content type of the request it answers. A redirect keeps the token only while it
/// stays on the host and port of that request: one to another host, a host of the service among
/// them, is followed without it, and one from https to plain http is not followed
/// (Error::BadResponse). A 308 without a location, or one that answers a request naming a redirect
/// policy of its own (a resumable upload's chunk), is the answer of an upload in progress and goes
/// to handleReply(). Every reply goes through the status handling of the job (redirects, back-off
/// on 503, error mapping); any error Qt reports for a reply with a status that is no HTTP error (a
/// compressed body it cannot decode, for one) ends the job with Error::BadResponse.
/// `finished` is emitted once per run, one loop turn after the job ends. Read error() and
/// errorString() in a slot connected to `finished`.
///
/// Reply bodies are read as they arrive. One that is read as JSON ends the job with
/// Error::BadResponse once it passes 64 MiB (far beyond any page a service sends); content that a
/// job keeps as raw bytes is held only to what memory can give, and past that ends the job with
/// Error::BadResponse too. A body that ends short of the size declared for it ends the job with
/// Error::BadResponse, however its transfer ended. A request whose body carries credentials (the
/// token endpoint's forms) is never sent on to another origin by a redirect: the job ends with
/// Error::BadResponse.
///
/// Subclasses supply the requests (start()), the verb (dispatchRequest()) and the parsing
/// (handleReply()). dispatchRequest() must send the request it is given (a copy with extra headers
/// is fine): the job recognises its replies by the request's attributes.
class VANTRELCORE_EXPORT Job : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int maxTimeout READ maxTimeout WRITE setMaxTimeout)
    Q_PROPERTY(bool isRunning READ isRunning)

public:
    /// The query keys that dispatch adds to every request.
    class VANTRELCORE_EXPORT StandardParams
    {
    public:
        static const QString PrettyPrint; ///< "prettyPrint"
        static const QString Fields;      ///< "fields"
    };

    /// A job without account: its requests carry no Authorization header.
    explicit Job(QObject *parent = nullptr);
    /// A job whose requests are authorised with @p account's access token.
    explicit Job(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~Job() override;

    /// The error code of the last run; 0 (with a warning) while the job runs.
    Error error() const;
    /// The translated error message of the last run; empty (with a warning) while the job runs.
    QString errorString() const;

    /// True from the deferred start until the job ends.
    bool isRunning() const;

    /// Back-off limit in seconds for HTTP 503 replies; 0 or less means no limit.
    int maxTimeout() const;
    /// Ignored (with a warning) while the job runs.
    void setMaxTimeout(int maxTimeout);

    QSharedPointer<Account> account() const;
    /// Ignored (with a warning) while the job runs.
    void setAccount(const QSharedPointer<Account> &account);

    /// The value of the "prettyPrint" query item; false by default.
    bool prettyPrint() const;
    /// Ignored (with a warning) while the job runs.
    void setPrettyPrint(bool prettyPrint);

    /// The response field list, sent as the "fields" query item.
    QList<QString> fields() const;
    /// Replaces the field list; also while running, for every request dispatched afterwards.
    void setFields(const QList<QString> &fields);

    /// Runs the job again on a later loop turn (aboutToStart(), then start()). A running job
    /// cannot be restarted (warning).
    void restart();

    /// "field(a,b,...)": a nested entry of a field list.
    static QString buildSubfields(const QString &field, const QList<QString> &fields);

Q_SIGNALS:
    /// Emitted once per run, one loop turn after the job ended.
    void finished(Vantrel2::Job *job);
    void progress(Vantrel2::Job *job, int processed, int total);

protected:
    /// Ends the job: aboutToFinish(), not running, queue emptied, `finished` on the next loop turn.
    /// Does nothing on a job that is not running.
    virtual void emitFinished();
    /// Hook run first by emitFinished().
    virtual void aboutToFinish();
    /// Emits `progress` at once.
    virtual void emitProgress(int processed, int total);
    /// Hook run just before every start(): clears the error, the message, the request in flight
    /// and the back-off. Overrides call it.
    virtual void aboutToStart();
    /// Builds and enqueues the first request(s), or calls emitFinished() when there is nothing to send.
    virtual void start() = 0;
    /// Sends one request with the subclass's verb through @p accessManager. The GET that a 303
    /// makes of another verb is sent by the job itself.
    virtual void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                 const QByteArray &data, const QString &contentType) = 0;
    /// Consumes a reply whose status counts as success (200, 201, 204, 308).
    virtual void handleReply(const QNetworkReply *reply, const QByteArray &rawData) = 0;
    /// First chance at an error status, before it is mapped. Return true when handled: the job
    /// then goes on as after a successful reply. The base returns false.
    virtual bool handleError(int statusCode, const QByteArray &rawData);
    /// Queues one request; callers without a body pass an empty body and content type. Requests
    /// enqueued while the job is not running are dropped.
    virtual void enqueueRequest(const QNetworkRequest &request, const QByteArray &data = {},
                                const QString &contentType = {});

    /// Stores the error code (callers follow with setErrorString() and emitFinished()).
    void setError(Vantrel2::Error error);
    /// Stores the error message.
    void setErrorString(const QString &errorString);

    /// For subclasses that extend the private data: the job takes ownership of @p dd, a
    /// JobPrivate or a class derived from it (see job_p.h).
    Job(JobPrivate &dd, QObject *parent);

    const std::unique_ptr<JobPrivate> d_ptr;

private:
    Q_DISABLE_COPY_MOVE(Job)
    Q_DECLARE_PRIVATE(Job)
};

} // namespace Vantrel2
