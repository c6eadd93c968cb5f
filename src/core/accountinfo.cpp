/*
 * Holds the signed-in user's profile in implicitly shared private data and fills it from the
 * user-info endpoint's JSON. fromJSON parses the reply and hands the private record to
 * JsonFields::readRecord together with the object, and the member table that fields() returns
 * pairs each JSON member name with the field it fills. The macro below produces the plain getter
 * and setter pairs for the text fields, while the flag has hand-written ones. Equality checks the
 * base Object first, then each field in a fixed order.
 */
#include <vantrel/core/accountinfo.h>

#include <vantrel/core/debug.h>

#include <jsonfields_p.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace Vantrel2;

namespace Vantrel2 {

class AccountInfoPrivate : public QSharedData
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
    // Starts false, so a default-constructed profile reports an unverified address.
    bool verifiedEmail = false;
    // Filled from the reply's "picture" member, not from a member named after the field.
    QString photoUrl;

    // The user-info endpoint's members. Texts also take a number or a boolean as their text, and
    // the flag also takes a text or a number.
    static constexpr auto fields()
    {
        using namespace JsonFields;
        using P = AccountInfoPrivate;
        // The names are the reply's member names, which differ from the field names for
        // given_name, family_name, verified_email and picture; each entry binds one of them to a
        // pointer-to-member of AccountInfoPrivate.
        return std::tuple{
            readOnly<ScalarText>("id", &P::id),
            readOnly<ScalarText>("email", &P::email),
            readOnly<ScalarText>("name", &P::name),
            readOnly<ScalarText>("given_name", &P::givenName),
            readOnly<ScalarText>("family_name", &P::familyName),
            readOnly<ScalarText>("birthday", &P::birthday),
            readOnly<ScalarText>("gender", &P::gender),
            readOnly<ScalarText>("link", &P::link),
            readOnly<ScalarText>("locale", &P::locale),
            readOnly<ScalarText>("timezone", &P::timezone),
            readOnly<LooseBool>("verified_email", &P::verifiedEmail),
            readOnly<ScalarText>("picture", &P::photoUrl),
        };
    }
};

} // namespace Vantrel2

AccountInfo::AccountInfo()
    : d(new AccountInfoPrivate)
{
}

// Copies share the private data until a setter detaches it.
AccountInfo::AccountInfo(const AccountInfo &other) = default;
AccountInfo &AccountInfo::operator=(const AccountInfo &other) = default;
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
    // Malformed JSON or a top-level array yields a null pointer rather than an empty profile, so
    // callers can tell an unreadable reply from a sparse one.
    if (!document.isObject()) {
        return {};
    }
    auto info = AccountInfoPtr::create();
    // Fills the record in place through the member table in fields().
    JsonFields::readRecord(*info->d, document.object());
    return info;
}

bool AccountInfo::operator==(const AccountInfo &other) const
{
    // The base comparison comes first, so two profiles whose base Object parts differ are unequal
    // even when every field below matches.
    if (!Object::operator==(other)) {
        return false;
    }
    // Returns true on a difference and logs which one. Chained with || below, evaluation stops at
    // the first difference, so only one line is logged. For example, equal ids and different
    // emails log "emails don't match", and the operator returns false.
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
