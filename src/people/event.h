// A dated occasion of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

#include <QDate>

namespace Vantrel2::People {

class EventPrivate;

/// A dated occasion of a person, such as an anniversary. The parts of the date that the service
/// gave are written back as they were.
class VANTRELPEOPLE_EXPORT Event
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Event)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Event> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The date; null when it lacks a part (an anniversary without a year) or its parts form no
    /// valid date.
    QDate date() const;
    void setDate(const QDate &date);
    /// The kind of occasion, such as "anniversary", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;

private:
    QSharedDataPointer<EventPrivate> d;
};

} // namespace Vantrel2::People
