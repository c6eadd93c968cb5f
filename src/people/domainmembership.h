// Whether a person belongs to the viewer's domain.
#pragma once

#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class DomainMembershipPrivate;

/// Whether a person belongs to the viewer's Google Workspace domain.
class VANTRELPEOPLE_EXPORT DomainMembership
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(DomainMembership)

public:
    bool inViewerDomain() const;
    void setInViewerDomain(bool inViewerDomain);

private:
    QSharedDataPointer<DomainMembershipPrivate> d;
};

} // namespace Vantrel2::People
