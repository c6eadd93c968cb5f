// The gender of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class GenderPrivate;

/// The gender of a person and how to address them.
class VANTRELPEOPLE_EXPORT Gender
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Gender)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Gender> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The gender as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedValue() const;
    /// The gender, such as "male", "female" or a free text.
    QString value() const;
    void setValue(const QString &value);
    /// How to address the person, such as "he" or "they".
    QString addressMeAs() const;
    void setAddressMeAs(const QString &addressMeAs);

private:
    QSharedDataPointer<GenderPrivate> d;
};

} // namespace Vantrel2::People
