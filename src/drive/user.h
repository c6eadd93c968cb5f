// A Google account as the Drive service reports it inside other resources.
#pragma once

#include <vantrel/vantreldrive_export.h>

#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// The owner or last modifier of a file, the user of the about resource, the last modifier of a
/// revision: read from replies only, never sent. Users travel as QSharedPointer<User>.
class VANTRELDRIVE_EXPORT User
{
public:
    User();
    User(const User &other);
    User &operator=(const User &) = delete;
    virtual ~User();

    /// Compares the fields in order; at the first difference writes one debug line (such as
    /// "permissionIds don't match") and gives false.
    bool operator==(const User &other) const;

    QString displayName() const;
    /// The "url" of the user's "picture".
    QUrl pictureUrl() const;
    /// Whether this is the signed-in user.
    bool isAuthenticatedUser() const;
    QString permissionId() const;

    /// The user of one decoded JSON object; null unless its "kind" is "drive#user".
    static QSharedPointer<User> fromJSON(const QVariantMap &map);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Vantrel2::Drive
