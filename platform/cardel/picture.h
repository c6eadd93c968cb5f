// The photo of a contact.
#pragma once

#include <vantrel/cardel_export.h>

#include <QString>

namespace Cardel {

/// A contact's photo, held as the address of the image.
class CARDEL_EXPORT Picture
{
public:
    /// No photo.
    Picture() = default;
    explicit Picture(const QString &url)
        : m_url(url)
    {
    }

    /// Whether there is no photo, that is no address.
    bool isEmpty() const { return m_url.isEmpty(); }
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

    bool operator==(const Picture &other) const = default;

private:
    QString m_url;
};

} // namespace Cardel
