// An e-mail address of a person.
#pragma once

#include <vantrel/cardel/email.h>
#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class EmailAddressPrivate;

/// An e-mail address of a person.
class VANTRELPEOPLE_EXPORT EmailAddress
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(EmailAddress)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<EmailAddress> fromJSONArray(const QJsonArray &array);

    /// The address itself.
    QString value() const;
    void setValue(const QString &value);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The kind of address, such as "home" or "work", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The name to show with the address.
    QString displayName() const;
    void setDisplayName(const QString &displayName);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;

    /// The e-mail address from a contacts-model e-mail.
    static EmailAddress fromCardelEmail(const Cardel::Email &email);
    /// One e-mail address per element of @p emails, in order.
    static QList<EmailAddress> fromCardelEmailList(const QList<Cardel::Email> &emails);
    /// The e-mail address as a contacts-model e-mail.
    Cardel::Email toCardelEmail() const;

private:
    QSharedDataPointer<EmailAddressPrivate> d;
};

} // namespace Vantrel2::People
