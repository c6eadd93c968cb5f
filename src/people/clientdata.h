// Data an application keeps on a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class ClientDataPrivate;

/// A key and value that an application stores on a person.
class VANTRELPEOPLE_EXPORT ClientData
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(ClientData)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<ClientData> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString key() const;
    void setKey(const QString &key);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<ClientDataPrivate> d;
};

} // namespace Vantrel2::People
