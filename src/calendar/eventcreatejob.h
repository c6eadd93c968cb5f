// Creating and importing events.
#pragma once

#include <vantrel/calendar/enums.h>
#include <vantrel/calendar/event.h>
#include <vantrel/core/createjob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QString>

namespace Vantrel2 {

class EventCreateJobPrivate;

/// Creates events in a calendar, one POST at a time, in list order. An event that belongs to someone else's meeting (it has attendees and an organizer whose e-mail is not the account's name, compared exactly) is imported instead, so that the service keeps its organizer. items() holds each event as the service returns it.
///
/// One request is in flight at a time. An error ends the job with the failed event next in line:
/// restart() goes on from it. A reply that is not an event ends it with BadResponse; a calendar or
/// event identifier that cannot be a path segment (an empty one, "." or "..") ends it with Unclassified before
/// that event is sent.
class VANTRELCALENDAR_EXPORT EventCreateJob : public CreateJob
{
    Q_OBJECT
    Q_PROPERTY(Vantrel2::SendUpdatesPolicy sendUpdates READ sendUpdates WRITE setSendUpdates NOTIFY sendUpdatesChanged)

public:
    EventCreateJob(const EventPtr &event, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    EventCreateJob(const EventsList &events, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    ~EventCreateJob() override;

    /// Whom the service notifies of the change; All by default.
    SendUpdatesPolicy sendUpdates() const;
    /// Emits sendUpdatesChanged() when the policy changes; taken by the next request sent.
    void setSendUpdates(SendUpdatesPolicy updatePolicy);

Q_SIGNALS:
    void sendUpdatesChanged(Vantrel2::SendUpdatesPolicy policy);

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(EventCreateJob)
    Q_DECLARE_PRIVATE(EventCreateJob)
};

} // namespace Vantrel2
