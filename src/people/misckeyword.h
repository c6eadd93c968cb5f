// A keyword of a person.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class MiscKeywordPrivate;
struct MiscKeywordDefinition;

/// A keyword of a person, with a type from a fixed list.
class VANTRELPEOPLE_EXPORT MiscKeyword
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(MiscKeyword)

public:
    /// The kind of keyword.
    enum class Type {
        TYPE_UNSPECIFIED,
        OUTLOOK_BILLING_INFORMATION,
        OUTLOOK_DIRECTORY_SERVER,
        OUTLOOK_KEYWORD,
        OUTLOOK_MILEAGE,
        OUTLOOK_PRIORITY,
        OUTLOOK_SENSITIVITY,
        OUTLOOK_SUBJECT,
        OUTLOOK_USER,
        HOME,
        WORK,
        OTHER,
    };

    /// A keyword with every field taken from @p definition, the display text included.
    /// Implicit, so that a definition stands wherever a keyword is taken (addMiscKeyword(definition)).
    MiscKeyword(const MiscKeywordDefinition &definition);

    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<MiscKeyword> fromJSONArray(const QJsonArray &array);

    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    QString value() const;
    void setValue(const QString &value);
    /// The kind of keyword; any value may be stored, one outside the list writes no "type".
    MiscKeyword::Type type() const;
    void setType(MiscKeyword::Type type);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;

private:
    QSharedDataPointer<MiscKeywordPrivate> d;
};

/// The fields of a MiscKeyword, for building one with all of them at once.
struct MiscKeywordDefinition {
    FieldMetadata metadata;
    QString value;
    MiscKeyword::Type type = MiscKeyword::Type::TYPE_UNSPECIFIED;
    QString formattedType;
};

} // namespace Vantrel2::People
