// A contact group of the signed-in user.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/people/contactgroupmetadata.h>
#include <vantrel/people/groupclientdata.h>
#include <vantrel/people/valueclass.h>

#include <QSharedPointer>
#include <QStringList>

#include <memory>

namespace Vantrel2::People {

/// A named set of the user's contacts. Groups are not copied: they travel as
/// QSharedPointer<ContactGroup>. The group keeps its own entity tag; the base's one is unused.
/// toJSON writes only what the service accepts on create and update: the entity tag, the client
/// data, the name and the resource name.
class VANTRELPEOPLE_EXPORT ContactGroup : public Vantrel2::Object
{
public:
    ContactGroup();
    ~ContactGroup() override;
    Q_DISABLE_COPY_MOVE(ContactGroup)

    /// A new group read from one JSON contact-group object; never null.
    static QSharedPointer<ContactGroup> fromJSON(const QJsonObject &object);
    QJsonValue toJSON() const;
    /// Equal when every field compares equal; the bases' entity tags are not compared.
    bool operator==(const ContactGroup &other) const;
    bool operator!=(const ContactGroup &other) const;

    /// The name as the service translated it for display (system groups); read from replies only.
    QString formattedName() const;
    /// How many people belong to the group; read from replies only.
    int memberCount() const;
    /// The group's entity tag, sent back on updates.
    QString etag() const;
    void setEtag(const QString &etag);
    /// The service's kind of group: 1 for a group of the user's own ("USER_CONTACT_GROUP"), 2 for a
    /// group the service keeps ("SYSTEM_CONTACT_GROUP"), 0 when the reply names no kind or another
    /// one (a number is taken as it is); read from replies only.
    int groupType() const;

    QList<GroupClientData> clientData() const;
    void setClientData(const QList<GroupClientData> &clientData);
    void addGroupClientData(const GroupClientData &clientData);
    /// Removes the first entry equal to @p clientData, if any.
    void removeGroupClientData(const GroupClientData &clientData);
    void clearClientData();

    QString name() const;
    void setName(const QString &name);
    /// When the group changed and whether it was deleted; read from replies only.
    ContactGroupMetadata metadata() const;
    /// The service's identifier of the group, such as "contactGroups/myContacts".
    QString resourceName() const;
    void setResourceName(const QString &resourceName);
    /// The resource names of the members, as far as the reply listed them; read from replies only.
    QStringList memberResourceNames() const;

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Vantrel2::People
