// The jobs that list, create, modify and delete calendars, and the free/busy query.
#include <vantrel/calendar/calendarcreatejob.h>
#include <vantrel/calendar/calendardeletejob.h>
#include <vantrel/calendar/calendarfetchjob.h>
#include <vantrel/calendar/calendarmodifyjob.h>
#include <vantrel/calendar/freebusyqueryjob.h>

#include <vantrel/calendar/calendarservice.h>
#include <createjob_p.h>
#include <vantrel/core/debug.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include "eventjson_p.h"
#include <modifyjob_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/queuehelper.h>
#include <vantrel/core/utils.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2 {

// An empty calendarId makes start() read the whole calendar list; any other value fetches that one
// entry.
class CalendarFetchJobPrivate : public FetchJobPrivate
{
public:
    QString calendarId;
};

// Pairs the core's create-job state with a queue of calendars: start() sends the current entry,
// and the reply handler is given a callback to start() for the next one.
class CalendarCreateJobPrivate : public CreateJobPrivate, public QueueHelper<CalendarPtr>
{
};

class CalendarModifyJobPrivate : public ModifyJobPrivate, public QueueHelper<CalendarPtr>
{
};

// Queues identifiers rather than calendars, so the constructors taking calendars convert them
// before the queue is filled.
class CalendarDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
};

class FreeBusyQueryJobPrivate : public FetchJobPrivate
{
public:
    QString id;
    QDateTime timeMin;
    QDateTime timeMax;
    // Start and end of each busy period, in reply order; rebuilt on every reply.
    QList<QPair<QDateTime, QDateTime>> busy;
};

} // namespace Vantrel2

namespace {

// A null calendar becomes a null identifier instead of being dropped, so positions match the
// input: [A, null, B] gives [A's uid, null, B's uid], and the job stops at the second entry after
// deleting A.
QList<QString> calendarIds(const CalendarsList &calendars)
{
    QList<QString> ids;
    ids.reserve(calendars.size());
    for (const CalendarPtr &calendar : calendars) {
        ids.append(calendar ? calendar->uid() : QString());
    }
    return ids;
}

} // namespace

// CalendarFetchJob

CalendarFetchJob::CalendarFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new CalendarFetchJobPrivate, parent)
{
    Q_D(CalendarFetchJob);
    d->account = account;
}

// Delegates for the account, then sets the id; an empty id leaves this job fetching the whole
// list, as the other constructor does.
CalendarFetchJob::CalendarFetchJob(const QString &calendarId, const QSharedPointer<Account> &account,
                                   QObject *parent)
    : CalendarFetchJob(account, parent)
{
    Q_D(CalendarFetchJob);
    d->calendarId = calendarId;
}

CalendarFetchJob::~CalendarFetchJob() = default;

void CalendarFetchJob::start()
{
    Q_D(CalendarFetchJob);
    // An id that cannot be a path segment yields an empty URL, which acceptRequestUrl refuses,
    // ending the job before anything is queued.
    const QUrl url = d->calendarId.isEmpty() ? CalendarService::fetchCalendarsUrl()
                                             : CalendarService::fetchCalendarUrl(d->calendarId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(CalendarService::prepareRequest(url));
}

ObjectsList CalendarFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(CalendarFetchJob);
    // A reply the core does not accept as JSON gives no items.
    if (!d_func()->acceptJsonReply(reply)) {
        return {};
    }
    if (!d->calendarId.isEmpty()) {
        // A null item (not a calendar) ends the job with BadResponse in the core.
        return {CalendarService::JSONToCalendar(rawData)};
    }
    // Local and read by no one afterwards: the continuation URL that parseCalendarPage stores here
    // is dropped, and paging goes through the token callback instead.
    FeedData feedData;
    // The next page goes out before this one's calendars are read.
    return CalendarService::parseCalendarPage(rawData, feedData, [d](const std::optional<QString> &token) {
        d->pages.followToken(*d, token);
    });
}

// CalendarCreateJob

CalendarCreateJob::CalendarCreateJob(const CalendarPtr &calendar, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : CreateJob(*new CalendarCreateJobPrivate, parent)
{
    Q_D(CalendarCreateJob);
    d->account = account;
    d->addEntry(calendar);
}

CalendarCreateJob::CalendarCreateJob(const CalendarsList &calendars, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : CreateJob(*new CalendarCreateJobPrivate, parent)
{
    Q_D(CalendarCreateJob);
    d->account = account;
    d->setEntries(calendars);
}

CalendarCreateJob::~CalendarCreateJob() = default;

// When atEnd() holds, including for an empty list, the job finishes without a request. A null
// entry ends it with Unclassified; otherwise the current calendar's JSON goes to the create URL.
void CalendarCreateJob::start()
{
    Q_D(CalendarCreateJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    if (!d->currentEntry()) {
        d->finishWithError(Vantrel2::Unclassified, tr("No calendar to create"));
        return;
    }
    enqueueRequest(CalendarService::prepareRequest(CalendarService::createCalendarUrl()),
                   CalendarService::calendarToJSON(d->currentEntry()), u"application/json"_s);
}

ObjectsList CalendarCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(CalendarCreateJob);
    // JSONToCalendar parses the reply; readQueuedReply is handed the lambda that calls start() for
    // the next queued calendar.
    return readQueuedReply(d, reply, rawData, &CalendarService::JSONToCalendar, [this] { start(); });
}

// CalendarModifyJob

CalendarModifyJob::CalendarModifyJob(const CalendarPtr &calendar, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : ModifyJob(*new CalendarModifyJobPrivate, parent)
{
    Q_D(CalendarModifyJob);
    d->account = account;
    d->addEntry(calendar);
}

CalendarModifyJob::CalendarModifyJob(const CalendarsList &calendars, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : ModifyJob(*new CalendarModifyJobPrivate, parent)
{
    Q_D(CalendarModifyJob);
    d->account = account;
    d->setEntries(calendars);
}

CalendarModifyJob::~CalendarModifyJob() = default;

// A null calendar or an unencodable uid gives an empty URL, which acceptRequestUrl refuses, so no
// body is built for it.
void CalendarModifyJob::start()
{
    Q_D(CalendarModifyJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const CalendarPtr &calendar = d->currentEntry();
    const QUrl url = calendar ? CalendarService::updateCalendarUrl(calendar->uid()) : QUrl();
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(CalendarService::prepareRequest(url), CalendarService::calendarToJSON(calendar),
                   u"application/json"_s);
}

ObjectsList CalendarModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(CalendarModifyJob);
    return readQueuedReply(d, reply, rawData, &CalendarService::JSONToCalendar, [this] { start(); });
}

// CalendarDeleteJob

CalendarDeleteJob::CalendarDeleteJob(const CalendarPtr &calendar, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : CalendarDeleteJob(calendar ? calendar->uid() : QString(), account, parent)
{
}

CalendarDeleteJob::CalendarDeleteJob(const CalendarsList &calendars, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : CalendarDeleteJob(calendarIds(calendars), account, parent)
{
}

CalendarDeleteJob::CalendarDeleteJob(const QString &calendarId, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : DeleteJob(*new CalendarDeleteJobPrivate, parent)
{
    Q_D(CalendarDeleteJob);
    d->account = account;
    d->addEntry(calendarId);
}

CalendarDeleteJob::CalendarDeleteJob(const QList<QString> &calendarIds, const QSharedPointer<Account> &account,
                                     QObject *parent)
    : DeleteJob(*new CalendarDeleteJobPrivate, parent)
{
    Q_D(CalendarDeleteJob);
    d->account = account;
    d->setEntries(calendarIds);
}

CalendarDeleteJob::~CalendarDeleteJob() = default;

void CalendarDeleteJob::start()
{
    Q_D(CalendarDeleteJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // Empty for an empty id, "." or ".."; acceptRequestUrl then ends the job with nothing sent.
    const QUrl url = CalendarService::removeCalendarUrl(d->currentEntry());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(CalendarService::prepareRequest(url));
}

void CalendarDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(CalendarDeleteJob);
    // The core's reply handling runs inside sendNextEntry with this job's queue; the lambda
    // captures reply and rawData by reference, which holds only while this call lasts.
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}

// FreeBusyQueryJob

FreeBusyQueryJob::FreeBusyQueryJob(const QString &id, const QDateTime &timeMin, const QDateTime &timeMax,
                                   const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new FreeBusyQueryJobPrivate, parent)
{
    Q_D(FreeBusyQueryJob);
    d->account = account;
    d->id = id;
    d->timeMin = timeMin;
    d->timeMax = timeMax;
}

FreeBusyQueryJob::~FreeBusyQueryJob() = default;

QList<QPair<QDateTime, QDateTime>> FreeBusyQueryJob::busy() const
{
    Q_D(const FreeBusyQueryJob);
    return d->busy;
}

QString FreeBusyQueryJob::id() const
{
    Q_D(const FreeBusyQueryJob);
    return d->id;
}

QDateTime FreeBusyQueryJob::timeMin() const
{
    Q_D(const FreeBusyQueryJob);
    return d->timeMin;
}

QDateTime FreeBusyQueryJob::timeMax() const
{
    Q_D(const FreeBusyQueryJob);
    return d->timeMax;
}

// One calendar per query: the body is compact JSON such as
// {"timeMin":…,"timeMax":…,"items":[{"id":…}]}, with both times as RFC 3339 text.
void FreeBusyQueryJob::start()
{
    Q_D(FreeBusyQueryJob);
    const QJsonObject body{
        {"timeMin"_L1, Utils::rfc3339DateToString(d->timeMin)},
        {"timeMax"_L1, Utils::rfc3339DateToString(d->timeMax)},
        {"items"_L1, QJsonArray{QJsonObject{{"id"_L1, d->id}}}},
    };
    enqueueRequest(CalendarService::prepareRequest(CalendarService::freeBusyQueryUrl()),
                   QJsonDocument(body).toJson(QJsonDocument::Compact), u"application/json"_s);
}

void FreeBusyQueryJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                       const QByteArray &data, const QString &contentType)
{
    // The request is copied because it arrives const; a Content-Type already set on it wins over
    // contentType, and the body always goes out as a POST.
    QNetworkRequest copy = request;
    if (!copy.hasRawHeader("Content-Type")) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    accessManager->post(copy, data);
}

void FreeBusyQueryJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FreeBusyQueryJob);
    // Cleared first so that a failed or refused reply never leaves the periods of an earlier run
    // in busy().
    d->busy.clear();
    if (!d->acceptJsonReply(reply)) {
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(rawData, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        // A cut-off or broken reply tells nothing: it must not read as a free calendar.
        d->refuseReplyKind();
        return;
    }
    // A reply without "calendars" or without this id gives an empty entry: no errors and no busy
    // list, so the job finishes with busy() empty.
    const QJsonObject calendars = document.object().value("calendars"_L1).toObject();
    const QJsonObject entry = calendars.value(d->id).toObject();
    // The service reports a calendar it cannot tell about with a list of errors; an empty list
    // reports none.
    const QJsonValue errors = entry.value("errors"_L1);
    // Only an absent member or an empty array counts as no error: "errors": [] passes, while
    // "errors": [{…}] or "errors": null both fail.
    const bool failed = !errors.isUndefined() && !(errors.isArray() && errors.toArray().isEmpty());
    if (failed) {
        d->finishWithError(Vantrel2::HttpNotFound, tr("FreeBusy information is not available"));
        return;
    }
    const QJsonArray periods = entry.value("busy"_L1).toArray();
    // Each period is read in order; an element that is not an object gives an empty object, so its
    // start and end come from empty text.
    for (const QJsonValue &period : periods) {
        const QJsonObject object = period.toObject();
        d->busy.append({Utils::rfc3339DateFromString(object.value("start"_L1).toString()),
                        Utils::rfc3339DateFromString(object.value("end"_L1).toString())});
    }
    // Finished only after busy is complete, so listeners read the whole list.
    emitFinished();
}
