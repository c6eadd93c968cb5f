// Shared pieces of the sign-in tests: the consent page catcher and a browser stand-in.
#pragma once

#include "fakeservice.h"

#include <QAbstractSocket>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

namespace VantrelTest {

/// Takes the place of the desktop's browser for https URLs while it lives.
class ConsentPageCatcher : public QObject
{
    Q_OBJECT
public:
    ConsentPageCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~ConsentPageCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> urls;
    /// Run for every URL opened, after it was recorded.
    std::function<void(const QUrl &)> onOpen;

    bool waitForUrl(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return !urls.isEmpty(); }, timeoutMs);
    }
    QString item(const QString &key) const
    {
        return urls.isEmpty() ? QString() : QUrlQuery(urls.constLast()).queryItemValue(key, QUrl::FullyDecoded);
    }
    /// The listener's port, from the redirect URI of the last consent URL.
    quint16 port() const { return quint16(QUrl(item(QStringLiteral("redirect_uri"))).port()); }

public Q_SLOTS:
    void open(const QUrl &url)
    {
        urls.append(url);
        if (onOpen) {
            onOpen(url);
        }
    }
};

/// What a client connected to the listener got back.
struct ListenerExchange {
    bool connected = false;
    QByteArray answer;
};

/// Connects to 127.0.0.1:@p port, writes @p segments one by one (each reaches the listener on its
/// own), optionally closes its side, and collects the answer until the listener closes.
inline ListenerExchange talkToListener(quint16 port, const QList<QByteArray> &segments, bool closeAfterWriting = false)
{
    ListenerExchange result;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
        return result;
    }
    result.connected = true;
    for (const QByteArray &segment : segments) {
        socket.write(segment);
        socket.waitForBytesWritten(5000);
        QTest::qWait(20);
        result.answer += socket.readAll();
    }
    if (closeAfterWriting) {
        socket.disconnectFromHost();
        QTest::qWait(50);
        return result;
    }
    (void)QTest::qWaitFor(
        [&] {
            result.answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    result.answer += socket.readAll();
    return result;
}

/// The S256 challenge of a PKCE verifier.
inline QString s256(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace VantrelTest
