// The example's Latitude and static-maps step.
#pragma once

#include <vantrel/core/account.h>

#include <QString>

#include <functional>

class QObject;

namespace VantrelExample {

/// Reads the account's current location, prints it, downloads a map of it and saves the map as
/// a PNG file whose path it prints. Calls @p done with an empty text when all went well, else
/// with what failed. The jobs are children of @p jobs.
void showLocationAndMap(const Vantrel2::AccountPtr &account, QObject *jobs,
                        const std::function<void(const QString &failure)> &done);

} // namespace VantrelExample
