// One source of a person's data.
#pragma once

#include <vantrel/people/profilemetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class SourcePrivate;

/// One source of a person's data: an account, a profile, a contact and so on, with its entity tag
/// and, for profiles, what kind of profile it is.
class VANTRELPEOPLE_EXPORT Source
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Source)

public:
    /// The kind of source.
    enum class Type {
        SOURCE_TYPE_UNSPECIFIED,
        ACCOUNT,
        PROFILE,
        DOMAIN_PROFILE,
        CONTACT,
        OTHER_CONTACT,
        DOMAIN_CONTACT,
    };

    /// The entity tag of the source.
    QString etag() const;
    void setEtag(const QString &etag);
    /// For a profile source, the kind of profile; read from replies only.
    ProfileMetadata profileMetadata() const;
    /// The identifier of the source within its type.
    QString id() const;
    void setId(const QString &id);
    /// When the source was last changed, the service's text unparsed; read from replies only.
    QString updateTime() const;
    Source::Type type() const;
    void setType(Source::Type type);

private:
    QSharedDataPointer<SourcePrivate> d;
};

} // namespace Vantrel2::People
