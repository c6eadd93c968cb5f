// Deletes contacts.
#pragma once

#include <vantrel/core/deletejob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class Person;
class PersonDeleteJobPrivate;

/// Deletes contacts by resource name ("people/…"), one request at a time, in list order. Jobs
/// built from persons take their resource names at construction. A name of another form ends the
/// job with an error before its request; an error leaves that contact next in line for restart().
class VANTRELPEOPLE_EXPORT PersonDeleteJob : public Vantrel2::DeleteJob
{
    Q_OBJECT

public:
    PersonDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account, QObject *parent = nullptr);
    PersonDeleteJob(const QList<QString> &resourceNames, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    PersonDeleteJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    PersonDeleteJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    ~PersonDeleteJob() override;

protected:
    void start() override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PersonDeleteJob)
    Q_DECLARE_PRIVATE(PersonDeleteJob)
};

} // namespace Vantrel2::People
