// The example's Calendar step: lists the events of the account's primary calendar, then creates,
// changes and removes one event there.
#pragma once

#include <vantrel/core/account.h>

#include <QObject>
#include <QString>

#include <functional>

/// Lists the events of @p account's primary calendar (every page) and prints them, then creates an
/// event there, changes it and deletes it again, printing each step, and then calls @p done with
/// an empty text, or with what went wrong. The jobs are children of @p parent.
void runCalendarStep(const Vantrel2::AccountPtr &account, QObject *parent,
                     const std::function<void(const QString &error)> &done);
