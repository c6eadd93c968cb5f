/*
 * Implements the Drive file resource and its nested records as shells over the Private records of
 * file_p.h, each held through a unique_ptr. The copy constructors copy those records member by
 * member, so shared-pointer members end up shared between copies. Reading goes through JsonFields
 * and each record's fields() tuple: fromJSON and fromJSONFeed turn text or a map into
 * QSharedPointer<File>, and toJSON writes one back as compact text with kind and entity tag added.
 * Setters that must reach the service set a given or set mark, and those marks decide which nested
 * records and texts toJSON writes.
 */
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

// The implicit copy of Private carries the given mark too, so a copy of labels that would be
// written is written as well.
File::Labels::Labels(const Labels &other)
    : d(std::make_unique<Private>(*other.d))
{
}

File::Labels::~Labels() = default;

bool File::Labels::operator==(const Labels &other) const
{
    return equalNamed(*d, *other.d);
}

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

// A setter of a flag marks the labels as given: the file writes them back.
#define VANTREL_DRIVE_LABEL(name, setter)          \
    VANTREL_GETTER(File::Labels, bool, name, name) \
    void File::Labels::setter(bool value)          \
    {                                              \
        d->name = value;                           \
        d->given = true;                           \
    }

// Each expansion defines a getter and a setter. Any setter call sets given, even one that stores
// the value already there, so setStarred(false) on labels read without a labels object makes
// toJSON send the labels object.
VANTREL_DRIVE_LABEL(starred, setStarred)
VANTREL_DRIVE_LABEL(hidden, setHidden)
VANTREL_DRIVE_LABEL(trashed, setTrashed)
VANTREL_DRIVE_LABEL(restricted, setRestricted)
VANTREL_DRIVE_LABEL(viewed, setViewed)

#undef VANTREL_DRIVE_LABEL

File::IndexableText::IndexableText()
    : d(std::make_unique<Private>())
{
}

// Copies the text together with its set mark, so the copy is written by toJSON exactly when the
// original would be.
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
    return d->text.value;
}

void File::IndexableText::setText(const QString &text)
{
    // Sets the mark even for an empty string, which is how a caller clears the text on the
    // service: IndexableTextRecord::write tests the mark, not the length.
    d->text = {text, true};
}

using Location = File::ImageMediaMetadata::Location;

// The defaults of -1 and 0 last only until LocationRecord::read, which each ImageMediaMetadata
// built here runs through its constructors and which overwrites all three coordinates.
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
    // Fills location before any JSON is read. Given an empty QJsonValue, LocationRecord::read
    // builds a fresh Location and reads every coordinate from an empty value, so metadata from a
    // map without location still carries a non-null location.
    LocationRecord::read(QJsonValue(), d->location);
}

Metadata::ImageMediaMetadata(const QVariantMap &map)
    : ImageMediaMetadata()
{
    // Runs after the delegated constructor, so when the map has location, LocationRecord::read
    // replaces the pointer made above with a new Location rather than editing it.
    JsonFields::readRecord(*d, QJsonObject::fromVariantMap(map));
}

// Copies the Private record; its location is a shared pointer, so the copy and the original point
// at one Location.
Metadata::ImageMediaMetadata(const ImageMediaMetadata &other)
    : d(std::make_unique<Private>(*other.d))
{
}

Metadata::~ImageMediaMetadata() = default;

bool Metadata::operator==(const ImageMediaMetadata &other) const
{
    return equalNamed(*d, *other.d);
}

VANTREL_GETTER(Metadata, int, width, width)
VANTREL_GETTER(Metadata, int, height, height)
VANTREL_GETTER(Metadata, int, rotation, rotation)
VANTREL_GETTER(Metadata, Metadata::LocationPtr, location, location)
VANTREL_GETTER(Metadata, QString, date, date)
VANTREL_GETTER(Metadata, QString, cameraMake, cameraMake)
VANTREL_GETTER(Metadata, QString, cameraModel, cameraModel)
VANTREL_GETTER(Metadata, float, exposureTime, exposureTime)
VANTREL_GETTER(Metadata, float, aperture, aperture)
VANTREL_GETTER(Metadata, bool, flashUsed, flashUsed)
VANTREL_GETTER(Metadata, float, focalLength, focalLength)
VANTREL_GETTER(Metadata, int, isoSpeed, isoSpeed)
VANTREL_GETTER(Metadata, QString, meteringMode, meteringMode)
VANTREL_GETTER(Metadata, QString, sensor, sensor)
VANTREL_GETTER(Metadata, QString, exposureMode, exposureMode)
VANTREL_GETTER(Metadata, QString, colorSpace, colorSpace)
VANTREL_GETTER(Metadata, QString, whiteBalance, whiteBalance)
VANTREL_GETTER(Metadata, float, exposureBias, exposureBias)
VANTREL_GETTER(Metadata, float, maxApertureValue, maxApertureValue)
VANTREL_GETTER(Metadata, int, subjectDistance, subjectDistance)
VANTREL_GETTER(Metadata, QString, lens, lens)

File::Thumbnail::Thumbnail()
    : d(std::make_unique<Private>())
{
}

File::Thumbnail::Thumbnail(const QVariantMap &map)
    : Thumbnail()
{
    // The map is converted to a QJsonObject and read through the Private fields. The image goes
    // through Base64Image, so bad data leaves a null QImage instead of failing the constructor.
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

VANTREL_GETTER(File::Thumbnail, QImage, image, image)
VANTREL_GETTER(File::Thumbnail, QString, mimeType, mimeType)

// The key names.

const QString File::Fields::Kind = u"kind"_s;
// These strings are separate from the literal keys in File::Private::fields(). Only Kind, Etag,
// CreatedDate and NextLink are used in this file, by toJSON and fromJSONFeed.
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
// toJSON removes this key after writeRecord; it equals the createdDate key in
// File::Private::fields(), and a mismatch would leave the date in the body.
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

// Copies the Object base, then the record. Labels, indexable text, metadata, thumbnail, permission
// and users are shared pointers, so setting a flag on one copy's labels changes the other's too.
File::File(const File &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

File::~File() = default;

bool File::operator==(const File &other) const
{
    // The && stops at the first failing part, so equalNamed runs only when the Object parts match.
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

VANTREL_GETTER(File, QString, id, id)
VANTREL_GETTER(File, QUrl, selfLink, selfLink)
VANTREL_GETTER(File, QString, title, title)
VANTREL_SETTER(File, QString, setTitle, title)
VANTREL_GETTER(File, QString, mimeType, mimeType)
VANTREL_SETTER(File, QString, setMimeType, mimeType)
VANTREL_GETTER(File, File::LabelsPtr, labels, labels)
VANTREL_GETTER(File, QDateTime, createdDate, createdDate)
VANTREL_GETTER(File, QDateTime, modifiedDate, modifiedDate)
VANTREL_SETTER(File, QDateTime, setModifiedDate, modifiedDate)
VANTREL_GETTER(File, QDateTime, modifiedByMeDate, modifiedByMeDate)
VANTREL_GETTER(File, QUrl, downloadUrl, downloadUrl)
VANTREL_GETTER(File, PermissionPtr, userPermission, userPermission)
VANTREL_GETTER(File, QString, fileExtension, fileExtension)
VANTREL_GETTER(File, QString, md5Checksum, md5Checksum)
VANTREL_GETTER(File, qint64, fileSize, fileSize)
VANTREL_GETTER(File, QUrl, alternateLink, alternateLink)
VANTREL_GETTER(File, QUrl, embedLink, embedLink)
VANTREL_GETTER(File, qint64, version, version)
VANTREL_GETTER(File, QDateTime, sharedWithMeDate, sharedWithMeDate)
VANTREL_GETTER(File, ParentReferencesList, parents, parents)
VANTREL_SETTER(File, ParentReferencesList, setParents, parents)
using ExportLinksMap = QMap<QString, QUrl>;
// The alias lets the macro take a type containing a comma, which an unparenthesised macro argument
// cannot hold.
VANTREL_GETTER(File, ExportLinksMap, exportLinks, exportLinks)
VANTREL_GETTER(File, QString, originalFileName, originalFileName)
VANTREL_GETTER(File, qint64, quotaBytesUsed, quotaBytesUsed)
VANTREL_GETTER(File, QStringList, ownerNames, ownerNames)
VANTREL_GETTER(File, QString, lastModifyingUserName, lastModifyingUserName)
VANTREL_GETTER(File, bool, editable, editable)
VANTREL_GETTER(File, bool, writersCanShare, writersCanShare)
VANTREL_GETTER(File, QUrl, thumbnailLink, thumbnailLink)
VANTREL_GETTER(File, QDateTime, lastViewedByMeDate, lastViewedByMeDate)
VANTREL_SETTER(File, QDateTime, setLastViewedByMeDate, lastViewedByMeDate)
VANTREL_GETTER(File, QUrl, webContentLink, webContentLink)
VANTREL_GETTER(File, bool, explicitlyTrashed, explicitlyTrashed)
VANTREL_GETTER(File, File::ImageMediaMetadataPtr, imageMediaMetadata, imageMediaMetadata)
VANTREL_GETTER(File, File::ThumbnailPtr, thumbnail, thumbnail)
VANTREL_GETTER(File, QUrl, webViewLink, webViewLink)
VANTREL_GETTER(File, QUrl, iconLink, iconLink)
VANTREL_GETTER(File, bool, shared, shared)
using UsersList = QList<QSharedPointer<User>>;
VANTREL_GETTER(File, UsersList, owners, owners)
VANTREL_GETTER(File, QSharedPointer<User>, lastModifyingUser, lastModifyingUser)

#include <recordaccessors_p.h> // undefines the accessor macros

void File::setLabels(const LabelsPtr &labels)
{
    // A null argument does not clear the labels. It stores a fresh record whose given mark is
    // false, so labels() stays non-null and toJSON leaves labels out.
    if (!labels) {
        d->labels = LabelsPtr::create();
        return;
    }
    // Marks the caller's record given before storing it. The pointer is stored rather than the
    // record copied, so later setter calls through the caller's pointer change this file's labels.
    RecordAccess::record(*labels).given = true;
    d->labels = labels;
}

QString File::description() const
{
    return d->description.value;
}

void File::setDescription(const QString &description)
{
    // Sets the mark with the value, so an empty description is still written and clears the one on
    // the service.
    d->description = {description, true};
}

File::IndexableTextPtr &File::indexableText()
{
    // The reference lets callers replace the pointer itself. For a File made here it starts null,
    // and IndexableTextRecord::write skips a null pointer when toJSON runs.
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
    // An empty map returns null without building a QJsonObject; other maps go to readResource,
    // which decides from the object whether it is a file.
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
    // Both the parse and the drive#fileList kind check must pass before feedData is touched, so
    // bad text leaves its continuation URL as it was.
    if (!parseObject(jsonData, object) || !hasKind<QtSource>(object, Private::listKind)) {
        return {};
    }
    // Only a present nextLink writes continuationUrl; a last page without one leaves any earlier
    // URL in feedData unchanged.
    if (object.contains(Fields::NextLink)) {
        UrlText::read(object.value(Fields::NextLink), feedData.continuationUrl);
    }
    return readList<File>(object);
}

QByteArray File::toJSON(const QSharedPointer<File> &file, SerializationOptions options)
{
    // The lambda works on a File reference, so compactJson deals with a null file (empty output
    // per the header) before calling it.
    return JsonFields::compactJson(file, [options](const File &f) {
        // writeRecord writes the entries of File::Private::fields(). readOnly entries have no
        // write path, since LocationRecord and ExportLinks define only read yet appear as
        // readOnly, so version, owners and the other readOnly members never reach the body.
        QJsonObject object = JsonFields::writeRecord(*f.d);
        object.insert(Fields::Kind, Private::kind);
        // An empty entity tag is left out rather than sent as an empty string.
        if (!f.etag().isEmpty()) {
            object.insert(Fields::Etag, f.etag());
        }
        // Removal has to follow writeRecord, which is where createdDate enters the object.
        if (options.testFlag(OmitCreatedDate)) {
            object.remove(Fields::CreatedDate);
        }
        return object;
    });
}
