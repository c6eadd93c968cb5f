// A telephone number of a person.
#pragma once

#include <vantrel/cardel/phonenumber.h>
#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class PhoneNumberPrivate;

/// A telephone number of a person.
class VANTRELPEOPLE_EXPORT PhoneNumber
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(PhoneNumber)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<PhoneNumber> fromJSONArray(const QJsonArray &array);

    /// The number as entered.
    QString value() const;
    void setValue(const QString &value);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;
    /// The number in ITU-T E.164 form as the service gives it; filled from replies only and never
    /// written.
    QString canonicalForm() const;
    /// The kind of number, such as "home" or "work", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

    /// The phone number from a contacts-model phone number.
    static PhoneNumber fromCardelPhoneNumber(const Cardel::PhoneNumber &phoneNumber);
    /// One phone number per element of @p phoneNumbers, in order.
    static QList<PhoneNumber> fromCardelPhoneNumberList(const QList<Cardel::PhoneNumber> &phoneNumbers);
    /// The phone number as a contacts-model phone number.
    Cardel::PhoneNumber toCardelPhoneNumber() const;

private:
    QSharedDataPointer<PhoneNumberPrivate> d;
};

} // namespace Vantrel2::People
