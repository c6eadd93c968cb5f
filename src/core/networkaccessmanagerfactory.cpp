#include <vantrel/core/networkaccessmanagerfactory.h>
#include "networkaccessmanagerfactory_p.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

using namespace Vantrel2;

namespace {

class QtNetworkAccessManagerFactory : public NetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *createNetworkAccessManager(QObject *parent) override
    {
        auto *manager = new QNetworkAccessManager(parent);
        manager->setStrictTransportSecurityEnabled(true);
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        manager->setTransferTimeout(DefaultTransferTimeout);
        return manager;
    }
};

// How long a reply has been idle: a child of the reply, restarted by its headers, its body's bytes
// and its upload's progress. A reply reports its progress once more as it ends (a timed-out one
// too): that restarts nothing.
class TransferIdleClock : public QObject
{
    Q_OBJECT
public:
    explicit TransferIdleClock(QNetworkReply *reply)
        : QObject(reply)
    {
        idle.start();
        const auto restart = [this, reply] {
            if (!reply->isFinished()) {
                idle.start();
            }
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, restart);
        connect(reply, &QIODevice::readyRead, this, restart);
        connect(reply, &QNetworkReply::downloadProgress, this, restart);
        connect(reply, &QNetworkReply::uploadProgress, this, restart);
    }

    QElapsedTimer idle;
};

// Deletes the installed factory when the library is unloaded (at exit).
struct FactoryCleanup {
    ~FactoryCleanup()
    {
        delete std::exchange(NetworkAccessManagerFactory::sInstance, nullptr);
    }
} factoryCleanup;

} // namespace

NetworkAccessManagerFactory *NetworkAccessManagerFactory::sInstance = nullptr;

NetworkAccessManagerFactory::~NetworkAccessManagerFactory() = default;

NetworkAccessManagerFactory *NetworkAccessManagerFactory::instance()
{
    if (!sInstance) {
        sInstance = new QtNetworkAccessManagerFactory;
    }
    return sInstance;
}

void NetworkAccessManagerFactory::setFactory(NetworkAccessManagerFactory *factory)
{
    if (factory == sInstance) {
        return;
    }
    delete std::exchange(sInstance, factory);
}

void Vantrel2::watchTransferIdle(QNetworkReply *reply)
{
    if (reply && !reply->findChild<TransferIdleClock *>(QString(), Qt::FindDirectChildrenOnly)) {
        new TransferIdleClock(reply);
    }
}

bool Vantrel2::transferTimedOut(const QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::OperationCanceledError) {
        return false;
    }
    const qint64 timeout = reply->request().transferTimeout();
    const auto *clock = reply->findChild<TransferIdleClock *>(QString(), Qt::FindDirectChildrenOnly);
    if (timeout <= 0 || !clock) {
        return false;
    }
    // The reply's timer is a coarse one, which may fire up to a twentieth of its interval early.
    return clock->idle.elapsed() >= timeout - timeout / 10;
}

#include "networkaccessmanagerfactory.moc"
