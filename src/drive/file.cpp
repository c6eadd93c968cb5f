#include "file_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

// The nested records.

File::Labels::Labels()
    : d(std::make_unique<Private>())
{
}

File::Labels::Labels(const Labels &other)
    : d(std::make_unique<Private>(*other.d))
{
}

File::Labels::~Labels() = default;

bool File::Labels::operator==(const Labels &other) const
{
    return equalNamed(*d, *other.d);
}

// A setter marks the labels as given: the file writes them back.
#define VANTREL_DRIVE_FLAG(Class, name, setter) \
    bool Class::name() const                    \
    {                                           \
        return d->name;                         \
    }                                           \
    void Class::setter(bool value)              \
    {                                           \
        d->name = value;                        \
        d->given = true;                        \
    }

VANTREL_DRIVE_FLAG(File::Labels, starred, setStarred)
VANTREL_DRIVE_FLAG(File::Labels, hidden, setHidden)
VANTREL_DRIVE_FLAG(File::Labels, trashed, setTrashed)
VANTREL_DRIVE_FLAG(File::Labels, restricted, setRestricted)
VANTREL_DRIVE_FLAG(File::Labels, viewed, setViewed)

File::IndexableText::IndexableText()
    : d(std::make_unique<Private>())
{
}

File::IndexableText::IndexableText(const IndexableText &other)
    : d(std::make_unique<Private>(*other.d))
{
}

File::IndexableText::~IndexableText() = default;

bool File::IndexableText::operator==(const IndexableText &other) const
{
    return equalNamed(*d, *other.d);
}

QString File::IndexableText::text() const
{
    return d->text;
}

void File::IndexableText::setText(const QString &text)
{
    d->text = text;
}

using Location = File::ImageMediaMetadata::Location;

Location::Location()
    : d(std::make_unique<Private>())
{
}

Location::Location(const Location &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Location::~Location() = default;

bool Location::operator==(const Location &other) const
{
    return equalNamed(*d, *other.d);
}

double Location::latitude() const
{
    return d->latitude;
}

double Location::longitude() const
{
    return d->longitude;
}

double Location::altitude() const
{
    return d->altitude;
}

using Metadata = File::ImageMediaMetadata;

Metadata::ImageMediaMetadata()
    : d(std::make_unique<Private>())
{
    LocationRecord::read(QJsonValue(), d->location);
}

Metadata::ImageMediaMetadata(const QVariantMap &map)
    : ImageMediaMetadata()
{
    JsonFields::readRecord(*d, QJsonObject::fromVariantMap(map));
}

Metadata::ImageMediaMetadata(const ImageMediaMetadata &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Metadata::~ImageMediaMetadata() = default;

bool Metadata::operator==(const ImageMediaMetadata &other) const
{
    return equalNamed(*d, *other.d);
}

#define VANTREL_DRIVE_GETTER(Class, Type, name) \
    Type Class::name() const                    \
    {                                           \
        return d->name;                         \
    }

VANTREL_DRIVE_GETTER(Metadata, int, width)
VANTREL_DRIVE_GETTER(Metadata, int, height)
VANTREL_DRIVE_GETTER(Metadata, int, rotation)
VANTREL_DRIVE_GETTER(Metadata, Metadata::LocationPtr, location)
VANTREL_DRIVE_GETTER(Metadata, QString, date)
VANTREL_DRIVE_GETTER(Metadata, QString, cameraMake)
VANTREL_DRIVE_GETTER(Metadata, QString, cameraModel)
VANTREL_DRIVE_GETTER(Metadata, float, exposureTime)
VANTREL_DRIVE_GETTER(Metadata, float, aperture)
VANTREL_DRIVE_GETTER(Metadata, bool, flashUsed)
VANTREL_DRIVE_GETTER(Metadata, float, focalLength)
VANTREL_DRIVE_GETTER(Metadata, int, isoSpeed)
VANTREL_DRIVE_GETTER(Metadata, QString, meteringMode)
VANTREL_DRIVE_GETTER(Metadata, QString, sensor)
VANTREL_DRIVE_GETTER(Metadata, QString, exposureMode)
VANTREL_DRIVE_GETTER(Metadata, QString, colorSpace)
VANTREL_DRIVE_GETTER(Metadata, QString, whiteBalance)
VANTREL_DRIVE_GETTER(Metadata, float, exposureBias)
VANTREL_DRIVE_GETTER(Metadata, float, maxApertureValue)
VANTREL_DRIVE_GETTER(Metadata, int, subjectDistance)
VANTREL_DRIVE_GETTER(Metadata, QString, lens)

File::Thumbnail::Thumbnail()
    : d(std::make_unique<Private>())
{
}

File::Thumbnail::Thumbnail(const QVariantMap &map)
    : Thumbnail()
{
    JsonFields::readRecord(*d, QJsonObject::fromVariantMap(map));
}

File::Thumbnail::Thumbnail(const Thumbnail &other)
    : d(std::make_unique<Private>(*other.d))
{
}

File::Thumbnail::~Thumbnail() = default;

bool File::Thumbnail::operator==(const Thumbnail &other) const
{
    return equalNamed(*d, *other.d);
}

VANTREL_DRIVE_GETTER(File::Thumbnail, QImage, image)
VANTREL_DRIVE_GETTER(File::Thumbnail, QString, mimeType)

// The key names.

const QString File::Fields::Kind = u"kind"_s;
const QString File::Fields::Items = u"items"_s;
const QString File::Fields::NextLink = u"nextLink"_s;
const QString File::Fields::NextPageToken = u"nextPageToken"_s;
const QString File::Fields::SelfLink = u"selfLink"_s;
const QString File::Fields::Etag = u"etag"_s;
const QString File::Fields::Id = u"id"_s;
const QString File::Fields::Title = u"title"_s;
const QString File::Fields::MimeType = u"mimeType"_s;
const QString File::Fields::Description = u"description"_s;
const QString File::Fields::Labels = u"labels"_s;
const QString File::Fields::CreatedDate = u"createdDate"_s;
const QString File::Fields::ModifiedDate = u"modifiedDate"_s;
const QString File::Fields::ModifiedByMeDate = u"modifiedByMeDate"_s;
const QString File::Fields::DownloadUrl = u"downloadUrl"_s;
const QString File::Fields::IndexableText = u"indexableText"_s;
const QString File::Fields::UserPermission = u"userPermission"_s;
const QString File::Fields::FileExtension = u"fileExtension"_s;
const QString File::Fields::Md5Checksum = u"md5Checksum"_s;
const QString File::Fields::FileSize = u"fileSize"_s;
const QString File::Fields::AlternateLink = u"alternateLink"_s;
const QString File::Fields::EmbedLink = u"embedLink"_s;
const QString File::Fields::SharedWithMeDate = u"sharedWithMeDate"_s;
const QString File::Fields::Parents = u"parents"_s;
const QString File::Fields::ExportLinks = u"exportLinks"_s;
const QString File::Fields::OriginalFilename = u"originalFilename"_s;
const QString File::Fields::OwnerNames = u"ownerNames"_s;
const QString File::Fields::LastModifiedByMeDate = u"lastModifiedByMeDate"_s;
const QString File::Fields::Editable = u"editable"_s;
const QString File::Fields::WritersCanShare = u"writersCanShare"_s;
const QString File::Fields::ThumbnailLink = u"thumbnailLink"_s;
const QString File::Fields::LastViewedByMeDate = u"lastViewedByMeDate"_s;
const QString File::Fields::WebContentLink = u"webContentLink"_s;
const QString File::Fields::ExplicitlyTrashed = u"explicitlyTrashed"_s;
const QString File::Fields::ImageMediaMetadata = u"imageMediaMetadata"_s;
const QString File::Fields::Thumbnail = u"thumbnail"_s;
const QString File::Fields::WebViewLink = u"webViewLink"_s;
const QString File::Fields::IconLink = u"iconLink"_s;
const QString File::Fields::Shared = u"shared"_s;
const QString File::Fields::Owners = u"owners"_s;
const QString File::Fields::LastModifyingUser = u"lastModifyingUser"_s;
const QString File::Fields::AppDataContents = u"appDataContents"_s;
const QString File::Fields::OpenWithLinks = u"openWithLinks"_s;
const QString File::Fields::DefaultOpenWithLink = u"defaultOpenWithLink"_s;
const QString File::Fields::HeadRevisionId = u"headRevisionId"_s;
const QString File::Fields::Copyable = u"copyable"_s;
const QString File::Fields::Properties = u"properties"_s;
const QString File::Fields::MarkedViewedByMeDate = u"markedViewedByMeDate"_s;
const QString File::Fields::Version = u"version"_s;
const QString File::Fields::SharingUser = u"sharingUser"_s;
const QString File::Fields::Permissions = u"permissions"_s;

// The file.

File::File()
    : d(std::make_unique<Private>())
{
}

File::File(const File &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

File::~File() = default;

bool File::operator==(const File &other) const
{
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

#define VANTREL_DRIVE_FILE_PROPERTY(Type, name, setter) \
    VANTREL_DRIVE_GETTER(File, Type, name)              \
    void File::setter(JsonFields::Param<Type> value)    \
    {                                                   \
        d->name = value;                                \
    }

VANTREL_DRIVE_GETTER(File, QString, id)
VANTREL_DRIVE_GETTER(File, QUrl, selfLink)
VANTREL_DRIVE_FILE_PROPERTY(QString, title, setTitle)
VANTREL_DRIVE_FILE_PROPERTY(QString, mimeType, setMimeType)
VANTREL_DRIVE_FILE_PROPERTY(QString, description, setDescription)
VANTREL_DRIVE_GETTER(File, File::LabelsPtr, labels)
VANTREL_DRIVE_GETTER(File, QDateTime, createdDate)
VANTREL_DRIVE_FILE_PROPERTY(QDateTime, modifiedDate, setModifiedDate)
VANTREL_DRIVE_GETTER(File, QDateTime, modifiedByMeDate)
VANTREL_DRIVE_GETTER(File, QUrl, downloadUrl)
VANTREL_DRIVE_GETTER(File, PermissionPtr, userPermission)
VANTREL_DRIVE_GETTER(File, QString, fileExtension)
VANTREL_DRIVE_GETTER(File, QString, md5Checksum)
VANTREL_DRIVE_GETTER(File, qint64, fileSize)
VANTREL_DRIVE_GETTER(File, QUrl, alternateLink)
VANTREL_DRIVE_GETTER(File, QUrl, embedLink)
VANTREL_DRIVE_GETTER(File, qint64, version)
VANTREL_DRIVE_GETTER(File, QDateTime, sharedWithMeDate)
VANTREL_DRIVE_FILE_PROPERTY(ParentReferencesList, parents, setParents)
using ExportLinksMap = QMap<QString, QUrl>;
VANTREL_DRIVE_GETTER(File, ExportLinksMap, exportLinks)
VANTREL_DRIVE_GETTER(File, QString, originalFileName)
VANTREL_DRIVE_GETTER(File, qint64, quotaBytesUsed)
VANTREL_DRIVE_GETTER(File, QStringList, ownerNames)
VANTREL_DRIVE_GETTER(File, QString, lastModifyingUserName)
VANTREL_DRIVE_GETTER(File, bool, editable)
VANTREL_DRIVE_GETTER(File, bool, writersCanShare)
VANTREL_DRIVE_GETTER(File, QUrl, thumbnailLink)
VANTREL_DRIVE_FILE_PROPERTY(QDateTime, lastViewedByMeDate, setLastViewedByMeDate)
VANTREL_DRIVE_GETTER(File, QUrl, webContentLink)
VANTREL_DRIVE_GETTER(File, bool, explicitlyTrashed)
VANTREL_DRIVE_GETTER(File, File::ImageMediaMetadataPtr, imageMediaMetadata)
VANTREL_DRIVE_GETTER(File, File::ThumbnailPtr, thumbnail)
VANTREL_DRIVE_GETTER(File, QUrl, webViewLink)
VANTREL_DRIVE_GETTER(File, QUrl, iconLink)
VANTREL_DRIVE_GETTER(File, bool, shared)
using UsersList = QList<QSharedPointer<User>>;
VANTREL_DRIVE_GETTER(File, UsersList, owners)
VANTREL_DRIVE_GETTER(File, QSharedPointer<User>, lastModifyingUser)

void File::setLabels(const LabelsPtr &labels)
{
    if (!labels) {
        d->labels = LabelsPtr::create();
        return;
    }
    RecordAccess::record(*labels).given = true;
    d->labels = labels;
}

File::IndexableTextPtr &File::indexableText()
{
    return d->indexableText;
}

bool File::isFolder() const
{
    return d->mimeType == folderMimeType();
}

QString File::folderMimeType()
{
    return u"application/vnd.google-apps.folder"_s;
}

QSharedPointer<File> File::fromJSON(const QVariantMap &map)
{
    if (map.isEmpty()) {
        return {};
    }
    return readResource<QtSource, File>(QJsonObject::fromVariantMap(map));
}

QSharedPointer<File> File::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, File>(object);
}

QList<QSharedPointer<File>> File::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object) || !hasKind<QtSource>(object, Private::listKind)) {
        return {};
    }
    if (object.contains(Fields::NextLink)) {
        UrlText::read(object.value(Fields::NextLink), feedData.continuationUrl);
    }
    return readList<File>(object);
}

QByteArray File::toJSON(const QSharedPointer<File> &file, SerializationOptions options)
{
    QJsonObject object = JsonFields::writeRecord(*file->d);
    object.insert(Fields::Kind, Private::kind);
    if (!file->etag().isEmpty()) {
        object.insert(Fields::Etag, file->etag());
    }
    if (options.testFlag(OmitCreatedDate)) {
        object.remove(Fields::CreatedDate);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
