/*
 * Builds the service's request URLs and the common request header, and maps send-update policies
 * and event types to and from their texts. Every URL starts from one https base on the API host;
 * identifiers become path segments through Utils::pathSegment, and an identifier that cannot be
 * one makes the whole URL empty. Helpers that add a query (sendUpdates, destination) pass an empty
 * URL through unchanged, so the refusal reaches the job that checks it. One text table serves both
 * mappings: the policies take its first entries and the event types the rest.
 */
#include <vantrel/calendar/calendarservice.h>
#include "eventjson_p.h"

#include <vantrel/core/utils.h>
#include <queryvalue_p.h>
#include "vantrel_hosts_p.h"

#include <QMetaType>
#include <QUrlQuery>

#include <iterator>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

const QUrl baseUrl(u"https://"_s + QLatin1StringView(VANTREL_API_HOST));

const QString calendarsPath = u"/calendar/v3/calendars"_s;
const QString calendarListPath = u"/calendar/v3/users/me/calendarList"_s;
const QString freeBusyPath = u"/calendar/v3/freeBusy"_s;

const QString sendUpdatesParam = u"sendUpdates"_s;
const QString destinationParam = u"destination"_s;

// The update policies' query texts, then the event types' texts.
constexpr QLatin1StringView updatesAndTypeTexts[] = {
    "all"_L1,
    "externalOnly"_L1,
    "none"_L1,
    "default"_L1,
    "focusTime"_L1,
    "outOfOffice"_L1,
    "workingLocation"_L1,
};
// Policies use indexes 0 to 2 of the table above, event types 3 to 6.
constexpr int eventTypeTextsStart = 3;

const int sendUpdatesPolicyMetaType = qRegisterMetaType<Vantrel2::SendUpdatesPolicy>("Vantrel2::SendUpdatesPolicy");

// The base URL with @p path, given in encoded form (its identifiers made by Utils::pathSegment()).
QUrl urlWithPath(const QString &path)
{
    QUrl url = baseUrl;
    // TolerantMode reads the %XX escapes already in the segments as escapes instead of encoding
    // their percent signs again.
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

// calendarsPath / calendarId + suffix; empty when the identifier cannot be a segment.
QUrl calendarUrl(const QString &prefix, const QString &calendarId, const QString &suffix = {})
{
    const QString calendar = Utils::pathSegment(calendarId);
    // Null, not merely empty, marks a refused identifier such as "." or ".."; the caller then gets
    // an empty URL.
    if (calendar.isNull()) {
        return {};
    }
    return urlWithPath(prefix + u'/' + calendar + suffix);
}

QUrl eventUrl(const QString &calendarId, const QString &eventId, const QString &suffix = {})
{
    const QString event = Utils::pathSegment(eventId);
    if (event.isNull()) {
        return {};
    }
    // The event id is checked first, then the calendar id; either refusal yields an empty URL.
    return calendarUrl(calendarsPath, calendarId, u"/events/"_s + event + suffix);
}

QString policyText(SendUpdatesPolicy policy)
{
    const int index = int(policy);
    // Index 1 gives "externalOnly"; a negative index, or one from 3 on that would reach the
    // event-type texts, gives a null QString.
    return (index >= 0 && index < eventTypeTextsStart) ? QString(updatesAndTypeTexts[index]) : QString();
}

QUrl withSendUpdates(QUrl url, SendUpdatesPolicy policy)
{
    // An empty URL stays empty instead of gaining a query, so the refusal is still visible to the
    // caller.
    if (url.isEmpty()) {
        return url;
    }
    QUrlQuery query(url);
    query.addQueryItem(sendUpdatesParam, policyText(policy));
    url.setQuery(query);
    return url;
}

} // namespace

namespace Vantrel2::CalendarService {

QString APIVersion()
{
    return u"3"_s;
}

QNetworkRequest prepareRequest(const QUrl &url)
{
    Q_UNUSED(sendUpdatesPolicyMetaType)
    QNetworkRequest request(url);
    request.setRawHeader("GData-Version", APIVersion().toLatin1());
    return request;
}

QUrl createCalendarUrl()
{
    return urlWithPath(calendarsPath);
}

QUrl updateCalendarUrl(const QString &calendarId)
{
    return calendarUrl(calendarsPath, calendarId);
}

QUrl removeCalendarUrl(const QString &calendarId)
{
    return calendarUrl(calendarsPath, calendarId);
}

QUrl fetchCalendarsUrl()
{
    return urlWithPath(calendarListPath);
}

QUrl fetchCalendarUrl(const QString &calendarId)
{
    // Reads the entry from the account's calendar list, not the calendar resource that update and
    // removal address.
    return calendarUrl(calendarListPath, calendarId);
}

QUrl fetchEventsUrl(const QString &calendarId)
{
    return calendarUrl(calendarsPath, calendarId, u"/events"_s);
}

QUrl fetchEventUrl(const QString &calendarId, const QString &eventId)
{
    return eventUrl(calendarId, eventId);
}

QUrl updateEventUrl(const QString &calendarId, const QString &eventId, SendUpdatesPolicy updatePolicy)
{
    return withSendUpdates(eventUrl(calendarId, eventId), updatePolicy);
}

QUrl createEventUrl(const QString &calendarId, SendUpdatesPolicy updatePolicy)
{
    return withSendUpdates(calendarUrl(calendarsPath, calendarId, u"/events"_s), updatePolicy);
}

QUrl importEventUrl(const QString &calendarId, SendUpdatesPolicy updatePolicy)
{
    // The import method takes no "sendUpdates": an imported copy of another organizer's event
    // notifies nobody.
    Q_UNUSED(updatePolicy)
    return calendarUrl(calendarsPath, calendarId, u"/events/import"_s);
}

QUrl removeEventUrl(const QString &calendarId, const QString &eventId)
{
    return eventUrl(calendarId, eventId);
}

QUrl moveEventUrl(const QString &sourceCalendar, const QString &destCalendar, const QString &eventId)
{
    QUrl url = eventUrl(sourceCalendar, eventId, u"/move"_s);
    if (url.isEmpty()) {
        return url;
    }
    QueryValue::add(url, destinationParam, destCalendar);
    return url;
}

QUrl freeBusyQueryUrl()
{
    return urlWithPath(freeBusyPath);
}

QString eventTypeToString(Event::EventType eventType)
{
    // Made once: every event keeps its type as one of these texts.
    static const QString texts[] = {QString(updatesAndTypeTexts[3]), QString(updatesAndTypeTexts[4]),
                                    QString(updatesAndTypeTexts[5]), QString(updatesAndTypeTexts[6])};
    const int index = int(eventType);
    // Index 2 gives "outOfOffice"; an index outside 0 to 3 falls back to "default".
    return (index >= 0 && index < int(std::size(texts))) ? texts[index] : texts[0];
}

Event::EventType eventTypeFromString(const QString &eventType)
{
    // Matching ignores case: "FOCUSTIME" gives FocusTime, and an unknown or empty text gives
    // Default.
    const QString lower = eventType.toLower();
    if (lower == "default"_L1) {
        return Event::Default;
    }
    if (lower == "outofoffice"_L1) {
        return Event::OutOfOffice;
    }
    if (lower == "focustime"_L1) {
        return Event::FocusTime;
    }
    if (lower == "workinglocation"_L1) {
        return Event::WorkingLocation;
    }
    return Event::Default;
}

} // namespace Vantrel2::CalendarService
