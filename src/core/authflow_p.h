// Pieces of the OAuth 2.0 authorisation-code flow shared by the sign-in and token jobs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace Vantrel2::AuthFlow {

/// The parameter names of the consent URL, of the browser's redirect and of the token endpoint's
/// forms and replies.
namespace Keys {
inline const QString ClientId = QStringLiteral("client_id");
inline const QString ClientSecret = QStringLiteral("client_secret");
inline const QString RedirectUri = QStringLiteral("redirect_uri");
inline const QString Scope = QStringLiteral("scope");
inline const QString ResponseType = QStringLiteral("response_type");
inline const QString LoginHint = QStringLiteral("login_hint");
inline const QString State = QStringLiteral("state");
inline const QString CodeChallenge = QStringLiteral("code_challenge");
inline const QString CodeChallengeMethod = QStringLiteral("code_challenge_method");
inline const QString Code = QStringLiteral("code");
inline const QString Error = QStringLiteral("error");
inline const QString CodeVerifier = QStringLiteral("code_verifier");
inline const QString GrantType = QStringLiteral("grant_type");
inline const QString RefreshToken = QStringLiteral("refresh_token");
inline const QString AccessToken = QStringLiteral("access_token");
inline const QString ExpiresIn = QStringLiteral("expires_in");
} // namespace Keys

/// The values of Keys::GrantType.
namespace GrantTypes {
inline const QString AuthorizationCode = QStringLiteral("authorization_code");
inline const QString RefreshToken = QStringLiteral("refresh_token");
} // namespace GrantTypes

/// The consent page of the accounts host.
QUrl consentPageUrl();
/// The token endpoint of the accounts host.
QUrl tokenUrl();
/// "http://127.0.0.1:<port>", the redirect URI of the loopback listener: the consent URL and the
/// code exchange both send this one text.
QString redirectUri(quint16 port);

/// A fresh value for "state" or "code_verifier": 32 bytes of the system's random generator as
/// unpadded base64url (43 characters).
QString randomToken();
/// The S256 "code_challenge" of @p verifier: unpadded base64url of its SHA-256 digest.
QString codeChallenge(const QString &verifier);

using FormItems = QList<std::pair<QString, QString>>;

/// The consent URL with @p items as its query, in their order.
QUrl consentUrl(const FormItems &items);
/// A form-urlencoded body of @p items, in their order.
QByteArray formBody(const FormItems &items);

/// The complete HTTP answer to the browser's redirect: a page reporting success or failure.
QByteArray answerPage(bool success);

} // namespace Vantrel2::AuthFlow
