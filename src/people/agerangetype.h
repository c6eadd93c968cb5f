// The age bracket of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class AgeRangeTypePrivate;

/// The age bracket of a person. fromJSON reads only "ageRange"; fromJSONArray also skips objects
/// without that member.
class VANTRELPEOPLE_EXPORT AgeRangeType
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(AgeRangeType)

public:
    /// An age bracket.
    enum class AgeRange {
        AGE_RANGE_UNSPECIFIED,
        LESS_THAN_EIGHTEEN,
        EIGHTEEN_TO_TWENTY,
        TWENTY_ONE_OR_OLDER,
    };

    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<AgeRangeType> fromJSONArray(const QJsonArray &array);

    AgeRangeType::AgeRange ageRange() const;
    void setAgeRange(AgeRangeType::AgeRange ageRange);
    /// Where the entry comes from; never read or written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<AgeRangeTypePrivate> d;
};

} // namespace Vantrel2::People
