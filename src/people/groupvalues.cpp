// The value classes of a contact group.
#include <vantrel/people/groupclientdata.h>
#include <vantrel/people/contactgroupmetadata.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

// Defines the private data and JSON field tables of a contact group's client data and its
// metadata. GroupClientData has only key and value, both plain fields with no source metadata, and
// gets a getter and a setter for each. ContactGroupMetadata gets getters only and no
// fromJSONArray, so public code can only read its updateTime and deleted values.
class GroupClientDataPrivate : public QSharedData
{
public:
    QString key;
    QString value;

    static constexpr auto fields()
    {
        using P = GroupClientDataPrivate;
        return std::tuple{
            field("key", &P::key),
            field("value", &P::value),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(GroupClientData)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(GroupClientData)
VANTREL_PEOPLE_PROPERTY(GroupClientData, QString, key, setKey)
VANTREL_PEOPLE_PROPERTY(GroupClientData, QString, value, setValue)

class ContactGroupMetadataPrivate : public QSharedData
{
public:
    QDateTime updateTime;
    // Defaults to false, so group metadata that was never filled reads as not deleted.
    bool deleted = false;

    static constexpr auto fields()
    {
        using P = ContactGroupMetadataPrivate;
        return std::tuple{
            field("updateTime", &P::updateTime),
            field("deleted", &P::deleted),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(ContactGroupMetadata)
VANTREL_PEOPLE_GETTER(ContactGroupMetadata, QDateTime, updateTime)
VANTREL_PEOPLE_GETTER(ContactGroupMetadata, bool, deleted)

} // namespace Vantrel2::People
