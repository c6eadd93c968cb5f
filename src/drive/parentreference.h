// A folder that holds a file.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// One parent folder of a file, as the file's parent list gives it (kind
/// "drive#parentReference"). The links come from replies only; the entity tag is not read.
class VANTRELDRIVE_EXPORT ParentReference : public Vantrel2::Object
{
public:
    explicit ParentReference(const QString &id);
    ParentReference(const ParentReference &other);
    ParentReference &operator=(const ParentReference &) = delete;
    ~ParentReference() override;

    /// Entity tags first, then the fields in order; the first difference writes one debug line
    /// (such as "ids don't match") and gives false.
    bool operator==(const ParentReference &other) const;

    QString id() const;
    QUrl selfLink() const;
    QUrl parentLink() const;
    /// Whether the parent is the user's root folder.
    bool isRoot() const;

    /// One reference from its JSON text; null for text that is not JSON or not a parent reference.
    static QSharedPointer<ParentReference> fromJSON(const QByteArray &jsonData);
    /// The references of a parent list ("drive#parentList"); elements of another kind are skipped.
    static QList<QSharedPointer<ParentReference>> fromJSONFeed(const QByteArray &jsonData);
    /// The compact JSON of toVariantMap(); empty for a null @p reference.
    static QByteArray toJSON(const QSharedPointer<ParentReference> &reference);

    /// Library-internal: the reference of one decoded object (null unless its kind is right).
    static QSharedPointer<ParentReference> fromVariantMap(const QVariantMap &map);
    /// Library-internal: "id", "selfLink" and "parentLink" when not empty, "isRoot" only when true;
    /// empty for a null @p reference.
    static QVariantMap toVariantMap(const QSharedPointer<ParentReference> &reference);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using ParentReferencePtr = QSharedPointer<ParentReference>;
using ParentReferencesList = QList<ParentReferencePtr>;

} // namespace Vantrel2::Drive
