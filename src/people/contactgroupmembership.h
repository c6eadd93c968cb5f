// A person's membership of a contact group.
#pragma once

#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class ContactGroupMembershipPrivate;

/// The contact group a person belongs to, named by the group's resource name.
class VANTRELPEOPLE_EXPORT ContactGroupMembership
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(ContactGroupMembership)

public:
    /// The group's resource name, such as "contactGroups/myContacts".
    QString contactGroupResourceName() const;
    void setContactGroupResourceName(const QString &contactGroupResourceName);
    /// The group's identifier; read from replies only.
    QString contactGroupId() const;

private:
    QSharedDataPointer<ContactGroupMembershipPrivate> d;
};

} // namespace Vantrel2::People
