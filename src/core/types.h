// Small enumerations shared by the core and the services.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QtGlobal>

namespace Vantrel2 {

/// How Utils::stringToContentType() classifies the Content-Type of a reply.
/// Every caller accepts only Json.
enum class BodyFormat {
    Unrecognized = -1,
    Json = 0,
    Xml = 1,
};

/// The error code a job reports (Job::error()). Values below 200 are the libraries' own codes; the
/// others are the HTTP status values the reply handling maps, so a status passed to
/// Job::handleError() can be compared with them directly.
enum Error : int {
    NoFailure = 0,      ///< no error
    Unclassified = 1,   ///< any status the libraries do not map; also used by services
    BadResponse = 5,    ///< the reply cannot be used: wrong content, a network failure, a refused redirect
    AuthFlowFailed = 7, ///< the sign-in flow cannot go on
    ParseFailure = 9,   ///< a reply that should be JSON is not

    HttpOk = 200,
    HttpCreated = 201,
    HttpNoContent = 204,
    HttpFound = 302,
    HttpTemporaryRedirect = 307,
    HttpUploadIncomplete = 308, ///< handed to the job like a success (resumable uploads)
    HttpBadRequest = 400,
    HttpUnauthorized = 401,
    HttpForbidden = 403,
    HttpNotFound = 404,
    HttpConflict = 409,
    HttpGone = 410,
    HttpServerError = 500,
    HttpQuotaExceeded = 503, ///< backed off; an error only past Job::maxTimeout()
};

} // namespace Vantrel2
