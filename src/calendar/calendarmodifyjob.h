// Replacing calendars.
#pragma once

#include <vantrel/calendar/calendar.h>
#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelcalendar_export.h>

namespace Vantrel2 {

class CalendarModifyJobPrivate;

/// ModifyReplaces calendars (each by its uid), one request at a time, in list order. items() holds each calendar as
/// the service returns it. An error ends the job with the failed calendar next in line: restart()
/// goes on from it. A reply that is not a calendar ends it with BadResponse.
class VANTRELCALENDAR_EXPORT CalendarModifyJob : public ModifyJob
{
    Q_OBJECT

public:
    CalendarModifyJob(const CalendarPtr &calendar, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    CalendarModifyJob(const CalendarsList &calendars, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~CalendarModifyJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CalendarModifyJob)
    Q_DECLARE_PRIVATE(CalendarModifyJob)
};

} // namespace Vantrel2
