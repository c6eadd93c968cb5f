// What the service knows about a person as a whole.
#pragma once

#include <vantrel/people/source.h>
#include <vantrel/people/valueclass.h>

#include <QStringList>

namespace Vantrel2::People {

class PersonMetadataPrivate;

/// What the service knows about a person as a whole: its sources and the resource names it had or
/// is linked to. Only the sources are written back.
class VANTRELPEOPLE_EXPORT PersonMetadata
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(PersonMetadata)

public:
    /// The kind of person object.
    enum class ObjectType {
        OBJECT_TYPE_UNSPECIFIED,
        PERSON,
        PAGE,
    };

    /// Resource names of the people linked to this one; read from replies only.
    QStringList linkedPeopleResourceNames() const;
    /// The kind of person object; always OBJECT_TYPE_UNSPECIFIED.
    PersonMetadata::ObjectType objectType() const;
    /// Resource names the person had before; read from replies only.
    QStringList previousResourceNames() const;
    /// Whether the person was deleted; read from replies only.
    bool deleted() const;
    /// The sources of the person's data. Every element of the service's array adds one source (an
    /// element that is not an object a default one); written only when not empty.
    QList<Source> sources() const;
    void setSources(const QList<Source> &sources);

    /// Appends @p source.
    void addSource(const Source &source);
    /// Removes the first source equal to @p source, if any.
    void removeSource(const Source &source);
    void clearSources();

private:
    QSharedDataPointer<PersonMetadataPrivate> d;
};

} // namespace Vantrel2::People
