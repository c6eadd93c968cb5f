// The demo account's calendar and its events.
#pragma once

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
} // namespace VantrelTest

namespace VantrelDemo {

/// Adds the Calendar routes of the demo account to @p service: the events of its primary calendar
/// within the window the listing asks for ("timeMin", "timeMax"), over several pages (with a sync
/// token on the last), and each event on its own, for requests that @p authorised accepts (the
/// others get 401).
void addCalendarRoutes(VantrelTest::FakeService &service,
                       const std::function<bool(const VantrelTest::FakeRequest &)> &authorised);

} // namespace VantrelDemo
