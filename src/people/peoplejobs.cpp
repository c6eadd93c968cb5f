#include "peoplejobs_p.h"

#include "peopleservice_p.h"

#include <vantrel/core/debug.h>

#include <QCoreApplication>

using namespace Vantrel2;

void People::PeopleJobs::refuseResourceName(JobPrivate &d, const char *logLine, const QString &resourceName)
{
    qCWarning(logCategory) << logLine << resourceName;
    d.mapError(Unclassified,
               QCoreApplication::translate("Vantrel2::People::PeopleJobs", "Invalid resource name \"%1\".")
                   .arg(resourceName));
}

bool People::PeopleJobs::acceptObjectReply(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData,
                                           QJsonObject &object, const char *logLine)
{
    const auto problem = PeopleService::readObjectReply(reply, rawData, object);
    if (problem == PeopleService::ReplyProblem::None) {
        return true;
    }
    qCWarning(logCategory) << logLine << int(problem);
    d.mapError(BadResponse,
               problem == PeopleService::ReplyProblem::NotJson
                   ? QCoreApplication::translate("Vantrel2::People::PeopleJobs", "Invalid response content type")
                   : QCoreApplication::translate("Vantrel2::People::PeopleJobs",
                                                 "Invalid response: the reply is not a JSON object"));
    return false;
}
