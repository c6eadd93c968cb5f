// A place a person lives or lived.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class ResidencePrivate;

/// A place a person lives or lived, as a free text. It stays local: fromJSON reads nothing and
/// gives the default object.
class VANTRELPEOPLE_EXPORT Residence
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Residence)

public:
    QString value() const;
    void setValue(const QString &value);
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// Whether the person lives there now; always written.
    bool current() const;
    void setCurrent(bool current);

private:
    QSharedDataPointer<ResidencePrivate> d;
};

} // namespace Vantrel2::People
