// Small helpers of the account storage and manager tests.
#pragma once

#include <vantrel/core/accountstorage.h>

#include <QTest>

#include <memory>

namespace VantrelTest {

/// A new storage from the installed factory.
inline std::unique_ptr<Vantrel2::AccountStorage> newStorage()
{
    return std::unique_ptr<Vantrel2::AccountStorage>(Vantrel2::AccountStorageFactory::instance()->createStorage());
}

/// Opens @p storage and waits for the outcome; false also when the callback never came.
inline bool openAndWait(Vantrel2::AccountStorage &storage)
{
    int calls = 0;
    bool outcome = false;
    storage.openStore([&](bool success) {
        ++calls;
        outcome = success;
    });
    return QTest::qWaitFor([&] { return calls > 0; }, 20000) && calls == 1 && outcome;
}

} // namespace VantrelTest
