// The demo account's location history and the static-map image service of the demo service.
#pragma once

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
} // namespace VantrelTest

namespace VantrelDemo {

/// Whether a request carries an access token the demo service issued.
using Authorisation = std::function<bool(const VantrelTest::FakeRequest &request)>;

/// Adds to @p service:
/// - the Latitude routes of the demo account, for requests that @p authorised accepts: its
///   current location and its location history (newest first);
/// - the static-map image endpoint, which needs no account: a PNG of the requested size (at most
///   640 by 640) with the centre marked, or 400 for a size it cannot read.
void addLatitudeAndMapsRoutes(VantrelTest::FakeService &service, const Authorisation &authorised);

} // namespace VantrelDemo
