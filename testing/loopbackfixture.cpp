/*
 * Owns a FakeService and installs a RetargetingNetworkAccessManagerFactory aimed at it as the
 * libraries' factory. The fixture keeps only a raw pointer to that factory, because setFactory()
 * hands it to the libraries.
 */
#include "loopbackfixture.h"

namespace VantrelTest {

LoopbackFixture::LoopbackFixture(FakeService::Tls tls)
    : m_service(std::make_unique<FakeService>(tls))
{
    m_listening = m_service->listen();
    installFactory();
}

LoopbackFixture::~LoopbackFixture()
{
    Vantrel2::NetworkAccessManagerFactory::setFactory(nullptr);
}

bool LoopbackFixture::isListening() const
{
    return m_listening;
}

FakeService *LoopbackFixture::service() const
{
    return m_service.get();
}

RetargetingNetworkAccessManagerFactory *LoopbackFixture::factory() const
{
    // Compared with the installed instance so that a pointer to a factory a test has since
    // replaced is never handed out.
    return Vantrel2::NetworkAccessManagerFactory::sInstance == m_factory ? m_factory : nullptr;
}

void LoopbackFixture::beginTest()
{
    m_service->clearRoutes();
    m_service->setFallback({});
    m_service->clearRequests();
    installFactory();
}

void LoopbackFixture::installFactory()
{
    m_factory = new RetargetingNetworkAccessManagerFactory(m_service.get());
    Vantrel2::NetworkAccessManagerFactory::setFactory(m_factory);
}

} // namespace VantrelTest
