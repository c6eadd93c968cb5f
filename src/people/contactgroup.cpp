#include <vantrel/people/contactgroup.h>

#include "contactgroup_p.h"
#include "valueclass_p.h"

#include <algorithm>

using namespace Vantrel2::People;
using namespace Vantrel2::People::Fields;
using namespace Qt::Literals::StringLiterals;

namespace {

// The service's kind of group is a text; the group holds it as its position in this table (0
// for none or a text the table does not know). A number is taken as it is.
struct GroupTypeText {
    static constexpr QLatin1StringView texts[] = {
        "GROUP_TYPE_UNSPECIFIED"_L1,
        "USER_CONTACT_GROUP"_L1,
        "SYSTEM_CONTACT_GROUP"_L1,
    };

    template<typename V>
    static void read(const V &value, int &field)
    {
        field = JsonSource<V>::isString(value) ? std::max(JsonSource<V>::indexOf(value, texts, 1), 0)
                                               : JsonSource<V>::toInt(value);
    }
};

} // namespace

class ContactGroup::Private
{
public:
    QString formattedName;
    int memberCount = 0;
    QString etag;
    int groupType = 0;
    QList<GroupClientData> clientData;
    QString name;
    ContactGroupMetadata metadata;
    QString resourceName;
    QStringList memberResourceNames;
    // Whether the group held client data at some time, read or set: an update then names
    // "clientData", so that what was cleared is cleared on the service too. Not a field of the
    // group: it takes no part in JSON or equality.
    bool hadClientData = false;

    void noteClientData()
    {
        hadClientData = hadClientData || !clientData.isEmpty();
    }

    static constexpr auto fields()
    {
        using P = Private;
        return std::tuple{
            readOnly("formattedName", &P::formattedName),
            readOnly("memberCount", &P::memberCount),
            field("etag", &P::etag),
            readOnly<GroupTypeText>("groupType", &P::groupType),
            field("clientData", &P::clientData),
            field("name", &P::name),
            readOnly("metadata", &P::metadata),
            field("resourceName", &P::resourceName),
            readOnly<TextList>("memberResourceNames", &P::memberResourceNames),
        };
    }
};

ContactGroup::ContactGroup()
    : d(new Private)
{
}

ContactGroup::~ContactGroup() = default;

QSharedPointer<ContactGroup> ContactGroup::fromJSON(const QJsonObject &object)
{
    auto group = QSharedPointer<ContactGroup>::create();
    readRecord(*group->d, object);
    group->d->noteClientData();
    return group;
}

QSharedPointer<ContactGroup> Vantrel2::People::readContactGroup(const SimdObject &object)
{
    auto group = QSharedPointer<ContactGroup>::create();
    auto &record = RecordAccess::record(*group);
    readRecord(record, object);
    record.noteClientData();
    return group;
}

QJsonValue ContactGroup::toJSON() const
{
    return writeRecord(*d);
}

bool ContactGroup::operator==(const ContactGroup &other) const
{
    return equalRecords(*d, *other.d);
}

bool ContactGroup::operator!=(const ContactGroup &other) const
{
    return !(*this == other);
}

VANTREL_PEOPLE_GETTER(ContactGroup, QString, formattedName)
VANTREL_PEOPLE_GETTER(ContactGroup, int, memberCount)
VANTREL_PEOPLE_PROPERTY(ContactGroup, QString, etag, setEtag)
VANTREL_PEOPLE_GETTER(ContactGroup, int, groupType)
VANTREL_PEOPLE_GETTER(ContactGroup, QList<GroupClientData>, clientData)

void ContactGroup::setClientData(const QList<GroupClientData> &clientData)
{
    d->clientData = clientData;
    d->noteClientData();
}

void ContactGroup::addGroupClientData(const GroupClientData &clientData)
{
    d->clientData.append(clientData);
    d->noteClientData();
}

void ContactGroup::removeGroupClientData(const GroupClientData &clientData)
{
    removeFirstEqual(d->clientData, clientData);
}

void ContactGroup::clearClientData()
{
    d->clientData.clear();
}

bool Vantrel2::People::updatesClientData(const ContactGroup &group)
{
    return RecordAccess::record(group).hadClientData;
}
VANTREL_PEOPLE_PROPERTY(ContactGroup, QString, name, setName)
VANTREL_PEOPLE_GETTER(ContactGroup, ContactGroupMetadata, metadata)
VANTREL_PEOPLE_PROPERTY(ContactGroup, QString, resourceName, setResourceName)
VANTREL_PEOPLE_GETTER(ContactGroup, QStringList, memberResourceNames)
