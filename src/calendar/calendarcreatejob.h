// Creating calendars.
#pragma once

#include <vantrel/calendar/calendar.h>
#include <vantrel/core/createjob.h>
#include <vantrel/vantrelcalendar_export.h>

namespace Vantrel2 {

class CalendarCreateJobPrivate;

/// CreatesCreate calendars, one request at a time, in list order. items() holds each calendar as
/// the service returns it. An error ends the job with the failed calendar next in line: restart()
/// goes on from it. A reply that is not a calendar ends it with BadResponse.
class VANTRELCALENDAR_EXPORT CalendarCreateJob : public CreateJob
{
    Q_OBJECT

public:
    CalendarCreateJob(const CalendarPtr &calendar, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    CalendarCreateJob(const CalendarsList &calendars, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~CalendarCreateJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CalendarCreateJob)
    Q_DECLARE_PRIVATE(CalendarCreateJob)
};

} // namespace Vantrel2
