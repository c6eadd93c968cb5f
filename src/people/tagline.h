// The tagline of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class TaglinePrivate;

/// A short description of a person. It stays local: fromJSON reads nothing and gives the default
/// object.
class VANTRELPEOPLE_EXPORT Tagline
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Tagline)

public:
    QString value() const;
    void setValue(const QString &value);
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<TaglinePrivate> d;
};

} // namespace Vantrel2::People
