// The example's Blogger step: the signed-in user's blog and its posts.
#pragma once

#include <core/account.h>

#include <QObject>
#include <QString>

#include <functional>

namespace VantrelExample {

/// Fetches the blogs of @p account's user, then lists the posts of the first one (every page of
/// the list), printing them. Calls @p done once at the end: with an empty text on success, with the
/// error otherwise. The jobs are children of @p parent.
void listBlogPosts(const Vantrel2::AccountPtr &account, QObject *parent,
                   const std::function<void(const QString &error)> &done);

} // namespace VantrelExample
