// Updates contact groups.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class ContactGroup;
class ContactGroupModifyJobPrivate;

/// Updates one contact group per group (by its resource name, "contactGroups/…"), one PUT at a
/// time, in list order: its name, and its client data when it has or had any (so that client data
/// cleared since the group was read is cleared on the service too). items() holds each group as
/// the service returns it. An error ends the job with the failed group next in line: restart()
/// goes on from it.
class VANTRELPEOPLE_EXPORT ContactGroupModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    ContactGroupModifyJob(const QList<QSharedPointer<ContactGroup>> &contactGroups,
                          const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ContactGroupModifyJob(const QSharedPointer<ContactGroup> &contactGroup, const QSharedPointer<Account> &account,
                          QObject *parent = nullptr);
    ~ContactGroupModifyJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(ContactGroupModifyJob)
    Q_DECLARE_PRIVATE(ContactGroupModifyJob)
};

} // namespace Vantrel2::People
