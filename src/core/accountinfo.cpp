#include "accountinfo.h"

#include "debug.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

class AccountInfo::Private
{
public:
    QString id;
    QString email;
    QString name;
    QString givenName;
    QString familyName;
    QString birthday;
    QString gender;
    QString link;
    QString locale;
    QString timezone;
    bool verifiedEmail = false;
    QString photoUrl;
};

AccountInfo::AccountInfo()
    : d(new Private)
{
}

AccountInfo::AccountInfo(const AccountInfo &other)
    : Object(other)
    , d(new Private(*other.d))
{
}

AccountInfo &AccountInfo::operator=(const AccountInfo &other)
{
    if (this != &other) {
        Object::operator=(other);
        *d = *other.d;
    }
    return *this;
}

AccountInfo::~AccountInfo() = default;

// clang-format off
#define VANTREL_ACCOUNTINFO_FIELD(type, getter, setter)                                                                \
    type AccountInfo::getter() const                                                                                   \
    {                                                                                                                  \
        return d->getter;                                                                                              \
    }                                                                                                                  \
    void AccountInfo::setter(const type &value)                                                                        \
    {                                                                                                                  \
        d->getter = value;                                                                                             \
    }
// clang-format on

VANTREL_ACCOUNTINFO_FIELD(QString, id, setId)
VANTREL_ACCOUNTINFO_FIELD(QString, email, setEmail)
VANTREL_ACCOUNTINFO_FIELD(QString, name, setName)
VANTREL_ACCOUNTINFO_FIELD(QString, givenName, setGivenName)
VANTREL_ACCOUNTINFO_FIELD(QString, familyName, setFamilyName)
VANTREL_ACCOUNTINFO_FIELD(QString, birthday, setBirthday)
VANTREL_ACCOUNTINFO_FIELD(QString, gender, setGender)
VANTREL_ACCOUNTINFO_FIELD(QString, link, setLink)
VANTREL_ACCOUNTINFO_FIELD(QString, locale, setLocale)
VANTREL_ACCOUNTINFO_FIELD(QString, timezone, setTimezone)
VANTREL_ACCOUNTINFO_FIELD(QString, photoUrl, setPhotoUrl)
#undef VANTREL_ACCOUNTINFO_FIELD

bool AccountInfo::verifiedEmail() const
{
    return d->verifiedEmail;
}

void AccountInfo::setVerifiedEmail(bool verifiedEmail)
{
    d->verifiedEmail = verifiedEmail;
}

AccountInfoPtr AccountInfo::fromJSON(const QByteArray &jsonData)
{
    const QJsonDocument document = QJsonDocument::fromJson(jsonData);
    if (!document.isObject()) {
        return {};
    }
    const QVariantMap map = document.object().toVariantMap();
    auto info = AccountInfoPtr::create();
    info->setId(map.value(u"id"_s).toString());
    info->setEmail(map.value(u"email"_s).toString());
    info->setName(map.value(u"name"_s).toString());
    info->setGivenName(map.value(u"given_name"_s).toString());
    info->setFamilyName(map.value(u"family_name"_s).toString());
    info->setBirthday(map.value(u"birthday"_s).toString());
    info->setGender(map.value(u"gender"_s).toString());
    info->setLink(map.value(u"link"_s).toString());
    info->setLocale(map.value(u"locale"_s).toString());
    info->setTimezone(map.value(u"timezone"_s).toString());
    info->setPhotoUrl(map.value(u"picture"_s).toString());
    info->setVerifiedEmail(map.value(u"verified_email"_s).toBool());
    return info;
}

bool AccountInfo::operator==(const AccountInfo &other) const
{
    if (!Object::operator==(other)) {
        return false;
    }
    const auto differ = [](const auto &a, const auto &b, const char *what) {
        if (a == b) {
            return false;
        }
        qCDebug(logCategory) << what;
        return true;
    };
    return !(differ(d->id, other.d->id, "ids don't match") || differ(d->email, other.d->email, "emails don't match")
             || differ(d->name, other.d->name, "names don't match")
             || differ(d->givenName, other.d->givenName, "givenNames don't match")
             || differ(d->familyName, other.d->familyName, "familyNames don't match")
             || differ(d->birthday, other.d->birthday, "birthdays don't match")
             || differ(d->gender, other.d->gender, "genders don't match")
             || differ(d->link, other.d->link, "links don't match")
             || differ(d->locale, other.d->locale, "locales don't match")
             || differ(d->timezone, other.d->timezone, "timezones don't match")
             || differ(d->verifiedEmail, other.d->verifiedEmail, "verifiedEmails don't match")
             || differ(d->photoUrl, other.d->photoUrl, "pictureUrls don't match"));
}
