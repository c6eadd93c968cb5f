// The records of Vantrel2::Drive::File and its nested records.
#pragma once

#include "drive_p.h"
#include <vantrel/drive/file.h>
#include "permission_p.h"
#include "references_p.h"
#include "user_p.h"

#include <QMap>

namespace Vantrel2::Drive {

// Holds five flags that are read and written through fields(), plus a given mark that LabelsRecord
// and the setters keep outside fields(), so it never appears in JSON. names lists the same five
// flags in the same order.
class File::Labels::Private
{
public:
    bool starred = false;
    bool hidden = false;
    bool trashed = false;
    bool restricted = false;
    bool viewed = false;
    /// Read from a "labels" object, or set: the file writes the record back. Takes no part in
    /// equality.
    bool given = false;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            field<LooseBool>("starred", &P::starred),
            field<LooseBool>("hidden", &P::hidden),
            field<LooseBool>("trashed", &P::trashed),
            field<LooseBool>("restricted", &P::restricted),
            field<LooseBool>("viewed", &P::viewed),
        };
    }
    static constexpr const char *names[] = {"starred", "hidden", "trashed", "restricted", "viewed"};
};

class File::IndexableText::Private
{
public:
    /// Written once read or set, empty or not: an emptied text goes out cleared.
    JsonFields::Flagged<QString> text;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{field<Present<TextAlways>>("text", &P::text)};
    }
    static constexpr const char *names[] = {"text"};
};

/// The labels: a record for every file, whether its JSON has them or not; written only when they
/// were read from an object or set (the record's flag), so that an update of a file read
/// without them does not clear its flags on the service.
struct LabelsRecord {
    template<typename V>
    static void read(const V &value, File::LabelsPtr &field)
    {
        using S = JsonFields::JsonSource<V>;
        // Every read makes a new Labels from whatever toObject gives for the value, so a missing
        // or non-object labels value still yields a non-null record. Anyone else holding the old
        // record keeps it untouched.
        field = readNew<S, File::Labels>(S::toObject(value));
        // given records whether the value was an object, not whether it had members: labels {} is
        // written back, while a missing labels is not.
        RecordAccess::record(*field).given = S::isObject(value);
    }
    static void write(QJsonObject &object, QLatin1StringView key, const File::LabelsPtr &field)
    {
        // A null pointer or an ungiven record adds no key at all, so the service keeps its flags
        // instead of receiving five false ones.
        if (field && RecordAccess::record(*field).given) {
            object.insert(key, JsonFields::writeRecord(RecordAccess::record(*field)));
        }
    }
};

/// The indexable text: a record for every file read; written once its text was read or set, so
/// that a text emptied goes out cleared while a file read without one sends none.
struct IndexableTextRecord : AlwaysRecord<File::IndexableText> {
    static void write(QJsonObject &object, QLatin1StringView key, const File::IndexableTextPtr &field)
    {
        // Writing is keyed on the text's set mark rather than its length. A null pointer, as a
        // File made here has, writes nothing.
        if (field && RecordAccess::record(*field).text.set) {
            object.insert(key, JsonFields::writeRecord(RecordAccess::record(*field)));
        }
    }
};

// -1 for the two angles and 0 for altitude; LocationRecord::read overwrites all three whenever it
// runs.
class File::ImageMediaMetadata::Location::Private
{
public:
    double latitude = -1;
    double longitude = -1;
    double altitude = 0;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // All three entries are readOnly, so a location is never written back.
        return std::tuple{
            readOnly<RealValue<double>>("latitude", &P::latitude),
            readOnly<RealValue<double>>("longitude", &P::longitude),
            readOnly<RealValue<double>>("altitude", &P::altitude),
        };
    }
    static constexpr const char *names[] = {"latitude", "longitude", "altitude"};
};

/// The photo's location: always made; each coordinate read from its member (absent: 0).
struct LocationRecord {
    using Location = File::ImageMediaMetadata::Location;

    template<typename V>
    static void read(const V &value, QSharedPointer<Location> &field)
    {
        using S = JsonFields::JsonSource<V>;
        // Always allocates a new Location rather than editing the current one, so anyone holding
        // the old pointer keeps its coordinates.
        field = RecordAccess::make<Location>();
        auto &record = RecordAccess::record(*field);
        const auto object = S::toObject(value);
        // Each coordinate is read on its own. A location with only latitude 51.5 gives latitude
        // 51.5, while longitude and altitude come from RealValue's handling of a missing member.
        RealValue<double>::read(S::member(object, QLatin1StringView("latitude")), record.latitude);
        RealValue<double>::read(S::member(object, QLatin1StringView("longitude")), record.longitude);
        RealValue<double>::read(S::member(object, QLatin1StringView("altitude")), record.altitude);
    }
};

// Every member is read-only, since fields() uses readOnly throughout, so a File never sends photo
// metadata back. location is filled by LocationRecord both through fields() and in the private
// constructor.
class File::ImageMediaMetadata::Private
{
public:
    int width = 0;
    int height = 0;
    int rotation = 0;
    LocationPtr location;
    QString date;
    QString cameraMake;
    QString cameraModel;
    float exposureTime = 0;
    float aperture = 0;
    bool flashUsed = false;
    float focalLength = 0;
    int isoSpeed = 0;
    QString meteringMode;
    QString sensor;
    QString exposureMode;
    QString colorSpace;
    QString whiteBalance;
    float exposureBias = 0;
    float maxApertureValue = 0;
    int subjectDistance = 0;
    QString lens;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // The entries follow names one for one, 21 each. Per the header, subjectDistance is cut
        // toward zero, so a value of 2.9 reads as 2.
        return std::tuple{
            readOnly<TruncatedInt>("width", &P::width),
            readOnly<TruncatedInt>("height", &P::height),
            readOnly<TruncatedInt>("rotation", &P::rotation),
            readOnly<LocationRecord>("location", &P::location),
            readOnly<ScalarText>("date", &P::date),
            readOnly("cameraMake", &P::cameraMake),
            readOnly("cameraModel", &P::cameraModel),
            readOnly<RealValue<float>>("exposureTime", &P::exposureTime),
            readOnly<RealValue<float>>("aperture", &P::aperture),
            readOnly<LooseBool>("flashUsed", &P::flashUsed),
            readOnly<RealValue<float>>("focalLength", &P::focalLength),
            readOnly<TruncatedInt>("isoSpeed", &P::isoSpeed),
            readOnly("meteringMode", &P::meteringMode),
            readOnly("sensor", &P::sensor),
            readOnly("exposureMode", &P::exposureMode),
            readOnly("colorSpace", &P::colorSpace),
            readOnly("whiteBalance", &P::whiteBalance),
            readOnly<RealValue<float>>("exposureBias", &P::exposureBias),
            readOnly<RealValue<float>>("maxApertureValue", &P::maxApertureValue),
            readOnly<TruncatedInt>("subjectDistance", &P::subjectDistance),
            readOnly("lens", &P::lens),
        };
    }
    static constexpr const char *names[] = {
        "width", "height", "rotation", "location", "date", "cameraMake", "cameraModel",
        "exposureTime", "aperture", "flashUsed", "focalLength", "isoSpeed", "meteringMode", "sensor",
        "exposureMode", "colorSpace", "whiteBalance", "exposureBias", "maxApertureValue", "subjectDistance", "lens"};
};

/// A Base64 text decoded and loaded as an image (format detected from the data); anything that is
/// not an image gives a null image. The service writes the URL-safe alphabet ("-" and "_" for
/// "+" and "/", padding optional); the standard one reads as well.
struct Base64Image {
    template<typename V>
    static void read(const V &value, QImage &field)
    {
        using S = JsonFields::JsonSource<V>;
        // Base64 text is ASCII, so toLatin1 keeps valid input byte for byte.
        QByteArray text = S::toString(value).toLatin1();
        // Maps the URL-safe alphabet onto the standard one before decoding, so "ab-_" becomes
        // "ab+/". Text already in the standard alphabet has no - or _ and passes unchanged.
        text.replace('-', '+').replace('_', '/');
        // fromBase64 in its default mode reports no errors, so everything ends in
        // QImage::fromData, which detects the format from the bytes and gives a null image when
        // none fits.
        field = QImage::fromData(QByteArray::fromBase64(text));
    }
};

class File::Thumbnail::Private
{
public:
    QImage image;
    QString mimeType;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly<Base64Image>("image", &P::image),
            readOnly("mimeType", &P::mimeType),
        };
    }
    static constexpr const char *names[] = {"image", "mimeType"};
};

/// The export links: one entry per member, its value read as a link. Never written.
struct ExportLinks {
    template<typename V>
    static void read(const V &value, QMap<QString, QUrl> &field)
    {
        using S = JsonFields::JsonSource<V>;
        // Clears first, so a second read replaces every earlier entry, and a value that is not an
        // object leaves an empty map.
        field.clear();
        if (!S::isObject(value)) {
            return;
        }
        // A later member of a key replaces an earlier one, as Qt's objects keep the last.
        S::forEachMember(value, [&field](const QString &key, const V &member) {
            // Each member's value becomes a QUrl through UrlText. A member that does not read as a
            // link still gets an entry, holding whatever UrlText leaves in a fresh QUrl.
            QUrl url;
            UrlText::read(member, url);
            field.insert(key, url);
        });
    }
};

// Holds the file's members with the defaults a File made here starts from. fields() says how each
// is read and written, and names lists the member names in the same order.
class File::Private
{
public:
    QString id;
    QUrl selfLink;
    QString title;
    QString mimeType;
    /// Written once read or set, empty or not: an emptied description goes out cleared.
    JsonFields::Flagged<QString> description;
    // Created eagerly so labels() is never null. The fresh record's given is false, so toJSON
    // skips it until a read or a setter marks it.
    LabelsPtr labels = LabelsPtr::create();
    QDateTime createdDate;
    QDateTime modifiedDate;
    QDateTime modifiedByMeDate;
    QUrl downloadUrl;
    // Null until read or assigned through indexableText(); IndexableTextRecord::write skips it
    // while null.
    IndexableTextPtr indexableText;
    PermissionPtr userPermission;
    QString fileExtension;
    QString md5Checksum;
    // fileSize, version and quotaBytesUsed start at -1. Per the header, fileSize reads as 0 when
    // the reply lacks it, so -1 means it was never read.
    qint64 fileSize = -1;
    QUrl alternateLink;
    QUrl embedLink;
    qint64 version = -1;
    QDateTime sharedWithMeDate;
    ParentReferencesList parents;
    QMap<QString, QUrl> exportLinks;
    QString originalFileName;
    qint64 quotaBytesUsed = -1;
    QStringList ownerNames;
    QString lastModifyingUserName;
    bool editable = false;
    bool writersCanShare = false;
    QUrl thumbnailLink;
    QDateTime lastViewedByMeDate;
    QUrl webContentLink;
    bool explicitlyTrashed = false;
    ImageMediaMetadataPtr imageMediaMetadata;
    ThumbnailPtr thumbnail;
    QUrl webViewLink;
    QUrl iconLink;
    bool shared = false;
    QList<QSharedPointer<User>> owners;
    QSharedPointer<User> lastModifyingUser;

    // toJSON writes this as kind; listKind is the kind fromJSONFeed requires of a page.
    static constexpr QLatin1StringView kind{"drive#file"};
    static constexpr QLatin1StringView listKind{"drive#fileList"};
    static constexpr bool readsEtag = true;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        // field entries are both read and written, while readOnly entries are only read
        // (LocationRecord and ExportLinks have no write function, yet appear as readOnly). The
        // order matches names.
        return std::tuple{
            field("id", &P::id),
            field<UrlText>("selfLink", &P::selfLink),
            field("title", &P::title),
            field("mimeType", &P::mimeType),
            field<Present<TextAlways>>("description", &P::description),
            field<LabelsRecord>("labels", &P::labels),
            field("createdDate", &P::createdDate),
            field("modifiedDate", &P::modifiedDate),
            field("modifiedByMeDate", &P::modifiedByMeDate),
            field<UrlText>("downloadUrl", &P::downloadUrl),
            field<IndexableTextRecord>("indexableText", &P::indexableText),
            readOnly<KindedRecord<Permission>>("userPermission", &P::userPermission),
            field("fileExtension", &P::fileExtension),
            field("md5Checksum", &P::md5Checksum),
            field<Int64Value>("fileSize", &P::fileSize),
            field<UrlText>("alternateLink", &P::alternateLink),
            field<UrlText>("embedLink", &P::embedLink),
            readOnly<Int64Value>("version", &P::version),
            field("sharedWithMeDate", &P::sharedWithMeDate),
            field<KindedList<ParentReference, true>>("parents", &P::parents),
            readOnly<ExportLinks>("exportLinks", &P::exportLinks),
            field("originalFilename", &P::originalFileName),
            field<Int64Value>("quotaBytesUsed", &P::quotaBytesUsed),
            field<TextArray>("ownerNames", &P::ownerNames),
            field("lastModifyingUserName", &P::lastModifyingUserName),
            field<FalseOnly>("editable", &P::editable),
            field<TrueOnly>("writersCanShare", &P::writersCanShare),
            field<UrlText>("thumbnailLink", &P::thumbnailLink),
            field("lastViewedByMeDate", &P::lastViewedByMeDate),
            field<UrlText>("webContentLink", &P::webContentLink),
            field<TrueOnly>("explicitlyTrashed", &P::explicitlyTrashed),
            readOnly<AlwaysRecord<File::ImageMediaMetadata>>("imageMediaMetadata", &P::imageMediaMetadata),
            readOnly<AlwaysRecord<File::Thumbnail>>("thumbnail", &P::thumbnail),
            field<UrlText>("webViewLink", &P::webViewLink),
            field<UrlText>("iconLink", &P::iconLink),
            field<TrueOnly>("shared", &P::shared),
            readOnly<KindedList<User>>("owners", &P::owners),
            readOnly<KindedRecord<User>>("lastModifyingUser", &P::lastModifyingUser),
        };
    }
    // names holds member names, not JSON keys: originalFileName appears here while its key is
    // originalFilename.
    static constexpr const char *names[] = {
        "id", "selfLink", "title", "mimeType", "description",
        "labels", "createdDate", "modifiedDate", "modifiedByMeDate", "downloadUrl",
        "indexableText", "userPermission", "fileExtension", "md5Checksum", "fileSize",
        "alternateLink", "embedLink", "version", "sharedWithMeDate", "parents",
        "exportLinks", "originalFileName", "quotaBytesUsed", "ownerNames", "lastModifyingUserName",
        "editable", "writersCanShare", "thumbnailLink", "lastViewedByMeDate", "webContentLink",
        "explicitlyTrashed", "imageMediaMetadata", "thumbnail", "webViewLink", "iconLink",
        "shared", "owners", "lastModifyingUser"};
};

} // namespace Vantrel2::Drive
