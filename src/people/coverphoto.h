// A cover photo of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class CoverPhotoPrivate;

/// A large cover photo of a person's profile, as the address of the image. The person reads cover
/// photos but never writes them.
class VANTRELPEOPLE_EXPORT CoverPhoto
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(CoverPhoto)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<CoverPhoto> fromJSONArray(const QJsonArray &array);

    /// Whether this is the default cover photo.
    bool isDefault() const;
    void setIsDefault(bool isDefault);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The address of the image.
    QString url() const;
    void setUrl(const QString &url);

private:
    QSharedDataPointer<CoverPhotoPrivate> d;
};

} // namespace Vantrel2::People
