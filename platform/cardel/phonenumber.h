// A telephone number of a contact.
#pragma once

#include <vantrel/cardel_export.h>

#include <QFlags>
#include <QString>

namespace Cardel {

/// A telephone number with flags for its kind.
class CARDEL_EXPORT PhoneNumber
{
public:
    enum TypeFlag {
        Home = 1,
        Work = 2,
        Main = 8,
        Voice = 16,
        Fax = 32,
        Mobile = 64,
        Pager = 8192,
    };
    Q_DECLARE_FLAGS(Type, TypeFlag)

    PhoneNumber() = default;

    QString number() const { return m_number; }
    void setNumber(const QString &number) { m_number = number; }
    /// No flags unless setType() was called.
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }

    bool operator==(const PhoneNumber &other) const = default;

private:
    QString m_number;
    Type m_type;
};

} // namespace Cardel

Q_DECLARE_OPERATORS_FOR_FLAGS(Cardel::PhoneNumber::Type)
