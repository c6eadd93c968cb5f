// The jobs that create, import, modify, delete and move events, one request per event.
#include <vantrel/calendar/eventcreatejob.h>
#include <vantrel/calendar/eventdeletejob.h>
#include <vantrel/calendar/eventmodifyjob.h>
#include <vantrel/calendar/eventmovejob.h>

#include <vantrel/calendar/calendarservice.h>
#include <vantrel/core/account.h>
#include <createjob_p.h>
#include <vantrel/core/debug.h>
#include <deletejob_p.h>
#include <modifyjob_p.h>
#include <queuedreply_p.h>
#include <vantrel/core/queuehelper.h>
#include <vantrel/core/utils.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2 {

/// The events still to write into a calendar, one request each (the create and the modify jobs);
/// the cursor moves on once the service has taken one.
template<typename Base>
class EventWriteState : public Base, public QueueHelper<EventPtr>
{
public:
    // Called by both constructors of the create and the modify job; the events go into the queue
    // as given, null entries included, so each keeps its place in line.
    void setUp(const QSharedPointer<Account> &owningAccount, const QString &calendar, const EventsList &events)
    {
        this->account = owningAccount;
        calendarId = calendar;
        this->setEntries(events);
    }

    /// Takes @p policy; true when it differs from the one the job had.
    bool changeSendUpdates(SendUpdatesPolicy policy)
    {
        // An unchanged policy reports false, so the setters emit sendUpdatesChanged() only on a
        // real change.
        if (sendUpdates == policy) {
            return false;
        }
        sendUpdates = policy;
        return true;
    }

    QString calendarId;
    // All until setSendUpdates() says otherwise; each request reads it when it is built, so a
    // change reaches only events not yet sent.
    SendUpdatesPolicy sendUpdates = SendUpdatesPolicy::All;
};

// Q_D(EventCreateJob) reaches the queue, the calendar and the policy through this class.
class EventCreateJobPrivate : public EventWriteState<CreateJobPrivate>
{
};

class EventModifyJobPrivate : public EventWriteState<ModifyJobPrivate>
{
};

// Deleting needs only identifiers, so this queue holds strings, not events; an empty one is
// refused when its turn comes.
class EventDeleteJobPrivate : public DeleteJobPrivate, public QueueHelper<QString>
{
public:
    QString calendarId;
};

// The move job is a modify job whose queue holds event identifiers; both calendar identifiers go
// into each move URL.
class EventMoveJobPrivate : public ModifyJobPrivate, public QueueHelper<QString>
{
public:
    QString sourceCalendarId;
    QString destinationCalendarId;
};

} // namespace Vantrel2

namespace {

// A null event becomes an empty identifier rather than being dropped, so the list keeps one entry
// per event and the null one is refused when it comes up.
QList<QString> eventIds(const EventsList &events)
{
    QList<QString> ids;
    ids.reserve(events.size());
    for (const EventPtr &event : events) {
        ids.append(event ? event->id() : QString());
    }
    return ids;
}

// Whether the event belongs to another organizer's meeting: the service takes it only as an import.
// An organizer is named by an e-mail address (whose letters count in either case); one without
// an address is no other organizer.
bool isImport(const Event &event, const QSharedPointer<Account> &account)
{
    // An attendee list and an organizer e-mail are both needed; without either the event is
    // created, not imported.
    const QString organizer = event.organizer().email();
    // The comparison ignores case: an organizer address that differs from the account name only in
    // capital letters gives 0, so the event is created. With no account, any organizer with an
    // address counts as another one.
    return !event.attendees().isEmpty() && !organizer.isEmpty()
        && (!account || organizer.compare(account->accountName(), Qt::CaseInsensitive) != 0);
}

} // namespace

// EventCreateJob

EventCreateJob::EventCreateJob(const EventPtr &event, const QString &calendarId, const QSharedPointer<Account> &account,
                               QObject *parent)
    : EventCreateJob(EventsList{event}, calendarId, account, parent)
{
}

EventCreateJob::EventCreateJob(const EventsList &events, const QString &calendarId,
                               const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new EventCreateJobPrivate, parent)
{
    Q_D(EventCreateJob);
    d->setUp(account, calendarId, events);
}

EventCreateJob::~EventCreateJob() = default;

SendUpdatesPolicy EventCreateJob::sendUpdates() const
{
    Q_D(const EventCreateJob);
    return d->sendUpdates;
}

void EventCreateJob::setSendUpdates(SendUpdatesPolicy updatePolicy)
{
    Q_D(EventCreateJob);
    if (d->changeSendUpdates(updatePolicy)) {
        Q_EMIT sendUpdatesChanged(updatePolicy);
    }
}

void EventCreateJob::start()
{
    Q_D(EventCreateJob);
    // Reached on an empty list straight away and, after the last event has been answered, through
    // the reply handler's call back into start().
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // A null event is refused like an unusable identifier, never dereferenced.
    const EventPtr &event = d->currentEntry();
    // Picks one of three URLs: empty for a null event, the import URL for another organizer's
    // meeting, otherwise the create URL. The import URL leaves the policy out.
    const QUrl url = !event            ? QUrl()
        : isImport(*event, d->account) ? CalendarService::importEventUrl(d->calendarId, d->sendUpdates)
                                       : CalendarService::createEventUrl(d->calendarId, d->sendUpdates);
    // An empty URL (null event, or an identifier that cannot be one path segment) is not sent;
    // nothing is enqueued and start() returns.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // NoID keeps "id" out of the body, since the service assigns the identifier of a new event.
    enqueueRequest(CalendarService::prepareRequest(url), CalendarService::eventToJSON(event, CalendarService::NoID),
                   u"application/json"_s);
}

ObjectsList EventCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(EventCreateJob);
    // The reply is read as one event with JSONToEvent; the lambda calls start() again so the next
    // queued event is sent only after this one has been answered.
    return readQueuedReply(d, reply, rawData, &CalendarService::JSONToEvent, [this] { start(); });
}

// EventModifyJob

EventModifyJob::EventModifyJob(const EventPtr &event, const QString &calendarId, const QSharedPointer<Account> &account,
                               QObject *parent)
    : EventModifyJob(EventsList{event}, calendarId, account, parent)
{
}

EventModifyJob::EventModifyJob(const EventsList &events, const QString &calendarId,
                               const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new EventModifyJobPrivate, parent)
{
    Q_D(EventModifyJob);
    d->setUp(account, calendarId, events);
}

EventModifyJob::~EventModifyJob() = default;

SendUpdatesPolicy EventModifyJob::sendUpdates() const
{
    Q_D(const EventModifyJob);
    return d->sendUpdates;
}

void EventModifyJob::setSendUpdates(SendUpdatesPolicy updatePolicy)
{
    Q_D(EventModifyJob);
    if (d->changeSendUpdates(updatePolicy)) {
        Q_EMIT sendUpdatesChanged(updatePolicy);
    }
}

void EventModifyJob::start()
{
    Q_D(EventModifyJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    const EventPtr &event = d->currentEntry();
    // A null event is refused like an unusable identifier, never dereferenced.
    const QUrl url = event ? CalendarService::updateEventUrl(d->calendarId, event->id(), d->sendUpdates) : QUrl();
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // Without NoID the body carries the event's identifier alongside the rest of the event.
    enqueueRequest(CalendarService::prepareRequest(url), CalendarService::eventToJSON(event), u"application/json"_s);
}

ObjectsList EventModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(EventModifyJob);
    // Same queued reading as the create job: one event per reply, then start() for the next entry.
    return readQueuedReply(d, reply, rawData, &CalendarService::JSONToEvent, [this] { start(); });
}

// EventDeleteJob

EventDeleteJob::EventDeleteJob(const EventPtr &event, const QString &calendarId, const QSharedPointer<Account> &account,
                               QObject *parent)
    : EventDeleteJob(event ? event->id() : QString(), calendarId, account, parent)
{
}

// Events are turned into identifiers up front; later changes to the events do not affect which
// identifiers are deleted.
EventDeleteJob::EventDeleteJob(const EventsList &events, const QString &calendarId,
                               const QSharedPointer<Account> &account, QObject *parent)
    : EventDeleteJob(eventIds(events), calendarId, account, parent)
{
}

EventDeleteJob::EventDeleteJob(const QString &eventId, const QString &calendarId,
                               const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new EventDeleteJobPrivate, parent)
{
    Q_D(EventDeleteJob);
    d->account = account;
    d->calendarId = calendarId;
    // A single identifier, possibly empty when built from a null event, makes a queue of one.
    d->addEntry(eventId);
}

EventDeleteJob::EventDeleteJob(const QList<QString> &eventIds, const QString &calendarId,
                               const QSharedPointer<Account> &account, QObject *parent)
    : DeleteJob(*new EventDeleteJobPrivate, parent)
{
    Q_D(EventDeleteJob);
    d->account = account;
    d->calendarId = calendarId;
    d->setEntries(eventIds);
}

EventDeleteJob::~EventDeleteJob() = default;

void EventDeleteJob::start()
{
    Q_D(EventDeleteJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // removeEventUrl returns an empty URL for an empty, "." or ".." identifier, which the check
    // below refuses.
    const QUrl url = CalendarService::removeEventUrl(d->calendarId, d->currentEntry());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // A delete carries no body; the identifier lives in the URL.
    enqueueRequest(CalendarService::prepareRequest(url));
}

void EventDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(EventDeleteJob);
    // The base class's handling of this reply is passed in as a callback, and sendNextEntry goes
    // on to the next identifier in the queue.
    sendNextEntry(d, [&] { DeleteJob::handleReply(reply, rawData); });
}

// EventMoveJob

EventMoveJob::EventMoveJob(const EventPtr &event, const QString &sourceCalendarId,
                           const QString &destinationCalendarId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : EventMoveJob(event ? event->id() : QString(), sourceCalendarId, destinationCalendarId, account, parent)
{
}

EventMoveJob::EventMoveJob(const EventsList &events, const QString &sourceCalendarId,
                           const QString &destinationCalendarId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : EventMoveJob(eventIds(events), sourceCalendarId, destinationCalendarId, account, parent)
{
}

EventMoveJob::EventMoveJob(const QString &eventId, const QString &sourceCalendarId,
                           const QString &destinationCalendarId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : ModifyJob(*new EventMoveJobPrivate, parent)
{
    Q_D(EventMoveJob);
    d->account = account;
    d->sourceCalendarId = sourceCalendarId;
    d->destinationCalendarId = destinationCalendarId;
    d->addEntry(eventId);
}

EventMoveJob::EventMoveJob(const QList<QString> &eventIds, const QString &sourceCalendarId,
                           const QString &destinationCalendarId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : ModifyJob(*new EventMoveJobPrivate, parent)
{
    Q_D(EventMoveJob);
    d->account = account;
    d->sourceCalendarId = sourceCalendarId;
    d->destinationCalendarId = destinationCalendarId;
    d->setEntries(eventIds);
}

EventMoveJob::~EventMoveJob() = default;

void EventMoveJob::start()
{
    Q_D(EventMoveJob);
    if (d->atEnd()) {
        emitFinished();
        return;
    }
    // Source, destination and event identifier all go into the URL; if any of them is unusable the
    // URL is empty and the move is not sent.
    const QUrl url = CalendarService::moveEventUrl(d->sourceCalendarId, d->destinationCalendarId, d->currentEntry());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // enqueueRequest is given no body here, since the move names everything in its URL.
    enqueueRequest(CalendarService::prepareRequest(url));
}

// Replaces the base dispatch so the move goes out as a POST without a body; the data and content
// type handed in are ignored.
void EventMoveJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                   const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    JobPrivate::postWithoutBody(accessManager, request);
}

ObjectsList EventMoveJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(EventMoveJob);
    // The reply is the moved event, read with JSONToEvent; start() then moves the next identifier.
    return readQueuedReply(d, reply, rawData, &CalendarService::JSONToEvent, [this] { start(); });
}
