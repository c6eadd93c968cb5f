// An item inside a folder.
#pragma once

#include <vantrel/core/feeddata.h>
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

/// One child of a folder, as the folder's child list gives it (kind "drive#childReference").
/// The links come from replies only; the entity tag is not read.
class VANTRELDRIVE_EXPORT ChildReference : public Vantrel2::Object
{
public:
    explicit ChildReference(const QString &id);
    ChildReference(const ChildReference &other);
    ChildReference &operator=(const ChildReference &) = delete;
    ~ChildReference() override;

    /// Entity tags first, then the fields in order; the first difference writes one debug line
    /// (such as "childLinks don't match") and gives false.
    bool operator==(const ChildReference &other) const;

    QString id() const;
    QUrl selfLink() const;
    QUrl childLink() const;

    /// One reference from its JSON text; null for text that is not JSON or not a child reference.
    static QSharedPointer<ChildReference> fromJSON(const QByteArray &jsonData);
    /// The references of one page of a child list ("drive#childList"); elements of another kind
    /// are skipped. A "nextLink" becomes @p feedData's continuation URL.
    static QList<QSharedPointer<ChildReference>> fromJSONFeed(const QByteArray &jsonData, FeedData &feedData);
    /// {"id": ...}, the identifier written even when empty; empty for a null @p reference.
    static QByteArray toJSON(const QSharedPointer<ChildReference> &reference);

    /// Library-internal: the reference of one decoded object (null unless its kind is right).
    static QSharedPointer<ChildReference> fromVariantMap(const QVariantMap &map);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using ChildReferencePtr = QSharedPointer<ChildReference>;
using ChildReferencesList = QList<ChildReferencePtr>;

} // namespace Vantrel2::Drive
