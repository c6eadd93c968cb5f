// A shared drive: a drive that belongs to a group of members rather than to one user.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantreldrive_export.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace Vantrel2 {
struct FeedData;
}

namespace Vantrel2::Drive {

struct RecordAccess;

/// The shared-drive resource (kind "drive#drive"; a list page is "drive#driveList"). The drive's
/// own fields belong to this object alone (a copy has its own), while the three sub-objects are
/// shared: a copy holds the same restrictions, capabilities and background image, so a change
/// made through one is seen through every drive that holds it. The setters are const and write in
/// place, so a change made through one QSharedPointer is seen by every holder of that pointer.
class VANTRELDRIVE_EXPORT Drives : public Vantrel2::Object
{
public:
    /// The JSON keys of the drive and of its list, for field lists.
    struct VANTRELDRIVE_EXPORT Fields {
        static const QString Kind;
        static const QString Id;
        static const QString Name;
        static const QString ThemeId;
        static const QString ColorRgb;
        static const QString BackgroundImageLink;
        static const QString CreatedDate;
        static const QString Hidden;
        static const QString BackgroundImageFile;
        static const QString Capabilities;
        static const QString Restrictions;
        static const QString Items;
        static const QString KindDrive;
        static const QString PageToken;
        static const QString NextPageToken;
    };

    /// What the drive's organizers allow on its content; all false by default.
    class VANTRELDRIVE_EXPORT Restrictions
    {
    public:
        struct VANTRELDRIVE_EXPORT Fields {
            static const QString AdminManagedRestrictions;
            static const QString CopyRequiresWriterPermission;
            static const QString DomainUsersOnly;
            static const QString DriveMembersOnly;
        };

        Restrictions();
        /// A deep copy.
        Restrictions(const Restrictions &other);
        Restrictions &operator=(const Restrictions &) = delete;
        ~Restrictions();

        /// The flags in order; the first difference writes one debug line and gives false.
        bool operator==(const Restrictions &other) const;

        /// Whether administrative privileges are needed to change the restrictions.
        bool adminManagedRestrictions() const;
        void setAdminManagedRestrictions(bool adminManagedRestrictions) const;
        /// Whether copying, printing and downloading need the writer role.
        bool copyRequiresWriterPermission() const;
        void setCopyRequiresWriterPermission(bool copyRequiresWriterPermission) const;
        /// Whether access is limited to users of the drive's domain.
        bool domainUsersOnly() const;
        void setDomainUsersOnly(bool domainUsersOnly) const;
        /// Whether access to the items is limited to the drive's members.
        bool driveMembersOnly() const;
        void setDriveMembersOnly(bool driveMembersOnly) const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using RestrictionsPtr = QSharedPointer<Restrictions>;

    /// What the signed-in user may do on the drive, as the service reports it; read-only.
    class VANTRELDRIVE_EXPORT Capabilities
    {
    public:
        struct VANTRELDRIVE_EXPORT Fields {
            static const QString CanAddChildren;
            static const QString CanChangeCopyRequiresWriterPermissionRestriction;
            static const QString CanChangeDomainUsersOnlyRestriction;
            static const QString CanChangeDriveBackground;
            static const QString CanChangeDriveMembersOnlyRestriction;
            static const QString CanComment;
            static const QString CanCopy;
            static const QString CanDeleteChildren;
            static const QString CanDeleteDrive;
            static const QString CanDownload;
            static const QString CanEdit;
            static const QString CanListChildren;
            static const QString CanManageMembers;
            static const QString CanReadRevisions;
            static const QString CanRename;
            static const QString CanRenameDrive;
            static const QString CanShare;
            static const QString CanTrashChildren;
        };

        Capabilities();
        /// A deep copy.
        Capabilities(const Capabilities &other);
        Capabilities &operator=(const Capabilities &) = delete;
        ~Capabilities();

        /// The flags in order; the first difference writes one debug line and gives false.
        bool operator==(const Capabilities &other) const;

        bool canAddChildren() const;
        bool canChangeCopyRequiresWriterPermissionRestriction() const;
        bool canChangeDomainUsersOnlyRestriction() const;
        bool canChangeDriveBackground() const;
        bool canChangeDriveMembersOnlyRestriction() const;
        bool canComment() const;
        bool canCopy() const;
        bool canDeleteChildren() const;
        bool canDeleteDrive() const;
        bool canDownload() const;
        bool canEdit() const;
        bool canListChildren() const;
        bool canManageMembers() const;
        bool canReadRevisions() const;
        /// Whether the user may rename the drive's items.
        bool canRename() const;
        /// Whether the user may rename the drive itself.
        bool canRenameDrive() const;
        bool canShare() const;
        bool canTrashChildren() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using CapabilitiesPtr = QSharedPointer<Capabilities>;

    /// The part of an image file that is the drive's background: the offsets of its top left
    /// corner and its width, each a fraction of the image's width (single precision).
    class VANTRELDRIVE_EXPORT BackgroundImageFile
    {
    public:
        struct VANTRELDRIVE_EXPORT Fields {
            static const QString Id;
            static const QString XCoordinate;
            static const QString YCoordinate;
            static const QString Width;
        };

        BackgroundImageFile();
        /// A deep copy.
        BackgroundImageFile(const BackgroundImageFile &other);
        BackgroundImageFile &operator=(const BackgroundImageFile &) = delete;
        ~BackgroundImageFile();

        /// The fields in order, the numbers exactly (a NaN is never equal); the first difference
        /// writes one debug line and gives false.
        bool operator==(const BackgroundImageFile &other) const;

        /// The identifier of the image file.
        QString id() const;
        void setId(const QString &id) const;
        float xCoordinate() const;
        void setXCoordinate(float xCoordinate) const;
        float yCoordinate() const;
        void setYCoordinate(float yCoordinate) const;
        float width() const;
        void setWidth(float width) const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using BackgroundImageFilePtr = QSharedPointer<BackgroundImageFile>;

    Drives();
    /// The fields copied, the sub-objects shared (see the class comment).
    Drives(const Drives &other);
    Drives &operator=(const Drives &) = delete;
    ~Drives() override;

    /// Entity tags first, then the fields in order (the sub-objects by content); the first
    /// difference writes one debug line (such as "names don't match") and gives false.
    bool operator==(const Drives &other) const;

    QString id() const;
    void setId(const QString &id) const;
    QString name() const;
    void setName(const QString &name) const;
    /// The theme the drive was created with (sent on create only).
    QString themeId() const;
    void setThemeId(const QString &themeId) const;
    /// The colour as an RGB hex text such as "#0088ff".
    QString colorRgb() const;
    void setColorRgb(const QString &colorRgb) const;
    /// Null unless set or read.
    BackgroundImageFilePtr backgroundImageFile() const;
    void setBackgroundImageFile(const BackgroundImageFilePtr &backgroundImageFile) const;
    /// A short-lived link to the background image.
    QString backgroundImageLink() const;
    /// Null unless read.
    CapabilitiesPtr capabilities() const;
    /// Invalid unless read.
    QDateTime createdDate() const;
    /// Whether the drive is hidden from the default view (change it with DrivesHideJob).
    bool hidden() const;
    /// Null unless set or read.
    RestrictionsPtr restrictions() const;
    void setRestrictions(const RestrictionsPtr &restrictions) const;

    /// One drive from its JSON text; null for text that is not JSON or not a shared drive.
    static QSharedPointer<Drives> fromJSON(const QByteArray &jsonData);
    /// The drives of one list page, in order (elements of another kind are skipped); empty for
    /// text that is not a drive list. A "nextPageToken" sets @p feedData's continuationUrl to the
    /// drive list with that "pageToken".
    static QList<QSharedPointer<Drives>> fromJSONFeed(const QByteArray &jsonData, FeedData &feedData);
    /// The request body of the create and modify jobs: "kind", "hidden", the texts that are not
    /// empty, "createdDate" when valid (with milliseconds) and the sub-objects that are set.
    /// Empty for a null @p drives.
    static QByteArray toJSON(const QSharedPointer<Drives> &drives);

    /// Library-internal: the drive of one decoded object (null unless its kind is right).
    static QSharedPointer<Drives> fromVariantMap(const QVariantMap &map);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using DrivesPtr = QSharedPointer<Drives>;
using DrivesList = QList<DrivesPtr>;

} // namespace Vantrel2::Drive
