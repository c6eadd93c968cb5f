// Updates contacts.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class Person;
class PersonModifyJobPrivate;

/// Updates one contact per person, one PATCH at a time, in list order, with the fields of
/// PeopleService::allUpdatablePersonFields() ("memberships" only when the person belongs to a
/// contact group: the service refuses the update otherwise); the person's entity tag travels in
/// the body. items() holds each person as the service returns it after the update. Of every list
/// only the contact's own entries are sent (whose source is the contact, or none: made here), each
/// with the FieldMetadata::sourcePrimary() it has; of the fields the service keeps one entry of
/// (names, birthdays, genders, biographies) only the first of them. An error ends the job with
/// the failed person next in line: restart() goes on from it.
class VANTRELPEOPLE_EXPORT PersonModifyJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    PersonModifyJob(const QList<QSharedPointer<Person>> &persons, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    PersonModifyJob(const QSharedPointer<Person> &person, const QSharedPointer<Account> &account,
                    QObject *parent = nullptr);
    ~PersonModifyJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PersonModifyJob)
    Q_DECLARE_PRIVATE(PersonModifyJob)
};

} // namespace Vantrel2::People
