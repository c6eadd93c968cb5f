// A locale of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class PersonLocalePrivate;

/// A locale of a person, as an IETF language tag such as "en-GB".
class VANTRELPEOPLE_EXPORT PersonLocale
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(PersonLocale)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<PersonLocale> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<PersonLocalePrivate> d;
};

} // namespace Vantrel2::People
