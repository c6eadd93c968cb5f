// The example's Blogger step: the signed-in user's blog and its posts.
#pragma once

#include <vantrel/core/account.h>

#include <QObject>
#include <QString>

#include <functional>

/// Fetches the blogs of @p account's user and the posts of the first one (every page of the list),
/// prints them, and then calls @p done with an empty text, or with what went wrong. The jobs are
/// children of @p parent.
void runBloggerStep(const Vantrel2::AccountPtr &account, QObject *parent,
                    const std::function<void(const QString &error)> &done);
