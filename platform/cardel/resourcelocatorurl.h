// A web address of a contact.
#pragma once

#include <vantrel/cardel_export.h>

#include <QFlags>
#include <QUrl>

namespace Cardel {

/// A web address of a contact with flags for its kind.
class CARDEL_EXPORT ResourceLocatorUrl
{
public:
    enum TypeFlag {
        Home = 1,
        Work = 2,
        Profile = 4,
        Ftp = 8,
        Reservations = 16,
        AppInstallPage = 32,
        Other = 64,
    };
    Q_DECLARE_FLAGS(Type, TypeFlag)

    ResourceLocatorUrl() = default;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }
    /// No flags unless setType() was called.
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    /// The address as text.
    QString toString() const { return m_url.toString(); }

    bool operator==(const ResourceLocatorUrl &other) const = default;

private:
    QUrl m_url;
    Type m_type;
};

} // namespace Cardel

Q_DECLARE_OPERATORS_FOR_FLAGS(Cardel::ResourceLocatorUrl::Type)
