// Backend on the freedesktop Secret Service, through libsecret.
#pragma once

#include "walletbackend_p.h"

#include <memory>

namespace Vaultrix {

/// Null when no session bus is configured (nothing to reach a secret service through).
std::unique_ptr<WalletBackend> createSecretServiceBackend(const QString &collectionAlias);

} // namespace Vaultrix
