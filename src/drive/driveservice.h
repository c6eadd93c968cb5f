// Request URLs of the Drive REST API, version 2.
#pragma once

#include <vantrel/vantreldrive_export.h>

#include <QString>
#include <QUrl>

/// The request targets of the Drive service. Each builder returns a fresh URL on the service's
/// API host; the jobs add their own query items. Every identifier goes into the path as one
/// percent-encoded segment, so "/", "?", "#" or ".." in it cannot change the path. The empty
/// identifier (which would name the collection), "." and ".." cannot be a segment at all: a
/// builder given one returns an empty (invalid) URL, which the jobs refuse. Only fetchAboutUrl()
/// sets a query.
namespace Vantrel2::DriveService {

/// "/drive/v2/about" with "includeSubscribed" always, "maxChangeIdCount" and "startChangeId" only
/// when greater than 0.
VANTRELDRIVE_EXPORT QUrl fetchAboutUrl(bool includeSubscribed, qint64 maxChangeIdCount, qint64 startChangeId);
/// "/drive/v2/apps".
VANTRELDRIVE_EXPORT QUrl fetchAppsUrl();
/// "/drive/v2/apps/{appId}".
VANTRELDRIVE_EXPORT QUrl fetchAppUrl(const QString &appId);

/// "/drive/v2/files".
VANTRELDRIVE_EXPORT QUrl fetchFilesUrl();
/// "/drive/v2/files/{fileId}".
VANTRELDRIVE_EXPORT QUrl fetchFileUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}"; empty for "trash", whose delete would empty the trash instead.
VANTRELDRIVE_EXPORT QUrl deleteFileUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/copy".
VANTRELDRIVE_EXPORT QUrl copyFileUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/touch".
VANTRELDRIVE_EXPORT QUrl touchFileUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/trash".
VANTRELDRIVE_EXPORT QUrl trashFileUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/untrash".
VANTRELDRIVE_EXPORT QUrl untrashFileUrl(const QString &fileId);
/// "/drive/v2/files", or "/drive/v2/files/{fileId}" when the identifier is not empty.
VANTRELDRIVE_EXPORT QUrl uploadMetadataFileUrl(const QString &fileId);
/// "/upload/drive/v2/files", or with "/{fileId}" when the identifier is not empty.
VANTRELDRIVE_EXPORT QUrl uploadMediaFileUrl(const QString &fileId);
/// The same as uploadMediaFileUrl(); the upload jobs tell them apart by "uploadType".
VANTRELDRIVE_EXPORT QUrl uploadMultipartFileUrl(const QString &fileId);

/// "/drive/v2/files/{folderId}/children".
VANTRELDRIVE_EXPORT QUrl fetchChildReferences(const QString &folderId);
VANTRELDRIVE_EXPORT QUrl createChildReference(const QString &folderId);
/// "/drive/v2/files/{folderId}/children/{childId}".
VANTRELDRIVE_EXPORT QUrl fetchChildReference(const QString &folderId, const QString &referenceId);
VANTRELDRIVE_EXPORT QUrl deleteChildReference(const QString &folderId, const QString &referenceId);

/// "/drive/v2/files/{fileId}/parents".
VANTRELDRIVE_EXPORT QUrl fetchParentReferencesUrl(const QString &fileId);
VANTRELDRIVE_EXPORT QUrl createParentReferenceUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/parents/{parentId}".
VANTRELDRIVE_EXPORT QUrl fetchParentReferenceUrl(const QString &fileId, const QString &referenceId);
VANTRELDRIVE_EXPORT QUrl deleteParentReferenceUrl(const QString &fileId, const QString &referenceId);

/// "/drive/v2/files/{fileId}/permissions".
VANTRELDRIVE_EXPORT QUrl fetchPermissionsUrl(const QString &fileId);
VANTRELDRIVE_EXPORT QUrl createPermissionUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/permissions/{permissionId}".
VANTRELDRIVE_EXPORT QUrl fetchPermissionUrl(const QString &fileId, const QString &permissionId);
VANTRELDRIVE_EXPORT QUrl deletePermissionUrl(const QString &fileId, const QString &permissionId);
VANTRELDRIVE_EXPORT QUrl modifyPermissionUrl(const QString &fileId, const QString &permissionId);

/// "/drive/v2/files/{fileId}/revisions".
VANTRELDRIVE_EXPORT QUrl fetchRevisionsUrl(const QString &fileId);
/// "/drive/v2/files/{fileId}/revisions/{revisionId}".
VANTRELDRIVE_EXPORT QUrl fetchRevisionUrl(const QString &fileId, const QString &revisionId);
VANTRELDRIVE_EXPORT QUrl deleteRevisionUrl(const QString &fileId, const QString &revisionId);
VANTRELDRIVE_EXPORT QUrl modifyRevisionUrl(const QString &fileId, const QString &revisionId);

/// "/drive/v2/changes".
VANTRELDRIVE_EXPORT QUrl fetchChangesUrl();
/// "/drive/v2/changes/{changeId}".
VANTRELDRIVE_EXPORT QUrl fetchChangeUrl(const QString &changeId);

/// "/drive/v2/drives".
VANTRELDRIVE_EXPORT QUrl fetchDrivesUrl();
/// "/drive/v2/drives/{drivesId}".
VANTRELDRIVE_EXPORT QUrl fetchDrivesUrl(const QString &drivesId);
/// "/drive/v2/drives/{drivesId}/hide", or ".../unhide" when @p hide is false.
VANTRELDRIVE_EXPORT QUrl hideDrivesUrl(const QString &drivesId, bool hide);

/// "/drive/v2/teamdrives".
VANTRELDRIVE_EXPORT QUrl fetchTeamdrivesUrl();
/// "/drive/v2/teamdrives/{teamdriveId}".
VANTRELDRIVE_EXPORT QUrl fetchTeamdriveUrl(const QString &teamdriveId);

} // namespace Vantrel2::DriveService
