// The schema under which the secret-store layer files its entries, for tests that look at the
// Secret Service directly, as another client of it would.
#pragma once

#include <libsecret/secret.h>

namespace VantrelTest {

/// Entries carry the attributes "folder", "key" and "type" ("map" for a map entry, "folder" for a
/// folder's own item).
inline const SecretSchema *secretStoreSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.vantrel.Vaultrix.Entry";
        s.attributes[0] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {"type", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[3] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

} // namespace VantrelTest
