// A skill of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class SkillPrivate;

/// A skill of a person, as a free text.
class VANTRELPEOPLE_EXPORT Skill
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Skill)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Skill> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<SkillPrivate> d;
};

} // namespace Vantrel2::People
