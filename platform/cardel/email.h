// An e-mail address of a contact.
#pragma once

#include <vantrel/cardel_export.h>

#include <QFlags>
#include <QString>

namespace Cardel {

/// An e-mail address with flags for its kind.
class CARDEL_EXPORT Email
{
public:
    enum TypeFlag {
        Home = 1,
        Work = 2,
        Other = 4,
    };
    Q_DECLARE_FLAGS(Type, TypeFlag)

    Email() = default;
    explicit Email(const QString &mail)
        : m_mail(mail)
    {
    }

    QString mail() const { return m_mail; }
    void setEmail(const QString &mail) { m_mail = mail; }
    /// No flags unless setType() was called.
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }

    bool operator==(const Email &other) const = default;

private:
    QString m_mail;
    Type m_type;
};

} // namespace Cardel

Q_DECLARE_OPERATORS_FOR_FLAGS(Cardel::Email::Type)
