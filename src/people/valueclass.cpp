/*
 * Converts dates whose year, month or day may be missing between QDate and the People API's JSON
 * date objects. PartialDate keeps each part with a flag saying it was given, and the codec reads
 * and writes only the flagged parts, so month 3 and day 14 without a year are written back as
 * read, while toDate needs all three parts.
 */
#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People::Fields {

namespace {
constexpr QLatin1StringView partKeys[PartialDate::PartCount] = {"year"_L1, "month"_L1, "day"_L1};
}

PartialDate::PartialDate(const QDate &date)
{
    if (date.isValid()) {
        parts[Year] = date.year();
        parts[Month] = date.month();
        parts[Day] = date.day();
        std::fill(std::begin(present), std::end(present), true);
    }
}

QDate PartialDate::toDate() const
{
    if (!present[Year] || !present[Month] || !present[Day]) {
        return QDate();
    }
    return QDate(parts[Year], parts[Month], parts[Day]);
}

void Codec<PartialDate>::read(const QJsonValue &value, PartialDate &field)
{
    // Resetting first means a non-object value or missing keys leave no part of an earlier value
    // behind.
    field = PartialDate();
    const QJsonObject object = value.toObject();
    for (int part = 0; part < PartialDate::PartCount; ++part) {
        const QJsonValue member = object.value(partKeys[part]);
        if (member.isDouble()) {
            field.present[part] = true;
            // A number that is not a whole int, such as 2.5, is stored as 0 but still marked
            // present.
            field.parts[part] = member.toInt(0);
        }
    }
}

void Codec<PartialDate>::write(QJsonObject &object, QLatin1StringView key, const PartialDate &field)
{
    QJsonObject date;
    for (int part = 0; part < PartialDate::PartCount; ++part) {
        if (field.present[part]) {
            date.insert(partKeys[part], field.parts[part]);
        }
    }
    if (!date.isEmpty()) {
        object.insert(key, date);
    }
}

} // namespace Vantrel2::People::Fields
