/*
 * Runs either a paged listing of every contact group or a fetch of one group, depending on whether
 * a resource name was given. start sends the first request. handleReplyWithItems checks and parses
 * each reply, asks the page tracker to follow the next-page token, and then either reports
 * progress or finishes. The page parser in the private class lasts across the pages of a listing.
 * It is released once no further page follows or a reply cannot be used.
 */
#include <vantrel/people/contactgroupfetchjob.h>

#include <vantrel/people/contactgroup.h>
#include "peopleservice_p.h"

#include <vantrel/core/debug.h>
#include <fetchjob_p.h>

using namespace Vantrel2;
using namespace Vantrel2::People;

namespace Vantrel2::People {
class ContactGroupFetchJobPrivate : public FetchJobPrivate
{
public:
    // When this is empty, the job lists every group; the same test chooses the request in start
    // and the parsing in the reply handler.
    QString resourceName;
    PeopleService::PageParser pageParser;
};
} // namespace Vantrel2::People

ContactGroupFetchJob::ContactGroupFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new ContactGroupFetchJobPrivate, parent)
{
    Q_D(ContactGroupFetchJob);
    d->account = account;
}

ContactGroupFetchJob::ContactGroupFetchJob(const QString &resourceName, const QSharedPointer<Account> &account,
                                           QObject *parent)
    : FetchJob(*new ContactGroupFetchJobPrivate, parent)
{
    Q_D(ContactGroupFetchJob);
    d->account = account;
    d->resourceName = resourceName;
}

ContactGroupFetchJob::~ContactGroupFetchJob() = default;

void ContactGroupFetchJob::start()
{
    Q_D(ContactGroupFetchJob);
    // No resource name means list every group, starting from the first page.
    if (d->resourceName.isEmpty()) {
        enqueueRequest(PeopleService::request(PeopleService::fetchAllContactGroupsUrl()));
        return;
    }
    const QUrl url = PeopleService::fetchContactGroupUrl(d->resourceName);
    // If the URL is refused, the job ends before anything is sent.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(PeopleService::request(url));
}

ObjectsList ContactGroupFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ContactGroupFetchJob);
    const bool listing = d->resourceName.isEmpty();
    auto problem = PeopleService::ReplyProblem::None;
    bool more = false;
    FeedData feedData;
    ObjectsList items;
    {
        // Only a listing gets the page parser. The enclosing block ends the document's life before
        // pageParser.release() runs below.
        const PeopleService::ReplyDocument document(rawData, listing ? &d->pageParser : nullptr);
        problem = PeopleService::checkObjectReply(reply, document);
        if (problem == PeopleService::ReplyProblem::None) {
            // The next page goes out before this one's groups are read.
            more = listing && d->pages.followToken(*d, document.nextPageToken());
            if (listing) {
                // feedData receives this page's counts, which feed the progress signal below.
                items = document.contactGroupsPage(feedData);
            } else {
                items.append(document.contactGroup());
            }
        }
    }
    // Since more stays false whenever the reply has a problem, the parser is released both after
    // the last page and after an unusable reply.
    if (!more) {
        d->pageParser.release();
    }
    if (problem != PeopleService::ReplyProblem::None) {
        qCWarning(logCategory) << "Unusable reply to a contact group fetch:" << int(problem);
        // NotJson gets the content-type message; every other problem gets the not-an-object
        // message.
        d->finishWithError(BadResponse, problem == PeopleService::ReplyProblem::NotJson ? tr("Invalid response content type") : tr("Invalid response: the reply is not a JSON object"));
        return {};
    }

    // While pages remain, this page's groups are returned and progress is reported; only the last
    // page finishes the job.
    if (more) {
        emitProgress(feedData.doneCount, feedData.totalCount);
    } else {
        emitFinished();
    }
    return items;
}
