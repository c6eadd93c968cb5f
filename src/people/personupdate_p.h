// What an update of a contact sends: the contact's own entries, as the service takes them.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/vantrelpeople_export.h>

#include <QJsonObject>
#include <QString>

namespace Vantrel2::People {

class Person;

/// Whether the entry whose metadata is @p metadata is the contact's own: its source is the contact
/// ("CONTACT") or none (an entry made here). A contact linked to a profile also lists the profile's
/// entries; an update must not send them back as the contact's, and the contacts model shows and
/// edits only the contact's own.
inline bool isOwnEntry(const FieldMetadata &metadata)
{
    const Source::Type type = metadata.source().type();
    return type == Source::Type::CONTACT || type == Source::Type::SOURCE_TYPE_UNSPECIFIED;
}

/// The request that updates a contact.
struct PersonUpdate {
    /// The person as the update sends it: of every list the mask names only the contact's own
    /// entries, each with {"metadata": {"sourcePrimary": true}} when it is its source's primary
    /// one, and of the fields the contact holds one entry of (biographies, birthdays, genders,
    /// names) the first own entry alone.
    QJsonObject body;
    /// The fields it replaces ("updatePersonFields"): every updatable field, less "memberships"
    /// when the body names no contact group (the service refuses such an update).
    QString mask;
};

/// The update of @p person.
VANTRELPEOPLE_TESTS_EXPORT PersonUpdate personUpdate(const Person &person);

} // namespace Vantrel2::People
