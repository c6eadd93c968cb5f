// An identifier of a person in another system.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class ExternalIdPrivate;

/// An identifier of a person in another system, with its kind.
class VANTRELPEOPLE_EXPORT ExternalId
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(ExternalId)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<ExternalId> fromJSONArray(const QJsonArray &array);

    /// The kind of identifier, such as "account" or "customer", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;
    QString value() const;
    void setValue(const QString &value);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<ExternalIdPrivate> d;
};

} // namespace Vantrel2::People
