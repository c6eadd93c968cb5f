// The record of Vantrel2::Drive::Change.
#pragma once

#include <vantrel/drive/change.h>
#include "drive_p.h"
#include "file_p.h"

namespace Vantrel2::Drive {

class Change::Private
{
public:
    // -1 means the change was never read; 0 means the reply gave no id.
    qint64 id = -1;
    QString fileId;
    QUrl selfLink;
    bool deleted = false;
    FilePtr file;

    static constexpr QLatin1StringView kind{"drive#change"};
    static constexpr QLatin1StringView listKind{"drive#changeList"};
    // Entity tags are not read for changes.
    static constexpr bool readsEtag = false;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly<Int64Value>("id", &P::id),
            readOnly("fileId", &P::fileId),
            readOnly<UrlText>("selfLink", &P::selfLink),
            readOnly<LooseBool>("deleted", &P::deleted),
            readOnly<KindedRecord<File>>("file", &P::file),
        };
    }
    // Same order as fields(); these names label equality mismatches.
    static constexpr const char *names[] = {"id", "fileId", "selfLink", "deleted", "file"};
};

} // namespace Vantrel2::Drive
