// The one implementation behind the shared-drive and the team-drive jobs: their private state and
// the steps they run, written once over the drive class and its naming class.
#pragma once

#include <vantrel/drive/drivesjobs.h>
#include "shareddrive_p.h"
#include <vantrel/drive/teamdrivejobs.h>

#include <createjob_p.h>
#include <deletejob_p.h>
#include <fetchjob_p.h>
#include <modifyjob_p.h>
#include <vantrel/core/utils.h>
#include <queryvalue_p.h>

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QUuid>

#include <optional>

namespace Vantrel2::Drive {

/// The state of the jobs that send one drive per request (create, hide, modify).
template<typename Base, typename T>
class DriveSendJobPrivate : public Base
{
public:
    /// The drives still to send.
    QList<QSharedPointer<T>> drives;
    /// Create: the request identifier of each drive still to send, in step with drives.
    QList<QString> requestIds;
    /// Create: the identifier of the first drive.
    QString requestId;
    /// Hide: hide (true) or unhide.
    bool hide = false;
    /// Modify (shared drives only).
    bool useDomainAdminAccess = false;
};

template<typename T>
class DriveDeleteJobPrivate : public DeleteJobPrivate
{
public:
    /// The identifiers still to delete.
    QList<QString> ids;
    /// Set when a null drive was given: the job refuses to start.
    bool missingDrive = false;
};

template<typename T>
class DriveFetchJobPrivate : public FetchJobPrivate
{
public:
    /// Empty for a list.
    QString id;
    SearchQuery query{SearchQuery::And};
    int maxResults = 0;
    std::optional<bool> useDomainAdminAccess;
    QList<QString> fields;
};

class DrivesCreateJobPrivate : public DriveSendJobPrivate<CreateJobPrivate, Drives>
{
};
class DrivesHideJobPrivate : public DriveSendJobPrivate<CreateJobPrivate, Drives>
{
};
class DrivesModifyJobPrivate : public DriveSendJobPrivate<ModifyJobPrivate, Drives>
{
};
class DrivesDeleteJobPrivate : public DriveDeleteJobPrivate<Drives>
{
};
class DrivesFetchJobPrivate : public DriveFetchJobPrivate<Drives>
{
};

class TeamdriveCreateJobPrivate : public DriveSendJobPrivate<CreateJobPrivate, Teamdrive>
{
};
class TeamdriveModifyJobPrivate : public DriveSendJobPrivate<ModifyJobPrivate, Teamdrive>
{
};
class TeamdriveDeleteJobPrivate : public DriveDeleteJobPrivate<Teamdrive>
{
};
class TeamdriveFetchJobPrivate : public DriveFetchJobPrivate<Teamdrive>
{
};

/// The steps of the drive jobs; each job class is its friend and calls them with itself.
struct DriveJobs {
    /// What a one-drive-per-request job sends.
    enum Send {
        Create,
        Hide,
        Modify,
    };

    template<typename T>
    using NamesOf = typename RecordAccess::RecordOf<T>::NamesType;

    /// The request identifiers of @p count drives made from @p requestId (a generated one when it
    /// is empty), which is stored as the job's own: the first drive takes it as it is, the one at
    /// position n (from 1) takes it with "-n".
    static QList<QString> requestIds(QString &requestId, qsizetype count)
    {
        if (requestId.isEmpty()) {
            requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        QList<QString> ids;
        ids.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            ids.append(i == 0 ? requestId : requestId + QLatin1Char('-') + QString::number(i + 1));
        }
        return ids;
    }

    /// The start of a create, hide or modify job: refuses a null drive, else sends the first.
    template<Send kind, typename JobT>
    static void startSending(JobT *job)
    {
        auto *d = job->d_func();
        if (d->drives.contains(nullptr)) {
            d->drives.clear();
            job->d_func()->finishWithError(Unclassified, JobT::tr("A drive to send is missing"));
            return;
        }
        processNext<kind>(job);
    }

    /// Sends the next pending drive, or ends the job when none is left.
    template<Send kind, typename JobT>
    static void processNext(JobT *job)
    {
        auto *d = job->d_func();
        using T = typename std::remove_cvref_t<decltype(d->drives)>::value_type::Type;
        using Names = NamesOf<T>;
        if (d->drives.isEmpty()) {
            job->emitFinished();
            return;
        }
        const QSharedPointer<T> drive = d->drives.takeFirst();
        QUrl url;
        QUrlQuery query;
        QByteArray body;
        if constexpr (kind == Create) {
            url = Names::listUrl();
            QueryValue::add(query, QStringLiteral("requestId"), d->requestIds.takeFirst());
            body = T::toJSON(drive);
        } else if constexpr (kind == Hide) {
            url = DriveService::hideDrivesUrl(drive->id(), d->hide);
        } else {
            url = Names::itemUrl(drive->id());
            if (d->useDomainAdminAccess) {
                query.addQueryItem(QStringLiteral("useDomainAdminAccess"), Utils::bool2Str(true));
            }
            body = T::toJSON(drive);
        }
        if (!d->acceptRequestUrl(url)) {
            d->drives.clear();
            return;
        }
        url.setQuery(query);
        job->enqueueRequest(QNetworkRequest(url), body, QStringLiteral("application/json"));
    }

    /// One reply of a create, hide or modify job: the drive it holds (null when it holds none,
    /// which ends the job with BadResponse), then the next drive.
    template<Send kind, typename JobT>
    static ObjectsList readSent(JobT *job, const QNetworkReply *reply, const QByteArray &rawData)
    {
        using T = typename std::remove_cvref_t<decltype(job->d_func()->drives)>::value_type::Type;
        if (!job->d_func()->acceptJsonReply(reply)) {
            return {};
        }
        const QSharedPointer<T> drive = T::fromJSON(rawData);
        if (drive) {
            processNext<kind>(job);
        }
        return {drive};
    }

    /// One DELETE per call (the delete base calls start() again after each reply).
    template<typename T, typename JobT>
    static void deleteNext(JobT *job)
    {
        auto *d = job->d_func();
        if (d->missingDrive) {
            d->missingDrive = false;
            d->ids.clear();
            job->d_func()->finishWithError(Unclassified, JobT::tr("A drive to delete is missing"));
            return;
        }
        if (d->ids.isEmpty()) {
            job->emitFinished();
            return;
        }
        const QUrl url = NamesOf<T>::itemUrl(d->ids.takeFirst());
        if (!d->acceptRequestUrl(url)) {
            d->ids.clear();
            return;
        }
        job->enqueueRequest(QNetworkRequest(url));
    }

    /// The identifiers of @p drives for a delete job; a null drive marks the job as refused.
    template<typename T, typename Private>
    static void takeIds(Private *d, const QList<QSharedPointer<T>> &drives)
    {
        for (const QSharedPointer<T> &drive : drives) {
            if (drive) {
                d->ids.append(drive->id());
            } else {
                d->missingDrive = true;
            }
        }
    }

    template<typename Private>
    static void addKindField(Private *d)
    {
        const QString kind = QStringLiteral("kind");
        if (!d->fields.isEmpty() && !d->fields.contains(kind)) {
            d->fields.append(kind);
        }
    }

    template<typename T, typename JobT>
    static void applyRequestParameters(JobT *job, QUrl &url)
    {
        using Names = NamesOf<T>;
        auto *d = job->d_func();
        QUrlQuery query(url);
        if (d->maxResults > 0) {
            query.addQueryItem(QStringLiteral("maxResults"), QString::number(d->maxResults));
        }
        if (d->useDomainAdminAccess.has_value() && (Names::sendsAdminAccessFalse || *d->useDomainAdminAccess)) {
            query.addQueryItem(QStringLiteral("useDomainAdminAccess"), Utils::bool2Str(*d->useDomainAdminAccess));
        }
        if (!d->query.isEmpty()) {
            QueryValue::add(query, QStringLiteral("q"), d->query.serialize());
        }
        if (!d->fields.isEmpty()) {
            addKindField(d);
            job->Job::setFields({QStringLiteral("kind"), QStringLiteral("nextPageToken"), Job::buildSubfields(QStringLiteral("items"), d->fields)});
        }
        url.setQuery(query);
    }

    template<typename T, typename JobT>
    static void startFetch(JobT *job)
    {
        auto *d = job->d_func();
        QUrl url;
        if (!d->id.isEmpty()) {
            url = NamesOf<T>::itemUrl(d->id);
            if (!d->acceptRequestUrl(url)) {
                return;
            }
            addKindField(d);
            if (!d->fields.isEmpty()) {
                job->Job::setFields(d->fields);
            }
        } else {
            if (!d->query.isValid()) {
                job->d_func()->finishWithError(Unclassified, JobT::tr("The search query is not valid"));
                return;
            }
            url = NamesOf<T>::listUrl();
            job->applyRequestParameters(url);
        }
        job->enqueueRequest(QNetworkRequest(url));
    }

    template<typename T, typename JobT>
    static ObjectsList readFetched(JobT *job, const QNetworkReply *reply, const QByteArray &rawData)
    {
        using Names = NamesOf<T>;
        auto *d = job->d_func();
        if (!job->d_func()->acceptJsonReply(reply)) {
            return {};
        }
        if (!d->id.isEmpty()) {
            return {T::fromJSON(rawData)};
        }
        QJsonObject object;
        if (!parseObject(rawData, object) || !hasKind<QtSource>(object, Names::listKind)) {
            // Not an empty page but no page at all: a failure, not an empty result.
            job->d_func()->refuseReplyKind(JobT::tr("The reply is not a drive list"));
            return {};
        }
        // The next page (the answered request with its parameters and the new token) goes out
        // before this one's drives are read.
        const QJsonValue token = object.value(QLatin1StringView("nextPageToken"));
        d->pages.followToken(*d, token.isUndefined() ? std::nullopt : std::optional<QString>(QtSource::scalarText(token)));
        ObjectsList items;
        appendObjects(items, readList<T>(object));
        return items;
    }

    /// The shared setter rule: refused (with @p warning) while the job runs.
    template<typename JobT>
    static bool mayChange(const JobT *job, const char *warning)
    {
        if (job->isRunning()) {
            qCWarning(logCategory) << warning;
            return false;
        }
        return true;
    }
};

} // namespace Vantrel2::Drive
