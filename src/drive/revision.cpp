/*
 * Implements Revision: it builds and copies the private record, compares two revisions, and
 * generates the getters and setters with the VANTREL_GETTER and VANTREL_SETTER macros, each
 * reading or writing one Revision::Private member. Reading JSON goes from text through
 * parseObject() to readResource() for one revision or readList() for a list. Writing goes through
 * JsonFields::writeRecord() over the private record, wrapped by compactJson().
 */
#include "revision_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

Revision::Revision()
    : d(std::make_unique<Private>())
{
}

// The private record is copied member by member, so scalar fields are independent. The
// lastModifyingUser QSharedPointer is copied, so the original and the copy point to the same User
// object.
Revision::Revision(const Revision &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

Revision::~Revision() = default;

bool Revision::operator==(const Revision &other) const
{
    // Both the Object part and the private record must match; equalNamed() is only reached when
    // the Object part already matches.
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

using ExportLinksMap = QMap<QString, QUrl>;

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

VANTREL_GETTER(Revision, QString, id, id)
VANTREL_GETTER(Revision, QUrl, selfLink, selfLink)
VANTREL_GETTER(Revision, QString, mimeType, mimeType)
VANTREL_GETTER(Revision, QDateTime, modifiedDate, modifiedDate)
VANTREL_GETTER(Revision, bool, pinned, pinned)
VANTREL_SETTER(Revision, bool, setPinned, pinned)
VANTREL_GETTER(Revision, bool, published, published)
VANTREL_SETTER(Revision, bool, setPublished, published)
VANTREL_GETTER(Revision, QUrl, publishedLink, publishedLink)
VANTREL_GETTER(Revision, bool, publishAuto, publishAuto)
VANTREL_SETTER(Revision, bool, setPublishAuto, publishAuto)
VANTREL_GETTER(Revision, bool, publishedOutsideDomain, publishedOutsideDomain)
VANTREL_SETTER(Revision, bool, setPublishedOutsideDomain, publishedOutsideDomain)
VANTREL_GETTER(Revision, QUrl, downloadUrl, downloadUrl)
VANTREL_GETTER(Revision, ExportLinksMap, exportLinks, exportLinks)
VANTREL_GETTER(Revision, QString, lastModifyingUserName, lastModifyingUserName)
VANTREL_GETTER(Revision, QSharedPointer<User>, lastModifyingUser, lastModifyingUser)
VANTREL_GETTER(Revision, QString, originalFilename, originalFilename)
VANTREL_GETTER(Revision, QString, md5Checksum, md5Checksum)
VANTREL_GETTER(Revision, qint64, fileSize, fileSize)

#include <recordaccessors_p.h> // undefines the accessor macros

QSharedPointer<Revision> Revision::fromJSON(const QVariantMap &map)
{
    // The variant map is turned into a QJsonObject, so this overload and the text overload share
    // the one reader.
    return readResource<QtSource, Revision>(QJsonObject::fromVariantMap(map));
}

QSharedPointer<Revision> Revision::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    // Text that does not parse as a JSON object gives a null pointer, not an empty revision.
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, Revision>(object);
}

QList<QSharedPointer<Revision>> Revision::fromJSONFeed(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    // A parse failure returns an empty list, the same result as a list with no revisions.
    return readList<Revision>(object);
}

QByteArray Revision::toJSON(const QSharedPointer<Revision> &revision)
{
    // The lambda gets the revision by reference and serialises only its private record d.
    return JsonFields::compactJson(revision, [](const Revision &r) { return JsonFields::writeRecord(*r.d); });
}
