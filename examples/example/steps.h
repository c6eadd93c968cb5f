// The example's service steps and the runner that takes them one after the other.
#pragma once

#include <vantrel/core/account.h>

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

/// Called once by a step: an empty text when it went well, else what went wrong.
using StepDone = std::function<void(const QString &error)>;

/// One service step: runs its jobs for @p account (children of @p parent), prints what they
/// found, and then calls its StepDone.
using ExampleStep = std::function<void(const Vantrel2::AccountPtr &account, QObject *parent, const StepDone &done)>;

/// Runs @p steps in order and calls @p done after the last one, or at the first that fails.
inline void runSteps(const Vantrel2::AccountPtr &account, QObject *parent, QList<ExampleStep> steps, const StepDone &done)
{
    if (steps.isEmpty()) {
        done({});
        return;
    }
    const ExampleStep step = steps.takeFirst();
    step(account, parent, [=](const QString &error) {
        if (!error.isEmpty()) {
            done(error);
            return;
        }
        runSteps(account, parent, steps, done);
    });
}
