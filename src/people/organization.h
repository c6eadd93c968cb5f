// An organization a person belongs or belonged to.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

#include <QDate>

namespace Vantrel2::People {

class OrganizationPrivate;

/// An organization a person belongs or belonged to, with the person's title, department and dates
/// there. "current" and "fullTimeEquivalentMillipercent" are written only once they were set or
/// read; equality leaves out whether they were.
class VANTRELPEOPLE_EXPORT Organization
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Organization)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Organization> fromJSONArray(const QJsonArray &array);

    /// The location of the person's office.
    QString location() const;
    void setLocation(const QString &location);
    /// The person's job title.
    QString title() const;
    void setTitle(const QString &title);
    /// The kind of organization, such as "work" or "school", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The stock-exchange symbol.
    QString symbol() const;
    void setSymbol(const QString &symbol);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;
    QString name() const;
    void setName(const QString &name);
    QString costCenter() const;
    void setCostCenter(const QString &costCenter);
    QString department() const;
    void setDepartment(const QString &department);
    /// The domain name of the organization.
    QString domain() const;
    void setDomain(const QString &domain);
    /// When the person joined; null when the date lacks a part or its parts form no valid date.
    QDate startDate() const;
    void setStartDate(const QDate &startDate);
    QString jobDescription() const;
    void setJobDescription(const QString &jobDescription);
    /// When the person left; null when the date lacks a part or its parts form no valid date.
    QDate endDate() const;
    void setEndDate(const QDate &endDate);
    QString phoneticName() const;
    void setPhoneticName(const QString &phoneticName);

    /// Whether the person is still with the organization.
    bool current() const;
    /// Sets the flag; from then on toJSON writes it.
    void setCurrent(bool current);
    /// Whether the flag was set or read from a reply (the member present, whatever its value).
    bool hasSetCurrent() const;

    /// The person's share of full time, in thousandths of a percent (100000 is full time).
    int fullTimeEquivalentMillipercent() const;
    /// Sets the share; from then on toJSON writes it.
    void setFullTimeEquivalentMillipercent(int fullTimeEquivalentMillipercent);
    /// Whether the share was set or read from a reply (the member present, whatever its value).
    bool hasSetFullTimeEquivalentMillipercent() const;

private:
    QSharedDataPointer<OrganizationPrivate> d;
};

} // namespace Vantrel2::People
