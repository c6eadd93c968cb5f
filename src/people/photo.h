// A photo of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class PhotoPrivate;

/// A photo of a person, as the address of the image. The person reads photos but never writes them;
/// they change through the photo jobs.
class VANTRELPEOPLE_EXPORT Photo
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Photo)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Photo> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// Whether this is the default picture rather than one the user gave.
    bool isDefault() const;
    void setIsDefault(bool isDefault);
    /// The address of the image.
    QString url() const;
    void setUrl(const QString &url);

private:
    QSharedDataPointer<PhotoPrivate> d;
};

} // namespace Vantrel2::People
