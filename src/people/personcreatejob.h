// Creates contacts.
#pragma once

#include <vantrel/core/createjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class Person;
class PersonCreateJobPrivate;

/// Creates one contact per person, one request at a time, in list order. items() holds each
/// created person as the service returns it (with its resource name). An error ends the job with
/// the failed person next in line: restart() goes on from it.
class VANTRELPEOPLE_EXPORT PersonCreateJob : public Vantrel2::CreateJob
{
    Q_OBJECT

public:
    PersonCreateJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    PersonCreateJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    ~PersonCreateJob() override;

protected:
    void start() override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PersonCreateJob)
    Q_DECLARE_PRIVATE(PersonCreateJob)
};

} // namespace Vantrel2::People
