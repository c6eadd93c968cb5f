// Data the user entered on a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class UserDefinedPrivate;

/// A key and value that the user entered on a person.
class VANTRELPEOPLE_EXPORT UserDefined
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(UserDefined)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<UserDefined> fromJSONArray(const QJsonArray &array);

    QString value() const;
    void setValue(const QString &value);
    QString key() const;
    void setKey(const QString &key);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);

private:
    QSharedDataPointer<UserDefinedPrivate> d;
};

} // namespace Vantrel2::People
