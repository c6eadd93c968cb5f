/*
 * Fetches Drive file metadata in one of two modes set by the constructor. In identifier mode
 * start() takes the first remaining identifier and queues one GET. handleReplyWithItems() then
 * appends the parsed File and calls start() again, so requests go one at a time, in the given
 * order, until none remain. In list mode start() queues one GET of the file list, carrying the
 * search query, the shared-drive flags and a field selection nested under items, and each reply is
 * read as a linked page. The setters only change private state that start() reads.
 */
#include <vantrel/drive/filefetchjob.h>
#include "filefetchjob_p.h"

#include "drivejobs_p.h"
#include "file_p.h"
#include <vantrel/drive/driveservice.h>

#include <vantrel/core/utils.h>

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

const QStringList &FileFetchJob::FieldShorthands::basicFields()
{
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid; the other two shorthands work the same way.
    static const QStringList list{File::Fields::Id, File::Fields::Title,
                                  File::Fields::MimeType, File::Fields::CreatedDate,
                                  File::Fields::ModifiedDate, File::Fields::FileSize,
                                  File::Fields::DownloadUrl, File::Fields::Permissions};
    return list;
}

const QStringList &FileFetchJob::FieldShorthands::accessFields()
{
    static const QStringList list{File::Fields::CreatedDate, File::Fields::ModifiedDate,
                                  File::Fields::ModifiedByMeDate, File::Fields::LastModifiedByMeDate,
                                  File::Fields::LastViewedByMeDate, File::Fields::MarkedViewedByMeDate};
    return list;
}

const QStringList &FileFetchJob::FieldShorthands::sharingFields()
{
    static const QStringList list{File::Fields::SharedWithMeDate, File::Fields::WritersCanShare,
                                  File::Fields::Shared, File::Fields::Owners,
                                  File::Fields::SharingUser, File::Fields::OwnerNames};
    return list;
}

// A single file goes through the same identifier queue as a list.
FileFetchJob::FileFetchJob(const QString &fileId, const QSharedPointer<Account> &account, QObject *parent)
    : FileFetchJob(QStringList{fileId}, account, parent)
{
}

FileFetchJob::FileFetchJob(const QStringList &filesIds, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new FileFetchJobPrivate, parent)
{
    Q_D(FileFetchJob);
    d->account = account;
    d->filesIds = filesIds;
}

// The query keeps the private data's default; start() sends a "q" only when the query is not
// empty.
FileFetchJob::FileFetchJob(const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new FileFetchJobPrivate, parent)
{
    Q_D(FileFetchJob);
    d->account = account;
    d->listMode = true;
}

FileFetchJob::FileFetchJob(const FileSearchQuery &query, const QSharedPointer<Account> &account, QObject *parent)
    : FileFetchJob(account, parent)
{
    Q_D(FileFetchJob);
    d->query = query;
}

FileFetchJob::FileFetchJob(FileFetchJobPrivate &dd, QObject *parent)
    : FetchJob(dd, parent)
{
}

FileFetchJob::~FileFetchJob() = default;

QStringList FileFetchJob::fields() const
{
    Q_D(const FileFetchJob);
    return d->fields;
}

void FileFetchJob::setFields(const QStringList &fields)
{
    Q_D(FileFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Called setFields() on running job. Ignoring.";
        return;
    }
    d->fields = fields;
}

bool FileFetchJob::updateViewedDate() const
{
    Q_D(const FileFetchJob);
    return d->updateViewedDate;
}

void FileFetchJob::setUpdateViewedDate(bool updateViewedDate)
{
    Q_D(FileFetchJob);
    if (isRunning()) {
        qCWarning(logCategory) << "Can't modify updateViewedDate property when job is running.";
        return;
    }
    d->updateViewedDate = updateViewedDate;
}

bool FileFetchJob::includeItemsFromAllDrives() const
{
    Q_D(const FileFetchJob);
    return d->includeItemsFromAllDrives;
}

void FileFetchJob::setIncludeItemsFromAllDrives(bool includeItemsFromAllDrives)
{
    Q_D(FileFetchJob);
    d->includeItemsFromAllDrives = includeItemsFromAllDrives;
}

bool FileFetchJob::supportsAllDrives() const
{
    Q_D(const FileFetchJob);
    return d->supportsAllDrives;
}

// Not refused while running; in identifier mode start() reads it once per file, so a change
// reaches the requests for the files still queued.
void FileFetchJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(FileFetchJob);
    d->supportsAllDrives = supportsAllDrives;
}

void FileFetchJob::start()
{
    Q_D(FileFetchJob);
    // Adds "kind" to a non-empty selection. The contains() check matters because start() runs
    // again for every identifier and would otherwise append it each time. The change stays in
    // d->fields, so fields() returns it afterwards.
    if (!d->fields.isEmpty() && !d->fields.contains(File::Fields::Kind)) {
        d->fields.append(File::Fields::Kind);
    }

    QUrl url;
    QUrlQuery query;
    if (d->listMode) {
        if (!d->query.isValid()) {
            d->finishWithError(Unclassified, tr("The search query is not valid"));
            return;
        }
        url = DriveService::fetchFilesUrl();
        if (!d->query.isEmpty()) {
            QueryValue::add(query, u"q"_s, d->query.serialize());
        }
        query.addQueryItem(u"includeItemsFromAllDrives"_s, Utils::bool2Str(d->includeItemsFromAllDrives));
        if (!d->fields.isEmpty()) {
            // The list's own keys are selected beside the nested file fields. For fields {id,
            // title}, the files are asked for with id, title and the added kind inside items.
            Job::setFields({File::Fields::Etag, File::Fields::Kind, File::Fields::NextLink, File::Fields::NextPageToken,
                            File::Fields::SelfLink, Job::buildSubfields(File::Fields::Items, d->fields)});
        }
    } else {
        // Reached both by a job built with no identifiers and after the last file's reply, whose
        // handler calls start() again; either way the job finishes here without an error.
        if (d->filesIds.isEmpty()) {
            emitFinished();
            return;
        }
        // takeFirst() consumes the identifier, so each call moves one place down the list.
        url = DriveService::fetchFileUrl(d->filesIds.takeFirst());
        if (!d->acceptRequestUrl(url)) {
            return;
        }
        if (!d->fields.isEmpty()) {
            Job::setFields(d->fields);
        }
    }
    // Added last in both modes, after q and includeItemsFromAllDrives in a list request.
    query.addQueryItem(u"supportsAllDrives"_s, Utils::bool2Str(d->supportsAllDrives));
    url.setQuery(query);
    enqueueRequest(QNetworkRequest(url));
}

ObjectsList FileFetchJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_D(FileFetchJob);
    if (!d_func()->acceptJsonReply(reply)) {
        return {};
    }

    ObjectsList items;
    if (d->listMode) {
        // One page per reply; a page that does not read as a file list ends the job.
        if (!Jobs::readLinkedPage<File>(*d, rawData, items)) {
            d->refuseReplyKind(tr("The reply is not a file list"));
            return {};
        }
    } else {
        const FilePtr file = File::fromJSON(rawData);
        if (!file) {
            // A null entry would reach the caller's cast; the reply is unusable.
            d->refuseReplyKind(tr("The reply is not a file"));
            return {};
        }
        items.append(file);
        // Queues the next identifier's request, or finishes the job when none remain; the file is
        // already in items, so results follow the order of the identifiers.
        start();
    }
    return items;
}
