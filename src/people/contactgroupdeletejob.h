// Deletes contact groups.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class ContactGroupDeleteJobPrivate;

/// Deletes contact groups by resource name ("contactGroups/…"), one request at a time, in list
/// order; the groups' members are kept. A name of another form ends the job with an error before
/// its request; an error leaves that group next in line for restart().
class VANTRELPEOPLE_EXPORT ContactGroupDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    ContactGroupDeleteJob(const QList<QString> &resourceNames, const QSharedPointer<Account> &account,
                          QObject *parent = nullptr);
    ContactGroupDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account,
                          QObject *parent = nullptr);
    ~ContactGroupDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(ContactGroupDeleteJob)
    Q_DECLARE_PRIVATE(ContactGroupDeleteJob)
};

} // namespace Vantrel2::People
