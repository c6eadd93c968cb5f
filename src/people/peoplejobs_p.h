// What the People jobs share: refusing a resource name and reading a reply that is one object.
#pragma once

#include "peopleservice_p.h"

#include "core/debug.h"
#include "core/job_p.h"

#include <QJsonObject>
#include <QString>

namespace Vantrel2::People::PeopleJobs {

/// Ends the job @p J (private @p d) that refuses @p resourceName, a name its request cannot take,
/// with Unclassified and "Invalid resource name"; @p logLine is logged with the name.
template<typename J>
void refuseResourceName(JobPrivate &d, const char *logLine, const QString &resourceName)
{
    qCWarning(logCategory) << logLine << resourceName;
    d.mapError(Unclassified, J::tr("Invalid resource name \"%1\".").arg(resourceName));
}

/// Reads a successful reply of the job @p J (private @p d) that should be one JSON object into
/// @p object. Otherwise logs @p logLine with the problem, ends the job with BadResponse and the
/// problem's message and gives false.
template<typename J>
bool acceptObjectReply(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData, QJsonObject &object,
                       const char *logLine)
{
    const auto problem = PeopleService::readObjectReply(reply, rawData, object);
    if (problem == PeopleService::ReplyProblem::None) {
        return true;
    }
    qCWarning(logCategory) << logLine << int(problem);
    d.mapError(BadResponse, problem == PeopleService::ReplyProblem::NotJson ? J::tr("Invalid response content type") : J::tr("Invalid response: the reply is not a JSON object"));
    return false;
}

} // namespace Vantrel2::People::PeopleJobs
