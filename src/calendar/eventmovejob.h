// Moving events to another calendar.
#pragma once

#include <vantrel/calendar/event.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QString>

namespace Vantrel2 {

class EventMoveJobPrivate;

/// Moves events from one calendar to another, one request (a POST without body) at a time, in
/// list order; events are named by their id(). items() holds each moved event as the service
/// returns it. An error ends the job with the failed event next in line: restart() goes on from
/// it. A reply that is not an event ends it with BadResponse; an identifier that cannot be a path
/// segment (an empty one, "." or "..") ends it with Unclassified before that event is sent.
class VANTRELCALENDAR_EXPORT EventMoveJob : public ModifyJob
{
    Q_OBJECT

public:
    EventMoveJob(const EventPtr &event, const QString &sourceCalendarId, const QString &destinationCalendarId,
                 const QSharedPointer<Account> &account, QObject *parent = nullptr);
    EventMoveJob(const EventsList &events, const QString &sourceCalendarId, const QString &destinationCalendarId,
                 const QSharedPointer<Account> &account, QObject *parent = nullptr);
    EventMoveJob(const QString &eventId, const QString &sourceCalendarId, const QString &destinationCalendarId,
                 const QSharedPointer<Account> &account, QObject *parent = nullptr);
    EventMoveJob(const QList<QString> &eventIds, const QString &sourceCalendarId,
                 const QString &destinationCalendarId, const QSharedPointer<Account> &account,
                 QObject *parent = nullptr);
    ~EventMoveJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(EventMoveJob)
    Q_DECLARE_PRIVATE(EventMoveJob)
};

} // namespace Vantrel2
