// An occupation of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class OccupationPrivate;

/// An occupation of a person, as a free text.
class VANTRELPEOPLE_EXPORT Occupation
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Occupation)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Occupation> fromJSONArray(const QJsonArray &array);

    QString value() const;
    void setValue(const QString &value);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<OccupationPrivate> d;
};

} // namespace Vantrel2::People
