// Data an application keeps on a contact group.
#pragma once

#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class GroupClientDataPrivate;

/// A key and value that an application stores on a contact group.
class VANTRELPEOPLE_EXPORT GroupClientData
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(GroupClientData)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<GroupClientData> fromJSONArray(const QJsonArray &array);

    QString key() const;
    void setKey(const QString &key);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<GroupClientDataPrivate> d;
};

} // namespace Vantrel2::People
