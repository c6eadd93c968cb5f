// A reminder of a calendar item.
#pragma once

#include <vantrel/almanor_export.h>
#include <vantrel/almanor/duration.h>

#include <QDateTime>
#include <memory>

namespace Almanor {

class AlarmPrivate;
class Incidence;

/// An alarm of an incidence: what it does and when it goes off.
///
/// An alarm goes off either at a fixed time (setTime()) or at an offset from the start of its
/// incidence (setStartOffset()); the later of the two calls decides. Incidences hold their alarms
/// through shared pointers; a copied incidence gets copies of its alarms with itself as parent.
class ALMANOR_EXPORT Alarm
{
public:
    /// What the alarm does.
    enum Type {
        Invalid = 0,
        Display = 1, ///< shows a message (a pop-up)
        Procedure = 2,
        Email = 3,
        Audio = 4,
    };

    /// A disabled alarm of type Invalid belonging to @p parent (which may be null).
    explicit Alarm(Incidence *parent);
    /// A copy with the same parent.
    Alarm(const Alarm &other);
    ~Alarm();
    /// Copies every property but the parent.
    Alarm &operator=(const Alarm &other);

    /// The incidence the alarm belongs to.
    Incidence *parentIncidence() const;

    Type type() const;
    void setType(Type type);
    /// The fixed time; invalid when the alarm is relative to the start.
    QDateTime time() const;
    /// Makes the alarm go off at @p time.
    void setTime(const QDateTime &time);
    /// The offset from the start of the incidence; zero when the alarm has a fixed time.
    Duration startOffset() const;
    /// Makes the alarm go off at @p offset from the start (negative: before it).
    void setStartOffset(const Duration &offset);
    /// Whether the alarm goes off at an offset from the start rather than at a fixed time.
    bool hasStartOffset() const;
    bool enabled() const;
    void setEnabled(bool enabled);

    /// Compares every property but the parent.
    bool operator==(const Alarm &other) const;
    bool operator!=(const Alarm &other) const { return !operator==(other); }

private:
    friend class Incidence;
    void setParentIncidence(Incidence *parent);

    std::unique_ptr<AlarmPrivate> d_ptr;
    Q_DECLARE_PRIVATE(Alarm)
};

} // namespace Almanor
