// The example's People step: lists the account's contacts and contact groups.
#pragma once

#include <vantrel/core/account.h>

#include <QObject>
#include <QString>

#include <functional>

/// Fetches the contacts of @p account (every page) and then its contact groups, prints them, and
/// then calls @p done with an empty text, or with what went wrong. The jobs are children of
/// @p parent.
void runPeopleStep(const Vantrel2::AccountPtr &account, QObject *parent,
                   const std::function<void(const QString &error)> &done);
