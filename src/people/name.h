// A structured name of a person.
#pragma once

#include <vantrel/cardel/addressee.h>
#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class NamePrivate;

/// A structured name of a person: its parts, their phonetic spellings and two display forms that
/// only the service fills. No part is derived from another.
class VANTRELPEOPLE_EXPORT Name
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Name)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Name> fromJSONArray(const QJsonArray &array);

    /// The whole name as one free text.
    QString unstructuredName() const;
    void setUnstructuredName(const QString &unstructuredName);
    QString familyName() const;
    void setFamilyName(const QString &familyName);
    QString phoneticMiddleName() const;
    void setPhoneticMiddleName(const QString &phoneticMiddleName);
    QString middleName() const;
    void setMiddleName(const QString &middleName);
    /// A prefix such as "Dr.".
    QString honorificPrefix() const;
    void setHonorificPrefix(const QString &honorificPrefix);
    QString givenName() const;
    void setGivenName(const QString &givenName);
    QString phoneticGivenName() const;
    void setPhoneticGivenName(const QString &phoneticGivenName);
    QString phoneticHonorificPrefix() const;
    void setPhoneticHonorificPrefix(const QString &phoneticHonorificPrefix);
    /// The name as the service displays it; filled from replies only and never written.
    QString displayName() const;
    /// The name as the service displays it, family name first; filled from replies only and never
    /// written.
    QString displayNameLastFirst() const;
    QString phoneticFamilyName() const;
    void setPhoneticFamilyName(const QString &phoneticFamilyName);
    /// A suffix such as "Jr.".
    QString honorificSuffix() const;
    void setHonorificSuffix(const QString &honorificSuffix);
    QString phoneticHonorificSuffix() const;
    void setPhoneticHonorificSuffix(const QString &phoneticHonorificSuffix);
    QString phoneticFullName() const;
    void setPhoneticFullName(const QString &phoneticFullName);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

    /// The name from the name parts of @p addressee; its formatted name becomes the unstructured
    /// name.
    static Name fromCardelAddressee(const Cardel::Addressee &addressee);
    /// Writes the name's parts into @p addressee: the unstructured name as the contact's name, and
    /// the display name (the unstructured name when the service gave none) as its formatted name.
    void applyToCardelAddressee(Cardel::Addressee &addressee) const;

private:
    QSharedDataPointer<NamePrivate> d;
};

} // namespace Vantrel2::People
