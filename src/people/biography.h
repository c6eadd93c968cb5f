// A short biography of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class BiographyPrivate;

/// A short biography of a person, with the format of its text.
class VANTRELPEOPLE_EXPORT Biography
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Biography)

public:
    /// The format of the text.
    enum class ContentType {
        CONTENT_TYPE_UNSPECIFIED,
        TEXT_PLAIN,
        TEXT_HTML,
    };

    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Biography> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    Biography::ContentType contentType() const;
    void setContentType(Biography::ContentType contentType);
    QString value() const;
    void setValue(const QString &value);

private:
    QSharedDataPointer<BiographyPrivate> d;
};

} // namespace Vantrel2::People
