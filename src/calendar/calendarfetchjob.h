// Listing the account's calendars, or fetching one.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QString>

namespace Vantrel2 {

class CalendarFetchJobPrivate;

/// Reads the account's calendar list (every page, in order) or one entry of it. The items are
/// Vantrel2::Calendar objects. A reply that is not a calendar or calendar list ends the job with
/// BadResponse; an identifier that cannot be a path segment ("." or "..") ends it with
/// Unclassified before anything is sent.
class VANTRELCALENDAR_EXPORT CalendarFetchJob : public FetchJob
{
    Q_OBJECT

public:
    /// The whole calendar list.
    explicit CalendarFetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// The calendar @p calendarId.
    CalendarFetchJob(const QString &calendarId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~CalendarFetchJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(CalendarFetchJob)
    Q_DECLARE_PRIVATE(CalendarFetchJob)
};

} // namespace Vantrel2
