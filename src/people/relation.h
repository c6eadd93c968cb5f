// Another person related to a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class RelationPrivate;

/// Another person related to this one, named by a free text, with how the two relate.
class VANTRELPEOPLE_EXPORT Relation
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Relation)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Relation> fromJSONArray(const QJsonArray &array);

    /// How the two relate, such as "spouse" or "manager", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The other person's name, not looked up.
    QString person() const;
    void setPerson(const QString &person);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<RelationPrivate> d;
};

} // namespace Vantrel2::People
