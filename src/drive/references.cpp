/*
 * ParentReference and ChildReference are value types that keep their fields in a unique_ptr
 * Private and convert to and from JSON and variant maps through shared helpers. Parsing a body
 * that is not a JSON object gives a null pointer or an empty list, which the fetch jobs report as
 * the wrong kind of reply. Only the child feed reader checks the list kind and records a next-page
 * link.
 */
#include "references_p.h"

#include <QJsonDocument>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

ParentReference::ParentReference(const QString &id)
    : d(std::make_unique<Private>())
{
    d->id = id;
}

// Copies the Private so that the copy and the original never share fields.
ParentReference::ParentReference(const ParentReference &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

ParentReference::~ParentReference() = default;

bool ParentReference::operator==(const ParentReference &other) const
{
    // Both the base Object part and the named fields must match.
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

QString ParentReference::id() const
{
    return d->id;
}

QUrl ParentReference::selfLink() const
{
    return d->selfLink;
}

QUrl ParentReference::parentLink() const
{
    return d->parentLink;
}

bool ParentReference::isRoot() const
{
    return d->isRoot;
}

QSharedPointer<ParentReference> ParentReference::fromVariantMap(const QVariantMap &map)
{
    return readResource<QtSource, ParentReference>(QJsonObject::fromVariantMap(map));
}

QVariantMap ParentReference::toVariantMap(const QSharedPointer<ParentReference> &reference)
{
    // A null reference gives an empty map instead of being dereferenced.
    if (!reference) {
        return {};
    }
    return JsonFields::writeRecord(*reference->d).toVariantMap();
}

QSharedPointer<ParentReference> ParentReference::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    // Unparsable bytes give a null pointer, which the jobs treat as the wrong kind of reply.
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, ParentReference>(object);
}

QList<QSharedPointer<ParentReference>> ParentReference::fromJSONFeed(const QByteArray &jsonData)
{
    QJsonObject object;
    // No kind check here, so any object that parses is read as a list.
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readList<ParentReference>(object);
}

QByteArray ParentReference::toJSON(const QSharedPointer<ParentReference> &reference)
{
    return JsonFields::compactJson(reference, [](const ParentReference &r) { return JsonFields::writeRecord(*r.d); });
}

ChildReference::ChildReference(const QString &id)
    : d(std::make_unique<Private>())
{
    d->id = id;
}

ChildReference::ChildReference(const ChildReference &other)
    : Object(other)
    , d(std::make_unique<Private>(*other.d))
{
}

ChildReference::~ChildReference() = default;

bool ChildReference::operator==(const ChildReference &other) const
{
    return Object::operator==(other) && equalNamed(*d, *other.d);
}

QString ChildReference::id() const
{
    return d->id;
}

QUrl ChildReference::selfLink() const
{
    return d->selfLink;
}

QUrl ChildReference::childLink() const
{
    return d->childLink;
}

QSharedPointer<ChildReference> ChildReference::fromVariantMap(const QVariantMap &map)
{
    return readResource<QtSource, ChildReference>(QJsonObject::fromVariantMap(map));
}

QSharedPointer<ChildReference> ChildReference::fromJSON(const QByteArray &jsonData)
{
    QJsonObject object;
    if (!parseObject(jsonData, object)) {
        return {};
    }
    return readResource<QtSource, ChildReference>(object);
}

QList<QSharedPointer<ChildReference>> ChildReference::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)
{
    QJsonObject object;
    // A body of another kind gives an empty list, which looks the same as an empty page.
    if (!parseObject(jsonData, object) || !hasKind<QtSource>(object, Private::listKind)) {
        return {};
    }
    // Written only when nextLink is present; otherwise continuationUrl keeps whatever value it
    // already had.
    if (object.contains(u"nextLink"_s)) {
        UrlText::read(object.value(u"nextLink"_s), feedData.continuationUrl);
    }
    return readList<ChildReference>(object);
}

QByteArray ChildReference::toJSON(const QSharedPointer<ChildReference> &reference)
{
    return JsonFields::compactJson(reference, [](const ChildReference &r) { return JsonFields::writeRecord(*r.d); });
}
