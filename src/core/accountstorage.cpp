/*
 * Holds the process-wide storage factory and installs the secret-store one on first use.
 */
#include <vantrel/core/accountstorage.h>

#include "vaultrixstorage_p.h"

namespace Vantrel2 {

AccountStorageFactory *AccountStorageFactory::sFactory = nullptr;

AccountStorage::~AccountStorage() = default;

AccountStorageFactory::~AccountStorageFactory() = default;

AccountStorageFactory *AccountStorageFactory::instance()
{
    // A factory installed before first use is kept as it is.
    if (!sFactory) {
        sFactory = new VaultrixStorageFactory;
    }
    return sFactory;
}

} // namespace Vantrel2
