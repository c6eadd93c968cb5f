// A birthday of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

#include <QDate>

namespace Vantrel2::People {

class BirthdayPrivate;

/// A birthday of a person: a date, which may lack its year, and a free text such as "the day after
/// Christmas". The parts of the date that the service gave are written back as they were.
class VANTRELPEOPLE_EXPORT Birthday
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Birthday)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Birthday> fromJSONArray(const QJsonArray &array);

    /// The birthday as free text.
    QString text() const;
    void setText(const QString &text);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The date; null when it lacks a part (a birthday without a year) or its parts form no valid
    /// date.
    QDate date() const;
    void setDate(const QDate &date);

private:
    QSharedDataPointer<BirthdayPrivate> d;
};

} // namespace Vantrel2::People
