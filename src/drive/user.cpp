/*
 * User is a handle over a uniquely owned Private record. The copy constructor deep-copies that
 * record and each accessor reads one of its fields. fromJSON turns the decoded map back into a
 * QJsonObject and hands it to readResource, typed for User.
 */
#include <vantrel/drive/user.h>
#include "user_p.h"

#include <QJsonObject>

using namespace Vantrel2::Drive;

User::User()
    : d(std::make_unique<Private>())
{
}

// This is a deep copy: d is a unique_ptr, so the new User gets its own Private built from the
// other's record.
User::User(const User &other)
    : d(std::make_unique<Private>(*other.d))
{
}

User::~User() = default;

bool User::operator==(const User &other) const
{
    return equalNamed(*d, *other.d);
}

QString User::displayName() const
{
    return d->displayName;
}

QUrl User::pictureUrl() const
{
    return d->pictureUrl;
}

bool User::isAuthenticatedUser() const
{
    return d->isAuthenticatedUser;
}

QString User::permissionId() const
{
    return d->permissionId;
}

QSharedPointer<User> User::fromJSON(const QVariantMap &map)
{
    return readResource<QtSource, User>(QJsonObject::fromVariantMap(map));
}
