// One entry of the Drive change list.
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/drive/file.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// A change to one of the user's files (kind "drive#change"), numbered by its change id: the
/// file's identifier, whether the file was deleted, and the file resource as it is now. Read from
/// replies only; the entity tag is not read.
class VANTRELDRIVE_EXPORT Change : public Vantrel2::Object
{
public:
    Change();
    Change(const Change &other);
    Change &operator=(const Change &) = delete;
    ~Change() override;

    /// Entity tags first, then the fields in order (the file by content); the first difference
    /// writes one debug line (such as "files don't match") and gives false.
    bool operator==(const Change &other) const;

    /// The change id; -1 on a change that was not read, 0 when the reply gave none.
    qint64 id() const;
    QString fileId() const;
    QUrl selfLink() const;
    /// Whether the file was removed (the file resource is then absent).
    bool deleted() const;
    /// Null when the change carries no file resource.
    FilePtr file() const;

    /// One change from its JSON text; null for text that is not JSON or not a change.
    static QSharedPointer<Change> fromJSON(const QByteArray &jsonData);
    /// The changes of one page of a change list ("drive#changeList"); elements of another kind
    /// are skipped. A "nextLink" becomes @p feedData's continuation URL.
    static QList<QSharedPointer<Change>> fromJSONFeed(const QByteArray &jsonData, FeedData &feedData);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using ChangePtr = QSharedPointer<Change>;
using ChangesList = QList<ChangePtr>;

} // namespace Vantrel2::Drive
