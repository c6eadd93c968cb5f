// The OAuth client that the example program and the demo service agree on unless they are told
// otherwise (both take options for it). It opens nothing but the demo service.
#pragma once

namespace VantrelDemo {

inline constexpr char defaultClientId[] = "vantrel-demo.apps.example.com";
inline constexpr char defaultClientSecret[] = "vantrel-demo-secret";
/// The account the demo service signs in: its e-mail address, which is the account's name.
inline constexpr char defaultAccountName[] = "demo.user@example.com";

} // namespace VantrelDemo
