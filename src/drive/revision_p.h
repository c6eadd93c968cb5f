// The record of Vantrel2::Drive::Revision.
#pragma once

#include "drive_p.h"
#include "file_p.h"
#include <vantrel/drive/revision.h>
#include "user_p.h"

namespace Vantrel2::Drive {

// A plain value record behind Revision; the Revision copy constructor copies it member by member.
class Revision::Private
{
public:
    QString id;
    QUrl selfLink;
    QString mimeType;
    QDateTime modifiedDate;
    bool pinned = false;
    bool published = false;
    QUrl publishedLink;
    bool publishAuto = false;
    bool publishedOutsideDomain = false;
    QUrl downloadUrl;
    QMap<QString, QUrl> exportLinks;
    QString lastModifyingUserName;
    QSharedPointer<User> lastModifyingUser;
    QString originalFilename;
    QString md5Checksum;
    // Stays -1 until a reply has been read; the other members start empty or false.
    qint64 fileSize = -1;

    static constexpr QLatin1StringView kind{"drive#revision"};
    static constexpr QLatin1StringView listKind{"drive#revisionList"};
    // True here, while both reference records set it false.
    static constexpr bool readsEtag = true;

    // The four LooseBool flags are the only entries made with field; the flags are the members
    // toJSON() sends, and every other entry is made with readOnly. lastModifyingUser is read as a
    // nested KindedRecord<User>, so it is a User object and not a text.
    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly("id", &P::id),
            readOnly<UrlText>("selfLink", &P::selfLink),
            readOnly("mimeType", &P::mimeType),
            readOnly("modifiedDate", &P::modifiedDate),
            field<LooseBool>("pinned", &P::pinned),
            field<LooseBool>("published", &P::published),
            readOnly<UrlText>("publishedLink", &P::publishedLink),
            field<LooseBool>("publishAuto", &P::publishAuto),
            field<LooseBool>("publishedOutsideDomain", &P::publishedOutsideDomain),
            readOnly<UrlText>("downloadUrl", &P::downloadUrl),
            readOnly<ExportLinks>("exportLinks", &P::exportLinks),
            readOnly("lastModifyingUserName", &P::lastModifyingUserName),
            readOnly<KindedRecord<User>>("lastModifyingUser", &P::lastModifyingUser),
            readOnly("originalFilename", &P::originalFilename),
            readOnly("md5Checksum", &P::md5Checksum),
            readOnly<Int64Value>("fileSize", &P::fileSize),
        };
    }
    // Sixteen keys, matching the sixteen entries of fields() one for one and in the same order.
    static constexpr const char *names[] = {"id",
                                            "selfLink",
                                            "mimeType",
                                            "modifiedDate",
                                            "pinned",
                                            "published",
                                            "publishedLink",
                                            "publishAuto",
                                            "publishedOutsideDomain",
                                            "downloadUrl",
                                            "exportLinks",
                                            "lastModifyingUserName",
                                            "lastModifyingUser",
                                            "originalFilename",
                                            "md5Checksum",
                                            "fileSize"};
};

} // namespace Vantrel2::Drive
