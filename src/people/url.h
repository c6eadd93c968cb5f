// A web address of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class UrlPrivate;

/// A web address of a person, such as a home page or a blog.
class VANTRELPEOPLE_EXPORT Url
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(Url)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<Url> fromJSONArray(const QJsonArray &array);

    /// The address, stored as the text given.
    QString value() const;
    void setValue(const QString &value);
    /// The kind of address, such as "homePage", "blog" or "work", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;

private:
    QSharedDataPointer<UrlPrivate> d;
};

} // namespace Vantrel2::People
