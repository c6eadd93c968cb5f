/*
 * Prints the signed-in user's first blog and its posts through two chained Blogger jobs.
 * runBloggerStep fetches the blogs of the user "self", and when it finds one, listPosts fetches
 * that blog's posts. Either path ends by calling done once, with an error text or with an empty
 * one.
 */
#include "bloggerstep.h"

#include <vantrel/blogger/blog.h>
#include <vantrel/blogger/blogfetchjob.h>
#include <vantrel/blogger/post.h>
#include <vantrel/blogger/postfetchjob.h>

#include <QTextStream>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;

namespace {

void listPosts(const AccountPtr &account, const Blogger::BlogPtr &blog, QObject *parent,
               const std::function<void(const QString &)> &done)
{
    auto *job = new Blogger::PostFetchJob(blog->id(), account, parent);
    // Post bodies are not needed, because only the published date, the title and the labels are
    // printed.
    job->setFetchBodies(false);
    QObject::connect(job, &Job::finished, parent, [done](Job *finished) {
        auto *fetch = static_cast<Blogger::PostFetchJob *>(finished);
        if (fetch->error() != NoFailure) {
            done(fetch->errorString());
            return;
        }
        QTextStream out(stdout);
        const ObjectsList items = fetch->items();
        for (const ObjectPtr &item : items) {
            const auto post = item.dynamicCast<Blogger::Post>();
            if (!post) {
                continue;
            }
            // Dates are shown in UTC, so the day printed for a post does not depend on the local
            // time zone.
            out << "Post:     " << post->published().toUTC().toString(u"yyyy-MM-dd"_s) << "  " << post->title();
            if (!post->labels().isEmpty()) {
                out << "  [" << post->labels().join(u", "_s) << "]";
            }
            out << "\n";
        }
        out << "Posts:    " << items.size() << "\n";
        done({});
    });
}

} // namespace

void runBloggerStep(const AccountPtr &account, QObject *parent, const std::function<void(const QString &error)> &done)
{
    auto *job = new Blogger::BlogFetchJob(u"self"_s, Blogger::BlogFetchJob::UserId, account, parent);
    QObject::connect(job, &Job::finished, parent, [parent, done](Job *finished) {
        auto *fetch = static_cast<Blogger::BlogFetchJob *>(finished);
        if (fetch->error() != NoFailure) {
            done(fetch->errorString());
            return;
        }
        const ObjectsList blogs = fetch->items();
        // Only the first blog is used. An empty list, or a first item that is not a blog, counts
        // as no blog and ends the step without an error.
        const auto blog = blogs.isEmpty() ? Blogger::BlogPtr() : blogs.first().dynamicCast<Blogger::Blog>();
        if (!blog) {
            QTextStream(stdout) << "Blog:     (none)\n";
            done({});
            return;
        }
        QTextStream(stdout) << "Blog:     " << blog->name() << " <" << blog->url().toString() << ">\n";
        listPosts(fetch->account(), blog, parent, done);
    });
}
