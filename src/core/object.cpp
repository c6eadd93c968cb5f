/*
 * Implements the implicitly shared entity-tag holder. Copies share one ObjectPrivate until
 * setEtag() detaches it, and equality compares only the tags.
 */
#include <vantrel/core/object.h>
#include <vantrel/core/debug.h>

using namespace Vantrel2;

#include <QSharedData>

namespace Vantrel2 {
class ObjectPrivate : public QSharedData
{
public:
    QString etag;
};
} // namespace Vantrel2

Object::Object()
    : d(new ObjectPrivate)
{
}

Object::Object(const Object &other) = default;

Object &Object::operator=(const Object &other) = default;

Object::~Object() = default;

bool Object::operator==(const Object &other) const
{
    if (d->etag != other.d->etag) {
        qCDebug(logCategory) << "ETags don't match";
        return false;
    }
    return true;
}

void Object::setEtag(const QString &etag)
{
    // Writing through d detaches the shared data, so copies made earlier keep their old tag.
    d->etag = etag;
}

QString Object::etag() const
{
    return d->etag;
}
