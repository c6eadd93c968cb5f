// The text a person is filed under.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class FileAsPrivate;

/// The text under which a person is filed.
class VANTRELPEOPLE_EXPORT FileAs
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(FileAs)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<FileAs> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<FileAsPrivate> d;
};

} // namespace Vantrel2::People
