// What the service reports about a contact group.
#pragma once

#include <vantrel/people/valueclass.h>

#include <QDateTime>

namespace Vantrel2::People {

class ContactGroupMetadataPrivate;

/// What the service reports about a contact group: when it last changed and whether it was deleted.
/// It has no setters: only fromJSON fills it.
class VANTRELPEOPLE_EXPORT ContactGroupMetadata
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(ContactGroupMetadata)

public:
    /// When the group last changed; read with fractions of a second and written to the second.
    /// Invalid when unknown.
    QDateTime updateTime() const;
    bool deleted() const;

private:
    QSharedDataPointer<ContactGroupMetadataPrivate> d;
};

} // namespace Vantrel2::People
