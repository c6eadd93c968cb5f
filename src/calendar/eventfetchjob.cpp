#include <vantrel/calendar/eventfetchjob.h>

#include <vantrel/calendar/calendarservice.h>
#include <vantrel/core/debug.h>
#include <fetchjob_p.h>
#include <vantrel/core/utils.h>
#include "eventjson_p.h"
#include <queryvalue_p.h>

#include <QNetworkReply>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2 {

class EventFetchJobPrivate : public FetchJobPrivate
{
public:
    QString calendarId;
    QString eventId;
    QString filter;
    QString syncToken;
    QList<Event::EventType> eventTypes{Event::Default, Event::FocusTime, Event::OutOfOffice};
    bool fetchDeleted = true;
    quint64 fetchOnlyUpdated = 0;
    quint64 timeMin = 0;
    quint64 timeMax = 0;
    // Whether this run has already started over after an expired sync token: it lists without
    // the token from then on, and the caller's token stays until the run hands out a new one.
    bool restartedAfterGone = false;

    QUrl listingUrl() const;
};

} // namespace Vantrel2

QUrl EventFetchJobPrivate::listingUrl() const
{
    QUrl url = CalendarService::fetchEventsUrl(calendarId);
    if (url.isEmpty()) {
        return url;
    }
    QUrlQuery query(url);
    const bool sync = !syncToken.isEmpty() && !restartedAfterGone;
    // With a sync token the service refuses "q" and "showDeleted=false": a sync delivers the
    // deleted events anyway.
    if (!sync || fetchDeleted) {
        query.addQueryItem(u"showDeleted"_s, Utils::bool2Str(fetchDeleted));
    }
    if (!sync && !filter.isEmpty()) {
        QueryValue::add(query, u"q"_s, filter);
    }
    if (sync) {
        QueryValue::add(query, u"syncToken"_s, syncToken);
    } else {
        if (fetchOnlyUpdated != 0) {
            query.addQueryItem(u"updatedMin"_s, Utils::ts2Str(fetchOnlyUpdated));
        }
        if (timeMin != 0) {
            query.addQueryItem(u"timeMin"_s, Utils::ts2Str(timeMin));
        }
        if (timeMax != 0) {
            query.addQueryItem(u"timeMax"_s, Utils::ts2Str(timeMax));
        }
    }
    for (const Event::EventType type : eventTypes) {
        query.addQueryItem(u"eventTypes"_s, CalendarService::eventTypeToString(type));
    }
    url.setQuery(query);
    return url;
}

EventFetchJob::EventFetchJob(const QString &calendarId, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new EventFetchJobPrivate, parent)
{
    Q_D(EventFetchJob);
    d->account = account;
    d->calendarId = calendarId;
}

EventFetchJob::EventFetchJob(const QString &eventId, const QString &calendarId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : EventFetchJob(calendarId, account, parent)
{
    Q_D(EventFetchJob);
    d->eventId = eventId;
}

EventFetchJob::~EventFetchJob() = default;

bool EventFetchJob::fetchDeleted()
{
    Q_D(const EventFetchJob);
    return d->fetchDeleted;
}

void EventFetchJob::setFetchDeleted(bool fetchDeleted)
{
    Q_D(EventFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify fetchDeleted property when job is running";
        return;
    }
    d->fetchDeleted = fetchDeleted;
}

quint64 EventFetchJob::fetchOnlyUpdated() const
{
    Q_D(const EventFetchJob);
    return d->fetchOnlyUpdated;
}

void EventFetchJob::setFetchOnlyUpdated(quint64 timestamp)
{
    Q_D(EventFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify setFetchOnlyUpdated property when job is running";
        return;
    }
    d->fetchOnlyUpdated = timestamp;
}

quint64 EventFetchJob::timeMax() const
{
    Q_D(const EventFetchJob);
    return d->timeMax;
}

void EventFetchJob::setTimeMax(quint64 timestamp)
{
    Q_D(EventFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify timeMax property when job is running";
        return;
    }
    d->timeMax = timestamp;
}

quint64 EventFetchJob::timeMin() const
{
    Q_D(const EventFetchJob);
    return d->timeMin;
}

void EventFetchJob::setTimeMin(quint64 timestamp)
{
    Q_D(EventFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify timeMin property when job is running";
        return;
    }
    d->timeMin = timestamp;
}

QString EventFetchJob::filter() const
{
    Q_D(const EventFetchJob);
    return d->filter;
}

void EventFetchJob::setFilter(const QString &query)
{
    Q_D(EventFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify filter property when job is running";
        return;
    }
    d->filter = query;
}

QString EventFetchJob::syncToken() const
{
    Q_D(const EventFetchJob);
    return d->syncToken;
}

void EventFetchJob::setSyncToken(const QString &syncToken)
{
    Q_D(EventFetchJob);
    d->syncToken = syncToken;
}

void EventFetchJob::aboutToStart()
{
    Q_D(EventFetchJob);
    d->restartedAfterGone = false;
    FetchJob::aboutToStart();
}

void EventFetchJob::start()
{
    Q_D(EventFetchJob);
    const QUrl url = d->eventId.isEmpty() ? d->listingUrl() : CalendarService::fetchEventUrl(d->calendarId, d->eventId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(CalendarService::prepareRequest(url));
}

bool EventFetchJob::handleError(int statusCode, const QByteArray &rawData)
{
    Q_D(EventFetchJob);
    if (statusCode == Vantrel2::HttpGone && !d->restartedAfterGone) {
        // The sync token expired: start over once with a full listing. What earlier pages of
        // this run gave belongs to the stale listing.
        d->restartedAfterGone = true;
        d->fetchOnlyUpdated = 0;
        d->restartListing();
        start();
        return true;
    }
    return FetchJob::handleError(statusCode, rawData);
}

ObjectsList EventFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(EventFetchJob);
    FeedData feedData;

    if (!d->acceptJsonReply(reply)) {
        return {};
    }

    ObjectsList items;
    bool understood = false;
    if (!d->eventId.isEmpty()) {
        const ObjectPtr event = CalendarService::EventJson::parseEvent(rawData);
        understood = bool(event);
        if (event) {
            items.append(event);
        }
    } else if (auto page = CalendarService::EventJson::parseEventPage(
                   rawData, feedData, CalendarService::EventJson::Parser::Fast,
                   // The next page goes out before this one's events are read.
                   [d](const std::optional<QString> &token) { d->pages.followToken(*d, token); })) {
        understood = true;
        items = std::move(*page);
    }
    if (!understood) {
        // Malformed, or not what was asked for: the events of earlier pages stay.
        d->finishWithError(Vantrel2::BadResponse, tr("Invalid response"));
        return {};
    }

    d->takeSyncToken(feedData.newSyncToken);
    return items;
}

void EventFetchJob::aboutToFinish()
{
    Q_D(EventFetchJob);
    FetchJob::aboutToFinish();
    // The token to keep for the next listing. A run that ended in an error leaves the caller's
    // own: the next run goes on from where this one started.
    if (d->handsOutSyncToken()) {
        d->syncToken = d->handedOutSyncToken;
    }
}
