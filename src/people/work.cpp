// Organizations, occupations, interests and skills.
#include <vantrel/people/organization.h>
#include <vantrel/people/occupation.h>
#include <vantrel/people/interest.h>
#include <vantrel/people/skill.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

class OrganizationPrivate : public QSharedData
{
public:
    QString location;
    QString title;
    QString type;
    FieldMetadata metadata;
    QString symbol;
    QString formattedType;
    QString name;
    Flagged<bool> current;
    QString costCenter;
    QString department;
    QString domain;
    Fields::PartialDate startDate;
    QString jobDescription;
    Fields::PartialDate endDate;
    QString phoneticName;
    Flagged<int> fullTimeEquivalentMillipercent;

    static constexpr auto fields()
    {
        using P = OrganizationPrivate;
        return std::tuple{
            field("location", &P::location),
            field("title", &P::title),
            field("type", &P::type),
            readOnly("metadata", &P::metadata),
            field("symbol", &P::symbol),
            readOnly("formattedType", &P::formattedType),
            field("name", &P::name),
            field("current", &P::current),
            field("costCenter", &P::costCenter),
            field("department", &P::department),
            field("domain", &P::domain),
            field("startDate", &P::startDate),
            field("jobDescription", &P::jobDescription),
            field("endDate", &P::endDate),
            field("phoneticName", &P::phoneticName),
            field("fullTimeEquivalentMillipercent", &P::fullTimeEquivalentMillipercent),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Organization)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Organization)
VANTREL_PEOPLE_PROPERTY(Organization, QString, location, setLocation)
VANTREL_PEOPLE_PROPERTY(Organization, QString, title, setTitle)
VANTREL_PEOPLE_PROPERTY(Organization, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(Organization, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Organization, QString, symbol, setSymbol)
VANTREL_PEOPLE_GETTER(Organization, QString, formattedType)
VANTREL_PEOPLE_PROPERTY(Organization, QString, name, setName)
VANTREL_PEOPLE_PROPERTY(Organization, QString, costCenter, setCostCenter)
VANTREL_PEOPLE_PROPERTY(Organization, QString, department, setDepartment)
VANTREL_PEOPLE_PROPERTY(Organization, QString, domain, setDomain)
VANTREL_PEOPLE_DATE_PROPERTY(Organization, startDate, setStartDate)
VANTREL_PEOPLE_PROPERTY(Organization, QString, jobDescription, setJobDescription)
VANTREL_PEOPLE_DATE_PROPERTY(Organization, endDate, setEndDate)
VANTREL_PEOPLE_PROPERTY(Organization, QString, phoneticName, setPhoneticName)

bool Organization::current() const
{
    return d->current.value;
}

void Organization::setCurrent(bool current)
{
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

VANTREL_PEOPLE_DEFINE_VALUE(Skill)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Skill)
VANTREL_PEOPLE_PROPERTY(Skill, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Skill, QString, value, setValue)

} // namespace Vantrel2::People
