// The Drive file resource.
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/drive/parentreference.h>
#include <vantrel/drive/permission.h>
#include <vantrel/drive/user.h>
#include <vantrel/vantreldrive_export.h>

#include <QDateTime>
#include <QFlags>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// The metadata of one file or folder (kind "drive#file"). Files are read from the replies of
/// the file jobs and sent back as the body of uploads, copies and metadata updates (toJSON()).
/// Copying a file copies its fields; the nested records, the permission, the users and the
/// parent references are shared between the copies. Files travel as QSharedPointer<File>.
class VANTRELDRIVE_EXPORT File : public Vantrel2::Object
{
public:
    /// The file's flags. A record read from a file's "labels", or changed through a setter, is
    /// written back with the file; one that is neither is not.
    class VANTRELDRIVE_EXPORT Labels
    {
    public:
        Labels();
        Labels(const Labels &other);
        Labels &operator=(const Labels &) = delete;
        virtual ~Labels();
        /// The flags in order; the first difference writes one debug line and gives false.
        bool operator==(const Labels &other) const;

        bool starred() const;
        void setStarred(bool starred);
        bool hidden() const;
        void setHidden(bool hidden);
        bool trashed() const;
        void setTrashed(bool trashed);
        /// Whether readers may not download, print or copy the file.
        bool restricted() const;
        void setRestricted(bool restricted);
        bool viewed() const;
        void setViewed(bool viewed);

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using LabelsPtr = QSharedPointer<Labels>;

    /// Text that the service indexes for search.
    class VANTRELDRIVE_EXPORT IndexableText
    {
    public:
        IndexableText();
        IndexableText(const IndexableText &other);
        IndexableText &operator=(const IndexableText &) = delete;
        virtual ~IndexableText();
        bool operator==(const IndexableText &other) const;

        QString text() const;
        void setText(const QString &text);

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using IndexableTextPtr = QSharedPointer<IndexableText>;

    /// The metadata of a photo; read from replies only.
    class VANTRELDRIVE_EXPORT ImageMediaMetadata
    {
    public:
        /// Where a photo was taken.
        class VANTRELDRIVE_EXPORT Location
        {
        public:
            /// Latitude and longitude -1, altitude 0.
            Location();
            Location(const Location &other);
            Location &operator=(const Location &) = delete;
            virtual ~Location();
            bool operator==(const Location &other) const;

            double latitude() const;
            double longitude() const;
            double altitude() const;

        private:
            friend struct RecordAccess;
            class Private;
            std::unique_ptr<Private> d;
        };
        using LocationPtr = QSharedPointer<Location>;

        /// Reads every member from @p map (absent: 0, false or empty; an absent "location" gives
        /// a location of three zeros).
        explicit ImageMediaMetadata(const QVariantMap &map);
        ImageMediaMetadata(const ImageMediaMetadata &other);
        ImageMediaMetadata &operator=(const ImageMediaMetadata &) = delete;
        virtual ~ImageMediaMetadata();
        /// The members in order (floating-point ones never equal as NaN); the first difference
        /// writes one debug line and gives false.
        bool operator==(const ImageMediaMetadata &other) const;

        int width() const;
        int height() const;
        int rotation() const;
        LocationPtr location() const;
        /// The date as the service wrote it.
        QString date() const;
        QString cameraMake() const;
        QString cameraModel() const;
        float exposureTime() const;
        float aperture() const;
        bool flashUsed() const;
        float focalLength() const;
        int isoSpeed() const;
        QString meteringMode() const;
        QString sensor() const;
        QString exposureMode() const;
        QString colorSpace() const;
        QString whiteBalance() const;
        float exposureBias() const;
        float maxApertureValue() const;
        /// Cut toward zero from the service's number.
        int subjectDistance() const;
        QString lens() const;

    private:
        ImageMediaMetadata();
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using ImageMediaMetadataPtr = QSharedPointer<ImageMediaMetadata>;

    /// An inline thumbnail; read from replies only.
    class VANTRELDRIVE_EXPORT Thumbnail
    {
    public:
        /// The image decoded from the Base64 text of "image" (a null image when it is not one)
        /// and "mimeType".
        explicit Thumbnail(const QVariantMap &map);
        Thumbnail(const Thumbnail &other);
        Thumbnail &operator=(const Thumbnail &) = delete;
        virtual ~Thumbnail();
        bool operator==(const Thumbnail &other) const;

        QImage image() const;
        QString mimeType() const;

    private:
        Thumbnail();
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using ThumbnailPtr = QSharedPointer<Thumbnail>;

    /// The JSON keys of the file resource and its list, for field lists of the fetch jobs.
    struct VANTRELDRIVE_EXPORT Fields {
        static const QString Kind;
        static const QString Items;
        static const QString NextLink;
        static const QString NextPageToken;
        static const QString SelfLink;
        static const QString Etag;
        static const QString Id;
        static const QString Title;
        static const QString MimeType;
        static const QString Description;
        static const QString Labels;
        static const QString CreatedDate;
        static const QString ModifiedDate;
        static const QString ModifiedByMeDate;
        static const QString DownloadUrl;
        static const QString IndexableText;
        static const QString UserPermission;
        static const QString FileExtension;
        static const QString Md5Checksum;
        static const QString FileSize;
        static const QString AlternateLink;
        static const QString EmbedLink;
        static const QString SharedWithMeDate;
        static const QString Parents;
        static const QString ExportLinks;
        static const QString OriginalFilename;
        static const QString OwnerNames;
        static const QString LastModifiedByMeDate;
        static const QString Editable;
        static const QString WritersCanShare;
        static const QString ThumbnailLink;
        static const QString LastViewedByMeDate;
        static const QString WebContentLink;
        static const QString ExplicitlyTrashed;
        static const QString ImageMediaMetadata;
        static const QString Thumbnail;
        static const QString WebViewLink;
        static const QString IconLink;
        static const QString Shared;
        static const QString Owners;
        static const QString LastModifyingUser;
        static const QString AppDataContents;
        static const QString OpenWithLinks;
        static const QString DefaultOpenWithLink;
        static const QString HeadRevisionId;
        static const QString Copyable;
        static const QString Properties;
        static const QString MarkedViewedByMeDate;
        static const QString Version;
        static const QString SharingUser;
        static const QString Permissions;
    };

    /// Options of toJSON().
    enum SerializationOption {
        /// Leave out "createdDate" (the service refuses it on some requests).
        OmitCreatedDate = 1,
    };
    Q_DECLARE_FLAGS(SerializationOptions, SerializationOption)

    File();
    File(const File &other);
    File &operator=(const File &) = delete;
    ~File() override;

    /// Entity tags first, then the members in order (nested records, users, permission and
    /// parents by content); the first difference writes one debug line (such as "titles don't
    /// match") and gives false.
    bool operator==(const File &other) const;

    QString id() const;
    QUrl selfLink() const;
    QString title() const;
    void setTitle(const QString &title);
    QString mimeType() const;
    void setMimeType(const QString &mimeType);
    QString description() const;
    void setDescription(const QString &description);
    /// Never null: a file read without "labels" (or made here) has a record of five false flags.
    /// toJSON() writes the labels only when the file was read with them, or when they were set
    /// (through setLabels() or a setter of the record), so an update of a file read without them
    /// leaves its flags on the service as they are.
    LabelsPtr labels() const;
    /// Sets the labels that toJSON() writes; a null record stands for a fresh one of false flags,
    /// which is not written.
    void setLabels(const LabelsPtr &labels);
    QDateTime createdDate() const;
    QDateTime modifiedDate() const;
    void setModifiedDate(const QDateTime &modifiedDate);
    QDateTime modifiedByMeDate() const;
    QUrl downloadUrl() const;
    /// A modifiable reference: the way to give a file indexable text.
    IndexableTextPtr &indexableText();
    PermissionPtr userPermission() const;
    QString fileExtension() const;
    QString md5Checksum() const;
    /// -1 until read; 0 when the reply did not give it.
    qint64 fileSize() const;
    QUrl alternateLink() const;
    QUrl embedLink() const;
    qint64 version() const;
    QDateTime sharedWithMeDate() const;
    ParentReferencesList parents() const;
    void setParents(const ParentReferencesList &parents);
    /// Download links by export MIME type.
    QMap<QString, QUrl> exportLinks() const;
    QString originalFileName() const;
    qint64 quotaBytesUsed() const;
    QStringList ownerNames() const;
    QString lastModifyingUserName() const;
    bool editable() const;
    bool writersCanShare() const;
    QUrl thumbnailLink() const;
    QDateTime lastViewedByMeDate() const;
    void setLastViewedByMeDate(const QDateTime &lastViewedByMeDate);
    QUrl webContentLink() const;
    bool explicitlyTrashed() const;
    ImageMediaMetadataPtr imageMediaMetadata() const;
    ThumbnailPtr thumbnail() const;
    QUrl webViewLink() const;
    QUrl iconLink() const;
    bool shared() const;
    QList<QSharedPointer<User>> owners() const;
    QSharedPointer<User> lastModifyingUser() const;

    /// Whether the MIME type is folderMimeType() exactly.
    bool isFolder() const;
    /// "application/vnd.google-apps.folder".
    static QString folderMimeType();

    /// One file from its JSON text; null for text that is not JSON or not a file.
    static QSharedPointer<File> fromJSON(const QByteArray &jsonData);
    /// One file from a decoded object; null for an empty map or one that is not a file.
    static QSharedPointer<File> fromJSON(const QVariantMap &map);
    /// The files of one page of a file list ("drive#fileList"; elements that are not files are
    /// left out). A "nextLink" becomes @p feedData's continuation URL. Text that is not a file
    /// list gives an empty list and leaves @p feedData untouched.
    static QList<QSharedPointer<File>> fromJSONFeed(const QByteArray &jsonData, FeedData &feedData);
    /// The compact JSON body for uploads, copies and updates: "kind", the entity tag, and the
    /// members the service accepts when they are set (keys in sorted order). Empty for a null @p file.
    static QByteArray toJSON(const QSharedPointer<File> &file, SerializationOptions options = {});

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using FilePtr = QSharedPointer<File>;
using FilesList = QList<FilePtr>;

} // namespace Vantrel2::Drive

Q_DECLARE_OPERATORS_FOR_FLAGS(Vantrel2::Drive::File::SerializationOptions)
