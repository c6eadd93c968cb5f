// What kind of relationship a person seeks.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class RelationshipInterestPrivate;

/// What kind of relationship a person is interested in, as a free text. It stays local: fromJSON
/// reads nothing and gives the default object.
class VANTRELPEOPLE_EXPORT RelationshipInterest
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(RelationshipInterest)

public:
    /// Always empty: nothing fills it.
    QString formattedValue() const;
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<RelationshipInterestPrivate> d;
};

} // namespace Vantrel2::People
