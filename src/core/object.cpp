#include "object.h"
#include "debug.h"

using namespace Vantrel2;

class Object::Private
{
public:
    QString etag;
};

Object::Object()
    : d(new Private)
{
}

Object::Object(const Object &other)
    : d(new Private(*other.d))
{
}

Object &Object::operator=(const Object &other)
{
    if (this != &other) {
        *d = *other.d;
    }
    return *this;
}

Object::~Object()
{
    delete d;
}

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
    d->etag = etag;
}

QString Object::etag() const
{
    return d->etag;
}
