// Relations and dated occasions.
#include <vantrel/people/relation.h>
#include <vantrel/people/event.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

// type and person are read and written; formattedType and metadata are only read from replies, so
// changing them affects the local copy alone.
class RelationPrivate : public QSharedData
{
public:
    QString type;
    QString person;
    QString formattedType;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = RelationPrivate;
        // field() maps a member both ways, while readOnly() fills it from JSON and leaves it out
        // of what is written.
        return std::tuple{
            field("type", &P::type),
            field("person", &P::person),
            readOnly("formattedType", &P::formattedType),
            readOnly("metadata", &P::metadata),
        };
    }
};

// Relation and Event are read from service replies, so each also gets fromJSONArray, unlike the
// local profile values.
VANTREL_PEOPLE_DEFINE_VALUE(Relation)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Relation)
VANTREL_PEOPLE_PROPERTY(Relation, QString, type, setType)
VANTREL_PEOPLE_PROPERTY(Relation, QString, person, setPerson)
VANTREL_PEOPLE_GETTER(Relation, QString, formattedType)
VANTREL_PEOPLE_PROPERTY(Relation, FieldMetadata, metadata, setMetadata)

class EventPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    Fields::PartialDate date;
    QString type;
    QString formattedType;

    static constexpr auto fields()
    {
        using P = EventPrivate;
        // date and type travel both ways; metadata and formattedType come from replies only.
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("date", &P::date),
            field("type", &P::type),
            readOnly("formattedType", &P::formattedType),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Event)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Event)
VANTREL_PEOPLE_PROPERTY(Event, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_DATE_PROPERTY(Event, date, setDate)
VANTREL_PEOPLE_PROPERTY(Event, QString, type, setType)
VANTREL_PEOPLE_GETTER(Event, QString, formattedType)

} // namespace Vantrel2::People
