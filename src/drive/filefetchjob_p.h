// Private state of Vantrel2::Drive::FileFetchJob.
#pragma once

#include <fetchjob_p.h>
#include <vantrel/drive/filefetchjob.h>

namespace Vantrel2::Drive {

class FileFetchJobPrivate : public Vantrel2::FetchJobPrivate
{
public:
    FileSearchQuery query{SearchQuery::And};
    /// The identifiers still to fetch.
    QStringList filesIds;
    bool listMode = false;
    bool includeItemsFromAllDrives = true;
    bool supportsAllDrives = true;
    bool updateViewedDate = false;
    QStringList fields;
};

} // namespace Vantrel2::Drive
