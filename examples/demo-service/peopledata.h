// The demo account's contacts and contact groups.
#pragma once

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
} // namespace VantrelTest

namespace VantrelDemo {

/// Adds the People routes of the demo account to @p service: its contacts (two pages) and its
/// contact groups, for requests that @p authorised accepts (the others get 401).
void addPeopleRoutes(VantrelTest::FakeService &service,
                     const std::function<bool(const VantrelTest::FakeRequest &)> &authorised);

} // namespace VantrelDemo
