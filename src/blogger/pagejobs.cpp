/*
 * Implements the page jobs: fetch, create, modify and delete. The constructors store the account
 * with either the ids or the page pointer itself. Each start() builds one URL, returns if
 * acceptRequestUrl refuses it, and enqueues one request. The create and modify jobs send
 * Page::toJSON as application/json and read back the page the service stored. The fetch job reads
 * one page or the whole unpaged list, and the delete job ends on its reply.
 */
#include "bloggerjobs_p.h"
#include <vantrel/blogger/bloggerservice.h>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::BloggerService::Internal;
using namespace Qt::Literals::StringLiterals;

// PageFetchJob

PageFetchJob::PageFetchJob(const QString &blogId, const QSharedPointer<Account> &account, QObject *parent)
    : PageFetchJob(blogId, QString(), account, parent)
{
}

PageFetchJob::PageFetchJob(const QString &blogId, const QString &pageId, const QSharedPointer<Account> &account,
                           QObject *parent)
    : FetchJob(*new PageFetchJobPrivate, parent)
{
    Q_D(PageFetchJob);
    d->account = account;
    d->blogId = blogId;
    // An empty pageId selects the whole list. Both start() and handleReplyWithItems test it.
    d->pageId = pageId;
}

PageFetchJob::~PageFetchJob() = default;

bool PageFetchJob::fetchContent() const
{
    Q_D(const PageFetchJob);
    return d->fetchContent;
}

void PageFetchJob::setFetchContent(bool fetchContent)
{
    Q_D(PageFetchJob);
    d->fetchContent = fetchContent;
}

PageFetchJob::StatusFilters PageFetchJob::statusFilter() const
{
    Q_D(const PageFetchJob);
    return d->statusFilter;
}

void PageFetchJob::setStatusFilter(StatusFilters filter)
{
    Q_D(PageFetchJob);
    d->statusFilter = filter;
}

void PageFetchJob::start()
{
    Q_D(PageFetchJob);
    QUrl url = BloggerService::fetchPageUrl(d->blogId, d->pageId);
    // A refused URL ends start() here with nothing enqueued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The body and status filters are the list's: the service refuses them on a single page.
    if (d->pageId.isEmpty()) {
        QueryValue::add(url, u"fetchBodies"_s, Utils::bool2Str(d->fetchContent));
        // Each set flag adds a separate "status" item, in the order draft, imported, live.
        // Draft|Live gives "status=draft&status=live". An empty filter adds none and leaves the
        // choice to the service.
        if (d->statusFilter & Draft) {
            QueryValue::add(url, u"status"_s, u"draft"_s);
        }
        if (d->statusFilter & Imported) {
            QueryValue::add(url, u"status"_s, u"imported"_s);
        }
        if (d->statusFilter & Live) {
            QueryValue::add(url, u"status"_s, u"live"_s);
        }
    }
    // Unlike comments, pages take the admin view whenever there is an account, both for the list
    // and for a single page.
    if (account()) {
        QueryValue::add(url, u"view"_s, u"ADMIN"_s);
    }
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList PageFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PageFetchJob);
    // The page list comes in one reply; a page token in it is not followed.
    if (!d->pageId.isEmpty()) {
        return readItem<Page>(*d, reply, rawData);
    }
    return readList(*d, reply, rawData, &PageReader::pages);
}

// PageCreateJob

PageCreateJob::PageCreateJob(const PagePtr &page, const QSharedPointer<Account> &account, QObject *parent)
    : CreateJob(*new PageCreateJobPrivate, parent)
{
    Q_D(PageCreateJob);
    d->account = account;
    // The shared pointer shares the page rather than copying its fields. Changes made to it before
    // start() therefore go into the URL and the body.
    d->page = page;
}

PageCreateJob::~PageCreateJob() = default;

void PageCreateJob::start()
{
    Q_D(PageCreateJob);
    // A null page gives an empty URL for acceptRequestUrl to judge, and the blog id is read only
    // now.
    const QUrl url = d->page ? BloggerService::createPageUrl(d->page->blogId()) : QUrl();
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // The body carries the page's unmodelled members along with its fields.
    enqueueRequest(QNetworkRequest(url), Page::toJSON(d->page), u"application/json"_s);
}

ObjectsList PageCreateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return readItem<Page>(*d_func(), reply, rawData);
}

// PageModifyJob

PageModifyJob::PageModifyJob(const PagePtr &page, const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new PageModifyJobPrivate, parent)
{
    Q_D(PageModifyJob);
    d->account = account;
    d->page = page;
}

PageModifyJob::~PageModifyJob() = default;

void PageModifyJob::start()
{
    Q_D(PageModifyJob);
    // The blog id and the page id are both taken from the page at start time.
    const QUrl url = d->page ? BloggerService::modifyPageUrl(d->page->blogId(), d->page->id()) : QUrl();
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url), Page::toJSON(d->page), u"application/json"_s);
}

ObjectsList PageModifyJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    return readItem<Page>(*d_func(), reply, rawData);
}

// PageDeleteJob

PageDeleteJob::PageDeleteJob(const QString &blogId, const QString &pageId, const QSharedPointer<Account> &account,
                             QObject *parent)
    : DeleteJob(*new PageDeleteJobPrivate, parent)
{
    Q_D(PageDeleteJob);
    d->account = account;
    d->blogId = blogId;
    d->pageId = pageId;
}

// A null page yields empty ids instead of being dereferenced.
PageDeleteJob::PageDeleteJob(const PagePtr &page, const QSharedPointer<Account> &account, QObject *parent)
    : PageDeleteJob(page ? page->blogId() : QString(), page ? page->id() : QString(), account, parent)
{
}

PageDeleteJob::~PageDeleteJob() = default;

void PageDeleteJob::start()
{
    Q_D(PageDeleteJob);
    const QUrl url = BloggerService::deletePageUrl(d->blogId, d->pageId);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

void PageDeleteJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    // The reply is not read. Whatever the base job recorded before calling this stands as the
    // result.
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    // One page, one request: the base's start() after the reply would send the same delete again.
    emitFinished();
}
