// The kind of a profile and of the users behind it.
#pragma once

#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class ProfileMetadataPrivate;

/// What kind of profile a source is (a person or a page) and what kinds of user are behind it. It
/// has no setters: only fromJSON fills it. A non-empty JSON object without an array under
/// "userTypes" gives the one user type USER_TYPE_UNKNOWN.
class VANTRELPEOPLE_EXPORT ProfileMetadata
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(ProfileMetadata)

public:
    /// The kind of profile object.
    enum class ObjectType {
        OBJECT_TYPE_UNSPECIFIED,
        PERSON,
        PAGE,
    };

    /// A kind of user behind a profile.
    enum class UserType {
        USER_TYPE_UNKNOWN,
        GOOGLE_USER,
        GPLUS_USER,
        GOOGLE_APPS_USER,
    };

    /// The kinds of user, one per element of the service's array (an unknown text gives
    /// USER_TYPE_UNKNOWN); written only when not empty.
    QList<ProfileMetadata::UserType> userTypes() const;
    ProfileMetadata::ObjectType objectType() const;

private:
    QSharedDataPointer<ProfileMetadataPrivate> d;
};

} // namespace Vantrel2::People
