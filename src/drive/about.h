// The about resource: the signed-in user's Drive as a whole.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/drive/user.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// Storage quota and use, change ids, the root folder, import and export formats, role
/// information, feature rates, upload limits and the user (kind "drive#about"). Read-only: it is
/// never sent. The six counts are -1 on a default-constructed object and 0 when a reply lacks them.
class VANTRELDRIVE_EXPORT About : public Vantrel2::Object
{
public:
    /// An import or export conversion: a source type and its target types.
    class VANTRELDRIVE_EXPORT Format
    {
    public:
        Format();
        Format(const Format &other);
        Format &operator=(const Format &) = delete;
        virtual ~Format();
        bool operator==(const Format &other) const;
        QString source() const;
        QStringList targets() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using FormatPtr = QSharedPointer<Format>;
    using FormatsList = QList<FormatPtr>;

    /// The additional roles of one type of item.
    class VANTRELDRIVE_EXPORT AdditionalRoleInfo
    {
    public:
        /// A primary role and the additional roles that go with it.
        class VANTRELDRIVE_EXPORT RoleSet
        {
        public:
            RoleSet();
            RoleSet(const RoleSet &other);
            RoleSet &operator=(const RoleSet &) = delete;
            virtual ~RoleSet();
            bool operator==(const RoleSet &other) const;
            QString primaryRole() const;
            QStringList additionalRoles() const;

        private:
            friend struct RecordAccess;
            class Private;
            std::unique_ptr<Private> d;
        };
        using RoleSetPtr = QSharedPointer<RoleSet>;
        using RoleSetsList = QList<RoleSetPtr>;

        AdditionalRoleInfo();
        AdditionalRoleInfo(const AdditionalRoleInfo &other);
        AdditionalRoleInfo &operator=(const AdditionalRoleInfo &) = delete;
        virtual ~AdditionalRoleInfo();
        bool operator==(const AdditionalRoleInfo &other) const;
        QString type() const;
        RoleSetsList roleSets() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using AdditionalRoleInfoPtr = QSharedPointer<AdditionalRoleInfo>;
    using AdditionalRoleInfosList = QList<AdditionalRoleInfoPtr>;

    /// A feature and its request rate.
    class VANTRELDRIVE_EXPORT Feature
    {
    public:
        /// Rate -1.
        Feature();
        Feature(const Feature &other);
        Feature &operator=(const Feature &) = delete;
        virtual ~Feature();
        bool operator==(const Feature &other) const;
        QString featureName() const;
        double featureRate() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using FeaturePtr = QSharedPointer<Feature>;
    using FeaturesList = QList<FeaturePtr>;

    /// The largest upload of one type, in bytes.
    class VANTRELDRIVE_EXPORT MaxUploadSize
    {
    public:
        /// Size -1.
        MaxUploadSize();
        MaxUploadSize(const MaxUploadSize &other);
        MaxUploadSize &operator=(const MaxUploadSize &) = delete;
        virtual ~MaxUploadSize();
        bool operator==(const MaxUploadSize &other) const;
        QString type() const;
        qint64 size() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using MaxUploadSizePtr = QSharedPointer<MaxUploadSize>;
    using MaxUploadSizesList = QList<MaxUploadSizePtr>;

    /// The JSON keys of the resource, for field lists (Job::setFields()).
    struct VANTRELDRIVE_EXPORT Fields {
        static const QString AdditionalRoleInfo;
        static const QString AdditionalRoles;
        static const QString BackgroundImageLink;
        static const QString BytesUsed;
        static const QString CanCreateDrives;
        static const QString ColorRgb;
        static const QString DisplayName;
        static const QString DomainSharingPolicy;
        static const QString EmailAddress;
        static const QString Etag;
        static const QString ExportFormats;
        static const QString FeatureName;
        static const QString FeatureRate;
        static const QString Features;
        static const QString FolderColorPalette;
        static const QString Id;
        static const QString ImportFormats;
        static const QString IsAuthenticatedUser;
        static const QString IsCurrentAppInstalled;
        static const QString Kind;
        static const QString LanguageCode;
        static const QString LargestChangeId;
        static const QString MaxUploadSizes;
        static const QString Name;
        static const QString PermissionId;
        static const QString Picture;
        static const QString PrimaryRole;
        static const QString QuotaBytesByService;
        static const QString QuotaBytesTotal;
        static const QString QuotaBytesUsedAggregate;
        static const QString QuotaBytesUsedInTrash;
        static const QString QuotaBytesUsed;
        static const QString QuotaType;
        static const QString RemainingChangeIds;
        static const QString RoleSets;
        static const QString RootFolderId;
        static const QString SelfLink;
        static const QString ServiceName;
        static const QString Size;
        static const QString Source;
        static const QString Targets;
        static const QString TeamDriveThemes;
        static const QString Type;
        static const QString Url;
        static const QString User;
    };

    About();
    About(const About &other);
    About &operator=(const About &) = delete;
    ~About() override;

    /// Entity tags first, then the fields in order (lists and the user by content;
    /// quotaBytesUsedAggregate takes no part); the first difference writes one debug line (such as
    /// "exportFormatss don't match") and gives false.
    bool operator==(const About &other) const;

    QUrl selfLink() const;
    QString name() const;
    qint64 quotaBytesTotal() const;
    qint64 quotaBytesUsed() const;
    qint64 quotaBytesUsedInTrash() const;
    qint64 quotaBytesUsedAggregate() const;
    /// The same as quotaBytesUsedAggregate().
    qint64 quotaBytesUserAggregate() const;
    qint64 largestChangeId() const;
    qint64 remainingChangeIds() const;
    QString rootFolderId() const;
    QString domainSharingPolicy() const;
    FormatsList importFormats() const;
    FormatsList exportFormats() const;
    AdditionalRoleInfosList additionalRoleInfo() const;
    FeaturesList features() const;
    MaxUploadSizesList maxUploadSizes() const;
    QString permissionId() const;
    bool isCurrentAppInstalled() const;
    bool canCreateDrives() const;
    QSharedPointer<Drive::User> user() const;

    /// The about resource of a reply body; null for text that is not JSON or not of the kind
    /// "drive#about".
    static QSharedPointer<About> fromJSON(const QByteArray &jsonData);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using AboutPtr = QSharedPointer<About>;

} // namespace Vantrel2::Drive
