// The record of Vantrel2::Drive::User.
#pragma once

#include "drive_p.h"
#include <vantrel/drive/user.h>

namespace Vantrel2::Drive {

/// "url" of the object under the member: the user's picture link.
struct PictureUrl {
    // Takes the member's value as an object and passes its "url" member to UrlText, so {"picture":
    // {"url": "..."}} fills pictureUrl with that link.
    template<typename V>
    static void read(const V &value, QUrl &field)
    {
        using S = JsonFields::JsonSource<V>;
        UrlText::read(S::member(S::toObject(value), QLatin1StringView("url")), field);
    }
};

// Holds the decoded fields of a User. fields() pairs each JSON key with a member, and
// isAuthenticatedUser and picture are read through the LooseBool and PictureUrl readers instead of
// plainly.
class User::Private
{
public:
    QString displayName;
    QUrl pictureUrl;
    bool isAuthenticatedUser = false;
    QString permissionId;

    static constexpr QLatin1StringView kind{"drive#user"};
    static constexpr bool readsEtag = false;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly("displayName", &P::displayName),
            readOnly<PictureUrl>("picture", &P::pictureUrl),
            readOnly<LooseBool>("isAuthenticatedUser", &P::isAuthenticatedUser),
            readOnly("permissionId", &P::permissionId),
        };
    }
    // One entry per member, in the same order as the four entries of fields().
    static constexpr const char *names[] = {"displayName", "pictureUrl", "isAuthenticatedUser", "permissionId"};
};

} // namespace Vantrel2::Drive
