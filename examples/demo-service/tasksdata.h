// The demo account's task lists and tasks.
#pragma once

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
} // namespace VantrelTest

namespace VantrelDemo {

/// Adds the Tasks routes of the demo account to @p service: its task lists and the tasks of each,
/// for requests that @p authorised accepts (the others get 401).
void addTasksRoutes(VantrelTest::FakeService &service,
                    const std::function<bool(const VantrelTest::FakeRequest &)> &authorised);

} // namespace VantrelDemo
