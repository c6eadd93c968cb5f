// An instant-messaging account of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class ImClientPrivate;

/// The fields of an ImClient, for building one with all of them at once.
struct ImClientDefinition {
    FieldMetadata metadata;
    QString username;
    QString type;
    QString formattedType;
    QString protocol;
    QString formattedProtocol;
};

/// An instant-messaging account of a person: protocol and user name.
class VANTRELPEOPLE_EXPORT ImClient
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(ImClient)

public:
    /// An account with every field taken from @p definition, the two display texts included.
    /// Implicit, so that a definition stands wherever an account is taken (addImClient(definition)).
    ImClient(const ImClientDefinition &definition);

    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<ImClient> fromJSONArray(const QJsonArray &array);

    /// The protocol, such as "xmpp", or a free text.
    QString protocol() const;
    void setProtocol(const QString &protocol);
    QString username() const;
    void setUsername(const QString &username);
    /// The kind of account, such as "home" or "work", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;
    /// The protocol as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedProtocol() const;

private:
    QSharedDataPointer<ImClientPrivate> d;
};

} // namespace Vantrel2::People
