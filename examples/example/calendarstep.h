// The example's Calendar step: lists the events of the account's primary calendar.
#pragma once

#include <core/account.h>

#include <QObject>
#include <QString>

#include <functional>

/// Lists the events of @p account's primary calendar (every page), prints them, and then calls
/// @p done with an empty text, or with what went wrong. The job is a child of @p parent.
void runCalendarStep(const Vantrel2::AccountPtr &account, QObject *parent,
                     const std::function<void(const QString &error)> &done);
