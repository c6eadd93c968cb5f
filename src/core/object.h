// Base of every resource object.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>

namespace Vantrel2 {

class ObjectPrivate;

/// Base class of every resource object of the Vantrel services. It carries the entity tag that the
/// service reports for the resource. Job results are lists of QSharedPointer<Object>, which the
/// application casts to the concrete class (qSharedPointerDynamicCast).
class VANTRELCORE_EXPORT Object
{
public:
    Object();
    Object(const Object &other);
    Object &operator=(const Object &other);
    virtual ~Object();

    /// True when the two entity tags are equal (case-sensitive); otherwise writes the debug line
    /// "ETags don't match". The resource classes compare their own fields only after this.
    bool operator==(const Object &other) const;

    void setEtag(const QString &etag);
    QString etag() const;

private:
    QSharedDataPointer<ObjectPrivate> d;
};

using ObjectPtr = QSharedPointer<Object>;
using ObjectsList = QList<ObjectPtr>;

} // namespace Vantrel2
