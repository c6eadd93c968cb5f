// The sample data of the demo service.
#pragma once

#include <QByteArray>

namespace VantrelTest {
class FakeService;
}

namespace VantrelDemo {

/// The access token the demo service accepts unless it is started with another one.
inline constexpr char defaultAccessToken[] = "demo-access-token";

/// Adds the routes of the demo account to @p service: requests must carry "Bearer " followed by
/// @p accessToken, others get 401.
void addDemoRoutes(VantrelTest::FakeService &service, const QByteArray &accessToken);

} // namespace VantrelDemo
