// The sample data of the demo service and its stand-in for the accounts service.
#pragma once

#include <QString>

namespace VantrelTest {
class FakeService;
}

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
/// - the user-info route, for requests carrying "Bearer " and an access token it issued;
/// - the People, Tasks and Blogger routes of the account (peopledata.h, tasksdata.h,
///   bloggerdata.h), for such requests too.
void addDemoRoutes(VantrelTest::FakeService &service, const ClientCredentials &client);

} // namespace VantrelDemo
