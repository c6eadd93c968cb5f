// The sample data of the demo service and its stand-in for the accounts service.
#pragma once

#include <QString>

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
struct FakeResponse;
} // namespace VantrelTest

namespace VantrelDemo {

/// The OAuth client the demo service accepts.
struct ClientCredentials {
    QString clientId;
    QString clientSecret;
};

/// Adds the routes of the demo account to @p service:
/// - the consent page, which approves at once: it sends the browser back to the loopback redirect
///   URI with a fresh single-use code and the state it received (it asks for PKCE with S256);
/// - the token endpoint: the code exchange (the client, the redirect URI and the PKCE verifier
///   must match what the consent page saw) and the refresh, both answering with new tokens;
/// - the user-info route, for requests carrying "Bearer " and an access token it issued.
void addDemoRoutes(VantrelTest::FakeService &service, const ClientCredentials &client);

/// Whether a request carries an access token the demo accounts service issued.
using Authorisation = std::function<bool(const VantrelTest::FakeRequest &request)>;

/// Adds the demo account's blog (bloggerdemo.cpp): its blog list, the blog, its posts on two
/// pages, its pages and the comments of its posts, for requests that @p authorised accepts.
void addBloggerDemoRoutes(VantrelTest::FakeService &service, const Authorisation &authorised,
                          const std::function<VantrelTest::FakeResponse()> &unauthorized);

} // namespace VantrelDemo
