// Listing the events of a calendar, or fetching one event.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QString>

namespace Vantrel2 {

class EventFetchJobPrivate;

/// Reads the events of one calendar, page by page, or one event by its identifier. The items are
/// Vantrel2::Event objects in page order.
///
/// A listing hands out a sync token (syncToken() after `finished`); a later listing given that
/// token reads only what changed since, deleted events included, and ignores the time filters and
/// the filter text, which the service does not take together with a token. When the service has
/// let the token expire (HTTP 410), the job starts over once with a full listing by itself, from
/// the first page; a second 410 in the same run ends it with that error.
///
/// A reply that is not the JSON asked for (another content type, malformed JSON, another kind of
/// resource) ends the job with BadResponse, keeping the events of the pages before it. A run that
/// ends in an error hands out no sync token: syncToken() stays as it was set, the one the run
/// started from, also when the run had started over without it. An identifier that cannot be a
/// path segment (an empty calendar identifier, "." or "..") ends it with Unclassified before
/// anything is sent.
class VANTRELCALENDAR_EXPORT EventFetchJob : public FetchJob
{
    Q_OBJECT
    Q_PROPERTY(bool fetchDeleted READ fetchDeleted WRITE setFetchDeleted)
    Q_PROPERTY(quint64 fetchOnlyUpdated READ fetchOnlyUpdated WRITE setFetchOnlyUpdated)
    Q_PROPERTY(quint64 timeMax READ timeMax WRITE setTimeMax)
    Q_PROPERTY(quint64 timeMin READ timeMin WRITE setTimeMin)
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
    Q_PROPERTY(QString syncToken READ syncToken WRITE setSyncToken)

public:
    /// Lists the events of the calendar @p calendarId.
    EventFetchJob(const QString &calendarId, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// Fetches the event @p eventId of the calendar @p calendarId (note the order: event first).
    EventFetchJob(const QString &eventId, const QString &calendarId, const QSharedPointer<Account> &account,
                  QObject *parent = nullptr);
    ~EventFetchJob() override;

    /// Whether a listing includes cancelled (deleted) events; true by default.
    bool fetchDeleted();
    /// Ignored (with a warning) while the job runs.
    void setFetchDeleted(bool fetchDeleted);

    /// Only events changed after this time (seconds since the epoch, UTC); 0 for no limit.
    quint64 fetchOnlyUpdated() const;
    /// Ignored (with a warning) while the job runs.
    void setFetchOnlyUpdated(quint64 timestamp);

    /// Only events that start before this time (seconds since the epoch, UTC); 0 for no limit.
    quint64 timeMax() const;
    /// Ignored (with a warning) while the job runs.
    void setTimeMax(quint64 timestamp);

    /// Only events that end after this time (seconds since the epoch, UTC); 0 for no limit.
    quint64 timeMin() const;
    /// Ignored (with a warning) while the job runs.
    void setTimeMin(quint64 timestamp);

    /// A free text the events must match; empty for none.
    QString filter() const;
    /// Ignored (with a warning) while the job runs.
    void setFilter(const QString &query);

    /// The sync token: the one to send before the run, the one to keep for the next listing after
    /// it. A run that ends without an error replaces it with the one it hands out (empty after a
    /// single-event fetch); one that ends in an error leaves it as it was set.
    QString syncToken() const;
    /// Taken at any time, also while the job runs.
    void setSyncToken(const QString &syncToken);

protected:
    void aboutToStart() override;
    void aboutToFinish() override;
    void start() override;
    bool handleError(int statusCode, const QByteArray &rawData) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(EventFetchJob)
    Q_DECLARE_PRIVATE(EventFetchJob)
};

} // namespace Vantrel2
