/*
 * Plays the demo accounts service: it hands out authorisation codes through a consent page,
 * exchanges them at a token endpoint and checks bearer tokens on the data routes. One Authority,
 * shared by every route closure, holds the client's credentials and the digests of outstanding
 * codes, refresh tokens and access tokens. The order of calls is consent, then the
 * authorization_code exchange (with PKCE S256), then refresh_token exchanges as needed. Each data
 * module (people, tasks, maps, blog, drive, calendar) receives the same check: a live access token
 * in the Authorization header.
 */
#include "demodata.h"
#include "bloggerdata.h"
#include "calendardata.h"
#include "peopledata.h"
#include "tasksdata.h"
#include "drivedata.h"

#include "fakeservice.h"
#include "latmapsdata.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

// issueTokens reports one second less than this to the client, so the client's copy runs out
// before the server's.
constexpr qint64 accessTokenLifetime = 3600; // seconds

QByteArray digest(const QByteArray &secret)
{
    // SHA-256 always gives 32 bytes, so sameSecret can compare the two digests byte for byte
    // whatever lengths the secrets have.
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

// Compares secrets without a shortcut on the first difference.
bool sameSecret(const QByteArray &a, const QByteArray &b)
{
    const QByteArray ha = digest(a);
    const QByteArray hb = digest(b);
    unsigned char difference = 0;
    for (qsizetype i = 0; i < ha.size(); ++i) {
        difference |= static_cast<unsigned char>(ha.at(i) ^ hb.at(i));
    }
    return difference == 0;
}

QByteArray base64Url(const QByteArray &data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray randomSecret()
{
    quint32 words[8];
    // Eight 32-bit words are 32 random bytes; in unpadded base64url that is a 43-character text
    // that needs no escaping in a URL or form.
    QRandomGenerator::system()->fillRange(words);
    return base64Url(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)));
}

// An application/x-www-form-urlencoded body, decoded ("+" is a space).
QHash<QByteArray, QByteArray> parseForm(const QByteArray &body)
{
    QHash<QByteArray, QByteArray> form;
    const QList<QByteArray> items = body.split('&');
    for (QByteArray item : items) {
        // "+" becomes a space before percent decoding, so an encoded "%2B" still decodes to a
        // literal plus sign.
        item.replace('+', ' ');
        const qsizetype equals = item.indexOf('=');
        const QByteArray key = QByteArray::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals));
        // Empty keys are dropped and the first value of a repeated key wins; a key without "="
        // maps to a null value.
        if (!key.isEmpty() && !form.contains(key)) {
            form.insert(key, equals < 0 ? QByteArray() : QByteArray::fromPercentEncoding(item.mid(equals + 1)));
        }
    }
    return form;
}

FakeResponse oauthError(int status, const char *error, const char *description)
{
    const QJsonObject body{{"error"_L1, QLatin1StringView(error)}, {"error_description"_L1, QLatin1StringView(description)}};
    return FakeResponse::json(QJsonDocument(body).toJson(QJsonDocument::Compact), status)
        .withHeader("Cache-Control", "no-store");
}

FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials","status":"UNAUTHENTICATED"}})",
                              401)
        .withHeader("WWW-Authenticate", R"(Bearer realm="demo", error="invalid_token")");
}

// Only the loopback redirect of a native application: anything else would hand codes to others.
bool isLoopbackRedirect(const QUrl &uri)
{
    const QString host = uri.host();
    return uri.isValid() && uri.scheme() == "http"_L1 && uri.userInfo().isEmpty() && uri.fragment().isNull()
        && (host == "127.0.0.1"_L1 || host == "::1"_L1 || host == "localhost"_L1);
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

// What the demo accounts service remembers. Codes and tokens are kept as digests only.
struct Authority {
    VantrelDemo::ClientCredentials client;

    struct Grant {
        QByteArray challenge;
        QString redirectUri;
        QString scope;
    };
    QHash<QByteArray, Grant> codes;            // digest of a code not yet exchanged
    QHash<QByteArray, QString> refreshTokens;  // digest → scope
    QHash<QByteArray, QDateTime> accessTokens; // digest → expiry

    // The id is compared directly and the secret through sameSecret.
    bool knowsClient(const QByteArray &id, const QByteArray &secret) const
    {
        return id == client.clientId.toUtf8() && sameSecret(secret, client.clientSecret.toUtf8());
    }

    FakeResponse consent(const FakeRequest &request)
    {
        const QUrlQuery query(request.url);
        const auto item = [&query](const QString &key) { return query.queryItemValue(key, QUrl::FullyDecoded); };
        const QUrl redirect(item(u"redirect_uri"_s), QUrl::StrictMode);
        // The client and the redirect are checked before anything is sent to the redirect, so a
        // bad client id or address gets a text error page instead of a redirect.
        if (item(u"client_id"_s) != client.clientId) {
            return FakeResponse::text("Error 401: invalid_client. The OAuth client was not found.\n", 401);
        }
        if (!isLoopbackRedirect(redirect)) {
            return FakeResponse::text("Error 400: redirect_uri_mismatch. Only loopback redirects are allowed.\n", 400);
        }
        if (item(u"response_type"_s) != "code"_L1 || item(u"scope"_s).isEmpty()
            || item(u"code_challenge_method"_s) != "S256"_L1 || item(u"code_challenge"_s).isEmpty()) {
            return FakeResponse::text("Error 400: invalid_request. A code request with scopes and an S256 "
                                      "code challenge is required.\n",
                                      400);
        }
        const QByteArray code = randomSecret();
        // Only the code's digest is stored, keyed for the exchange, together with the challenge
        // and the redirect_uri text exactly as given, which the token request must repeat
        // character for character.
        codes.insert(digest(code), Grant{item(u"code_challenge"_s).toLatin1(), item(u"redirect_uri"_s), item(u"scope"_s)});

        QByteArray location = redirect.toEncoded();
        // The code is added after any query the redirect already has, joined with "&" in that case
        // and "?" otherwise.
        location += redirect.hasQuery() ? '&' : '?';
        location += "code=" + code;
        // state is passed back only when the request carried it.
        if (query.hasQueryItem(u"state"_s)) {
            location += "&state=" + QUrl::toPercentEncoding(item(u"state"_s));
        }
        location += "&scope=" + QUrl::toPercentEncoding(item(u"scope"_s));
        return FakeResponse::redirect(302, location).withHeader("Cache-Control", "no-store");
    }

    QByteArray issueTokens(const QString &scope, bool withRefreshToken)
    {
        const QByteArray accessToken = randomSecret();
        accessTokens.insert(digest(accessToken), QDateTime::currentDateTimeUtc().addSecs(accessTokenLifetime));
        QJsonObject body{
            {"access_token"_L1, QString::fromLatin1(accessToken)},
            {"expires_in"_L1, accessTokenLifetime - 1},
            {"scope"_L1, scope},
            {"token_type"_L1, u"Bearer"_s},
        };
        if (withRefreshToken) {
            const QByteArray refreshToken = randomSecret();
            // A refresh grant calls this with false, so a refresh token stays the same across
            // refreshes and only a new access token is issued.
            refreshTokens.insert(digest(refreshToken), scope);
            body.insert("refresh_token"_L1, QString::fromLatin1(refreshToken));
        }
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    }

    FakeResponse token(const FakeRequest &request)
    {
        if (!request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
            return oauthError(400, "invalid_request", "The body must be a form.");
        }
        const auto form = parseForm(request.body);
        if (!knowsClient(form.value("client_id"), form.value("client_secret"))) {
            return oauthError(401, "invalid_client", "The OAuth client was not found.");
        }
        const QByteArray grantType = form.value("grant_type");
        if (grantType == "authorization_code") {
            // A code is good for one exchange, whatever its outcome.
            const auto grant = codes.constFind(digest(form.value("code")));
            if (grant == codes.cend()) {
                return oauthError(400, "invalid_grant", "Malformed auth code.");
            }
            // The grant is copied before it is erased, so the checks below still read it after the
            // code is gone.
            const Grant seen = *grant;
            codes.erase(grant);
            if (QString::fromUtf8(form.value("redirect_uri")) != seen.redirectUri) {
                return oauthError(400, "redirect_uri_mismatch", "Bad Request");
            }
            const QByteArray verifier = form.value("code_verifier");
            // PKCE S256: the unpadded base64url of the verifier's SHA-256 must equal the stored
            // challenge; an empty verifier fails before any hashing.
            if (verifier.isEmpty() || !sameSecret(base64Url(digest(verifier)), seen.challenge)) {
                return oauthError(400, "invalid_grant", "Missing or invalid code verifier.");
            }
            return FakeResponse::json(issueTokens(seen.scope, true)).withHeader("Cache-Control", "no-store");
        }
        if (grantType == "refresh_token") {
            const auto known = refreshTokens.constFind(digest(form.value("refresh_token")));
            if (known == refreshTokens.cend()) {
                return oauthError(400, "invalid_grant", "Token has been expired or revoked.");
            }
            // The new access token gets the scope stored with the refresh token, whatever scope
            // the request asks for.
            return FakeResponse::json(issueTokens(*known, false)).withHeader("Cache-Control", "no-store");
        }
        return oauthError(400, "unsupported_grant_type", "Invalid grant_type.");
    }

    bool authorised(const FakeRequest &request) const
    {
        const QByteArray authorization = request.header("Authorization");
        if (!authorization.startsWith("Bearer ")) {
            return false;
        }
        // Seven characters skip "Bearer ". Expired tokens stay in the hash, but the time check
        // rejects them.
        const auto known = accessTokens.constFind(digest(authorization.mid(7)));
        return known != accessTokens.cend() && QDateTime::currentDateTimeUtc() < *known;
    }
};

} // namespace

void VantrelDemo::addDemoRoutes(FakeService &service, const ClientCredentials &client)
{
    // Shared ownership lets every route closure below reach one Authority, so a code from the
    // consent route, and the tokens issued for it, are known to the token and data routes.
    auto authority = std::make_shared<Authority>();
    authority->client = client;
    service.addRoute("GET", u"/o/oauth2/auth"_s, [authority](const FakeRequest &request) {
        return authority->consent(request);
    });
    service.addRoute("POST", u"/o/oauth2/token"_s, [authority](const FakeRequest &request) {
        return authority->token(request);
    });
    service.addRoute("GET", u"/oauth2/v1/userinfo"_s, [authority](const FakeRequest &request) {
        return authority->authorised(request) ? FakeResponse::json(userProfile()) : unauthorized();
    });
    // Every data module gets the same check, so one access token opens all of them.
    addPeopleRoutes(service, [authority](const FakeRequest &request) { return authority->authorised(request); });
    addTasksRoutes(service, [authority](const FakeRequest &request) { return authority->authorised(request); });
    addLatitudeAndMapsRoutes(service, [authority](const FakeRequest &request) { return authority->authorised(request); });
    addBloggerRoutes(service, [authority](const FakeRequest &request) { return authority->authorised(request); });
    addDriveRoutes(service, [authority](const FakeRequest &request) { return authority->authorised(request); });
    addCalendarRoutes(service, [authority](const FakeRequest &request) { return authority->authorised(request); });
}
