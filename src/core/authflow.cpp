#include "authflow_p.h"

#include <queryvalue_p.h>
#include "vantrel_hosts_p.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::AuthFlow {

namespace {

// The accounts host reads a bare '+' as a space (e-mail addresses with a "+tag" are common login
// hints): every value goes in encoded, but for the ':', '/' and '@' of addresses, which a query
// value may hold as they are.
QUrlQuery toQuery(const FormItems &items)
{
    QUrlQuery query;
    for (const auto &[key, value] : items) {
        query.addQueryItem(key, QueryValue::encoded(value, QByteArrayLiteral(":/@")));
    }
    return query;
}

QString base64Url(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QUrl consentPageUrl()
{
    return QUrl(u"https://" VANTREL_ACCOUNTS_HOST "/o/oauth2/auth"_s, QUrl::TolerantMode);
}

QUrl tokenUrl()
{
    return QUrl(u"https://" VANTREL_ACCOUNTS_HOST "/o/oauth2/token"_s, QUrl::TolerantMode);
}

QString redirectUri(quint16 port)
{
    return u"http://127.0.0.1:%1"_s.arg(port);
}

QString randomToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return base64Url(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)));
}

QString codeChallenge(const QString &verifier)
{
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

QUrl consentUrl(const FormItems &items)
{
    QUrl url = consentPageUrl();
    url.setQuery(toQuery(items));
    return url;
}

QByteArray formBody(const FormItems &items)
{
    return toQuery(items).toString(QUrl::FullyEncoded).toLatin1();
}

QByteArray answerPage(bool success)
{
    // The page is the sign-in job's, and so are its texts.
    const QString title = success
        ? QCoreApplication::translate("Vantrel2::FullAuthenticationJob", "Authentication successful")
        : QCoreApplication::translate("Vantrel2::FullAuthenticationJob", "Authentication failed");
    const QString text = success
        ? QCoreApplication::translate("Vantrel2::FullAuthenticationJob",
                                      "You can close this tab and return to the application now.")
        : QCoreApplication::translate("Vantrel2::FullAuthenticationJob",
                                      "The application could not be signed in. You can close this tab and try "
                                      "again from the application.");
    return "HTTP/1.1 200 OK\nContent-Type: text/html\n\n<!DOCTYPE><html><head><meta charset=\"UTF-8\"><title>"
        + title.toUtf8() + "</title></head><body><h1>" + text.toUtf8() + "</h1></body></html>\n";
}

} // namespace Vantrel2::AuthFlow
