// The relationship status of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class RelationshipStatusPrivate;

/// The relationship status of a person, as a free text. It stays local: fromJSON reads nothing and
/// gives the default object.
class VANTRELPEOPLE_EXPORT RelationshipStatus
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(RelationshipStatus)

public:
    QString value() const;
    void setValue(const QString &value);
    /// Always empty: nothing fills it.
    QString formattedValue() const;
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<RelationshipStatusPrivate> d;
};

} // namespace Vantrel2::People
