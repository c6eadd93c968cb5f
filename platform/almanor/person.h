// A person named in a calendar: the organizer of an event.
#pragma once

#include <vantrel/almanor_export.h>

#include <QSharedDataPointer>
#include <QString>

namespace Almanor {

class PersonPrivate;

/// A name and an e-mail address; implicitly shared.
class ALMANOR_EXPORT Person
{
public:
    Person();
    Person(const QString &name, const QString &email);
    Person(const Person &other);
    ~Person();
    Person &operator=(const Person &other);

    QString name() const;
    void setName(const QString &name);
    QString email() const;
    void setEmail(const QString &email);
    /// The name as shown for the person: the name alone, without the address.
    QString fullName() const;
    /// Whether neither a name nor an e-mail address is set.
    bool isEmpty() const;

    bool operator==(const Person &other) const;
    bool operator!=(const Person &other) const { return !operator==(other); }

private:
    QSharedDataPointer<PersonPrivate> d;
};

} // namespace Almanor
