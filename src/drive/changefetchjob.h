// Reads the change list of the user's files.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/change.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class ChangeFetchJobPrivate;

/// Reads the change list page by page ("nextLink"), optionally from a change id on, or one change
/// by its id. The changes end up in items() in the order received. A reply that is not a change
/// (or a change list) ends the job with Error::BadResponse, keeping the changes of earlier pages.
/// Set the options right after construction: the job starts on the next loop turn, and a property
/// setter called while it runs leaves the value unchanged (with a warning).
class VANTRELDRIVE_EXPORT ChangeFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    /// Whether removed files are listed ("includeDeleted"); true by default.
    Q_PROPERTY(bool includeDeleted READ includeDeleted WRITE setIncludeDeleted)
    /// Whether files the user subscribed to are listed ("includeSubscribed"); true by default.
    Q_PROPERTY(bool includeSubscribed READ includeSubscribed WRITE setIncludeSubscribed)
    /// The most changes per page ("maxResults"); 0 (the default) sends none.
    Q_PROPERTY(int maxResults READ maxResults WRITE setMaxResults)
    /// The change id to list from ("startChangeId"); 0 (the default) sends none.
    Q_PROPERTY(qlonglong startChangeId READ startChangeId WRITE setStartChangeId)

public:
    /// The change list.
    explicit ChangeFetchJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// The one change @p changeId.
    explicit ChangeFetchJob(const QString &changeId, const QSharedPointer<Vantrel2::Account> &account,
                            QObject *parent = nullptr);
    ~ChangeFetchJob() override;

    bool includeDeleted() const;
    void setIncludeDeleted(bool includeDeleted);
    bool includeSubscribed() const;
    void setIncludeSubscribed(bool includeSubscribed);
    int maxResults() const;
    void setMaxResults(int maxResults);
    qlonglong startChangeId() const;
    void setStartChangeId(qlonglong startChangeId);

    /// Whether the list holds the items of shared drives too ("includeItemsFromAllDrives"); true
    /// by default. Taken by the request the job builds at its start.
    bool includeItemsFromAllDrives() const;
    void setIncludeItemsFromAllDrives(bool includeItemsFromAllDrives);
    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    /// Taken by the request the job builds at its start.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(ChangeFetchJob)
};

} // namespace Vantrel2::Drive
