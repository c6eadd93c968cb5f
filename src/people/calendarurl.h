// The address of a calendar of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class CalendarUrlPrivate;

/// The address of one of a person's calendars, such as its free/busy address.
class VANTRELPEOPLE_EXPORT CalendarUrl
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(CalendarUrl)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<CalendarUrl> fromJSONArray(const QJsonArray &array);

    /// The address, stored as the text given.
    QString url() const;
    void setUrl(const QString &url);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The kind of calendar address, such as "freeBusy", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;

private:
    QSharedDataPointer<CalendarUrlPrivate> d;
};

} // namespace Vantrel2::People
