// Extra named properties an application keeps on a calendar item.
#pragma once

#include <vantrel/almanor_export.h>

#include <QByteArray>
#include <QMap>
#include <QSharedDataPointer>
#include <QString>

namespace Almanor {

class CustomPropertiesPrivate;

/// A set of extension properties, each a text value under an iCalendar X-name.
///
/// A property of an application is named "X-" + app + "-" + key; with an empty app the key is the
/// whole name and must itself begin with "X-" (for properties other programs define, such as
/// "X-MICROSOFT-CDO-TZID"). Names hold letters, digits and '-' only; others are refused with a
/// warning. An empty value counts as absent: setting one removes the property.
class ALMANOR_EXPORT CustomProperties
{
public:
    CustomProperties();
    CustomProperties(const CustomProperties &other);
    virtual ~CustomProperties();
    CustomProperties &operator=(const CustomProperties &other);

    /// The value of @p key of @p app; an empty text when there is none.
    QString customProperty(const QByteArray &app, const QByteArray &key) const;
    void setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value);
    void removeCustomProperty(const QByteArray &app, const QByteArray &key);
    /// Every property, by its full X-name.
    QMap<QByteArray, QString> customProperties() const;

    bool operator==(const CustomProperties &other) const;
    bool operator!=(const CustomProperties &other) const { return !operator==(other); }

protected:
    /// For a subclass that keeps some properties in fields of its own: the field of @p key of
    /// @p app, or null for a property kept here (the default). The accessors above read and
    /// write such a field in place of an entry of their own, so the property shows wherever
    /// properties show.
    virtual QString *propertyField(const QByteArray &app, const QByteArray &key);
    /// Adds the subclass's non-empty fields to @p properties, by their whole X-names.
    virtual void addPropertyFields(QMap<QByteArray, QString> &properties) const;

private:
    QSharedDataPointer<CustomPropertiesPrivate> d;
};

} // namespace Almanor
