// What the People jobs share: refusing a resource name and reading a reply that is one object.
#pragma once

#include <job_p.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QNetworkReply;

namespace Vantrel2::People::PeopleJobs {

/// Ends the job of @p d, which refuses @p resourceName (a name its request cannot take), with
/// Unclassified and "Invalid resource name"; @p logLine is logged with the name.
void refuseResourceName(JobPrivate &d, const char *logLine, const QString &resourceName);

/// Reads a successful reply that should be one JSON object into @p object. Otherwise logs
/// @p logLine with the problem, ends the job of @p d with BadResponse and the problem's message
/// and gives false.
bool acceptObjectReply(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData, QJsonObject &object,
                       const char *logLine);

} // namespace Vantrel2::People::PeopleJobs
