// Private state of Vantrel2::Drive::AboutFetchJob.
#pragma once

#include <vantrel/drive/aboutfetchjob.h>
#include <fetchjob_p.h>

namespace Vantrel2::Drive {

class AboutFetchJobPrivate : public Vantrel2::FetchJobPrivate
{
public:
    bool includeSubscribed = true;
    // Neither change-id option is checked by its setter, so a negative value is stored as given.
    qlonglong maxChangeIdCount = 0;
    qlonglong startChangeId = 0;
};

} // namespace Vantrel2::Drive
