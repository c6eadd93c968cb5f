// A calendar address of a contact.
#pragma once

#include <vantrel/cardel_export.h>

#include <QUrl>

namespace Cardel {

/// The address of one of a contact's calendars, with its kind.
class CARDEL_EXPORT CalendarUrl
{
public:
    enum CalendarType {
        Unknown = 0,
        FreeBusy = 1,  ///< free/busy information
        CALUri = 2,    ///< the calendar itself
        CALADRUri = 3, ///< where to send scheduling requests
    };

    CalendarUrl() = default;
    explicit CalendarUrl(CalendarType type)
        : m_type(type)
    {
    }

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }
    CalendarType type() const { return m_type; }
    void setType(CalendarType type) { m_type = type; }

    bool operator==(const CalendarUrl &other) const = default;

private:
    QUrl m_url;
    CalendarType m_type = Unknown;
};

} // namespace Cardel
