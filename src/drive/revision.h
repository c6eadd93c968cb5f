// One stored version of a file's content.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/drive/user.h>
#include <vantrel/vantreldrive_export.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// A revision of a file's content (kind "drive#revision"): when and by whom it was made, its size
/// and checksum, where to download or export it. Only the four flags can be changed and sent back
/// (toJSON()); revisions with their identifiers come from the revision fetch job.
class VANTRELDRIVE_EXPORT Revision : public Vantrel2::Object
{
public:
    Revision();
    Revision(const Revision &other);
    Revision &operator=(const Revision &) = delete;
    ~Revision() override;

    /// Entity tags first, then the fields in order (the user by content); the first difference
    /// writes one debug line (such as "pinneds don't match") and gives false.
    bool operator==(const Revision &other) const;

    QString id() const;
    QUrl selfLink() const;
    QString mimeType() const;
    QDateTime modifiedDate() const;
    /// Whether the revision is kept for good (binary files only).
    bool pinned() const;
    void setPinned(bool pinned);
    /// Whether the revision is published (Google documents only).
    bool published() const;
    void setPublished(bool published);
    QUrl publishedLink() const;
    /// Whether later revisions are published automatically.
    bool publishAuto() const;
    void setPublishAuto(bool publishAuto);
    /// Whether the revision is published outside the user's domain.
    bool publishedOutsideDomain() const;
    void setPublishedOutsideDomain(bool publishedOutsideDomain);
    QUrl downloadUrl() const;
    /// The export formats as the service names them, with their links.
    QMap<QString, QUrl> exportLinks() const;
    QString lastModifyingUserName() const;
    /// Null when the reply named no user.
    QSharedPointer<User> lastModifyingUser() const;
    QString originalFilename() const;
    QString md5Checksum() const;
    /// The size in bytes; -1 on a revision that was not read, 0 when the reply gave none.
    qint64 fileSize() const;

    /// One revision from its JSON text; null for text that is not JSON or not a revision.
    static QSharedPointer<Revision> fromJSON(const QByteArray &jsonData);
    /// The revisions of a revision list ("drive#revisionList"); other elements are skipped.
    static QList<QSharedPointer<Revision>> fromJSONFeed(const QByteArray &jsonData);
    /// The request body of the revision modify job: the four flags, always; empty for a null
    /// @p revision.
    static QByteArray toJSON(const QSharedPointer<Revision> &revision);

    /// Library-internal: the revision of one decoded object (null unless its kind is right).
    static QSharedPointer<Revision> fromJSON(const QVariantMap &map);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using RevisionPtr = QSharedPointer<Revision>;
using RevisionsList = QList<RevisionPtr>;

} // namespace Vantrel2::Drive
