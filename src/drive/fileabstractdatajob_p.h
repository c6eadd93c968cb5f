// Private state of Vantrel2::Drive::FileAbstractDataJob.
#pragma once

#include <job_p.h>
#include <vantrel/drive/fileabstractdatajob.h>

namespace Vantrel2::Drive {

class FileAbstractDataJobPrivate : public Vantrel2::JobPrivate
{
public:
    bool convert = false;
    bool enforceSingleParent = false;
    QString includePermissionsForView;
    bool ocr = false;
    QString ocrLanguage;
    bool pinned = false;
    bool supportsAllDrives = true;
    QString timedTextLanguage;
    QString timedTextTrackName;
    bool useContentAsIndexableText = false;

    /// Set by a constructor given arguments the job cannot work with (a null file): the job ends
    /// with this text as its error at its start, before anything is sent.
    QString invalidArguments;
};

} // namespace Vantrel2::Drive
