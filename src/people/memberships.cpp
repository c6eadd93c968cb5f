// Memberships of contact groups and domains.
#include <vantrel/people/contactgroupmembership.h>
#include <vantrel/people/domainmembership.h>
#include <vantrel/people/membership.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

class ContactGroupMembershipPrivate : public QSharedData
{
public:
    // Indexes into texts; TextSlots is their count, 2 here, so each enumerator added before it
    // grows the store by one slot.
    enum TextSlot : unsigned {
        ContactGroupResourceNameText,
        ContactGroupIdText,
        TextSlots,
    };
    SparseTexts<TextSlots> texts;

    static constexpr auto fields()
    {
        using P = ContactGroupMembershipPrivate;
        // contactGroupId is readOnly: it is read from replies but not written back, while
        // contactGroupResourceName travels both ways.
        return std::tuple{
            field("contactGroupResourceName", textGetter<P::ContactGroupResourceNameText>, textSetter<P::ContactGroupResourceNameText>),
            readOnly("contactGroupId", textGetter<P::ContactGroupIdText>, textSetter<P::ContactGroupIdText>),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(ContactGroupMembership)
VANTREL_PEOPLE_TEXT_PROPERTY(ContactGroupMembership, contactGroupResourceName, setContactGroupResourceName, ContactGroupResourceNameText)
VANTREL_PEOPLE_TEXT_GETTER(ContactGroupMembership, contactGroupId, ContactGroupIdText)

class DomainMembershipPrivate : public QSharedData
{
public:
    bool inViewerDomain = false;

    static constexpr auto fields()
    {
        using P = DomainMembershipPrivate;
        return std::tuple{
            field("inViewerDomain", &P::inViewerDomain),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(DomainMembership)
VANTREL_PEOPLE_PROPERTY(DomainMembership, bool, inViewerDomain, setInViewerDomain)

class MembershipPrivate : public QSharedData
{
public:
    DomainMembership domainMembership;
    ContactGroupMembership contactGroupMembership;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = MembershipPrivate;
        // All three members are readOnly, so the field list writes none of them; toJSON below
        // chooses the one membership to write, and metadata is never written.
        return std::tuple{
            readOnly("domainMembership", &P::domainMembership),
            readOnly("contactGroupMembership", &P::contactGroupMembership),
            readOnly("metadata", &P::metadata),
        };
    }
};

// The basics plus fromJSON and fromJSONArray; toJSON is defined by hand below.
VANTREL_PEOPLE_DEFINE_VALUE_BASICS(Membership)
VANTREL_PEOPLE_DEFINE_FROM_JSON(Membership)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Membership)
VANTREL_PEOPLE_GETTER(Membership, DomainMembership, domainMembership)
VANTREL_PEOPLE_PROPERTY(Membership, ContactGroupMembership, contactGroupMembership, setContactGroupMembership)
VANTREL_PEOPLE_PROPERTY(Membership, FieldMetadata, metadata, setMetadata)

Membership::Membership(const MembershipDefinition &definition)
    : d(new MembershipPrivate)
{
    // No field is checked, so a default definition gives an empty membership that toJSON writes as
    // an empty object.
    d->metadata = definition.metadata;
    d->contactGroupMembership = definition.contactGroupMembership;
    d->domainMembership = definition.domainMembership;
}

QJsonValue Membership::toJSON() const
{
    QJsonObject object;
    // The group wins over the domain. With contactGroupResourceName "contactGroups/g1" and
    // inViewerDomain true, only "contactGroupMembership" is written. With an empty name and
    // inViewerDomain false, the result is an empty object.
    if (!d->contactGroupMembership.contactGroupResourceName().isEmpty()) {
        insertJsonField(object, "contactGroupMembership"_L1, d->contactGroupMembership.toJSON());
    } else if (d->domainMembership.inViewerDomain()) {
        insertJsonField(object, "domainMembership"_L1, d->domainMembership.toJSON());
    }
    return object;
}

} // namespace Vantrel2::People
