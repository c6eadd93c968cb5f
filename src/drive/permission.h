// A role granted on a file or folder.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantreldrive_export.h>

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// The Drive permission resource (kind "drive#permission"): one user, group, domain or everyone
/// holding a role on a file. toJSON() writes only what a client may send: the role, the
/// additional roles, the type, the value and withLink.
class VANTRELDRIVE_EXPORT Permission : public Vantrel2::Object
{
public:
    enum Role {
        RoleUndefined = -1,
        RoleOwner = 0,
        RoleReader = 1,
        RoleWriter = 2,
        RoleCommenter = 3,
        RoleOrganizer = 4,
        RoleFileOrganizer = 5,
    };
    using Roles = QList<Role>;

    enum Type {
        TypeUndefined = -1,
        TypeUser = 0,
        TypeGroup = 1,
        TypeDomain = 2,
        TypeAnyone = 3,
    };

    /// Where a permission comes from: the file itself or the membership of a shared drive.
    class VANTRELDRIVE_EXPORT PermissionDetails
    {
    public:
        enum PermissionType {
            PermissionTypeUndefined = -1,
            PermissionTypeFile = 0,
            PermissionTypeMember = 1,
        };

        PermissionDetails();
        PermissionDetails(const PermissionDetails &other);
        PermissionDetails &operator=(const PermissionDetails &) = delete;
        ~PermissionDetails();

        /// The fields in order; the first difference writes one debug line and gives false.
        bool operator==(const PermissionDetails &other) const;

        PermissionType permissionType() const;
        /// RoleUndefined unless read.
        Role role() const;
        Roles additionalRoles() const;
        /// The identifier of the item the permission is inherited from.
        QString inheritedFrom() const;
        bool inherited() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using PermissionDetailsPtr = QSharedPointer<PermissionDetails>;
    using PermissionDetailsList = QList<PermissionDetailsPtr>;

    Permission();
    Permission(const Permission &other);
    Permission &operator=(const Permission &) = delete;
    ~Permission() override;

    /// Entity tags first, then the fields in order (the details by content); the first difference
    /// writes one debug line (such as "roles don't match") and gives false.
    bool operator==(const Permission &other) const;

    QString id() const;
    void setId(const QString &id);
    QUrl selfLink() const;
    QString name() const;
    Role role() const;
    void setRole(Role role);
    Roles additionalRoles() const;
    void setAdditionalRoles(const Roles &additionalRoles);
    Type type() const;
    void setType(Type type);
    QString authKey() const;
    bool withLink() const;
    void setWithLink(bool withLink);
    QUrl photoLink() const;
    /// The e-mail address or domain the permission is for (sent on create).
    QString value() const;
    void setValue(const QString &value);
    QString emailAddress() const;
    QString domain() const;
    QDateTime expirationDate() const;
    bool deleted() const;
    PermissionDetailsList permissionDetails() const;

    /// One permission from its JSON text; null for text that is not JSON or not a permission.
    static QSharedPointer<Permission> fromJSON(const QByteArray &jsonData);
    /// The permissions of a permission list ("drive#permissionList"); other elements are skipped.
    static QList<QSharedPointer<Permission>> fromJSONFeed(const QByteArray &jsonData);
    /// The request body of the permission jobs; empty for a null @p permission.
    static QByteArray toJSON(const QSharedPointer<Permission> &permission);

    /// Library-internal: the permission of one decoded object (null unless its kind is right).
    static QSharedPointer<Permission> fromJSON(const QVariantMap &map);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using PermissionPtr = QSharedPointer<Permission>;
using PermissionsList = QList<PermissionPtr>;

} // namespace Vantrel2::Drive
