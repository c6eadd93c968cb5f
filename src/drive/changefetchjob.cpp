/*
 * Implements the job that reads the change list, or one change by its id. The private record holds
 * the id and the query options. start() builds one of two URLs, lets acceptRequestUrl check it and
 * enqueues the request. handleReplyWithItems requires JSON, then either parses one Change or hands
 * each list page to readLinkedPage. Property setters refuse changes while the job runs, but the
 * two all-drives setters do not.
 */
#include <vantrel/drive/changefetchjob.h>

#include "change_p.h"
#include "drivejobs_p.h"
#include <vantrel/drive/driveservice.h>

#include <fetchjob_p.h>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Vantrel2::Drive::Jobs;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

class ChangeFetchJobPrivate : public FetchJobPrivate
{
public:
    /// Empty: the change list.
    QString changeId;
    // Defaults match the header's property docs; maxResults and startChangeId at 0 are left out of
    // the query.
    bool includeDeleted = true;
    bool includeSubscribed = true;
    int maxResults = 0;
    qlonglong startChangeId = 0;
    bool includeItemsFromAllDrives = true;
    bool supportsAllDrives = true;
};

} // namespace Vantrel2::Drive

ChangeFetchJob::ChangeFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : ChangeFetchJob(QString(), account, parent)
{
}

// An empty changeId selects list mode in both start() and handleReplyWithItems.
ChangeFetchJob::ChangeFetchJob(const QString &changeId, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new ChangeFetchJobPrivate, parent)
{
    Q_D(ChangeFetchJob);
    d->account = account;
    d->changeId = changeId;
}

ChangeFetchJob::~ChangeFetchJob() = default;

bool ChangeFetchJob::includeDeleted() const
{
    Q_D(const ChangeFetchJob);
    return d->includeDeleted;
}

void ChangeFetchJob::setIncludeDeleted(bool includeDeleted)
{
    Q_D(ChangeFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify includeDeleted property when job is running";
        return;
    }
    d->includeDeleted = includeDeleted;
}

bool ChangeFetchJob::includeSubscribed() const
{
    Q_D(const ChangeFetchJob);
    return d->includeSubscribed;
}

void ChangeFetchJob::setIncludeSubscribed(bool includeSubscribed)
{
    Q_D(ChangeFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify includeSubscribed property when job is running";
        return;
    }
    d->includeSubscribed = includeSubscribed;
}

int ChangeFetchJob::maxResults() const
{
    Q_D(const ChangeFetchJob);
    return d->maxResults;
}

void ChangeFetchJob::setMaxResults(int maxResults)
{
    Q_D(ChangeFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify maxResults property when job is running";
        return;
    }
    d->maxResults = maxResults;
}

qlonglong ChangeFetchJob::startChangeId() const
{
    Q_D(const ChangeFetchJob);
    return d->startChangeId;
}

void ChangeFetchJob::setStartChangeId(qlonglong startChangeId)
{
    Q_D(ChangeFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify startChangeId property when job is running";
        return;
    }
    d->startChangeId = startChangeId;
}

bool ChangeFetchJob::includeItemsFromAllDrives() const
{
    Q_D(const ChangeFetchJob);
    return d->includeItemsFromAllDrives;
}

// Unlike the property setters, this stores the value even while running; start() has already built
// the first request URL from it.
void ChangeFetchJob::setIncludeItemsFromAllDrives(bool includeItemsFromAllDrives)
{
    Q_D(ChangeFetchJob);
    d->includeItemsFromAllDrives = includeItemsFromAllDrives;
}

bool ChangeFetchJob::supportsAllDrives() const
{
    Q_D(const ChangeFetchJob);
    return d->supportsAllDrives;
}

// Stores the value without a running check, like setIncludeItemsFromAllDrives.
void ChangeFetchJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(ChangeFetchJob);
    d->supportsAllDrives = supportsAllDrives;
}

void ChangeFetchJob::start()
{
    Q_D(ChangeFetchJob);
    QUrl url;
    // Single-change mode sends only supportsAllDrives; the list options do not apply.
    if (!d->changeId.isEmpty()) {
        url = withQuery(DriveService::fetchChangeUrl(d->changeId),
                        {{u"supportsAllDrives"_s, Utils::bool2Str(d->supportsAllDrives)}});
    } else {
        // Both inclusion flags are always sent, whatever their values.
        QueryItems items{{u"includeDeleted"_s, Utils::bool2Str(d->includeDeleted)},
                         {u"includeSubscribed"_s, Utils::bool2Str(d->includeSubscribed)}};
        // Only positive values are sent: 0 or -5 leaves the parameter out, and 50 adds
        // maxResults=50.
        if (d->maxResults > 0) {
            items.append({u"maxResults"_s, QString::number(d->maxResults)});
        }
        // The same rule holds for startChangeId: 0 or a negative value is left out.
        if (d->startChangeId > 0) {
            items.append({u"startChangeId"_s, QString::number(d->startChangeId)});
        }
        items.append({u"includeItemsFromAllDrives"_s, Utils::bool2Str(d->includeItemsFromAllDrives)});
        items.append({u"supportsAllDrives"_s, Utils::bool2Str(d->supportsAllDrives)});
        // The query items keep this order, so the URL lists them as appended.
        url = withQuery(DriveService::fetchChangesUrl(), items);
    }
    // When the URL is not accepted, no request is enqueued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList ChangeFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(ChangeFetchJob);
    if (!d->acceptJsonReply(reply)) {
        return {};
    }
    // A single change is parsed and returned directly; no page reading is involved.
    if (!d->changeId.isEmpty()) {
        const ChangePtr change = Change::fromJSON(rawData);
        if (!change) {
            d->refuseReplyKind(tr("The reply is not a change"));
            return {};
        }
        return {change};
    }
    ObjectsList items;
    // Each list page goes through readLinkedPage, which gets the private record along with the
    // page; a false result refuses the reply, and changes from earlier pages stay in items().
    if (!readLinkedPage<Change>(*d, rawData, items)) {
        d->refuseReplyKind(tr("The reply is not a change list"));
        return {};
    }
    return items;
}
