// The example's Tasks step: lists the account's task lists and their tasks.
#pragma once

#include <vantrel/core/account.h>

#include <QObject>
#include <QString>

#include <functional>

/// Fetches the task lists of @p account and the tasks of each, prints them, and then calls @p done
/// with an empty text, or with what went wrong. The jobs are children of @p parent.
void runTasksStep(const Vantrel2::AccountPtr &account, QObject *parent,
                  const std::function<void(const QString &error)> &done);
