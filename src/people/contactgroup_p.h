// What the contact group jobs know of a group beyond its fields.
#pragma once

namespace Vantrel2::People {

class ContactGroup;

/// Whether an update of @p group names its client data: the group holds client data, or held some
/// when it was read or since (what was cleared must be cleared on the service as well).
bool updatesClientData(const ContactGroup &group);

} // namespace Vantrel2::People
