// The example's Drive step: the demo account's folder tree and one search.
#pragma once

#include <vantrel/core/account.h>

#include <QObject>
#include <QString>

#include <functional>

namespace VantrelExample {

/// Lists the files of My Drive (and of each folder in it) that are not in the trash, then searches
/// the titles for "budget", printing what it finds. Then it uploads a small file resumably (in
/// chunks of 256 KiB), downloads it back, prints that the two are identical (size and MD5) and
/// deletes it again. The jobs are children of @p jobs; @p done reports the first failure, or an
/// empty message once everything is printed.
void runDriveStep(const Vantrel2::AccountPtr &account, QObject *jobs, const std::function<void(const QString &)> &done);

} // namespace VantrelExample
