#include <vantrel/core/networkaccessmanagerfactory.h>

#include <QNetworkAccessManager>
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
