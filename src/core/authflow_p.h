// Pieces of the OAuth 2.0 authorisation-code flow shared by the sign-in and token jobs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace Vantrel2::AuthFlow {

/// The consent page of the accounts host.
QUrl consentPageUrl();
/// The token endpoint of the accounts host.
QUrl tokenUrl();
/// "http://127.0.0.1:<port>", the redirect URI of the loopback listener.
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
