// An address for SIP calls.
#pragma once

#include <vantrel/people/fieldmetadata.h>
#include <vantrel/people/valueclass.h>

namespace Vantrel2::People {

class SipAddressPrivate;

/// An address at which a person takes SIP calls.
class VANTRELPEOPLE_EXPORT SipAddress
{
    VANTREL_PEOPLE_VALUE_OPERATIONS(SipAddress)

public:
    /// The values of the objects in @p array, in order; elements that are not objects are skipped.
    static QList<SipAddress> fromJSONArray(const QJsonArray &array);

    /// The SIP address, as a URI text.
    QString value() const;
    void setValue(const QString &value);
    /// Where the entry comes from; read from replies and never written.
    FieldMetadata metadata() const;
    void setMetadata(const FieldMetadata &metadata);
    /// The kind of address, such as "home" or "work", or a free text.
    QString type() const;
    void setType(const QString &type);
    /// The type as the service translated it for display; filled from replies only and never
    /// written.
    QString formattedType() const;

private:
    QSharedDataPointer<SipAddressPrivate> d;
};

} // namespace Vantrel2::People
