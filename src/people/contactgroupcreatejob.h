// Creates contact groups.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class ContactGroup;
class ContactGroupCreateJobPrivate;

/// Creates one contact group per group, one POST at a time, in list order. items() holds each
/// created group as the service returns it (with its resource name). An error ends the job with
/// the failed group next in line: restart() goes on from it.
class VANTRELPEOPLE_EXPORT ContactGroupCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    ContactGroupCreateJob(const QList<QSharedPointer<ContactGroup>> &contactGroups,
                          const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ContactGroupCreateJob(const QSharedPointer<ContactGroup> &contactGroup, const QSharedPointer<Account> &account,
                          QObject *parent = nullptr);
    ~ContactGroupCreateJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(ContactGroupCreateJob)
    Q_DECLARE_PRIVATE(ContactGroupCreateJob)
};

} // namespace Vantrel2::People
