// A membership of a person.
#pragma once

#include <vantrel/people/contactgroupmembership.h>
#include <vantrel/people/domainmembership.h>
#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class MembershipPrivate;

/// The fields of a Membership, for building one with all of them at once.
struct MembershipDefinition {
    FieldMetadata metadata;
    ContactGroupMembership contactGroupMembership;
    DomainMembership domainMembership;
};

/// A membership of a person: of a contact group or of the viewer's domain. toJSON writes the
/// contact-group membership when it names a group, otherwise the domain membership when it is in
/// the viewer's domain, otherwise nothing.
class VANTRELPEOPLE_EXPORT Membership
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Membership)

public:
    /// A membership with every field taken from @p definition.
    /// Implicit, so that a definition stands wherever a membership is taken (addMembership(definition)).
    Membership(const MembershipDefinition &definition);

    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Membership> fromJSONArray(const QJsonArray &array);

    /// The domain membership; read from replies or given by a definition.
    DomainMembership domainMembership() const;
    ContactGroupMembership contactGroupMembership() const;
    void setContactGroupMembership(const ContactGroupMembership &contactGroupMembership);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<MembershipPrivate> d;
};

} // namespace Vantrel2::People
