// A participant of an event.
#pragma once

#include <vantrel/almanor_export.h>

#include <QSharedDataPointer>
#include <QString>

namespace Almanor {

class AttendeePrivate;

/// One attendee: name, e-mail address, answer, role and an identifier; implicitly shared.
class ALMANOR_EXPORT Attendee
{
public:
    /// The attendee's answer to the invitation.
    enum PartStat {
        NeedsAction = 0,
        Accepted = 1,
        Declined = 2,
        Tentative = 3,
        Delegated = 4,
        Completed = 5,
        InProcess = 6,
        NoStatus = 7, ///< nothing known
    };
    /// How the attendee takes part.
    enum Role {
        RequiredParticipant = 0,
        OptionalParticipant = 1,
        NonParticipant = 2,
        Chair = 3,
    };

    Attendee();
    /// @p rsvp: whether an answer is asked for.
    Attendee(const QString &name, const QString &email, bool rsvp = false, PartStat status = NoStatus,
             Role role = RequiredParticipant, const QString &uid = QString());
    Attendee(const Attendee &other);
    ~Attendee();
    Attendee &operator=(const Attendee &other);

    QString name() const;
    void setName(const QString &name);
    QString email() const;
    void setEmail(const QString &email);
    bool RSVP() const;
    void setRSVP(bool rsvp);
    PartStat status() const;
    void setStatus(PartStat status);
    Role role() const;
    void setRole(Role role);
    /// An identifier of the attendee; empty when none was given.
    QString uid() const;
    void setUid(const QString &uid);

    bool operator==(const Attendee &other) const;
    bool operator!=(const Attendee &other) const { return !operator==(other); }

private:
    QSharedDataPointer<AttendeePrivate> d;
};

} // namespace Almanor
