// Private state of Vantrel2::NewTokensFetchJob.
#pragma once

#include <job_p.h>
#include <vantrel/core/newtokensfetchjob.h>

namespace Vantrel2 {

// Holds the inputs of the token exchange form and the values that handleReply() parses out of the
// reply.
class NewTokensFetchJobPrivate : public JobPrivate
{
public:
    QString code;
    QString apiKey;
    QString secretKey;
    int localPort = 0;
    QString accessToken;
    QString refreshToken;
    quint64 expiresIn = 0;
    QString codeVerifier;
};

} // namespace Vantrel2
