// Bragging rights of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class BraggingRightsPrivate;

/// Bragging rights of a person, as a free text. It stays local: fromJSON reads nothing and gives
/// the default object.
class VANTRELPEOPLE_EXPORT BraggingRights
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(BraggingRights)

public:
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<BraggingRightsPrivate> d;
};

} // namespace Vantrel2::People
