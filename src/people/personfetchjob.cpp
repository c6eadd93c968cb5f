/*
 * Fetches either one contact, when a resource name is given, or the whole contact list page by
 * page, optionally as a sync from a token. start() builds the URL and sends one request;
 * handleReplyWithItems() parses each page, follows the next-page token, and on the last page
 * stores the new sync token and finishes. handleError() retries a listing without its token when
 * the service refuses that token, and aboutToFinish() emits a signal when the handed-out token has
 * changed.
 */
#include <vantrel/people/personfetchjob.h>

#include "peopleservice_p.h"
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <fetchjob_p.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {
class PersonFetchJobPrivate : public FetchJobPrivate
{
public:
    // An empty resource name means the job lists all contacts; every branch on the kind of fetch
    // goes through this test.
    bool listing() const
    {
        return resourceName.isEmpty();
    }

    QString resourceName;
    QString syncToken;
    // Parses the listing pages; it is released once no further page will follow.
    PeopleService::PageParser pageParser;
};
} // namespace Vantrel2::People

namespace {

// What a 400 says about the sync token: only these two answers mean that the token is the
// trouble.
bool refusesSyncToken(const QByteArray &rawData)
{
    // A missing or non-JSON body gives an empty error object, so the function returns false and
    // the 400 is handled in the usual way.
    const QJsonObject error = QJsonDocument::fromJson(rawData).object().value("error"_L1).toObject();
    if (error.value("status"_L1).toString() == "INVALID_ARGUMENT"_L1) {
        qCDebug(logCategory) << "Sync token is invalid, redoing request with no syncToken";
        return true;
    }
    const QJsonArray details = error.value("details"_L1).toArray();
    for (const QJsonValue &detail : details) {
        if (detail.toObject().value("reason"_L1).toString() == "EXPIRED_SYNC_TOKEN"_L1) {
            qCDebug(logCategory) << "Sync token expired, redoing request with no syncToken";
            return true;
        }
    }
    return false;
}

} // namespace

PersonFetchJob::PersonFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new PersonFetchJobPrivate, parent)
{
    Q_D(PersonFetchJob);
    d->account = account;
}

PersonFetchJob::PersonFetchJob(const QString &resourceName, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new PersonFetchJobPrivate, parent)
{
    Q_D(PersonFetchJob);
    d->account = account;
    d->resourceName = resourceName;
}

PersonFetchJob::~PersonFetchJob() = default;

QString PersonFetchJob::syncToken() const
{
    Q_D(const PersonFetchJob);
    return d->syncToken;
}

QString PersonFetchJob::receivedSyncToken() const
{
    Q_D(const PersonFetchJob);
    return d->handedOutSyncToken;
}

void PersonFetchJob::setSyncToken(const QString &syncToken)
{
    Q_D(PersonFetchJob);
    // Setting the same token again emits nothing.
    if (d->syncToken == syncToken) {
        return;
    }
    d->syncToken = syncToken;
    Q_EMIT syncTokenChanged();
}

void PersonFetchJob::start()
{
    Q_D(PersonFetchJob);
    const QUrl url = d->listing() ? PeopleService::fetchAllContactsUrl(d->syncToken)
                                  : PeopleService::fetchContactUrl(d->resourceName);
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(PeopleService::request(url));
}

bool PersonFetchJob::handleError(int statusCode, const QByteArray &rawData)
{
    Q_D(PersonFetchJob);
    // Only a listing that sent a token is asked again, once and without it: any other 400 is the
    // request's own fault and would be refused again.
    if (statusCode != HttpBadRequest || !d->listing() || d->syncToken.isEmpty() || !refusesSyncToken(rawData)) {
        return FetchJob::handleError(statusCode, rawData);
    }
    // Cleared before start(), so the retry builds the listing URL without a token; a second
    // refusal cannot loop, because the empty token then sends it to the base handler.
    d->syncToken.clear();
    // The full listing starts over at its first page; what the refused run collected goes, or
    // those persons would come twice.
    d->restartListing();
    start();
    return true;
}

ObjectsList PersonFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(PersonFetchJob);
    auto problem = PeopleService::ReplyProblem::None;
    bool more = false;
    FeedData feedData;
    ObjectsList items;
    {
        // The document lives only inside this block, so it is gone before the page parser it uses
        // is released below.
        const PeopleService::ReplyDocument document(rawData, d->listing() ? &d->pageParser : nullptr);
        problem = PeopleService::checkObjectReply(reply, document);
        if (problem == PeopleService::ReplyProblem::None) {
            // The next page goes out before this one's persons are read.
            more = d->listing() && d->pages.followToken(*d, document.nextPageToken());
            if (d->listing()) {
                // Reading a page fills feedData with the progress counts and with any new sync
                // token that is used at the end.
                items = document.connectionsPage(feedData, d->syncToken);
            } else {
                items.append(document.person());
            }
        }
    }
    if (!more) {
        d->pageParser.release();
    }
    if (problem != PeopleService::ReplyProblem::None) {
        qCWarning(logCategory) << "Unusable reply to a person fetch:" << int(problem);
        // An unusable reply ends the job with BadResponse: a non-JSON reply gets the content-type
        // message, and any other problem gets the not-an-object message.
        d->finishWithError(BadResponse, problem == PeopleService::ReplyProblem::NotJson ? tr("Invalid response content type") : tr("Invalid response: the reply is not a JSON object"));
        return {};
    }

    if (more) {
        emitProgress(feedData.doneCount, feedData.totalCount);
    } else {
        // A new sync token is taken only after the last page, together with finishing the job.
        d->takeSyncToken(feedData.newSyncToken);
        emitFinished();
    }
    return items;
}

void PersonFetchJob::aboutToFinish()
{
    Q_D(PersonFetchJob);
    // Compares the handed-out token before and after the base finishes, so
    // receivedSyncTokenChanged() is emitted only when the token actually changed.
    const QString before = d->handedOutSyncToken;
    FetchJob::aboutToFinish();
    if (d->handedOutSyncToken != before) {
        Q_EMIT receivedSyncTokenChanged();
    }
}
