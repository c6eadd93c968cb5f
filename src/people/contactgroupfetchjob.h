// Reads the signed-in user's contact groups.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class ContactGroupFetchJobPrivate;

/// Lists every contact group of the signed-in user (every page), or fetches one group. The
/// results are ContactGroup objects in items().
class VANTRELPEOPLE_EXPORT ContactGroupFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// Lists every group.
    explicit ContactGroupFetchJob(const QSharedPointer<Account> &account, QObject *parent = nullptr);
    /// Fetches the one group @p resourceName ("contactGroups/…"); another form of name ends the job
    /// with an error before anything is sent.
    ContactGroupFetchJob(const QString &resourceName, const QSharedPointer<Account> &account,
                         QObject *parent = nullptr);
    ~ContactGroupFetchJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(ContactGroupFetchJob)
    Q_DECLARE_PRIVATE(ContactGroupFetchJob)
};

} // namespace Vantrel2::People
