// Removing events.
#pragma once

#include <vantrel/calendar/event.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QString>

namespace Vantrel2 {

class EventDeleteJobPrivate;

/// Removes events of a calendar, one DELETE at a time, in list order; events are named by their
/// id(). An error ends the job with the failed event next in line: restart() goes on from it. An
/// identifier that cannot be a path segment (an empty one, "." or "..") ends it with Unclassified before that
/// event is sent.
class VANTRELCALENDAR_EXPORT EventDeleteJob : public DeleteJob
{
    Q_OBJECT

public:
    EventDeleteJob(const EventPtr &event, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    EventDeleteJob(const EventsList &events, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    EventDeleteJob(const QString &eventId, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    EventDeleteJob(const QList<QString> &eventIds, const QString &calendarId, const QSharedPointer<Account> &account,
                   QObject *parent = nullptr);
    ~EventDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(EventDeleteJob)
    Q_DECLARE_PRIVATE(EventDeleteJob)
};

} // namespace Vantrel2
