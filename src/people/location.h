// A place of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class LocationPrivate;

/// A place of a person at work: building, floor, floor section and desk.
class VANTRELPEOPLE_EXPORT Location
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Location)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Location> fromJSONArray(const QJsonArray &array);

    QString deskCode() const;
    void setDeskCode(const QString &deskCode);
    QString floor() const;
    void setFloor(const QString &floor);
    QString buildingId() const;
    void setBuildingId(const QString &buildingId);
    /// The kind of location, such as "desk", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// Whether the person is there now; always written.
    bool current() const;
    void setCurrent(bool current);
    QString value() const;
    void setValue(const QString &value);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString floorSection() const;
    void setFloorSection(const QString &floorSection);

private:
    QSharedDataPointer<LocationPrivate> d;
};

} // namespace Vantrel2::People
