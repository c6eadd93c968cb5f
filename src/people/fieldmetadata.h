// Where one entry of a person comes from.
#pragma once

#include <vantrel/people/source.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class FieldMetadataPrivate;

/// Where one entry of a person (a name, an e-mail address ...) comes from, and whether it is the
/// primary or a verified one. toJSON writes all four members.
class VANTRELPEOPLE_EXPORT FieldMetadata
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(FieldMetadata)

public:
    /// The source the entry belongs to.
    Source source() const;
    void setSource(const Source &source);
    /// Whether the entry is the primary one of its source.
    bool sourcePrimary() const;
    void setSourcePrimary(bool sourcePrimary);
    /// Whether the entry is the primary one across all sources; read from replies only.
    bool primary() const;
    /// Whether the service has verified the entry; read from replies only.
    bool verified() const;

private:
    QSharedDataPointer<FieldMetadataPrivate> d;
};

} // namespace Vantrel2::People
