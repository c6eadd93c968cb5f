// Removing calendars.
#pragma once

#include <vantrel/calendar/calendar.h>
#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelcalendar_export.h>

namespace Vantrel2 {

class CalendarDeleteJobPrivate;

/// Removes calendars (named by their uid), one DELETE at a time, in list order. An error ends the
/// job with the failed calendar next in line: restart() goes on from it. An identifier that
/// cannot be a path segment (an empty one, "." or "..") ends it with Unclassified before it is sent.
class VANTRELCALENDAR_EXPORT CalendarDeleteJob : public DeleteJob
{
    Q_OBJECT

public:
    CalendarDeleteJob(const CalendarPtr &calendar, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    CalendarDeleteJob(const CalendarsList &calendars, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    CalendarDeleteJob(const QString &calendarId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    CalendarDeleteJob(const QList<QString> &calendarIds, const QSharedPointer<Account> &account,
                      QObject *parent = nullptr);
    ~CalendarDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CalendarDeleteJob)
    Q_DECLARE_PRIVATE(CalendarDeleteJob)
};

} // namespace Vantrel2
