// Profile values that stay local.
#include <vantrel/people/braggingrights.h>
#include <vantrel/people/relationshipinterest.h>
#include <vantrel/people/relationshipstatus.h>
#include <vantrel/people/residence.h>
#include <vantrel/people/tagline.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

// Bragging rights: metadata stays in memory only, and value is written to JSON under "value".
class BraggingRightsPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    QString value;

    // Each entry pairs a member with how it maps to JSON. local() has no key, so it is neither
    // read nor written. writeOnly() is written under its key but never read back, so fromJSON
    // leaves it at its default.
    static constexpr auto fields()
    {
        using P = BraggingRightsPrivate;
        return std::tuple{
            local(&P::metadata),
            writeOnly("value", &P::value),
        };
    }
};

// These local values get the value operations and properties, but no fromJSONArray, unlike the
// types read from replies.
VANTREL_PEOPLE_DEFINE_VALUE(BraggingRights)
VANTREL_PEOPLE_PROPERTY(BraggingRights, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(BraggingRights, QString, value, setValue)

class RelationshipInterestPrivate : public QSharedData
{
public:
    // Local and exposed only through a getter below, so nothing ever fills it and it stays empty.
    QString formattedValue;
    FieldMetadata metadata;
    QString value;

    static constexpr auto fields()
    {
        using P = RelationshipInterestPrivate;
        // Only value reaches JSON; formattedValue and metadata never leave memory.
        return std::tuple{
            local(&P::formattedValue),
            local(&P::metadata),
            writeOnly("value", &P::value),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(RelationshipInterest)
VANTREL_PEOPLE_GETTER(RelationshipInterest, QString, formattedValue)
VANTREL_PEOPLE_PROPERTY(RelationshipInterest, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(RelationshipInterest, QString, value, setValue)

class RelationshipStatusPrivate : public QSharedData
{
public:
    QString value;
    QString formattedValue;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = RelationshipStatusPrivate;
        // value and formattedValue are written and metadata stays local; none is read, so fromJSON
        // gives the default object.
        return std::tuple{
            writeOnly("value", &P::value),
            writeOnly("formattedValue", &P::formattedValue),
            local(&P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(RelationshipStatus)
VANTREL_PEOPLE_PROPERTY(RelationshipStatus, QString, value, setValue)
VANTREL_PEOPLE_GETTER(RelationshipStatus, QString, formattedValue)
VANTREL_PEOPLE_PROPERTY(RelationshipStatus, FieldMetadata, metadata, setMetadata)

class ResidencePrivate : public QSharedData
{
public:
    QString value;
    FieldMetadata metadata;
    // Defaults to false and, being writeOnly, is written even when never set.
    bool current = false;

    static constexpr auto fields()
    {
        using P = ResidencePrivate;
        // value and current go out under their keys; metadata stays local, and fromJSON reads
        // neither key.
        return std::tuple{
            writeOnly("value", &P::value),
            local(&P::metadata),
            writeOnly("current", &P::current),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Residence)
VANTREL_PEOPLE_PROPERTY(Residence, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Residence, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Residence, bool, current, setCurrent)

class TaglinePrivate : public QSharedData
{
public:
    QString value;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = TaglinePrivate;
        // value is written but never read back; metadata stays local.
        return std::tuple{
            writeOnly("value", &P::value),
            local(&P::metadata),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Tagline)
VANTREL_PEOPLE_PROPERTY(Tagline, QString, value, setValue)
VANTREL_PEOPLE_PROPERTY(Tagline, FieldMetadata, metadata, setMetadata)

} // namespace Vantrel2::People
