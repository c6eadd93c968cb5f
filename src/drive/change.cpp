/*
 * Implements Change as a wrapper over its private record, with a deep copy and field-by-field
 * equality like App. fromJSON parses text into one change resource. fromJSONFeed requires a change
 * list and copies its "nextLink" into the caller's FeedData. It then reads the list's elements
 * into changes.
 */
#include "change_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

Change::Change()
    : d(std::make_unique<Private>())
{
}

Change::Change(const Change &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

Change::~Change() = default;

bool Change::operator==(const Change &other) const
{
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

qint64 Change::id() const
{
    return d->id;
}

QString Change::fileId() const
{
    return d->fileId;
}

QUrl Change::selfLink() const
{
    return d->selfLink;
}

bool Change::deleted() const
{
    return d->deleted;
}

FilePtr Change::file() const
{
    return d->file;
}

QSharedPointer<Change> Change::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, Change>(object);
}

QList<QSharedPointer<Change>> Change::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)
{
    QJsonObject object;
    // The kind check comes first, so a reply of another kind returns empty without touching
    // feedData.
    if (!parseObject(jsonData, object) || !hasKind<QtSource>(object, Private::listKind)) {
        return {};
    }
    // When a page has no "nextLink", feedData keeps whatever continuation URL it already held.
    if (object.contains(u"nextLink"_s)) {
        UrlText::read(object.value(u"nextLink"_s), feedData.continuationUrl);
    }
    return readList<Change>(object);
}
