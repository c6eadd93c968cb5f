/*
 * Builds the request URLs of the Drive v2 service. Each builder joins a fixed collection path with
 * identifier segments from Utils::pathSegment, and serviceUrl() puts the result on https and the
 * API host. path() turns any null segment into a null path, and serviceUrl() turns a null path
 * into an empty QUrl. So an identifier that cannot be a segment yields no URL at all, never the
 * URL of the surrounding collection. Only fetchAboutUrl() adds query items.
 */
#include <vantrel/drive/driveservice.h>

#include <vantrel/core/utils.h>
#include "vantrel_hosts_p.h"

#include <QStringList>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString AboutPath = u"/drive/v2/about"_s;
const QString AppsPath = u"/drive/v2/apps"_s;
const QString FilesPath = u"/drive/v2/files"_s;
const QString ChangesPath = u"/drive/v2/changes"_s;
const QString DrivesPath = u"/drive/v2/drives"_s;
const QString TeamdrivesPath = u"/drive/v2/teamdrives"_s;
const QString UploadPrefix = u"/upload"_s;

// Identifier segments come from Utils::pathSegment(): null for an identifier that can name nothing
// in a path (the empty one, "." and ".."); a path holding one gives no URL at all.
QString segment(const QString &identifier)
{
    return Utils::pathSegment(identifier);
}

// The pieces joined; null when one of them is (an identifier that cannot be a segment).
QString path(std::initializer_list<QString> pieces)
{
    // Pieces are concatenated with no separator, so callers pass the "/" pieces themselves.
    QString joined = u""_s;
    for (const QString &piece : pieces) {
        // One rejected identifier voids the whole path: path({FilesPath, "/", segment(".."),
        // "/copy"}) returns null, and serviceUrl() then returns an empty URL.
        if (piece.isNull()) {
            return {};
        }
        joined += piece;
    }
    return joined;
}

// The service URL for @p path, whose identifier segments are already encoded.
QUrl serviceUrl(const QString &path)
{
    // A null path comes only from path() rejecting a segment, and it must not become the bare host
    // URL.
    if (path.isNull()) {
        return {};
    }
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(QLatin1StringView(VANTREL_API_HOST));
    // TolerantMode keeps the percent-escapes already in the segments as escapes. DecodedMode would
    // re-encode each "%" as "%25" and send a different identifier.
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

// F/file followed by @p tail.
QUrl fileUrl(const QString &fileId, const QString &tail = u""_s)
{
    // For fileId "abc" and tail "/copy" this gives "/drive/v2/files/abc/copy"; the default empty
    // tail gives the file itself.
    return serviceUrl(path({FilesPath, u"/"_s, segment(fileId), tail}));
}

// F/file + "/" + @p collection + "/" + item.
QUrl fileItemUrl(const QString &fileId, const QString &collection, const QString &itemId)
{
    // Only the two identifiers are encoded; @p collection is one of the fixed names the builders
    // below pass.
    return serviceUrl(path({FilesPath, u"/"_s, segment(fileId), u"/"_s, collection, u"/"_s, segment(itemId)}));
}

} // namespace

namespace Vantrel2::DriveService {

QUrl fetchAboutUrl(bool includeSubscribed, qint64 maxChangeIdCount, qint64 startChangeId)
{
    QUrl url = serviceUrl(AboutPath);
    QUrlQuery query;
    // Sent on every call, unlike the two counts below.
    query.addQueryItem(u"includeSubscribed"_s, Utils::bool2Str(includeSubscribed));
    // Zero or a negative count leaves the parameter out, e.g. maxChangeIdCount 0 sends no
    // "maxChangeIdCount".
    if (maxChangeIdCount > 0) {
        query.addQueryItem(u"maxChangeIdCount"_s, QString::number(maxChangeIdCount));
    }
    if (startChangeId > 0) {
        query.addQueryItem(u"startChangeId"_s, QString::number(startChangeId));
    }
    url.setQuery(query);
    return url;
}

QUrl fetchAppsUrl()
{
    return serviceUrl(AppsPath);
}

QUrl fetchAppUrl(const QString &appId)
{
    return serviceUrl(path({AppsPath, u"/"_s, segment(appId)}));
}

QUrl fetchFilesUrl()
{
    return serviceUrl(FilesPath);
}

QUrl fetchFileUrl(const QString &fileId)
{
    return fileUrl(fileId);
}

QUrl deleteFileUrl(const QString &fileId)
{
    // DELETE on F/trash is not the deletion of a file: it empties the user's trash.
    if (fileId == "trash"_L1) {
        return {};
    }
    return fileUrl(fileId);
}

QUrl copyFileUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/copy"_s);
}

QUrl touchFileUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/touch"_s);
}

QUrl trashFileUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/trash"_s);
}

QUrl untrashFileUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/untrash"_s);
}

QUrl uploadMetadataFileUrl(const QString &fileId)
{
    // Only the empty identifier selects the collection (a new file). "." or ".." go through
    // fileUrl() and give an empty URL.
    return fileId.isEmpty() ? serviceUrl(FilesPath) : fileUrl(fileId);
}

QUrl uploadMediaFileUrl(const QString &fileId)
{
    if (fileId.isEmpty()) {
        // The upload prefix goes before the whole API path: "/upload/drive/v2/files".
        return serviceUrl(UploadPrefix + FilesPath);
    }
    return serviceUrl(path({UploadPrefix, FilesPath, u"/"_s, segment(fileId)}));
}

QUrl uploadMultipartFileUrl(const QString &fileId)
{
    // Multipart and media uploads share one URL.
    return uploadMediaFileUrl(fileId);
}

QUrl fetchChildReferences(const QString &folderId)
{
    return fileUrl(folderId, u"/children"_s);
}

QUrl createChildReference(const QString &folderId)
{
    // Same URL as fetchChildReferences(); only the request's method tells the two apart.
    return fileUrl(folderId, u"/children"_s);
}

QUrl fetchChildReference(const QString &folderId, const QString &referenceId)
{
    return fileItemUrl(folderId, u"children"_s, referenceId);
}

QUrl deleteChildReference(const QString &folderId, const QString &referenceId)
{
    // Same URL as fetchChildReference(); the method decides.
    return fileItemUrl(folderId, u"children"_s, referenceId);
}

QUrl fetchParentReferencesUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/parents"_s);
}

QUrl createParentReferenceUrl(const QString &fileId)
{
    // Same URL as fetchParentReferencesUrl().
    return fileUrl(fileId, u"/parents"_s);
}

QUrl fetchParentReferenceUrl(const QString &fileId, const QString &referenceId)
{
    return fileItemUrl(fileId, u"parents"_s, referenceId);
}

QUrl deleteParentReferenceUrl(const QString &fileId, const QString &referenceId)
{
    return fileItemUrl(fileId, u"parents"_s, referenceId);
}

QUrl fetchPermissionsUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/permissions"_s);
}

QUrl createPermissionUrl(const QString &fileId)
{
    // Same URL as fetchPermissionsUrl().
    return fileUrl(fileId, u"/permissions"_s);
}

QUrl fetchPermissionUrl(const QString &fileId, const QString &permissionId)
{
    return fileItemUrl(fileId, u"permissions"_s, permissionId);
}

QUrl deletePermissionUrl(const QString &fileId, const QString &permissionId)
{
    return fileItemUrl(fileId, u"permissions"_s, permissionId);
}

QUrl modifyPermissionUrl(const QString &fileId, const QString &permissionId)
{
    // Fetch, delete and modify share this URL.
    return fileItemUrl(fileId, u"permissions"_s, permissionId);
}

QUrl fetchRevisionsUrl(const QString &fileId)
{
    return fileUrl(fileId, u"/revisions"_s);
}

QUrl fetchRevisionUrl(const QString &fileId, const QString &revisionId)
{
    return fileItemUrl(fileId, u"revisions"_s, revisionId);
}

QUrl deleteRevisionUrl(const QString &fileId, const QString &revisionId)
{
    return fileItemUrl(fileId, u"revisions"_s, revisionId);
}

QUrl modifyRevisionUrl(const QString &fileId, const QString &revisionId)
{
    // Fetch, delete and modify share this URL.
    return fileItemUrl(fileId, u"revisions"_s, revisionId);
}

QUrl fetchChangesUrl()
{
    return serviceUrl(ChangesPath);
}

QUrl fetchChangeUrl(const QString &changeId)
{
    return serviceUrl(path({ChangesPath, u"/"_s, segment(changeId)}));
}

QUrl fetchDrivesUrl()
{
    return serviceUrl(DrivesPath);
}

QUrl fetchDrivesUrl(const QString &drivesId)
{
    return serviceUrl(path({DrivesPath, u"/"_s, segment(drivesId)}));
}

QUrl hideDrivesUrl(const QString &drivesId, bool hide)
{
    // hide true gives "/drive/v2/drives/{id}/hide", false gives ".../unhide".
    return serviceUrl(path({DrivesPath, u"/"_s, segment(drivesId), hide ? u"/hide"_s : u"/unhide"_s}));
}

QUrl fetchTeamdrivesUrl()
{
    return serviceUrl(TeamdrivesPath);
}

QUrl fetchTeamdriveUrl(const QString &teamdriveId)
{
    return serviceUrl(path({TeamdrivesPath, u"/"_s, segment(teamdriveId)}));
}

} // namespace Vantrel2::DriveService
