// The demo account's blog: its posts, a page and comments.
#pragma once

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
} // namespace VantrelTest

namespace VantrelDemo {

/// Adds the Blogger routes of the demo account to @p service: its blog list, the blog, its posts
/// (on two pages), its pages and the comments of its newest post, for requests that @p authorised
/// accepts (the others get 401).
void addBloggerRoutes(VantrelTest::FakeService &service,
                      const std::function<bool(const VantrelTest::FakeRequest &)> &authorised);

} // namespace VantrelDemo
