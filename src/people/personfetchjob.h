// Reads the signed-in user's contacts.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class PersonFetchJobPrivate;

/// Lists the signed-in user's connections, every page of them, or fetches one person. The results
/// are Person objects in items(). A listing asks the service for a sync token, which is
/// receivedSyncToken() once the job finished; set it as syncToken() of a later listing to receive
/// only what changed since. When the service refuses the sync token (invalid or expired), the job
/// lists everything again once, without a token, dropping what it had collected.
class VANTRELPEOPLE_EXPORT PersonFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    Q_PROPERTY(QString syncToken READ syncToken WRITE setSyncToken NOTIFY syncTokenChanged)
    Q_PROPERTY(QString receivedSyncToken READ receivedSyncToken NOTIFY receivedSyncTokenChanged)

public:
    /// Lists every connection of the account's user.
    explicit PersonFetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// Fetches the one person @p resourceName ("people/…"); another form of name ends the job with
    /// an error before anything is sent.
    PersonFetchJob(const QString &resourceName, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PersonFetchJob() override;

    /// The sync token a listing sends; empty for a full listing.
    QString syncToken() const;
    /// The sync token of the last page of the last run that ended without an error; empty after
    /// fetching one person. A run that ends in an error (a listing cut short) hands out none: the
    /// token of the run before stays, and receivedSyncTokenChanged() is not emitted.
    QString receivedSyncToken() const;

Q_SIGNALS:
    void syncTokenChanged();
    void receivedSyncTokenChanged();

public Q_SLOTS:
    /// Emits syncTokenChanged() when @p syncToken differs from the current one.
    void setSyncToken(const QString &syncToken);

protected:
    void aboutToFinish() override;
    void start() override;
    bool handleError(int statusCode, const QByteArray &rawData) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PersonFetchJob)
    Q_DECLARE_PRIVATE(PersonFetchJob)
};

} // namespace Vantrel2::People
