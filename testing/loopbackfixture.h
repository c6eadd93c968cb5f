// The set-up every network test shares: a loopback fake service with the libraries pointed at it.
#pragma once

#include "fakeservice.h"

#include <memory>

namespace VantrelTest {

/// While it lives, a FakeService listens on 127.0.0.1 and the libraries' network access managers
/// come from a RetargetingNetworkAccessManagerFactory aimed at it. Going, it removes whatever
/// factory is installed then (the libraries make their default one again on next use) and stops
/// the service. A test checks isListening() before it relies on the service.
///
/// A fresh service for every test function:
///
///     std::optional<LoopbackFixture> m_loopback;
///     void init() { m_loopback.emplace(); QVERIFY(m_loopback->isListening()); }
///     void cleanup() { m_loopback.reset(); }
///
/// One service for the whole test class, cleaned before every test function:
///
///     LoopbackFixture m_loopback;
///     void init() { QVERIFY(m_loopback.isListening()); m_loopback.beginTest(); }
class LoopbackFixture
{
public:
    explicit LoopbackFixture(FakeService::Tls tls = FakeService::Tls::On);
    ~LoopbackFixture();
    LoopbackFixture(const LoopbackFixture &) = delete;
    LoopbackFixture &operator=(const LoopbackFixture &) = delete;

    /// Whether the service listens.
    bool isListening() const;
    FakeService *service() const;
    FakeService *operator->() const { return service(); }

    /// The factory this fixture installed last, while it is the installed one; null once a test
    /// installed another. It belongs to the libraries (NetworkAccessManagerFactory::setFactory()).
    RetargetingNetworkAccessManagerFactory *factory() const;

    /// The state a test function starts from: no routes, no recorded requests, no fallback, and a
    /// freshly installed factory (with no original URLs recorded).
    void beginTest();

private:
    void installFactory();

    std::unique_ptr<FakeService> m_service;
    RetargetingNetworkAccessManagerFactory *m_factory = nullptr;
    bool m_listening = false;
};

} // namespace VantrelTest
