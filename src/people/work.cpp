// Organizations, occupations, interests and skills.
#include <vantrel/people/organization.h>
#include <vantrel/people/occupation.h>
#include <vantrel/people/interest.h>
#include <vantrel/people/skill.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

// The record behind Organization is shared between copies until a setter writes through d, which
// copies it first. Its eleven text fields live in one SparseTexts buffer, and the rest are plain
// members.
class OrganizationPrivate : public QSharedData
{
public:
    // These are the slot numbers of the texts in texts, and they also fix the order of their bytes
    // in the buffer. A new text goes before TextSlots, and SparseTexts allows at most 32 slots.
    enum TextSlot : unsigned {
        LocationText,
        TitleText,
        TypeText,
        SymbolText,
        FormattedTypeText,
        NameText,
        CostCenterText,
        DepartmentText,
        DomainText,
        JobDescriptionText,
        PhoneticNameText,
        TextSlots,
    };
    // Equality compares the mask and the buffer bytes, which match when every slot holds the same
    // text, since a given text is always encoded the same way.
    SparseTexts<TextSlots> texts;
    FieldMetadata metadata;
    // Flagged keeps the value beside a flag that the setter raises, so hasSetCurrent tells an
    // explicit false apart from one never given; fullTimeEquivalentMillipercent works the same way
    // for 0.
    Flagged<bool> current;
    Fields::PartialDate startDate;
    Fields::PartialDate endDate;
    Flagged<int> fullTimeEquivalentMillipercent;

    // The table has one entry per JSON member, and the engine folds over it for fromJSON,
    // readValue, toJSON and equality. Text entries go through their slot's getter and setter, and
    // the entries marked readOnly, metadata and formattedType, take their values from replies
    // only.
    static constexpr auto fields()
    {
        using P = OrganizationPrivate;
        return std::tuple{
            field("location", textGetter<P::LocationText>, textSetter<P::LocationText>),
            field("title", textGetter<P::TitleText>, textSetter<P::TitleText>),
            field("type", textGetter<P::TypeText>, textSetter<P::TypeText>),
            readOnly("metadata", &P::metadata),
            field("symbol", textGetter<P::SymbolText>, textSetter<P::SymbolText>),
            readOnly("formattedType", textGetter<P::FormattedTypeText>, textSetter<P::FormattedTypeText>),
            field("name", textGetter<P::NameText>, textSetter<P::NameText>),
            field("current", &P::current),
            field("costCenter", textGetter<P::CostCenterText>, textSetter<P::CostCenterText>),
            field("department", textGetter<P::DepartmentText>, textSetter<P::DepartmentText>),
            field("domain", textGetter<P::DomainText>, textSetter<P::DomainText>),
            field("startDate", &P::startDate),
            field("jobDescription", textGetter<P::JobDescriptionText>, textSetter<P::JobDescriptionText>),
            field("endDate", &P::endDate),
            field("phoneticName", textGetter<P::PhoneticNameText>, textSetter<P::PhoneticNameText>),
            field("fullTimeEquivalentMillipercent", &P::fullTimeEquivalentMillipercent),
        };
    }
};

// Constructors, comparison, fromJSON, readValue and toJSON all follow the table above. Each text
// property reads or writes its own slot, so setting an empty text removes that slot's bytes, and
// formattedType gets a getter only.
VANTREL_PEOPLE_DEFINE_VALUE(Organization)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Organization)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, location, setLocation, LocationText)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, title, setTitle, TitleText)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, type, setType, TypeText)
VANTREL_PEOPLE_PROPERTY(Organization, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, symbol, setSymbol, SymbolText)
VANTREL_PEOPLE_TEXT_GETTER(Organization, formattedType, FormattedTypeText)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, name, setName, NameText)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, costCenter, setCostCenter, CostCenterText)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, department, setDepartment, DepartmentText)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, domain, setDomain, DomainText)
VANTREL_PEOPLE_DATE_PROPERTY(Organization, startDate, setStartDate)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, jobDescription, setJobDescription, JobDescriptionText)
VANTREL_PEOPLE_DATE_PROPERTY(Organization, endDate, setEndDate)
VANTREL_PEOPLE_TEXT_PROPERTY(Organization, phoneticName, setPhoneticName, PhoneticNameText)

bool Organization::current() const
{
    return d->current.value;
}

void Organization::setCurrent(bool current)
{
    // Writing through d copies a shared record first, so earlier copies keep their old value.
    // After setCurrent(false), hasSetCurrent() still returns true.
    d->current = {current, true};
}

bool Organization::hasSetCurrent() const
{
    return d->current.set;
}

int Organization::fullTimeEquivalentMillipercent() const
{
    return d->fullTimeEquivalentMillipercent.value;
}

void Organization::setFullTimeEquivalentMillipercent(int fullTimeEquivalentMillipercent)
{
    d->fullTimeEquivalentMillipercent = {fullTimeEquivalentMillipercent, true};
}

bool Organization::hasSetFullTimeEquivalentMillipercent() const
{
    return d->fullTimeEquivalentMillipercent.set;
}

// Occupation, Interest and Skill share one shape: a free text with read-only metadata, each class
// with its own record and table.
class OccupationPrivate : public QSharedData
{
public:
    QString value;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = OccupationPrivate;
        return std::tuple{
            field("value", &P::value),
            readOnly("metadata", &P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Occupation)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Occupation)
VANTREL_PEOPLE_PROPERTY(Occupation, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Occupation, FieldMetadata, metadata, setMetadata)

class InterestPrivate : public QSharedData
{
public:
    QString value;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = InterestPrivate;
        return std::tuple{
            field("value", &P::value),
            readOnly("metadata", &P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Interest)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Interest)
VANTREL_PEOPLE_PROPERTY(Interest, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Interest, FieldMetadata, metadata, setMetadata)

class SkillPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString value;

    static constexpr auto fields()
    {
        using P = SkillPrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("value", &P::value),
        };
    }
};

// fromJSONArray keeps the object elements of a JSON array in order and skips the rest, as it does
// for Occupation and Interest.
VANTREL_PEOPLE_DEFINE_VALUE(Skill)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Skill)
VANTREL_PEOPLE_PROPERTY(Skill, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Skill, QString, value, setValue)

} // namespace Vantrel2::People
