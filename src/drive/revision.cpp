#include "revision_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

Revision::Revision()
    : d(std::make_unique<Private>())
{
}

Revision::Revision(const Revision &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

Revision::~Revision() = default;

bool Revision::operator==(const Revision &other) const
{
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

#define VANTREL_DRIVE_REVISION_GETTER(Type, name) \
    Type Revision::name() const                   \
    {                                             \
        return d->name;                           \
    }
#define VANTREL_DRIVE_REVISION_FLAG(name, setter) \
    VANTREL_DRIVE_REVISION_GETTER(bool, name)     \
    void Revision::setter(bool value)             \
    {                                             \
        d->name = value;                          \
    }

using ExportLinksMap = QMap<QString, QUrl>;

VANTREL_DRIVE_REVISION_GETTER(QString, id)
VANTREL_DRIVE_REVISION_GETTER(QUrl, selfLink)
VANTREL_DRIVE_REVISION_GETTER(QString, mimeType)
VANTREL_DRIVE_REVISION_GETTER(QDateTime, modifiedDate)
VANTREL_DRIVE_REVISION_FLAG(pinned, setPinned)
VANTREL_DRIVE_REVISION_FLAG(published, setPublished)
VANTREL_DRIVE_REVISION_GETTER(QUrl, publishedLink)
VANTREL_DRIVE_REVISION_FLAG(publishAuto, setPublishAuto)
VANTREL_DRIVE_REVISION_FLAG(publishedOutsideDomain, setPublishedOutsideDomain)
VANTREL_DRIVE_REVISION_GETTER(QUrl, downloadUrl)
VANTREL_DRIVE_REVISION_GETTER(ExportLinksMap, exportLinks)
VANTREL_DRIVE_REVISION_GETTER(QString, lastModifyingUserName)
VANTREL_DRIVE_REVISION_GETTER(QSharedPointer<User>, lastModifyingUser)
VANTREL_DRIVE_REVISION_GETTER(QString, originalFilename)
VANTREL_DRIVE_REVISION_GETTER(QString, md5Checksum)
VANTREL_DRIVE_REVISION_GETTER(qint64, fileSize)

QSharedPointer<Revision> Revision::fromJSON(const QVariantMap &map)
{
    return readResource<QtSource, Revision>(QJsonObject::fromVariantMap(map));
}

QSharedPointer<Revision> Revision::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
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
    return readList<Revision>(object);
}

QByteArray Revision::toJSON(const QSharedPointer<Revision> &revision)
{
    return QJsonDocument(JsonFields::writeRecord(*revision->d)).toJson(QJsonDocument::Compact);
}
