// Another name of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class NicknamePrivate;

/// Another name of a person, with its kind.
class VANTRELPEOPLE_EXPORT Nickname
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Nickname)

public:
    /// The kind of nickname.
    enum class Type {
        DEFAULT,
        MAIDEN_NAME,
        INITIALS,
        GPLUS,
        OTHER_NAME,
        ALTERNATE_NAME,
        SHORT_NAME,
    };

    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Nickname> fromJSONArray(const QJsonArray &array);

    QString value() const;
    void setValue(const QString &value);
    Nickname::Type type() const;
    void setType(Nickname::Type type);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<NicknamePrivate> d;
};

} // namespace Vantrel2::People
