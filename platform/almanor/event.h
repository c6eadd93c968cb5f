// A calendar event.
#pragma once

#include <vantrel/almanor_export.h>
#include <vantrel/almanor/incidence.h>

namespace Almanor {

class EventPrivate;

/// An event: an incidence with an end and a transparency.
///
/// For an all-day event the end is the last day the event covers (inclusive).
class ALMANOR_EXPORT Event : public Incidence
{
public:
    /// Whether the event blocks its time.
    enum Transparency {
        Opaque = 0,
        Transparent = 1,
    };

    Event();
    Event(const Event &other);
    ~Event() override;
    Event &operator=(const Event &other);

    IncidenceType type() const override;

    virtual QDateTime dtEnd() const;
    void setDtEnd(const QDateTime &end);
    /// Whether an end is set: a date and a time of day, also one Qt holds as invalid because its
    /// zone skips it (it is written as the time after the gap).
    bool hasEndDate() const;
    Transparency transparency() const;
    void setTransparency(Transparency transparency);

protected:
    bool equals(const IncidenceBase &other) const override;

private:
    Q_DECLARE_PRIVATE(Event)
};

} // namespace Almanor
