// Replacing events.
#pragma once

#include <vantrel/calendar/enums.h>
#include <vantrel/calendar/event.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QString>

namespace Vantrel2 {

class EventModifyJobPrivate;

/// Replaces events of a calendar with the given ones, one PUT at a time, in list order, each to the event's id(). items() holds each event as the service returns it.
///
/// One request is in flight at a time. An error ends the job with the failed event next in line:
/// restart() goes on from it. A reply that is not an event ends it with BadResponse; a calendar or
/// event identifier that cannot be a path segment (an empty one, "." or "..") ends it with Unclassified before
/// that event is sent.
class VANTRELCALENDAR_EXPORT EventModifyJob : public ModifyJob
{
    Q_OBJECT
    Q_PROPERTY(Vantrel2::SendUpdatesPolicy sendUpdates READ sendUpdates WRITE setSendUpdates NOTIFY sendUpdatesChanged)

public:
    EventModifyJob(const EventPtr &event, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    EventModifyJob(const EventsList &events, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    ~EventModifyJob() override;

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
    Q_DISABLE_COPY_MOVE(EventModifyJob)
    Q_DECLARE_PRIVATE(EventModifyJob)
};

} // namespace Vantrel2
