#include "demodata.h"

#include "fakeservice.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

// Compares tokens without a shortcut on the first difference.
bool sameToken(const QByteArray &a, const QByteArray &b)
{
    const QByteArray ha = QCryptographicHash::hash(a, QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    unsigned char difference = 0;
    for (qsizetype i = 0; i < ha.size(); ++i) {
        difference |= static_cast<unsigned char>(ha.at(i) ^ hb.at(i));
    }
    return difference == 0;
}

FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials","status":"UNAUTHENTICATED"}})",
                              401)
        .withHeader("WWW-Authenticate", R"(Bearer realm="demo", error="invalid_token")");
}

// Wraps @p answer so that it is given only to requests with the right bearer token.
FakeHandler authorised(const QByteArray &accessToken, const std::function<FakeResponse()> &answer)
{
    return [accessToken, answer](const FakeRequest &request) {
        const QByteArray authorization = request.header("Authorization");
        if (!authorization.startsWith("Bearer ") || !sameToken(authorization.mid(7), accessToken)) {
            return unauthorized();
        }
        return answer();
    };
}

QByteArray userProfile()
{
    const QJsonObject profile{
        {"id"_L1, u"104810000000000000001"_s},
        {"email"_L1, u"demo.user@example.com"_s},
        {"verified_email"_L1, true},
        {"name"_L1, u"Demo User"_s},
        {"given_name"_L1, u"Demo"_s},
        {"family_name"_L1, u"User"_s},
        {"link"_L1, u"https://example.com/demo.user"_s},
        {"picture"_L1, u"https://example.com/demo.user/photo.jpg"_s},
        {"gender"_L1, u"other"_s},
        {"birthday"_L1, u"1990-04-01"_s},
        {"locale"_L1, u"en"_s},
        {"timezone"_L1, u"Europe/Berlin"_s},
    };
    return QJsonDocument(profile).toJson(QJsonDocument::Compact);
}

} // namespace

void VantrelDemo::addDemoRoutes(FakeService &service, const QByteArray &accessToken)
{
    service.addRoute("GET", u"/oauth2/v1/userinfo"_s,
                     authorised(accessToken, [] { return FakeResponse::json(userProfile()); }));
}
