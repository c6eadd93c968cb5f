// The signed-in user's profile.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantrelcore_export.h>

#include <QByteArray>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>

namespace Vantrel2 {

class AccountInfo;
class AccountInfoPrivate;
using AccountInfoPtr = QSharedPointer<AccountInfo>;

/// The signed-in user's profile as the user-info endpoint describes it (AccountInfoFetchJob).
class VANTRELCORE_EXPORT AccountInfo : public Object
{
public:
    AccountInfo();
    AccountInfo(const AccountInfo &other);
    AccountInfo &operator=(const AccountInfo &other);
    ~AccountInfo() override;

    QString id() const;
    void setId(const QString &id);
    QString email() const;
    void setEmail(const QString &email);
    QString name() const;
    void setName(const QString &name);
    QString givenName() const;
    void setGivenName(const QString &givenName);
    QString familyName() const;
    void setFamilyName(const QString &familyName);
    QString birthday() const;
    void setBirthday(const QString &birthday);
    QString gender() const;
    void setGender(const QString &gender);
    QString link() const;
    void setLink(const QString &link);
    QString locale() const;
    void setLocale(const QString &locale);
    QString timezone() const;
    void setTimezone(const QString &timezone);
    bool verifiedEmail() const;
    void setVerifiedEmail(bool verifiedEmail);
    QString photoUrl() const;
    void setPhotoUrl(const QString &photoUrl);

    /// Reads the user-info JSON object. Returns null unless @p jsonData is a JSON object.
    static AccountInfoPtr fromJSON(const QByteArray &jsonData);

    /// Compares the entity tag, then every field; writes a debug line naming the first difference.
    bool operator==(const AccountInfo &other) const;
    bool operator!=(const AccountInfo &other) const { return !(*this == other); }

private:
    QSharedDataPointer<AccountInfoPrivate> d;
};

} // namespace Vantrel2
